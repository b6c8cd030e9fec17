#pragma once

#include "records/Enums.hpp"
#include "records/Tutorial.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Ferrowind
{
/// One dialog of a lesson, and what it does with the screen and the hand. Cards stay lifted from step to step.
struct LessonStep
{
    enum class Spotlight
    {
        None,
        Mat,
        Situation,
        Clock,
        Skip,
        Hand
    };

    enum class Lift
    {
        None,
        First,
        All
    };

    /// A press closes the dialog, and may return the lifted cards; or it waits until the lifted card is played.
    enum class End
    {
        Press,
        Return,
        Play
    };

    int number = 0; ///< Within its series; 0 is the picture of the situations.
    Spotlight spotlight{};
    std::optional<CardType> cards; ///< Those that are lifted, or lit in the hand.
    Lift lift{};
    std::vector<CardCategory> marks; ///< The cells that are ringed on the lifted card.
    End end{};
};

/// The dialogs that share a name and a text key, but for their numbers.
struct LessonSeries
{
    std::string DialogName(const LessonStep& step) const;
    /// In the group "learn".
    std::string TextKey(const LessonStep& step) const;

    const char* dialog;
    const char* text;
};

/// What a lesson says at one moment, if the player is then where it expects them.
struct LessonRound
{
    enum class Moment
    {
        FirstHand,
        LaterHand,
        Submission
    };

    /// A round that does not end with a card to play ends the lesson.
    bool IsClosing() const { return steps.back().end != LessonStep::End::Play; }

    Tutorial lesson;
    Moment moment;
    std::optional<Situation> situation;
    std::optional<Position> position;
    LessonSeries series;
    std::vector<LessonStep> steps;
};

/// The scripts of all lessons.
const std::vector<LessonRound>& LessonRounds();

/// A lesson starts where its first round expects the player; anything else starts standing.
std::pair<Situation, Position> LessonStart(Tutorial lesson);

/// Whether the lesson ends at that moment when the player stands so.
bool LessonCloses(Tutorial lesson, LessonRound::Moment moment, Situation situation, Position position);
}
