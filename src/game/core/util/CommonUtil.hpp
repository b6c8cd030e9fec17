#pragma once

#include "base/Random.hpp"
#include "records/AccountRules.hpp"
#include "records/Enums.hpp"

#include <string>
#include <string_view>

namespace Ferrowind::CommonUtil
{
using AccountRules::IsPasswordValid;
using AccountRules::IsValidEmail;

/// Whether there is more than white space.
bool IsNotEmpty(std::string_view name);

/// How a fight ended, in words; empty for a state that is no end.
std::string GetMatchResultMessage(StateMatch winType);

/// Lists of one length get the same order from the same seed.
template <class List>
void ShuffleList(List& list, int seed)
{
    Random(seed).Shuffle(list);
}
}
