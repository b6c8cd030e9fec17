/*
 * Runs fights against the computer, with a bot in the player's seat, and checks how they end and
 * what they pay. A test starts a match, then a bot, and waits until the bot is done or has stopped
 * at a given round before it reads the state that the match, the player and the inventory share.
 * Rewards add up on one account, so values read before a fight are compared with those after it.
 * Some tests then break in on the normal course by giving up, losing replies or restarting the
 * game.
 */
#include "MatchTest.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "hosting/TestServer.hpp"
#include "server/fights/FightEarnings.hpp"
#include "texts/common.hpp"
#include "texts/match.hpp"

namespace Ferrowind::Testing
{
namespace
{
using OfflineFight = MatchTest;
using Fault = FaultyTransport::Fault;

// Adds up the experience of all owned cards, so that a test can tell whether a fight taught any
// card something without knowing which one was played.
int CardXp()
{
    int total = 0;
    for (const CardPtr& card : LocalPlayer::OwnedCards())
    {
        total += card->content.xp;
    }
    return total;
}

// Fights until two different ends have been seen, or 20 times at most. How a fight ends is left to
// chance, so only an end on points is required afterwards.
TEST_F(OfflineFight, SparringRunsToEachEndAndIsSettledAndRemembered)
{
    std::set<StateMatch> ends;
    int fights = 0;
    for (; fights < 20 && ends.size() < 2; ++fights)
    {
        // The starting values are read anew for each fight, since the one before has already added
        // to them.
        const int xp = LocalPlayer::Avatar()->content.xp;
        const int checks = PlayerManager::Instance()->GetPlayerData().Check;
        const int cardXp = CardXp();
        Match().PVEMatch(TypeMatch::PVE);
        AwaitDone(FightBot::Start());
        ends.insert(Match().State());

        const MatchManagerProgression& progression = Match().GetProgression();
        EXPECT_EQ(std::ssize(progression.matchHistory.pRoundInfo), Match().Round());
        EXPECT_EQ(progression.matchHistory.st, Match().State());
        EXPECT_EQ(progression.afterMatchResult["oxpAvatar"], xp);
        EXPECT_EQ(progression.afterMatchResult["xpAvatar"], LocalPlayer::Avatar()->content.xp);
        EXPECT_EQ(progression.afterMatchResult["check"], PlayerManager::Instance()->GetPlayerData().Check - checks);
        EXPECT_GT(CardXp(), cardXp);

        // The server played the fight again and came to what the game saw.
        const Server::FightReport seen{
            .type = TypeMatch::PVE, .result = Own().rs, .end = Match().State(), .info = {Match().Round()}};
        // Works out the pay with the server's own rules from the result, end and round count that
        // the game saw. If the two sides disagreed on any of these that bears on the pay, the
        // booked sum would differ.
        const Server::FightEarnings earned(*SharedGameData(), seen);
        EXPECT_EQ(progression.afterMatchResult["check"], earned.Pay().check);
        // Must be above zero for a win by EndFinalized and for nothing else: a win on points gives
        // none, and neither does a loss by finalizing.
        EXPECT_EQ(progression.afterMatchResult["xpFinished"] > 0, seen.IsWin() && seen.end == StateMatch::EndFinalized);
    }
    EXPECT_THAT(ends, testing::Contains(StateMatch::EndPoint));

    std::vector<MatchHistoryData> history;
    Spawn(MakeRoutine([&]() -> Routine {
        history = co_await MatchManagerProgression::GetMatchHistory(LocalPlayer::Avatar()->characterId);
    }));
    Await("the history", [&] { return std::ssize(history) == fights; });
    // The first entry is compared with the opponent who is still in the match, so the history has
    // to come with the latest fight in front.
    EXPECT_EQ(history.front().oAName, Match().RemoteEntity()->model.at->characterName);
}

TEST_F(OfflineFight, ALessonStartsInItsStanceAndLeavesNothingForTheNextHistory)
{
    // The stance has to be set before the match starts. With the player mounted and at the bottom,
    // the computer's card must be the finish from the top, which the raw card type checked below
    // tells apart.
    TutorialManager::Instance()->SetEnviroments({Situation::Mounted, Position::Bottom, 1});
    const int cardXp = CardXp();
    Match().PVTMatch(Tutorial::LearnGroundControl4, Tutorial::None);
    AwaitDone(FightBot::Start());
    EXPECT_EQ(Match().Round(), 1);
    EXPECT_EQ(Match().RemoteEntity()->card->content.at->tp, CardType::FinishMoveOnTop);
    EXPECT_EQ(CardXp(), cardXp);

    // No bot is needed here: the mere start of the next fight must have emptied the list of
    // rounds.
    Match().PVEMatch(TypeMatch::PVE);
    EXPECT_TRUE(Match().GetProgression().matchHistory.pRoundInfo.empty());
}

TEST_F(OfflineFight, GivingUpLosesAndTheCapLeavesTheInventoryAlone)
{
    const CardPtr owned = CardUtil::Find(LocalPlayer::OwnedCards(), "9_T0");
    // Changes the owned card in the game's memory only. The card in the fight's hand must then
    // carry the pair 8 and 3, while the owned one keeps level 8 and gets no such pair.
    owned->content.lv = 8;
    for (const StateMatch end : {StateMatch::EndSurrender, StateMatch::EndDisconnection})
    {
        Match().PVEMatch(TypeMatch::PVE);
        const Ref<FightBot> bot = PlayUntilRound(1);
        EXPECT_EQ(CardUtil::Find(Own().cs, "9_T0")->cp, (std::array{8, 3}));
        // The bot stands still after its first round, so the fight is surely open when it is given
        // up, once by surrender and once by cancelling the match.
        end == StateMatch::EndSurrender ? Match().LocalEntity()->EndSurrender() : Match().CancelMatch();
        AwaitDone(bot);

        EXPECT_EQ(Match().State(), end);
        EXPECT_EQ(Own().rs, ResolutionMatch::Lose);
        EXPECT_EQ(Match().RemoteEntity()->model.rs, ResolutionMatch::Win);
    }
    EXPECT_EQ(owned->content.lv, 8);
    EXPECT_FALSE(owned->cp);
}

TEST_F(OfflineFight, AChanceGameIsStillPlayedOutAfterADisqualification)
{
    Match().PVLMatch();
    const Ref<FightBot> bot = PlayUntilRound(1);
    Match().LocalEntity()->EndDisqualified(true);
    AwaitDone(bot);

    // The bot has finished, so the test takes the steps of the chance game itself: each answer is
    // given between the start that asks for it and the wait that takes it up. The reported
    // EndRound must not replace the disqualification or the loss.
    const RoutineHandle chance = Spawn(MakeRoutine([]() -> Routine {
        co_await Match().StartChance();
        Match().LocalEntity()->EndChance(0.5f);
        co_await Match().EndChance();
        Match().LocalEntity()->EndResolution(StateMatch::EndRound);
        co_await Match().EndResolution();
    }));
    Await("the chance game", [&] { return !chance.IsRunning(); });
    EXPECT_EQ(Own().st, StateMatch::EndDisqualified);
    EXPECT_EQ(Own().rs, ResolutionMatch::Lose);
}

TEST_F(OfflineFight, ALostReplyIsPaidOnceAndARefusedVideoIsNotPaid)
{
    const int checks = PlayerManager::Instance()->GetPlayerData().Check;
    // With two replies lost, the game has to send the request again, and the server must not pay
    // again for it. The last line shows this, as the balance has grown by one payment only.
    game->Fault("updateAfterMatch", Fault::LoseReply, 2);
    Match().PVEMatch(TypeMatch::PVE);
    AwaitDone(FightBot::Start());
    const int paid = Match().GetProgression().afterMatchResult["check"];
    EXPECT_GT(paid, 0);

    // Stays empty until the routine has its answer, which keeps a refusal apart from an answer
    // that has not come yet.
    std::optional<bool> granted;
    Spawn(MakeRoutine(
        [&]() -> Routine { granted = co_await Match().GetProgression().UpdateVideoAdsAfterMatch("video"); }));
    AwaitText(Texts::match::fail_update_after_match_token());
    Tap(Texts::common::cancel_token());
    Await("the answer", [&] { return granted.has_value(); });
    EXPECT_FALSE(*granted);
    EXPECT_EQ(PlayerManager::Instance()->GetPlayerData().Check, checks + paid);
}

TEST_F(OfflineFight, ARankedFightLeftOpenIsToldAtTheNextStart)
{
    Match().PVEMatch(TypeMatch::PVP);
    AwaitDone(FightBot::Start());
    // The loss that is told cannot exceed what the player has: a score of 12 gives 12, and a score
    // of 35 gives 20.
    const int score = std::min(JsonGet<int>(Match().GetProgression().afterMatchResult, "score"), 20);
    Match().PVEMatch(TypeMatch::PVP);
    PlayUntilRound(1);

    // The second fight is still in progress here, so the restart leaves it open on the server.
    game->Restart();
    AwaitText(Texts::match::lost_points_last_match_message_token(score));
}
}
}
