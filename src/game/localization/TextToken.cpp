/*
 * Fills numbered placeholders in a text and looks a token's text up in the current language.
 */
#include "game/localization/TextToken.hpp"

#include "game/localization/LanguageManager.hpp"

namespace Ferrowind
{
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string> values)
{
    constexpr std::string_view Mark = "%s";
    std::string filled;
    while (!text.empty())
    {
        const bool marked = text.starts_with(Mark) && text.size() > Mark.size();
        // "%s2" gives index 1, the second value. "%s0" gives -1, which wraps to a huge index, so
        // its characters are copied as they stand. Only one digit is read: "%s10" is the first
        // value followed by "0".
        const std::size_t index = marked ? static_cast<std::size_t>(text[Mark.size()] - '1') : values.size();
        const bool isPlaceholder = index < values.size();
        filled += isPlaceholder ? std::string_view(values.begin()[index]) : text.substr(0, 1);
        text.remove_prefix(isPlaceholder ? Mark.size() + 1 : 1);
    }
    return filled;
}

std::string TextToken::LookUp() const
{
    return LanguageManager::Instance()->GetTranslation(group, key);
}
}
