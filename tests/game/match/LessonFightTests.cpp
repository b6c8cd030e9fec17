/*
 * Plays the scripted fight of each listed lesson with 200 seeds and checks that every round lands
 * where the table says. A table entry gives the starting stance and, for each round, the card
 * types the hand must hold, the type the computer must answer with and the stance and side that
 * follow. The test builds a fresh fight for each seed and hands it to PlayRound round by round, so
 * a round starts from whatever the one before it left. The first fatal failure ends the whole
 * test.
 */
#include "fight/opponent/ComputerPlay.hpp"
#include "fight/opponent/LessonScript.hpp"
#include "records/rules/CardRules.hpp"
#include "support/SimulatedFight.hpp"
#include "testing/ShippedData.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
using enum Situation;
using Type = CardType;
constexpr Position all = Position::All;
constexpr Position top = Position::Top;
constexpr Position bottom = Position::Bottom;

// One exchange of cards and the state it must lead to. The list of held types must not be empty,
// because PlayRound plays its front. An id left null means that only the card's type is checked.
struct Round
{
    std::vector<Type> held; ///< What the lesson points at; the player plays the first.
    Type answer;
    Situation next;
    Position side;
    const char* playedId = nullptr;
    const char* answerId = nullptr;
};

struct Script
{
    Tutorial lesson;
    Situation start;
    Position side;
    std::vector<Round> rounds;
};

// In LearnFirst, for example, the player's Counter 23_T0 meets PullToGuard 17_T0, which must lead
// to ClosedGuard with side top. Its second round goes on from there, with OpenGuard answered by
// GoBack 79_T0.
const Script scripts[] = {
    {Tutorial::FirstCombat, Standing, all, {{{Type::PullToGuard}, Type::Counter, ClosedGuard, bottom}}},
    {Tutorial::LearnFirst,
     Standing,
     all,
     {{{Type::Counter, Type::Defense, Type::PullToGuard, Type::Fall},
       Type::PullToGuard,
       ClosedGuard,
       top,
       "23_T0",
       "17_T0"},
      {{Type::OpenGuard}, Type::GoBack, OpenGuard, top, nullptr, "79_T0"}}},
    {Tutorial::LearnGuardBasic1, OpenGuard, top, {{{Type::PassGuard, Type::Defense}, Type::Sweep, HundredKg, top}}},
    {Tutorial::LearnGuardBasic2,
     OpenGuard,
     bottom,
     {{{Type::Sweep, Type::FinishMove, Type::Defense}, Type::Defense, HalfGuard, top}}},
    {Tutorial::LearnGuardAdvanced1,
     HalfGuard,
     top,
     {{{Type::PassGuard, Type::Defense, Type::FinishMove}, Type::Sweep, HalfGuard, top},
      {{Type::FinishMove}, Type::GoBack, Fim, top}}},
    {Tutorial::LearnGuardAdvanced2, HalfGuardDeep, bottom, {{{Type::GoBack}, Type::Defense, Back, top}}},
    {Tutorial::LearnGroundControl1,
     HundredKg,
     top,
     {{{Type::Transition, Type::FinishMove, Type::StomachKnee}, Type::Defense, Mounted, top, "121_T0"}}},
    {Tutorial::LearnGroundControl2,
     FourStand,
     bottom,
     {{{Type::ReplaceGuard, Type::Defense}, Type::Transition, ClosedGuard, bottom}}},
    {Tutorial::LearnGroundControl3,
     Back,
     top,
     {{{Type::StopExit, Type::FinishMove, Type::Transition}, Type::Exit, Back, top},
      {{Type::Transition, Type::FinishMove}, Type::Defense, Mounted, top}}},
    {Tutorial::LearnGroundControl4,
     Mounted,
     bottom,
     {{{Type::Exit, Type::Defense}, Type::FinishMove, OpenGuard, top}}}};

// Serves as the projection in the searches through the hand, so that the normalized type is
// compared with the table and not the raw one.
Type TypeOf(const CardPtr& card)
{
    return CardUtil::GetTypeNormalized(card->content.at->tp);
}

// Its ASSERT macros leave only this function, so the caller has to wrap it in
// ASSERT_NO_FATAL_FAILURE, or later rounds would go on from a wrong stance.
void PlayRound(Testing::SimulatedFight& fight, Tutorial lesson, const Round& round, Random& random)
{
    const CardList hand = fight.player.model.cs;
    for (const Type type : round.held)
    {
        ASSERT_GT(std::ranges::count(hand, type, TypeOf), 0) << "the hand lacks " << EnumName(type);
    }
    // The loop above has shown that such a card is there, so the result of the search can be
    // dereferenced. Of several cards with the same type the first in the hand is played, and
    // playedId refers to that one.
    const CardPtr played = *std::ranges::find(hand, round.held.front(), TypeOf);
    const CardPtr answer = ChooseComputerCard(fight.opponent.model, lesson, random);
    ASSERT_EQ(TypeOf(answer), round.answer);
    EXPECT_TRUE(!round.playedId || played->itemId == round.playedId);
    EXPECT_TRUE(!round.answerId || answer->itemId == round.answerId);

    fight.PlayRound(played, answer, random);
    const MatchManagerModel& result = *fight.player.clashResult;
    ASSERT_EQ(result.sn, round.next);
    ASSERT_EQ(result.ps, round.side);
    // The fight must be over exactly when the table says Fim, as in the second round of
    // LearnGuardAdvanced1, and must still be running after any other round.
    ASSERT_EQ(fight.IsOver(), round.next == Fim);
    ASSERT_EQ(fight.player.model.cv, 0) << "the chance game opened";
    // The first fight's dialog on scoring waits for a score; the first lesson's counter is meant to be outwitted.
    ASSERT_TRUE(lesson != Tutorial::FirstCombat || result.pt + result.av > 0);
    ASSERT_TRUE(result.wn || round.answer == Type::PullToGuard);
}

TEST(LessonFights, EveryScriptedRoundGoesAsTaughtWhateverTheSeed)
{
    const GameData data = Testing::LoadShippedData();
    const MatchTables tables = Testing::TablesOf(data);
    for (const Script& script : scripts)
    {
        for (int seed = 0; seed < 200; ++seed)
        {
            SCOPED_TRACE(fmt::format("{}, seed {}", EnumName(script.lesson), seed));
            // The same generator goes to the lesson script and then to every round, so the seed in
            // the trace is what is needed to repeat a failing fight.
            Random random(seed);
            LessonScript lesson(tables, random, script.lesson);
            const AvatarPtr player = lesson.Avatar(true, 0);
            const AvatarPtr opponent = lesson.Avatar(false, 0);
            Testing::SimulatedFight fight(tables, {player, lesson.Deck(true, *player)},
                                          {opponent, lesson.Deck(false, *opponent)}, script.start, script.side);
            for (const Round& round : script.rounds)
            {
                ASSERT_NO_FATAL_FAILURE(PlayRound(fight, script.lesson, round, random));
            }
        }
    }
}
}
}
