#pragma once

#include <array>

namespace Ferrowind::CustomizeUtil::Constants
{
/// The colours that hair and beards come in. An item that the game puts on by itself gets the first.
inline constexpr std::array<const char*, 16> Colors = {"#362F2F", "#787878", "#D9D9D9", "#5E4C4C", "#9A8080", "#4E3219",
                                                       "#A76C37", "#E0A957", "#F2F1CE", "#434B90", "#65BAD6", "#219927",
                                                       "#8ECF7D", "#C02A2A", "#C1275E", "#93278F"};
}
