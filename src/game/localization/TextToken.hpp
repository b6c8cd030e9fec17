#pragma once

#include "base/Numbers.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Ferrowind
{
/// Puts the values in place of "%s1", "%s2" and so on. What a value holds is never taken for a placeholder.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values);

/// The name of one text. The build makes one for every key of content/texts, in a header for each group:
///
///     #include "texts/common.hpp"
///     LanguageManagerToken::common::error_token()
///     LanguageManagerToken::common::no_token_buy_token(price)
struct TextToken
{
    /// The text in the current language, with the values (texts or numbers) in place of its placeholders.
    template <class... Values>
    std::string operator()(const Values&... values) const
    {
        return FillPlaceholders(LookUp(), {Show(values)...});
    }

    const char* group;
    const char* key;

private:
    std::string LookUp() const;

    template <class Value>
    static std::string Show(const Value& value)
    {
        if constexpr (std::is_floating_point_v<Value>)
            return Numbers::ToText(static_cast<float>(value));
        else if constexpr (std::is_integral_v<Value>)
            return std::to_string(value);
        else
            return std::string(value);
    }
};

/// The short name of the accessors' namespace.
namespace LanguageManagerToken
{
}
namespace Texts = LanguageManagerToken;
}
