#pragma once

#include "records/Fields.hpp"

#include <optional>

/// Declares an enumeration, numbered from 0 in the order given, whose members know their names.
/// The numbers are stored and sent, so new members go at the end.
#define NAMED_ENUM(Enum, ...)                                                                                          \
    enum class Enum                                                                                                    \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    };                                                                                                                 \
    constexpr auto MemberNames(Enum)                                                                                   \
    {                                                                                                                  \
        return FERROWIND_NAMES(__VA_ARGS__);                                                                           \
    }

namespace Ferrowind
{
template <class T>
concept NamedEnum = requires(T value) { MemberNames(value); };

template <NamedEnum Enum>
inline constexpr auto enumNames = MemberNames(Enum{});

/// The member's name; empty for a number that is no member.
template <NamedEnum Enum>
constexpr std::string_view EnumName(Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < enumNames<Enum>.size() ? enumNames<Enum>[index] : std::string_view();
}

/// Every member, in the order of their numbers.
template <NamedEnum Enum>
constexpr auto EnumValues()
{
    std::array<Enum, enumNames<Enum>.size()> values{};
    for (std::size_t index = 0; index < values.size(); ++index)
    {
        values[index] = static_cast<Enum>(index);
    }
    return values;
}

/// The member with exactly this name.
template <NamedEnum Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name)
{
    for (const Enum value : EnumValues<Enum>())
    {
        if (EnumName(value) == name)
        {
            return value;
        }
    }
    return std::nullopt;
}
} // namespace Ferrowind
