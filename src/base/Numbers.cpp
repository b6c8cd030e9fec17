/*
 * Turns numbers into text and back without regard to the locale. Both parsers share one template,
 * which takes a text as a whole or not at all.
 */
#include "base/Numbers.hpp"

#include "base/Strings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Ferrowind::Numbers
{
namespace
{
template <class Number>
std::optional<Number> Parse(std::string_view text)
{
    text = Strings::Trim(text);
    // std::from_chars reads a minus sign but refuses a plus.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches empty text, a value too large for the type, and anything left over, as in "12px".
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
}

int Round(double value)
{
    using Limits = std::numeric_limits<int>;
    // Clamping lets NaN through, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

std::string ToText(float value)
{
    if (value == 0 || !std::isfinite(value))
        return "0";
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
    // 150 has 3 whole digits, so it gets 4 decimals, "150.0000", and is then cut to "150". One
    // decimal at least keeps the erased zeros behind the point: 10000000 stays whole.
    std::string text = fmt::format("{:.{}f}", value, std::max(1, 7 - wholeDigits));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

std::string Grouped(std::int64_t value)
{
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // The sign is no digit: -123456 becomes "-123 456", and -500 gets no space after its minus.
    for (int position = static_cast<int>(text.size()) - 3; position > firstDigit; position -= 3)
        text.insert(position, 1, ' ');
    return text;
}

std::optional<std::int64_t> ParseInteger(std::string_view text)
{
    return Parse<std::int64_t>(text);
}

std::optional<double> ParseDecimal(std::string_view text)
{
    return Parse<double>(text);
}
}
