/*
 * Looks up the spellings of the physique enums. The arrays are indexed by Frame's value, so their
 * order must follow the enum's.
 */
#include "content_builder/fighters/Physique.hpp"

namespace Ferrowind::Builder
{
std::string Token(Gender gender)
{
    return gender == Gender::Male ? "MA" : "FM";
}

std::string Token(Frame frame)
{
    return std::array{"Lean", "Fat", "Strong"}[static_cast<std::size_t>(frame)];
}

std::string Token(Detail detail)
{
    return detail == Detail::Fight ? "IN" : "HR";
}

std::string Token(Physique physique)
{
    return Token(physique.gender) + "_" + Token(physique.frame);
}

char Letter(Gender gender)
{
    return gender == Gender::Male ? 'm' : 'f';
}

char Letter(Frame frame)
{
    return std::array{'l', 'f', 's'}[static_cast<std::size_t>(frame)];
}

char Letter(Detail detail)
{
    // 'l' also means Lean above, so the letter alone doesn't tell which enum it came from.
    return detail == Detail::Fight ? 'l' : 'm';
}
}
