#pragma once

#include "base/Random.hpp"
#include "fight/MatchManagerModel.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
/// The card that the computer plays from its hand; null when it lets the round pass, as a person now and then does.
/// In a lesson it follows the script and never passes.
CardPtr ChooseComputerCard(const MatchManagerModel& computer, std::optional<Tutorial> lesson, Random& random);
}
