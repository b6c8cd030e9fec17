/*
 * Keeps the scripts of the lessons as one table of rounds and answers from it what a step's dialog
 * and text are called, where a lesson starts, and whether it ends at a given moment. Small builder
 * functions make the steps, and `Return` and `Play` wrap them to change how a step ends.
 * `LessonStart` and `LessonCloses` both search the table from the top and take the first round
 * that fits, so the order of the rows matters.
 */
#include "fight/opponent/LessonRounds.hpp"

namespace Ferrowind
{
namespace
{
using Spotlight = LessonStep::Spotlight;
using Stances = std::vector<CardCategory>;

// Leaves all but the number at its default: no spotlight, nothing lifted or ringed, and a press
// closes the dialog.
LessonStep Tap(int number)
{
    return {.number = number};
}

// Given `cards`, the step lights them in the hand without lifting them, since `lift` stays None.
LessonStep Light(int number, Spotlight spotlight = Spotlight::Mat, std::optional<CardType> cards = {})
{
    return {.number = number, .spotlight = spotlight, .cards = cards};
}

LessonStep Lift(int number, CardType type, Stances marks = {})
{
    return {.number = number, .cards = type, .lift = LessonStep::Lift::First, .marks = std::move(marks)};
}

LessonStep LiftAll(int number, CardType type)
{
    return {.number = number, .cards = type, .lift = LessonStep::Lift::All};
}

// Lifts nothing itself, so an earlier step must have lifted the card. In LearnFirst, step 12 lifts
// the counter and step 13 rings its cells.
LessonStep Mark(int number, Stances marks)
{
    return {.number = number, .marks = std::move(marks)};
}

// Takes a finished step by value and changes only its end, so it can wrap the result of the other
// builders.
LessonStep Return(LessonStep step)
{
    step.end = LessonStep::End::Return;
    return step;
}

// As the last step of a round this keeps the lesson going, because `IsClosing` looks only at how
// the last step ends.
LessonStep Play(LessonStep step)
{
    step.end = LessonStep::End::Play;
    return step;
}

constexpr int situationsPicture = 0;
constexpr LessonSeries first{"TutorialLearnFirst", "first_things"};
constexpr LessonSeries guardBasic{"TutorialGuardBasic", "guard_basic"};
constexpr LessonSeries guardAdvanced{"TutorialGuardAdvanced", "guard_advanced"};
// The trailing underscore keeps lesson and step apart: step 4 of this series gives
// "ground_control1_4_token".
constexpr LessonSeries ground1{"TutorialGroundControlFirst", "ground_control1_"};
constexpr LessonSeries ground2{"TutorialGroundControlSecond", "ground_control2_"};
constexpr LessonSeries ground3{"TutorialGroundControlThird", "ground_control3_"};
constexpr LessonSeries ground4{"TutorialGroundControlFourth", "ground_control4_"};
}

// Step 5 of `first` gives "TutorialLearnFirst5Modal". Step 0 gives the picture's dialog, whatever
// the series.
std::string LessonSeries::DialogName(const LessonStep& step) const
{
    return step.number == situationsPicture ? "TutorialSituation1Modal" : fmt::format("{}{}Modal", dialog, step.number);
}

// The picture uses the key that step 16 of `first` would get; that series itself goes from 15 to
// 17, so the two do not meet.
std::string LessonSeries::TextKey(const LessonStep& step) const
{
    return step.number == situationsPicture ? "first_things16_token" : fmt::format("{}{}_token", text, step.number);
}

// Built on the first call and shared from then on. Each round needs at least one step, since
// `IsClosing` reads the last one. An empty situation or position fits wherever the player stands.
// A lesson may have several rounds for one moment, told apart by situation: LearnGroundControl3
// has a LaterHand round on the back, which goes on, and one in the mount, which ends it.
const std::vector<LessonRound>& LessonRounds()
{
    using enum LessonRound::Moment;
    using enum CardCategory;
    using enum Position;
    using Card = CardType;
    using In = Situation;

    // clang-format off
    static const std::vector<LessonRound> rounds = {
        {Tutorial::LearnFirst, FirstHand, In::Standing, {}, first,
         {Light(1, Spotlight::Situation), Light(2), Tap(situationsPicture), Light(3, Spotlight::Clock),
          Light(4, Spotlight::Skip), Lift(5, Card::Defense), Tap(6), Return(Tap(7)), Lift(8, Card::PullToGuard),
          Return(Tap(9)), Lift(10, Card::Fall), Return(Tap(11)), Lift(12, Card::Counter),
          Mark(13, {Offensive, Control}), Play(Tap(14))}},
        {Tutorial::LearnFirst, LaterHand, In::ClosedGuard, {}, first,
         {Tap(15), Light(17, Spotlight::Situation), Light(18), Light(19, Spotlight::Hand),
          Play(Lift(20, Card::OpenGuard))}},
        {Tutorial::LearnFirst, LaterHand, In::OpenGuard, {}, first,
         {Light(21, Spotlight::Situation), Light(22)}},

        {Tutorial::LearnGuardBasic1, FirstHand, In::OpenGuard, Top, guardBasic,
         {Light(1), Tap(2), Return(Lift(3, Card::Defense, {Offensive})), Lift(4, Card::PassGuard),
          Mark(5, {Offensive}), Play(Tap(6))}},
        {Tutorial::LearnGuardBasic1, LaterHand, {}, {}, guardBasic,
         {Light(7)}},

        {Tutorial::LearnGuardBasic2, FirstHand, In::OpenGuard, Bottom, guardBasic,
         {Light(8), Return(LiftAll(9, Card::FinishMove)), Return(Lift(10, Card::Defense, {Battle, Finalization})),
          LiftAll(11, Card::Sweep), Return(Tap(12)), Play(Lift(13, Card::Sweep))}},
        {Tutorial::LearnGuardBasic2, LaterHand, In::HalfGuard, Top, guardBasic,
         {Tap(14), Tap(15)}},

        {Tutorial::LearnGuardAdvanced1, FirstHand, In::HalfGuard, Top, guardAdvanced,
         {Tap(1), Light(2), Return(Lift(3, Card::Defense, {Control})), Lift(4, Card::PassGuard), Tap(5), Play(Tap(6))}},
        {Tutorial::LearnGuardAdvanced1, LaterHand, In::HalfGuard, Top, guardAdvanced,
         {Light(7), Lift(8, Card::FinishMove, {Control}), Play(Tap(9))}},
        {Tutorial::LearnGuardAdvanced1, Submission, In::HalfGuard, Top, guardAdvanced,
         {Light(10)}},

        {Tutorial::LearnGuardAdvanced2, FirstHand, In::HalfGuardDeep, Bottom, guardAdvanced,
         {Light(11), Lift(12, Card::GoBack), Tap(13), Play(Tap(14))}},
        {Tutorial::LearnGuardAdvanced2, LaterHand, In::Back, Top, guardAdvanced,
         {Light(15), Tap(16)}},

        {Tutorial::LearnGroundControl1, FirstHand, In::HundredKg, Top, ground1,
         {Light(1), Light(2), Light(3, Spotlight::Hand, Card::FinishMove), Return(Lift(4, Card::StomachKnee)),
          Lift(5, Card::Transition), Tap(6), Mark(7, {Defensive}), Play(Tap(8))}},
        {Tutorial::LearnGroundControl1, LaterHand, In::Mounted, Top, ground1,
         {Light(9)}},

        {Tutorial::LearnGroundControl2, FirstHand, In::FourStand, Bottom, ground2,
         {Light(1), Light(2, Spotlight::Hand), Return(Lift(3, Card::Defense)), Lift(4, Card::ReplaceGuard), Tap(5),
          Play(Tap(6))}},
        {Tutorial::LearnGroundControl2, LaterHand, In::ClosedGuard, Bottom, ground2,
         {Light(7), Light(8)}},

        {Tutorial::LearnGroundControl3, FirstHand, In::Back, Top, ground3,
         {Tap(1), Light(2), Light(3), Lift(4, Card::StopExit), Tap(5), Play(Tap(6))}},
        {Tutorial::LearnGroundControl3, LaterHand, In::Back, Top, ground3,
         {Tap(7), Tap(8), Return(Lift(9, Card::FinishMove)), Lift(10, Card::Transition, {Defensive}), Play(Tap(11))}},
        {Tutorial::LearnGroundControl3, LaterHand, In::Mounted, Top, ground3,
         {Light(12), Tap(13)}},

        {Tutorial::LearnGroundControl4, FirstHand, In::Mounted, Bottom, ground4,
         {Light(1), Return(Lift(2, Card::Defense)), Lift(3, Card::Exit), Play(Tap(4))}},
        {Tutorial::LearnGroundControl4, LaterHand, In::OpenGuard, Top, ground4,
         {Light(5), Tap(6)}},
    };
    // clang-format on
    return rounds;
}

// LearnFirst names a situation but no position, so it gives Standing and All. LearnGuardBasic1
// gives OpenGuard and Top.
std::pair<Situation, Position> LessonStart(Tutorial lesson)
{
    for (const LessonRound& round : LessonRounds())
        if (round.lesson == lesson && round.moment == LessonRound::Moment::FirstHand)
            return {round.situation.value_or(Situation::Standing), round.position.value_or(Position::All)};
    // Reached by lessons without a FirstHand round in the table, such as FirstCombat.
    return {Situation::Standing, Position::All};
}

bool LessonCloses(Tutorial lesson, LessonRound::Moment moment, Situation situation, Position position)
{
    // The coach speaks the first round that is due.
    const auto due = std::ranges::find_if(LessonRounds(), [&](const LessonRound& round) {
        // An unset field falls back to the value it is compared with, so it fits everything.
        return round.lesson == lesson && round.moment == moment && round.situation.value_or(situation) == situation &&
               round.position.value_or(position) == position;
    });
    // With no round due the lesson goes on.
    return due != LessonRounds().end() && due->IsClosing();
}
}
