#pragma once

#include <string>
#include <string_view>

/// What the dialogs and the server both ask of an account's details.
namespace Ferrowind::AccountRules
{
/// In characters, without the country suffix.
inline constexpr std::size_t maxNameLength = 22;

bool IsValidEmail(std::string_view email);
bool IsPasswordValid(std::string_view password);

/// "Ana" of the display name "Ana_BR".
std::string WithoutCountry(std::string_view displayName);

/// "br" of it; empty when there is no suffix.
std::string CountryOf(std::string_view displayName);

/// Two capital letters.
bool LooksLikeCountryCode(std::string_view text);
}
