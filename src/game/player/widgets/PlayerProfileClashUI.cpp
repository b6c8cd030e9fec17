/*
 * Drives a fighter's plate, with a label that slides in to show one effort and a bar that shows
 * the share of energy spent. SetProperties must come first for each fight, since it resets the
 * running total. Live rounds go through UpdateEnergy, which adds to that total, while the view of
 * a past fight only draws on top of it. Both end in the same two helpers, which stop a running
 * animation before they start the next.
 */
#include "game/player/widgets/PlayerProfileClashUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float moveSeconds = 0.25f;
}

DODU_COMPONENT(PlayerProfileClashUI);

void PlayerProfileClashUI::Describe(Fields& fields)
{
    DODU_BIND(fields, profileComponent, fatigueMask, avatarFatigueGroup, avatarFatigueValue);
    DODU_BIND_OPTIONAL(fields, surrenderButton);
    DODU_SETTINGS(fields, fatigueBarXInit, fatigueBarXEnd);
    DODU_HANDLERS(fields, OnSurrendedAction);
}

void PlayerProfileClashUI::OnCreate()
{
    if (!surrenderButton)
        return;
    // A beginner sees the first sparring through, unless the fight is a lesson.
    const Ref<MatchManager> match = MatchManager::Instance();
    // Start-up must be complete in either case. There may be no match at all, and then the
    // finished sparring tutorial alone decides.
    surrenderButton->SetActive(
        InitializerManager::InitializeComplete() &&
        (TutorialUtil::TutorialFinished(Tutorial::Sparring) || (match && match->Type() == TypeMatch::PVL)));
}

void PlayerProfileClashUI::OnSurrendedAction()
{
    EventUtil::Combat::OnSurrenderSelected.Raise();
}

void PlayerProfileClashUI::SetProperties(std::string name, const std::string& level, TexturePtr picture,
                                         float fatigueValue)
{
    spent = 0;
    profileComponent->SetProperties(std::move(name), level);
    SetPicture(std::move(picture));
    // A negative value, such as -1, leaves the label and the bar untouched, though the total is
    // already back at 0.
    if (fatigueValue < 0)
        return;
    ShowLabel(fatigueValue);
    ShowSpent(0);
}

void PlayerProfileClashUI::UpdateEnergy(float energyConsumed)
{
    // This has to come before the two tweens below: it kills what runs on the group and would take
    // the delayed retreat with it.
    ShowLabel(energyConsumed);
    // The delay includes the slide-in, so the label rests for the full wait time before it leaves.
    const float delay = moveSeconds + MatchUtil::Constants::WAIT_TIME_FATIQUE_BAR;
    Tween::MoveX(avatarFatigueGroup, fatigueBarXInit, moveSeconds).Delay(delay);
    Tween::Fade(avatarFatigueGroup, 0, moveSeconds).Delay(delay);
    // Efforts of 10 and then 15 put the bar at 25 spent.
    spent += energyConsumed;
    ShowSpent(spent);
}

void PlayerProfileClashUI::UpdateEnergyMatchAnalytics(float energyConsumed, float energyTotal)
{
    ShowLabel(energyConsumed);
    // The total is not stored, so the rounds of a past fight can be shown in any order.
    ShowSpent(spent + energyTotal);
}

void PlayerProfileClashUI::ShowLabel(float energy)
{
    avatarFatigueValue->SetText(std::to_string(std::lround(energy)));
    Tween::Kill(avatarFatigueGroup);
    Tween::MoveX(avatarFatigueGroup, fatigueBarXEnd, moveSeconds);
    Tween::Fade(avatarFatigueGroup, 1, moveSeconds);
}

void PlayerProfileClashUI::ShowSpent(float energy)
{
    // With a start energy of 200, for example, 50 spent fills a quarter of the bar.
    const float share = energy / RuleManager::RulesData().gameRules->clash.startEnergy;
    Tween::Kill(fatigueMask);
    // Starting from the gauge's present value lets an interrupted move carry on without a jump.
    Tween::Value(fatigueMask.Get(), fatigueMask->Value(), share, moveSeconds,
                 [bar = fatigueMask](float value) { bar->SetValue(value); });
}
}
