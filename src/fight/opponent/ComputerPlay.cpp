/*
 * Picks the computer's card for a round, or null for a pass.
 */
#include "fight/opponent/ComputerPlay.hpp"

#include "fight/opponent/LessonScript.hpp"

namespace Ferrowind
{
namespace
{
constexpr float passChance = 0.01f;
}

CardPtr ChooseComputerCard(const MatchManagerModel& computer, std::optional<Tutorial> lesson, Random& random)
{
    if (computer.cs.empty() || (!lesson && random.Chance(passChance)))
    {
        return nullptr;
    }
    const CardPtr scripted = lesson ? LessonScript::OpponentCard(*lesson, computer) : nullptr;
    // A lesson whose script gives no card falls back to a random pick.
    return scripted ? scripted : random.Pick(computer.cs);
}
}
