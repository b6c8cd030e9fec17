#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Ferrowind
{
namespace Detail
{
constexpr std::size_t CountNames(std::string_view list)
{
    std::size_t count = 1;
    for (const char letter : list)
    {
        count += letter == ',' ? 1 : 0;
    }
    return count;
}

/// Cuts the spelling of a macro's arguments, "a, b, c", into its names.
template <std::size_t Count>
constexpr std::array<std::string_view, Count> SplitNames(std::string_view list)
{
    std::array<std::string_view, Count> names;
    for (std::string_view& name : names)
    {
        list.remove_prefix(list.find_first_not_of(", "));
        name = list.substr(0, list.find_first_of(", "));
        list.remove_prefix(name.size());
    }
    return names;
}

template <class Visitor, class Names, class... Fields>
void VisitEach(Visitor& visit, const Names& names, Fields&... fields)
{
    std::size_t index = 0;
    (visit(names[index++], fields), ...);
}

struct AnyVisitor
{
    template <class Field>
    void operator()(std::string_view key, Field& field);
};
} // namespace Detail

/// A plain structure that lists its JSON fields. Reading, writing and `Copy` (records/Json.hpp) all follow
/// that list; a member left out of it lives in memory only.
template <class T>
concept Record = requires(T record, Detail::AnyVisitor visit) { record.VisitFields(visit); };
} // namespace Ferrowind

#define FERROWIND_NAMES(...)                                                                                           \
    ::Ferrowind::Detail::SplitNames<::Ferrowind::Detail::CountNames(#__VA_ARGS__)>(#__VA_ARGS__)

/// Lists the members that travel as JSON, each under its own name. A record whose keys differ from its
/// members' names writes `VisitFields` by hand.
#define JSON_FIELDS(...)                                                                                               \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visit)                                                                                   \
    {                                                                                                                  \
        static constexpr auto fieldNames = FERROWIND_NAMES(__VA_ARGS__);                                               \
        ::Ferrowind::Detail::VisitEach(visit, fieldNames, __VA_ARGS__);                                                \
    }

/// The same for a record that derives from another.
#define JSON_FIELDS_AFTER(Base, ...)                                                                                   \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visit)                                                                                   \
    {                                                                                                                  \
        static constexpr auto fieldNames = FERROWIND_NAMES(__VA_ARGS__);                                               \
        Base::VisitFields(visit);                                                                                      \
        ::Ferrowind::Detail::VisitEach(visit, fieldNames, __VA_ARGS__);                                                \
    }
