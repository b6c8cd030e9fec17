#pragma once

#include "fight/opponent/LessonRounds.hpp"
#include "game/tutorial/fight/Coach.hpp"

namespace Ferrowind
{
/// Plays the script of the lesson that the fight belongs to.
class LessonCoach : public Coach
{
public:
    /// Says what the lesson has to say at this moment, if anything. True when that has ended the lesson.
    Task<bool> Speak(LessonRound::Moment moment);

private:
    Routine Show(LessonSeries series, LessonStep step);
    std::vector<Ref<Widget>> Lit(const LessonStep& step) const;
    std::vector<Ref<Widget>> Ring(const std::vector<CardCategory>& stances) const;
};
}
