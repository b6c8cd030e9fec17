/*
 * Drives the buttons for items with a timed effect: three experience boosts and the drink for an
 * avatar's rest. A constant record per item supplies its id, question, use call and event name, so
 * one shared base can handle the count, the confirmation and the use. On each update the base
 * refreshes the count, then lets the subclass draw its own timer.
 */
#include "game/scenes/home/widgets/BoostWidgets.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerActions.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/common.hpp"
#include "texts/home.hpp"

namespace Ferrowind
{
// Widgets keep a reference to their record, so a record must outlive them; the constants below
// last as long as the program.
struct HomeItemUI::Item
{
    const char* id;
    TextToken question;
    Task<bool> (*use)();
    const char* eventName;
    // Selects which effect in the player's data to show. BoostUI reads through it, so a record
    // handed to a BoostUI must set it; the drink leaves it null and takes its effect from the
    // avatar.
    EffectData PlayerEffectData::* boost = nullptr;
    Sound sound = Sound::UIUse2XP;
};

namespace
{
const HomeItemUI::Item doubleXp{ProductId::xpBoost, Texts::home::avatar_2XP_confirm_text,
                                PlayerActions::UsePlayerBoostItem, "UseDoubleXP", &PlayerEffectData::boost};
const HomeItemUI::Item quadXp{ProductId::xpBoost4x, Texts::home::avatar_4XP_confirm_text,
                              PlayerActions::UsePlayer4XBoostItem, "UseQuadXP", &PlayerEffectData::boost4x};
const HomeItemUI::Item cardXp{ProductId::cardXpBoost, Texts::home::avatar_boost_xp_card_confirm_text,
                              PlayerActions::UsePlayerBoostCardItem, "UseCardBoostXP", &PlayerEffectData::boostCard};
const HomeItemUI::Item drink{.id = ProductId::restRecovery,
                             .question = Texts::home::avatar_rest_confirm_text,
                             .use = [] { return AvatarManager::Instance()->UseAvatarRestItem(); },
                             .eventName = "UseRestXP",
                             .sound = Sound::UIUseXP};

std::string TimeLeft(const EffectData& effect)
{
    return SystemUtil::GetTimeDDOrHHMMSS(static_cast<double>(effect.end - effect.current));
}

int MostRest()
{
    return RuleManager::RulesData().progressionRules->xpRestSettings.max;
}

EffectData CurrentRest()
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    return avatar ? avatar->content.ef.rest : EffectData();
}
}

DODU_COMPONENT(BoostXPUI);
DODU_COMPONENT(Boost4XXPUI);
DODU_COMPONENT(BoostXPCardUI);
DODU_COMPONENT(AvatareRestUI);

BoostXPUI::BoostXPUI() : BoostUI(doubleXp) {}
Boost4XXPUI::Boost4XXPUI() : BoostUI(quadXp) {}
BoostXPCardUI::BoostXPCardUI() : BoostUI(cardXp) {}
AvatareRestUI::AvatareRestUI() : HomeItemUI(drink) {}

void HomeItemUI::Describe(Fields& fields)
{
    DODU_BIND(fields, timeText, numUsesText, iconImageOn);
    DODU_HANDLERS(fields, UseAction);
}

void HomeItemUI::OnUpdate()
{
    if (!InitializerManager::InitializeComplete())
        return;
    numUsesText->SetText(std::to_string(PlayerManager::Instance()->Uses(item.id)));
    ShowEffect();
}

Routine HomeItemUI::UseCR()
{
    // No stock, or no benefit, opens the shop before any question is asked. A full rest takes this
    // path even when the player holds a drink.
    if (PlayerManager::Instance()->Uses(item.id) <= 0 || !WouldHelp())
        co_return EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::XP);
    if (!co_await Popups::Ask(std::nullopt, item.question(), Texts::common::ok_token(), Texts::common::cancel_token()))
        co_return;

    // Created after the answer, so that it does not overlap the question, and held until the
    // routine ends. The sound and the report follow only a successful use.
    const BusyDialog busy;
    if (!co_await item.use())
        co_return;
    PlayEffect(item.sound);
    Analytics::Report(item.eventName, {{"ItemID", item.id}});
}

void BoostUI::ShowEffect()
{
    const EffectData& effect = PlayerManager::Instance()->GetPlayerData().ef.*item.boost;
    iconImageOn->SetActive(effect.current < effect.end);
    timeText->SetActive(effect.current < effect.end);
    timeText->SetText(TimeLeft(effect));
}

void AvatareRestUI::Describe(Fields& fields)
{
    // The base call binds the shared fields and the tap handler; without it only the gauge would
    // be bound.
    HomeItemUI::Describe(fields);
    DODU_BIND(fields, barImage);
}

void AvatareRestUI::ShowEffect()
{
    const EffectData rest = CurrentRest();
    // Both sides are cast because integer division would give 0 for anything short of full: 3
    // charges of 4 fill 0.75.
    barImage->SetValue(static_cast<float>(rest.count) / static_cast<float>(MostRest()));
    iconImageOn->SetActive(rest.count > 0);
    timeText->SetActive(rest.count < MostRest());
    timeText->SetText(TimeLeft(rest));
}

bool AvatareRestUI::WouldHelp() const
{
    return CurrentRest().count < MostRest();
}
}
