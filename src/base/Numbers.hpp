#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ferrowind::Numbers
{
/// The nearest whole number; a half goes to the even neighbour.
int Round(double value);

/// The shortest plain decimal of at most 7 significant digits: "150", "2.5", and "30" for 0.3f * 100.
std::string ToText(float value);

/// Thousands set apart by a space: "12 500".
std::string Grouped(std::int64_t value);

/// The whole text as a number, whatever the locale; white space around it is allowed.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<double> ParseDecimal(std::string_view text);
}
