/*
 * Checks emails and passwords and takes display names apart at their country suffix. An email is
 * split into ever smaller pieces, each of which must consist of permitted signs.
 */
#include "records/AccountRules.hpp"

#include "base/Strings.hpp"

#include <algorithm>

namespace Ferrowind::AccountRules
{
namespace
{
constexpr std::size_t minPasswordLength = 6;

bool IsMadeOf(std::string_view text, std::string_view signs)
{
    const auto allowed = [signs](unsigned char letter) {
        return std::isalnum(letter) != 0 || signs.find(static_cast<char>(letter)) != std::string_view::npos;
    };
    // `all_of` holds for an empty text, so emptiness is refused separately.
    return !text.empty() && std::ranges::all_of(text, allowed);
}

bool IsLocalWord(std::string_view word)
{
    return IsMadeOf(word, "!#$%&'*+/=?^_`{|}~-");
}

bool IsDomainLabel(std::string_view label)
{
    return IsMadeOf(label, "-") && !label.starts_with('-') && !label.ends_with('-');
}
}

bool IsValidEmail(std::string_view email)
{
    const auto halves = Strings::Split(email, '@');
    if (halves.size() != 2)
        return false;
    const auto labels = Strings::Split(halves[1], '.');
    return std::ranges::all_of(Strings::Split(halves[0], '.'), IsLocalWord) && labels.size() >= 2 &&
           std::ranges::all_of(labels, IsDomainLabel);
}

bool IsPasswordValid(std::string_view password)
{
    return Strings::Length(password) >= minPasswordLength;
}

std::string WithoutCountry(std::string_view displayName)
{
    // The last underscore counts, since names may contain others: "Ana_Maria_BR" gives
    // "Ana_Maria", while "Ana_Maria" stays whole because "Maria" is no code.
    const std::size_t bar = displayName.rfind('_');
    const bool hasCountry = bar != std::string_view::npos && LooksLikeCountryCode(displayName.substr(bar + 1));
    return std::string(hasCountry ? displayName.substr(0, bar) : displayName);
}

std::string CountryOf(std::string_view displayName)
{
    const auto underscore = displayName.rfind('_');
    const std::string_view suffix = underscore == std::string_view::npos ? "" : displayName.substr(underscore + 1);
    // "Unknown" is accepted beside the codes, so "Ana_Unknown" gives "unknown".
    return LooksLikeCountryCode(suffix) || suffix == "Unknown" ? Strings::Lower(suffix) : "";
}

bool LooksLikeCountryCode(std::string_view text)
{
    // Compares with the letters themselves, so the locale has no say and "br" fails.
    return text.size() == 2 && std::ranges::all_of(text, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}
}
