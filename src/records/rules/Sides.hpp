#pragma once

#include "records/Enums.hpp"

// The same thing seen from the other side of the mat.
namespace Ferrowind
{
constexpr Position Opposite(Position position)
{
    switch (position)
    {
    case Position::Top: return Position::Bottom;
    case Position::Bottom: return Position::Top;
    default: return Position::All;
    }
}

/// For a `Resolution` or a `ResolutionMatch`.
template <class Result>
constexpr Result Mirrored(Result result)
{
    switch (result)
    {
    case Result::Win: return Result::Lose;
    case Result::Lose: return Result::Win;
    default: return result;
    }
}
}
