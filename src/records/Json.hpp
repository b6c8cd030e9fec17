#pragma once

#include "records/DateTime.hpp"
#include "records/JsonFwd.hpp"
#include "records/NamedEnum.hpp"
#include "records/OrderedMap.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <memory>
#include <span>

namespace Ferrowind
{
/// Text that is no JSON, or a value that does not fit its field. The message names the path to the field.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Throws `JsonError`, also for nesting deep enough to endanger the stack.
Json ParseJson(std::string_view text);

/// The compact text. Broken UTF-8 is replaced, never thrown about.
std::string DumpJson(const Json& json);

/// Any value as text: a string's characters, nothing for null, else its JSON.
std::string JsonText(const Json& json);

/// The member with this key or, failing that, with this key in another letter case. Null when there is none or the
/// value is no object.
const Json* JsonMember(const Json& object, std::string_view key);

/// Like `JsonMember`, but an absent member reads as a JSON null, so look-ups can be chained.
const Json& JsonAt(const Json& object, std::string_view key);

namespace Detail
{
template <class T, template <class...> class Template>
inline constexpr bool isA = false;
template <template <class...> class Template, class... Ts>
inline constexpr bool isA<Template<Ts...>, Template> = true;

template <class T>
concept Nullable = isA<T, std::optional> || isA<T, std::shared_ptr>;

template <class T>
concept FixedList = requires { std::tuple_size<T>::value; };

void ReadScalar(const Json& json, bool& value);
void ReadScalar(const Json& json, int& value);
void ReadScalar(const Json& json, std::int64_t& value);
void ReadScalar(const Json& json, float& value);
void ReadScalar(const Json& json, double& value);
void ReadScalar(const Json& json, std::string& value);
void ReadScalar(const Json& json, DateTime& value);
int ReadEnumNumber(const Json& json, std::span<const std::string_view> names);
void Expect(bool holds, const char* what);
[[noreturn]] void RethrowInside(std::string_view key, const JsonError& error);

template <class T>
void Read(const Json& json, T& value);

template <class T>
void ReadMember(const Json& object, std::string_view key, T& field)
{
    try
    {
        Read(JsonAt(object, key), field);
    }
    catch (const JsonError& error)
    {
        RethrowInside(key, error);
    }
}

struct FieldReader
{
    const Json& object;

    template <class T>
    void operator()(std::string_view key, T& field)
    {
        ReadMember(object, key, field);
    }
};

template <class T>
void ReadList(const Json& json, std::vector<T>& list)
{
    Expect(json.is_array(), "a list");
    list.clear();
    for (const Json& element : json)
    {
        // Nobody who walks a list of shared records should have to test each for null.
        Expect(!(isA<T, std::shared_ptr> && element.is_null()), "a list without nulls");
        Read(element, list.emplace_back());
    }
}

template <class Key, class Value>
void ReadMap(const Json& json, OrderedMap<Key, Value>& map)
{
    Expect(json.is_object(), "an object");
    map.clear();
    for (const auto& member : json.items())
    {
        Key key{};
        Read(Json(member.key()), key);
        ReadMember(json, member.key(), map[key]);
    }
}

template <class T>
void Read(const Json& json, T& value)
{
    if (json.is_null())
    {
        return;
    }
    if constexpr (std::is_same_v<T, Json>)
    {
        value = json;
    }
    else if constexpr (Record<T>)
    {
        Expect(json.is_object(), "an object");
        FieldReader reader{json};
        value.VisitFields(reader);
    }
    else if constexpr (NamedEnum<T>)
    {
        value = static_cast<T>(ReadEnumNumber(json, enumNames<T>));
    }
    else if constexpr (isA<T, std::optional>)
    {
        Read(json, value.emplace());
    }
    else if constexpr (isA<T, std::shared_ptr>)
    {
        auto made = std::make_shared<std::remove_const_t<typename T::element_type>>();
        Read(json, *made);
        value = std::move(made);
    }
    else if constexpr (isA<T, std::vector>)
    {
        ReadList(json, value);
    }
    else if constexpr (isA<T, OrderedMap>)
    {
        ReadMap(json, value);
    }
    else if constexpr (FixedList<T>)
    {
        Expect(json.is_array() && json.size() == value.size(), "a list of another length");
        for (std::size_t index = 0; index < value.size(); ++index)
        {
            Read(json[index], value[index]);
        }
    }
    else
    {
        ReadScalar(json, value);
    }
}
} // namespace Detail

/// Reads a record, list, map, enumeration, date, number or text. Readers are lenient: absent and null members keep
/// their defaults, unknown ones are ignored, numbers may come as text and enumerations by name. What cannot be made
/// to fit throws `JsonError`.
template <class T>
T FromJson(const Json& json)
{
    T value{};
    Detail::Read(json, value);
    return value;
}

/// An object's member as a `T`; the fallback when it is absent or null.
template <class T>
T JsonGet(const Json& object, std::string_view key, T fallback = {})
{
    Detail::ReadMember(object, key, fallback);
    return fallback;
}

/// An object's member as a `T`; nothing when it is absent or null.
template <class T>
std::optional<T> JsonFind(const Json& object, std::string_view key)
{
    return JsonGet<std::optional<T>>(object, key);
}

/// Writes whatever `FromJson` reads. Enumerations become numbers, but names where they key a map.
template <class T>
Json ToJson(const T& value)
{
    if constexpr (Record<T>)
    {
        Json object = Json::object();
        // Room for every field at once, as growing would move those written so far, each time.
        std::size_t count = 0;
        auto counter = [&count](std::string_view, const auto&) { ++count; };
        const_cast<T&>(value).VisitFields(counter);
        object.get_ref<Json::object_t&>().reserve(count);
        auto write = [&object](std::string_view key, const auto& field) { object[std::string(key)] = ToJson(field); };
        const_cast<T&>(value).VisitFields(write);
        return object;
    }
    else if constexpr (Detail::Nullable<T>)
    {
        return value ? ToJson(*value) : Json();
    }
    else if constexpr (Detail::isA<T, std::vector> || Detail::FixedList<T>)
    {
        Json list = Json::array();
        list.get_ref<Json::array_t&>().reserve(std::size(value));
        for (const auto& element : value)
        {
            list.push_back(ToJson(element));
        }
        return list;
    }
    else if constexpr (Detail::isA<T, OrderedMap>)
    {
        Json object = Json::object();
        for (const auto& [key, element] : value)
        {
            if constexpr (NamedEnum<typename T::Entry::first_type>)
            {
                object[std::string(EnumName(key))] = ToJson(element);
            }
            else
            {
                object[JsonText(key)] = ToJson(element);
            }
        }
        return object;
    }
    else if constexpr (std::is_same_v<T, DateTime>)
    {
        return ToIso(value);
    }
    else
    {
        return Json(value);
    }
}

namespace Detail
{
/// Text that JSON writes as it stands, between quotes.
bool IsPlainText(std::string_view text);

template <class T>
void WriteJson(std::string& out, const T& value)
{
    if constexpr (Record<T>)
    {
        out += '{';
        bool first = true;
        auto write = [&out, &first](std::string_view key, const auto& field) {
            out += first ? "\"" : ",\"";
            first = false;
            out += key;
            out += "\":";
            WriteJson(out, field);
        };
        const_cast<T&>(value).VisitFields(write);
        out += '}';
    }
    else if constexpr (Nullable<T>)
    {
        if (value)
            WriteJson(out, *value);
        else
            out += "null";
    }
    else if constexpr ((isA<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) || FixedList<T>)
    {
        out += '[';
        bool first = true;
        for (const auto& element : value)
        {
            if (!std::exchange(first, false))
                out += ',';
            WriteJson(out, element);
        }
        out += ']';
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        out += value ? "true" : "false";
    }
    else if constexpr (std::is_integral_v<T>)
    {
        char digits[24];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        // As the library writes a number with a fraction: the shortest text that reads back as the same double.
        char digits[64];
        if (std::isfinite(value))
            out.append(digits,
                       static_cast<std::size_t>(
                           nlohmann::detail::to_chars(std::begin(digits), std::end(digits), double(value)) - digits));
        else
            out += "null";
    }
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        const std::string_view text = value;
        if (IsPlainText(text))
        {
            out += '"';
            out += text;
            out += '"';
        }
        else
        {
            out += DumpJson(Json(text));
        }
    }
    else
    {
        // Numbers with a fraction, enumerations, dates, maps: rare enough to take the long way.
        out += DumpJson(ToJson(value));
    }
}
} // namespace Detail

/// The same text as `DumpJson(ToJson(value))`, written without building the document first.
template <class T>
std::string ToJsonText(const T& value)
{
    std::string text;
    // A record or list is seldom short, and growing a string from nothing copies it many times over.
    if constexpr (Record<T> || Detail::isA<T, std::vector>)
        text.reserve(256);
    Detail::WriteJson(text, value);
    return text;
}

/// An object written as text member by member, for a reply too large to build as a document first. As in `Json`, a
/// member that is set again keeps its place and takes the new value. Keys must outlive the object.
class JsonObjectText
{
public:
    template <class T>
    void Set(std::string_view key, const T& value)
    {
        SetText(key, ToJsonText(value));
    }

    /// Each field of the record, in turn.
    template <Record T>
    void SetFields(const T& record)
    {
        auto set = [this](std::string_view key, const auto& field) { this->Set(key, field); };
        const_cast<T&>(record).VisitFields(set);
    }

    void SetText(std::string_view key, std::string text);
    std::string Text() const;

private:
    std::vector<std::pair<std::string_view, std::string>> members;
};

/// A deep copy that shares nothing with the original. Members that are not in JSON start from their defaults.
template <class T>
T Copy(const T& value)
{
    return FromJson<T>(ToJson(value));
}

// These let a record stand wherever a value does: Json{{"rest", effect}}.
template <Record T>
void to_json(Json& json, const T& record)
{
    json = ToJson(record);
}

template <Record T>
void to_json(Json& json, const std::shared_ptr<T>& record)
{
    json = ToJson(record);
}
} // namespace Ferrowind
