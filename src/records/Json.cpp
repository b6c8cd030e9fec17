/*
 * Parses and writes JSON text, looks up members, and converts single values to C++ types. The
 * conversions are lenient: most fall back on JsonText, so a quoted number is read like a bare one.
 * The narrower ReadScalar overloads go through the wider ones, float through double and int
 * through 64 bits, and then check the range. Failures are reported as JsonError.
 */
#include "records/Json.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

#include <fmt/format.h>

#include <cmath>

namespace Ferrowind
{
namespace
{
constexpr int maxDepth = 64;

/// The parser itself takes any depth, but copying and writing a value recurse.
bool IsNestedTooDeeply(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    // Stops as soon as the limit is passed: 64 open brackets are accepted, the 65th is not.
    // Unbalanced brackets are left for the parser to report.
    for (std::size_t index = 0; index < text.size() && depth <= maxDepth; ++index)
    {
        const char letter = text[index];
        if (letter == '"')
        {
            inString = !inString;
        }
        else if (inString)
        {
            // Steps over the escaped character, so that \" does not end the string.
            index += letter == '\\' ? 1 : 0;
        }
        else
        {
            depth += (letter == '[' || letter == '{') - (letter == ']' || letter == '}');
        }
    }
    return depth > maxDepth;
}

std::optional<double> AsNumber(const Json& json)
{
    return json.is_number() ? json.get<double>() : Numbers::ParseDecimal(JsonText(json));
}
} // namespace

Json ParseJson(std::string_view text)
{
    if (IsNestedTooDeeply(text))
    {
        throw JsonError("the JSON is nested too deeply");
    }
    try
    {
        return Json::parse(text);
    }
    catch (const Json::parse_error& error)
    {
        // The library's own message quotes the text, which may hold a secret.
        throw JsonError(fmt::format("no valid JSON at byte {}", error.byte));
    }
    catch (const Json::out_of_range&)
    {
        throw JsonError("a number in the JSON is too large");
    }
}

std::string DumpJson(const Json& json)
{
    // The indent of -1 puts everything on one line. The replace handler substitutes invalid UTF-8,
    // where the library's default would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A string comes back without quotes and null as an empty text; other values come back as their
// JSON, such as "true" or "12".
std::string JsonText(const Json& json)
{
    if (json.is_string())
    {
        return json.get<std::string>();
    }
    return json.is_null() ? std::string() : DumpJson(json);
}

// An exact match wins even when a key in other case comes earlier; otherwise the first key that
// differs only in case is taken. The pointer leads into `object`, and is null if that is no
// object.
const Json* JsonMember(const Json& object, std::string_view key)
{
    if (!object.is_object())
    {
        return nullptr;
    }
    const Json* otherCase = nullptr;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>())
    {
        if (name == key)
        {
            return &value;
        }
        if (!otherCase && Strings::EqualsIgnoringCase(name, key))
        {
            otherCase = &value;
        }
    }
    return otherCase;
}

// Returns a shared null value for an absent member, so lookups can be nested without a check at
// each level.
const Json& JsonAt(const Json& object, std::string_view key)
{
    static const Json absent;
    const Json* member = JsonMember(object, key);
    return member ? *member : absent;
}

// `text` must already be JSON, because Text() inserts it unchanged. Setting a key again keeps its
// place in the order.
void JsonObjectText::SetText(std::string_view key, std::string text)
{
    const auto found = std::ranges::find(members, key, [](const auto& member) { return member.first; });
    if (found != members.end())
        found->second = std::move(text);
    else
        members.emplace_back(key, std::move(text));
}

std::string JsonObjectText::Text() const
{
    // Two for the braces, then four per member for the quotes, colon and comma. Escapes in a key
    // may need more, and the string then grows by itself.
    std::size_t size = 2;
    for (const auto& [key, value] : members)
        size += key.size() + value.size() + 4;
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& [key, value] : members)
    {
        if (text.size() > 1)
            text += ',';
        Detail::WriteJson(text, key);
        text += ':';
        text += value;
    }
    text += '}';
    return text;
}

namespace Detail
{
bool IsPlainText(std::string_view text)
{
    return std::ranges::all_of(
        text, [](char letter) { return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\'; });
}

void Expect(bool holds, const char* what)
{
    if (!holds)
    {
        throw JsonError(fmt::format("expected {}", what));
    }
}

void RethrowInside(std::string_view key, const JsonError& error)
{
    throw JsonError(fmt::format("{}: {}", key, error.what()));
}

void ReadScalar(const Json& json, bool& value)
{
    if (json.is_boolean())
    {
        value = json.get<bool>();
        return;
    }
    const std::string text = JsonText(json);
    value = Strings::EqualsIgnoringCase(text, "true") || text == "1";
    // `value` is already false here, so this only separates a real false from text that is
    // neither.
    Expect(value || Strings::EqualsIgnoringCase(text, "false") || text == "0", "true or false");
}

void ReadScalar(const Json& json, double& value)
{
    const auto number = AsNumber(json);
    Expect(number && std::isfinite(*number), "a number");
    value = *number;
}

void ReadScalar(const Json& json, float& value)
{
    double wide = 0;
    ReadScalar(json, wide);
    // Checked before the cast, since converting a double beyond float's range is undefined.
    Expect(std::abs(wide) <= std::numeric_limits<float>::max(), "a smaller number");
    value = static_cast<float>(wide);
}

// Whole numbers and their texts are tried first because a double holds integers exactly only up to
// 2^53, and a long one would lose digits.
void ReadScalar(const Json& json, std::int64_t& value)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    if (json.is_number_integer())
    {
        Expect(!json.is_number_unsigned() || json.get<std::uint64_t>() <= largest, "a smaller number");
        value = json.get<std::int64_t>();
    }
    else if (const auto number = Numbers::ParseInteger(JsonText(json)))
    {
        value = *number;
    }
    else
    {
        double real = 0;
        ReadScalar(json, real);
        // As a double, `largest` rounds up to 2^63, which no longer fits, hence the strict
        // comparison. 3.0 passes, 3.5 does not.
        Expect(std::trunc(real) == real && std::abs(real) < static_cast<double>(largest), "a whole number");
        value = static_cast<std::int64_t>(real);
    }
}

void ReadScalar(const Json& json, int& value)
{
    std::int64_t wide = 0;
    ReadScalar(json, wide);
    Expect(std::in_range<int>(wide), "a smaller number");
    value = static_cast<int>(wide);
}

void ReadScalar(const Json& json, std::string& value)
{
    // Null counts as primitive and reads as an empty text, the number 7 as "7". Arrays and objects
    // are refused.
    Expect(json.is_primitive(), "a text");
    value = JsonText(json);
}

void ReadScalar(const Json& json, DateTime& value)
{
    const auto time = ParseIso(JsonText(json));
    Expect(time.has_value(), "an ISO 8601 date");
    value = *time;
}

// Accepts a name in its exact spelling or its index, which may also be quoted. A string that
// matches no name is still tried as a number.
int ReadEnumNumber(const Json& json, std::span<const std::string_view> names)
{
    if (json.is_string())
    {
        const auto found = std::ranges::find(names, json.get_ref<const std::string&>());
        if (found != names.end())
        {
            return static_cast<int>(found - names.begin());
        }
    }
    const double number = AsNumber(json).value_or(-1);
    // The -1 for "no number" fails the range check. Negating the whole condition also refuses NaN,
    // for which every comparison is false.
    if (!(number >= 0 && number < static_cast<double>(names.size()) && std::trunc(number) == number))
    {
        throw JsonError(fmt::format("expected one of {}", fmt::join(names, ", ")));
    }
    return static_cast<int>(number);
}
} // namespace Detail
} // namespace Ferrowind
