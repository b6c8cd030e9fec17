#pragma once

#include <string>

/// Names for the computer's fighters. A gender is 0 for male, 1 for female, or negative for either.
namespace Ferrowind::NameUtil
{
/// Mostly with a family name, and now and then with a nickname too.
std::string GetRandomAvatarName(int gender);

/// A first name.
std::string GetRandomDisplayName(int gender);
}
