/*
 * Translates relay messages to and from their text form, and writes and reads the one form of room
 * filter. The kind's number leads the text and picks the type by which the fields are read back.
 */
#include "protocol/Relay.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "records/Json.hpp"

namespace Ferrowind::Relay
{
namespace
{
constexpr std::string_view filterForm = "C0 <= {} AND C1 >= {}";

// Turns the number, known only at run time, into a type by trying each place in the variant in
// turn. A character below '0' wraps to a huge number, matches no place and ends in the throw.
template <std::size_t Index = 0>
Message ReadKind(std::size_t kind, const Json& fields)
{
    if constexpr (Index < std::variant_size_v<Message>)
    {
        using Kind = std::variant_alternative_t<Index, Message>;
        return kind == Index ? Message(FromJson<Kind>(fields)) : ReadKind<Index + 1>(kind, fields);
    }
    throw JsonError("an unknown kind of relay message");
}
}

std::string Encode(const Message& message)
{
    const std::string fields = std::visit([](const auto& kind) { return DumpJson(ToJson(kind)); }, message);
    const Event* event = std::get_if<Event>(&message);
    return fmt::format("{}{}\n{}", message.index(), fields, event ? std::string_view(event->content) : "");
}

Message Decode(std::string_view text)
{
    // The first line break ends the fields, so an event's content may hold more of them.
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd == 0)
    {
        throw JsonError("no relay message");
    }
    // The kind is read from a single character, so an index of 10 or more would not fit.
    Message message = ReadKind(static_cast<std::size_t>(text.front() - '0'), ParseJson(text.substr(1, lineEnd - 1)));
    if (Event* event = std::get_if<Event>(&message))
    {
        event->content = text.substr(lineEnd + 1);
    }
    return message;
}

std::string LevelFilter(int level)
{
    return fmt::format(filterForm, level, level);
}

std::optional<RoomProperties> ParseFilter(std::string_view filter)
{
    const std::vector<std::string> words = Strings::Words(filter);
    if (words.size() != Strings::Words(filterForm).size())
    {
        return std::nullopt;
    }
    const RoomProperties bounds{static_cast<int>(Numbers::ParseInteger(words[2]).value_or(0)),
                                static_cast<int>(Numbers::ParseInteger(words.back()).value_or(0))};
    // Writing the filter anew and comparing proves every word at once. A bound that failed to
    // parse became 0 and so no longer matches its text.
    return filter == fmt::format(filterForm, bounds.C0, bounds.C1) ? std::optional(bounds) : std::nullopt;
}
}
