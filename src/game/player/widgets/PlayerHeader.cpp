/*
 * Fills the widgets that show a player, an avatar and the balances, and keeps them up to date. The
 * lobby card and the chooser's entries are handed their values, while the other widgets read the
 * managers when they are set up and subscribe to events for later changes. A tap on an entry does
 * not switch the avatar here; it raises an event with the entry's id. The chooser is filled on
 * opening and emptied on closing, and one routine handle keeps those two from overlapping.
 */
#include "game/player/widgets/PlayerHeader.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/popups/Popups.hpp"
#include "game/social/RankManager.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind
{
namespace
{
constexpr float chooserSeconds = 0.5f;
// The slide starts here on opening and ends here on closing, so both directions have to share the
// value.
constexpr float chooserHiddenX = -1300;
}

DODU_COMPONENT(PlayerProfileLobbyUI);
DODU_COMPONENT(PlayerProfileChooseAvatarComponent);
DODU_COMPONENT(PlayerProfileUI);
DODU_COMPONENT(PlayerAttributesUI);
DODU_COMPONENT(PlayerCurrencyInfoUI);

// The floor keeps the format from rounding up: 0.9996 becomes 999 tenths and reads "99.9%", where
// plain formatting would claim "100.0%" before the level is complete. Shares outside the range are
// clamped, so 1.2 reads "100.0%" and -0.1 reads "0.0%".
std::string ProgressText(float share)
{
    return fmt::format("{:.1f}%", std::floor(std::clamp(share, 0.f, 1.f) * 1000) / 10);
}

void PlayerProfileLobbyUI::Describe(Fields& fields)
{
    DODU_BIND(fields, profileComponent, rankingValue, playerName, playerFlag);
}

void PlayerProfileLobbyUI::SetProperties(std::string avatarName, const std::string& level, const std::string& player,
                                         std::string ranking, const std::string& flag, TexturePtr avatarImg)
{
    profileComponent->SetProperties(std::move(avatarName), level);
    profileComponent->SetPicture(std::move(avatarImg));
    rankingValue->SetText(std::move(ranking));
    playerName->SetText(Literal(ContentUtil::GetPlayerDisplayName(player)));
    TextureUtil::ShowFlag(flag, playerFlag);
}

void PlayerProfileLobbyUI::SetLevel(int level) const
{
    profileComponent->SetLevel(std::to_string(level));
}

void PlayerProfileChooseAvatarComponent::Describe(Fields& fields)
{
    DODU_BIND(fields, backgroundImg, profileComponent);
    DODU_HANDLERS(fields, SelectAction);
}

void PlayerProfileChooseAvatarComponent::Setup(const AvatarData& avatar, TexturePtr picture, bool current)
{
    // Kept for SelectAction, which has nothing but this id to tell which avatar was tapped.
    characterId = avatar.characterId;
    GetObject().SetName(characterId);
    profileComponent->SetProperties(AvatarUtil::AvatarName(avatar), std::to_string(avatar.content.lv));
    profileComponent->SetPicture(std::move(picture));
    // The background doubles as the mark of the current avatar.
    backgroundImg->SetActive(current);
}

void PlayerProfileChooseAvatarComponent::SelectAction()
{
    // The comparison uses the avatar that is current at the tap, not the flag given to Setup,
    // which may be out of date by then. A tap on the current avatar raises nothing.
    if (characterId != AvatarManager::Instance()->CurrentAvatar()->characterId)
        EventUtil::Avatar::OnChangeAvatar.Raise(characterId);
}

void PlayerProfileUI::Describe(Fields& fields)
{
    DODU_BIND(fields, profileComponent, rankingValue, avatarXPBarMask, avatarXPBarValue, playerName, playerFlag);
    DODU_BIND(fields, playerChangeAvatarBtn, avatarPhotoContainer, photoComponent);
    DODU_HANDLERS(fields, RankAction, OpenCloseAvatars);
}

void PlayerProfileUI::OnStart()
{
    const auto refresh = [this] { SetProperties(); };
    EventUtil::Player::OnNameChange.Subscribe(this, refresh);
    EventUtil::Player::OnCountryChange.Subscribe(this, refresh);
    EventUtil::GameEvents::OnRankRewardReceived.Subscribe(this, refresh);
    EventUtil::Avatar::OnPicureAvatar.Subscribe(this, refresh);
    EventUtil::Avatar::OnChangeNameAvatar.Subscribe(this, refresh);
    // A new season page changes nothing but the score, so the name, picture and flag are left
    // alone.
    EventUtil::Rank::OnSeasonRank.Subscribe(this, [this] { SetSeasonScore(); });
    // The events report later changes only, so the first fill has to be made here.
    SetProperties();
}

void PlayerProfileUI::SetProperties() const
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // Without a current avatar the header stays as it is until one of the subscribed events calls
    // this again.
    if (!avatar)
        return;
    profileComponent->SetProperties(AvatarUtil::AvatarName(*avatar), std::to_string(avatar->content.lv));
    // The picture may be null, and the component then shows its placeholder. OnPicureAvatar runs
    // this method again.
    profileComponent->SetPicture(AvatarManager::Instance()->Picture(avatar->characterId));
    playerName->SetText(Literal(AuthManager::Instance()->PlayerName()));
    TextureUtil::ShowFlag(MatchUtil::Country(true), playerFlag);

    // The bar and its text take the same reading, so they can't disagree.
    const float progress = AvatarUtil::GetNextLevelPercent();
    avatarXPBarMask->SetValue(progress);
    avatarXPBarValue->SetText(ProgressText(progress));
    SetSeasonScore();
}

void PlayerProfileUI::SetSeasonScore() const
{
    // Without a row of the current avatar's on the last season page there is no score to show, not even 0.
    const RankManager::Page& page = RankManager::Instance()->LastSeasonRank();
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // The page may hold the row of another avatar, for instance after a switch. Comparing the ids
    // leaves the score blank then, instead of crediting it to the wrong avatar. The page, its row
    // and the avatar are checked before they are read, so the order of the terms matters.
    const bool isOwn = page && page->current && avatar && page->current->avatarId == avatar->characterId;
    rankingValue->SetText(isOwn ? std::to_string(page->current->score) : "");
}

void PlayerProfileUI::RankAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::RankScreen, {});
}

void PlayerProfileUI::OpenCloseAvatars()
{
    // Taps are ignored while a routine runs, which covers the picture downloads as well as the
    // slide. Otherwise a second tap during a download would start filling the container twice. The
    // container's active state tells which way to go: it is set after the filling and cleared at
    // the very end of closing.
    if (!sliding.IsRunning())
        sliding = StartRoutine(avatarPhotoContainer->IsActive() ? CloseAvatarsCR() : OpenAvatarsCR());
}

Routine PlayerProfileUI::OpenAvatarsCR()
{
    const Ref<AvatarManager> avatars = AvatarManager::Instance();
    // A vertical scale of -1 turns the button upside down while the chooser is open;
    // CloseAvatarsCR turns it back.
    playerChangeAvatarBtn->SetLocalScale({1, -1, 1});
    const BusyDialog busy;
    for (const AvatarPtr& avatar : AvatarList(avatars->Avatars()))
    {
        TexturePtr picture = avatars->Picture(avatar->characterId);
        // Missing pictures are fetched one after another, so the entries keep the list's order,
        // but the waits add up.
        if (!picture)
            picture = (co_await avatars->GetAvatarPicture(avatar->characterId)).picture;
        // The current avatar is looked up after the wait, so a change during the download still
        // marks the right entry.
        photoComponent.Instantiate<PlayerProfileChooseAvatarComponent>(avatarPhotoContainer)
            ->Setup(*avatar, picture, avatar == avatars->CurrentAvatar());
    }
    // The dialog object lives until the routine ends, so it is hidden by hand here; otherwise it
    // would still cover the slide.
    busy.Hide();

    // No wait lies between activating the container and moving it to its start, so it is not drawn
    // at its old position first.
    avatarPhotoContainer->SetActive(true);
    avatarPhotoContainer->SetX(chooserHiddenX);
    co_await Tween::MoveX(avatarPhotoContainer, 0, chooserSeconds);
}

Routine PlayerProfileUI::CloseAvatarsCR()
{
    playerChangeAvatarBtn->SetLocalScale(1);
    co_await Tween::MoveX(avatarPhotoContainer, chooserHiddenX, chooserSeconds);
    // The entries go after the slide, so that they stay visible while it moves. Without this, the
    // next opening would add a second set beside the first.
    avatarPhotoContainer->DestroyChildren();
    avatarPhotoContainer->SetActive(false);
}

void PlayerAttributesUI::Describe(Fields& fields)
{
    DODU_BIND(fields, avatarStrValue, avatarTecValue, avatarFlxValue, avatarEnrValue, avatarResValue);
}

void PlayerAttributesUI::OnStart()
{
    // Shows the starting value and then whatever the event carries. The event has to deliver the
    // full number of points, not a difference: with 12 on the label, a raised 15 makes it read 15.
    // The inner lambda copies the label reference because it outlives this call.
    const auto follow = [this](Ref<Text> label, int value, Event<int>& modified) {
        const auto show = [label](int points) { label->SetText(std::to_string(points)); };
        show(value);
        modified.Subscribe(this, show);
    };
    const AvatarAttributeData& at = AvatarManager::Instance()->CurrentAvatar()->content.at;
    follow(avatarStrValue, at.st, EventUtil::SKP::OnStrModify);
    follow(avatarTecValue, at.tc, EventUtil::SKP::OnTecModify);
    follow(avatarFlxValue, at.fl, EventUtil::SKP::OnFlxModify);
    follow(avatarEnrValue, at.en, EventUtil::SKP::OnEnrModify);
    follow(avatarResValue, at.rs, EventUtil::SKP::OnResModify);
}

void PlayerCurrencyInfoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, checkValue, pddValue, tokenValue);
    DODU_HANDLERS(fields, SelectAction);
}

void PlayerCurrencyInfoUI::OnCreate()
{
    EventUtil::Currency::OnUpdateCurrencies.Subscribe(this, &PlayerCurrencyInfoUI::SetProperties);
    // Shows the balances at once; the event takes over from there.
    SetProperties();
}

void PlayerCurrencyInfoUI::SetProperties()
{
    // The balances are read from the player data on each update, so that data must be up to date
    // before OnUpdateCurrencies is raised.
    const PlayerData& player = PlayerManager::Instance()->GetPlayerData();
    checkValue->SetText(std::to_string(player.Check));
    pddValue->SetText(std::to_string(player.PDD));
    tokenValue->SetText(std::to_string(player.Token));
}

void PlayerCurrencyInfoUI::SelectAction()
{
    // The filter opens the shop on its money products.
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::MONEY);
}
}
