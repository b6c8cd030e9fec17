/*
 * Plays a match by calling the match manager directly, as routines that OnStart sets going side by
 * side. Fight meets the opponent and loops over rounds, FallBack waits for the search to find
 * nobody, and one AwaitEnd listens for each kind of ending. An ending stops Fight, settles the
 * match where its type asks for that, sets `done` and stops what still waits.
 */
#include "support/FightBot.hpp"

#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchUtil.hpp"
#include "records/rules/CardRules.hpp"
#include "support/Veteran.hpp"

namespace Ferrowind::Testing
{
void FightBot::AwaitPlayer(Driver& game)
{
    if (!game.WaitUntil([&] { return ApproachHome(game); }))
    {
        throw std::runtime_error("the game did not start");
    }
}

Ref<FightBot> FightBot::Start(int stopRound)
{
    const Ref<FightBot> bot = Object::Create("FightBot", ManagerRoot())->AddComponent<FightBot>();
    bot->stopRound = stopRound;
    return bot;
}

void FightBot::OnStart()
{
    // The handle is kept because AwaitEnd must stop the fight alone, while it goes on itself to
    // settle the match.
    fight = StartRoutine(Fight());
    StartRoutine(FallBack());
    for (const auto end : {&MatchManager::EndPoint, &MatchManager::EndFinalized, &MatchManager::EndDisqualified,
                           &MatchManager::EndSurrender, &MatchManager::EndDisconnection})
    {
        StartRoutine(AwaitEnd((match.*end)()));
    }
}

Routine FightBot::Fight()
{
    if (match.Type() != TypeMatch::PVT)
    {
        co_await Meet();
    }
    co_await match.ReadyToPlay();
    do
    {
        match.LocalEntity()->UpdateHand();
        co_await match.StartGame();
        // Only an exact match stops the bot, so a round number that the match doesn't reach lets
        // it play to the end.
        stopped = match.Round() == stopRound;
    } while (!stopped && co_await PlayRound());
}

Routine FightBot::Meet()
{
    MatchManager& match = *MatchManager::Instance();
    co_await match.Search();
    co_await match.Lobby();
    co_await match.GetProgression().SetLastCombatCR();
    AvatarData& own = *match.LocalEntity()->model.at;
    AvatarData& other = *match.RemoteEntity()->model.at;
    MatchUtil::CapAvatar(own, other);
    MatchUtil::CapAvatar(other, own);
    match.LocalEntity()->ReadyToPlay();
}

Task<bool> FightBot::PlayRound()
{
    const Ref<MatchManagerEntity> local = match.LocalEntity();
    local->StartRound(Rng().Pick(local->model.cs)->itemId);
    co_await match.StartRound();
    match.GetClash().StartClash();
    co_await match.EndResolution();
    // A chance leads to a second resolution. `roundPlayed` waits for it, so listeners hear of each
    // round once, with the chance decided.
    if (local->model.et == StateMatch::StartChance)
    {
        co_await match.StartChance();
        local->EndChance(Rng().Value());
        co_await match.EndChance();
        match.GetClash().EndChance();
        co_await match.EndResolution();
    }
    roundPlayed.Raise();

    // The card is reported for the last round too, but its RecordRound is left to AwaitEnd.
    const bool goesOn = local->NewRound();
    co_await match.GetProgression().UpdateCardInMatch(SystemUtil::UniqueToken(), local->card);
    if (goesOn)
    {
        local->EndRound();
        co_await match.EndRound();
        match.GetProgression().RecordRound();
    }
    co_return goesOn;
}

Routine FightBot::FallBack()
{
    co_await match.NotFound();
    // For this type nobody is put in the opponent's place, and there is nothing to settle. Other
    // types go on against the opponent that PVEMatch brings in, while Fight is still waiting.
    if (match.Type() == TypeMatch::PVF)
    {
        StopAllRoutines();
        done = true;
        co_return;
    }
    match.PVEMatch(match.Type());
}

Routine FightBot::AwaitEnd(Routine end)
{
    co_await end;
    fight.Stop();
    match.GetProgression().RecordRound();
    if (match.Type() != TypeMatch::PVT && match.Type() != TypeMatch::PVL)
    {
        co_await match.GetProgression().UpdateAfterMatch();
        co_await match.GetProgression().UpdateMatchHistory();
    }
    done = true;
    StopAllRoutines();
}
}
