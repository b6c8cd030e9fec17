#pragma once

#include "engine/render/Texture.hpp"
#include "engine/scene/Event.hpp"
#include "game/core/Screen.hpp"
#include "game/core/Value.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
class ArsenalCardHolderUI;
class BadgeCardUI;
class CombatCardHolderUI;
class CustomizeFilterUI;
class CustomizeProductPictureHolderUI;
struct CardData;
struct DailyGiftUserData;
struct ProductData;
enum class ProductFilter;
enum class Tutorial;
}

/// The event hub: how widgets, controllers and managers talk without knowing each other. A subscription ends with the
/// component that made it, so nobody has to detach.
namespace Ferrowind::EventUtil
{
namespace Route
{
/// The transition of a scene change has begun.
inline Event<> OnStartLoad;
}

namespace Scene
{
/// The new scene's controller has set itself up, so the transition may open.
inline Event<> OnSceneLoaded;
}

namespace Screen
{
/// Open this screen of the home scene with this argument.
inline Event<Ferrowind::Screen, Value> OnSelected;
}

namespace Splash
{
/// The start-up's progress line.
inline Event<std::string> OnInfoMsg;
}

namespace Currency
{
inline Event<> OnUpdateCurrencies;
}

namespace Arsenal
{
using HolderEvent = Event<Ref<ArsenalCardHolderUI>>;

inline Event<Situation> OnSituationSelected;
inline Event<Position> OnPositionSelected;
inline Event<> OnGroupSelected;
inline Event<> OnListSelected;
inline Event<> OnAllSelected;
inline Event<std::shared_ptr<CardData>> OnTierSelected;
/// A card was chosen inside the information view.
inline Event<std::shared_ptr<CardData>> OnInfoSelect;
/// A swap for this new card was chosen there.
inline Event<Ref<ArsenalCardHolderUI>, std::shared_ptr<CardData>> OnInfoSwapSelected;

// What the player asks of a card.
inline HolderEvent OnCardSelected;
inline HolderEvent OnUpdateCardLevel;
inline HolderEvent OnBuyCard;
inline HolderEvent OnInfoSelected;
inline HolderEvent OnSwapSelected;
inline HolderEvent OnBuyUpgradeSelected;
inline HolderEvent OnMakePremiumSelected;
inline HolderEvent OnAnimationSelected;

// What has been done.
inline Event<> OnSwapCard;
inline HolderEvent OnFinishBuyCard;
inline Event<> OnFinishBuyTier;
}

namespace Combat
{
using HolderEvent = Event<Ref<CombatCardHolderUI>>;

inline HolderEvent OnCardDragStart;
inline HolderEvent OnCardDragEnd;
inline HolderEvent OnCardSelected;
inline HolderEvent OnCardPlayed;
/// The chance bar stopped at this value.
inline Event<float> OnChanceSelected;
inline Event<> OnCardSkiped;
inline Event<> OnSurrenderSelected;
inline Event<> OnRoundTimeEnd;
inline Event<> OnRoundOpponentTimeEnd;
/// The remaining time and the round, as shown.
inline Event<std::string, std::string> OnRoundTime;
/// The card information panel opened or closed.
inline Event<bool> OnInfoSelected;
inline Event<> OnReplaySkip;
}

namespace Rank
{
inline Event<> OnSeasonRank;
inline Event<> OnBeltRank;
inline Event<> OnBeltFilterSelected;
}

namespace Avatar
{
/// Switch to the avatar with this character id.
inline Event<std::string> OnChangeAvatar;
inline Event<> OnClickAvatar;
inline Event<float> OnRotateAvatar;
/// The picture of this character id has arrived.
inline Event<std::string, TexturePtr> OnPicureAvatar;
inline Event<> OnChangeNameAvatar;
inline Event<> OnResetSKPsAvatar;
/// This item was put on (true) or taken off.
inline Event<bool, std::string> OnAvatarInventoryUpdate;
inline Event<bool> OnGIUpdate;
inline Event<ProductFilter> OnZoomAvatar;
}

/// Emotes and quick-chat texts, by id.
namespace Emote
{
inline Event<std::string> OnSelected;
inline Event<std::string> OnUnSelected;
inline Event<std::string> OnPlayComplete;
/// The values that the opponent sent, unchecked.
inline Event<Values> OnRemotePlay;
}

namespace DailyGift
{
inline Event<DailyGiftUserData> OnModified;
}

namespace SKP
{
inline Event<int> OnStrModify;
inline Event<int> OnTecModify;
inline Event<int> OnFlxModify;
inline Event<int> OnEnrModify;
inline Event<int> OnResModify;
inline Event<> OnClose;
/// The skill-point tutorial starts (true) or ends.
inline Event<bool> OnSkpTutorial;
}

namespace Shop
{
inline Event<ProductFilter> OnSelectedFilter;
inline Event<std::shared_ptr<ProductData>> OnSelectedProduct;
}

namespace Player
{
inline Event<> OnNameChange;
inline Event<> OnCountryChange;
inline Event<std::string, bool> OnFriendOnline;
}

namespace Tutorial
{
/// A lesson and its prerequisite were chosen.
inline Event<Ferrowind::Tutorial, Ferrowind::Tutorial> OnSelectTutorial;
/// A step dialog opened or closed; the fight's timers pause in between.
inline Event<> OnStartTutorial;
inline Event<> OnStopTutorial;
inline Event<> OnReturnTutorial;
}

namespace GameEvents
{
inline Event<> OnEventsReceived;
inline Event<> OnRankRewardReceived;
}

namespace Customize
{
using Tile = Ref<CustomizeProductPictureHolderUI>;

inline Event<Ref<CustomizeFilterUI>> OnFilterSelected;
inline Event<Tile> OnItemSelected;
inline Event<Tile> OnItemUnselected;
/// An HTML colour.
inline Event<Tile, std::string> OnColorSelected;
/// Degrees.
inline Event<Tile, int> OnRotationSelected;
inline Event<> OnCloseSelected;
}

namespace Language
{
inline Event<> OnLanguageChange;
}

namespace Sound
{
inline Event<> OnPauseMusic;
inline Event<> OnContinueMusic;
}

namespace Push
{
inline Event<> OnRegister;
/// Type and data.
inline Event<std::string, std::string> OnMessage;
}

namespace Analytics
{
inline Event<std::string> OnBtnClick;
inline Event<std::string> OnChangeName;
/// Currency, amount and source.
inline Event<std::string, int, std::string> OnEarnedCurrency;
inline Event<std::string, int, std::string> OnPurchasedCurrency;
}

namespace Badge
{
inline Event<BadgeCategory> BadgeFilterSelected;
inline Event<Ref<BadgeCardUI>> BadgeSlotSelected;
inline Event<Ref<BadgeCardUI>> BadgeCardSelected;
inline Event<Ref<BadgeCardUI>> BadgeSwapSelected;
inline Event<Ref<BadgeCardUI>> BadgeRemoveSelected;
inline Event<Ref<BadgeCardUI>> BadgeCancelSelected;
}
}
