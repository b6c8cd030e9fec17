/*
 * Drives the combat scene through taps and drags, with every wait going through Await, which
 * throws after 120 seconds and reports what the game showed. Enter does the lobby's part and loads
 * the scene, AwaitTurn clears whatever stands between two turns, and PlayToEnd alternates it with
 * a card or a skip until the result is up. Gestures on named targets go through Reach, so that
 * they don't land on something still moving.
 */
#include "support/FightPlayer.hpp"

#include "game/combat/CombatController.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatBars.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "support/FightBot.hpp"
#include "texts/common.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
namespace
{
constexpr double patienceSeconds = 120;
constexpr float stillness = 4;

/// How near the middle of its zone the slider is stopped.
constexpr float goodEnough = 0.7f;

Routine PassTheLobby()
{
    if (Fight::Match().Type() != TypeMatch::PVT)
        co_await FightBot::Meet();
    co_await Fight::Match().ReadyToPlay();
}

bool IsTurn(const CombatModel& screen)
{
    return screen.combatHandLocalUI->ShowingComplete() && screen.combatFooterUI->GetWidget().IsInteractable();
}

bool IsOver(const CombatModel& screen)
{
    return screen.GetComponent<CombatController>()->HasEnded();
}

// Both cases are answered by the same tap in the middle of the screen, so AwaitTurn needn't know
// which it was. A slider at 0.6 is left to move on; at 0.75 it is stopped.
bool WantsATouch(const CombatModel& screen)
{
    const CombatChanceUI& chance = *screen.combatChanceUI;
    const bool sliderIsThere = chance.GetWidget().IsInteractable() && chance.LocalBar()->Chance() > goodEnough;
    return sliderIsThere || screen.quickMatchStancePopup->IsActive();
}
}

Ref<CombatModel> FightPlayer::Screen()
{
    return Scene::Current().FindFirst<CombatModel>();
}

const CardList& FightPlayer::Hand()
{
    return Fight::Side(true).model.cs;
}

void FightPlayer::Await(std::string_view what, const std::function<bool()>& condition)
{
    // `onFrame` runs before the condition, so it also sees the frame on which the wait ends.
    const auto watch = [&] {
        Invoke(onFrame);
        return condition();
    };
    if (!game.WaitUntil(watch, patienceSeconds))
        throw std::runtime_error(fmt::format("Waited in vain for {} in {}\ntexts: {}\nerrors: {}", what,
                                             game.SceneName(), fmt::join(game.Texts(), " | "),
                                             fmt::join(game.TakeErrors(), " | ")));
}

Vec2 FightPlayer::Reach(std::string_view name)
{
    std::optional<Target> target;
    Await(name, [&] {
        // Compares the target with where it was at the last look. The first sight never passes,
        // and a target that vanishes starts over. A shift of 3 between two looks counts as rest,
        // one of 5 does not.
        const std::optional<Target> before = std::exchange(target, game.Find(name));
        return before && target && glm::distance(before->centre, target->centre) < stillness;
    });
    return target->centre;
}

void FightPlayer::Tap(std::string_view name)
{
    game.Tap(Reach(name));
}

void FightPlayer::Enter(Values arguments)
{
    const RoutineHandle lobby = Spawn(PassTheLobby());
    // The lobby's routine must be over, and any scene change with it, before the combat scene is
    // asked for.
    Await("the opponent", [&] { return !lobby.IsRunning() && !RouteManager::Instance()->IsLoading(); });
    RouteManager::Instance()->LoadScene(Routes::CombatScene, std::move(arguments));
    Await("the combat scene", [] { return bool(Screen()); });

    // A player would have closed the home screen's dialogs before leaving it.
    for (const Ref<PopupBaseModal>& dialog : std::vector(PopupManager::Instance()->GetOpenModal()))
        if (!dialog.As<PopupLoad1Modal>())
            dialog->Hide();
}

bool FightPlayer::AwaitTurn()
{
    Await("the combat scene", [] { return bool(Screen()); });
    const CombatModel& screen = *Screen();
    while (true)
    {
        Await("a turn", [&] { return IsOver(screen) || IsTurn(screen) || WantsATouch(screen); });
        // The end is asked about first: if the result is up while the footer still takes touches,
        // there is no turn left to play.
        if (IsOver(screen) || IsTurn(screen))
            return !IsOver(screen);
        game.Tap(Display::Size() / 2.f);
    }
}

void FightPlayer::Raise(const CardData& card)
{
    Tap("Card " + card.itemId);
}

void FightPlayer::Play(const CardData& card)
{
    // The card is dropped at half the width and 0.7 of the height: on a screen of 1000 by 2000
    // that is the point 500, 1400.
    game.Drag(Reach("Card " + card.itemId), Display::Size() * Vec2(0.5f, 0.7f));
}

void FightPlayer::Skip()
{
    Tap("Skip");
}

void FightPlayer::Surrender()
{
    Tap("Surrender");
    Tap(Texts::common::accept_token());
}

void FightPlayer::PlayToEnd(const Strategy& strategy)
{
    while (AwaitTurn())
    {
        // Without a strategy the card is drawn by lot. A null card, from either source, skips the
        // turn instead of ending the loop.
        if (const CardPtr card = strategy ? strategy(Hand()) : Rng().Pick(Hand()))
            Play(*card);
        else
            Skip();
    }
}

void FightPlayer::Leave()
{
    Tap("EndBanner");
    Await("the next scene", [] { return RouteManager::Instance()->IsLoading(); });
}
}
