#pragma once

#include "base/Random.hpp"

#include <cstdint>

namespace Ferrowind
{
/// Every chance of one fight follows from the seed that the server gave it when it was opened, so that the server can
/// play the fight again. Each use draws from a stream of its own, and a stream does not depend on what else was drawn.
class FightDice
{
public:
    /// The largest seed: JSON carries it as a number without loss.
    static constexpr std::uint64_t mostSeed = (std::uint64_t{1} << 53) - 1;

    explicit FightDice(std::uint64_t seed = 0) : seed(seed) {}

    std::uint64_t Seed() const { return seed; }

    /// For the opponent that the computer plays: its level, avatar and deck.
    Random Opponent() const { return Stream(1, 0); }
    /// For a lesson's avatars and decks; one for each side.
    Random Lesson(bool local) const { return Stream(2, local ? 1 : 0); }
    /// For the computer's card in a round, from 1.
    Random Pick(int round) const { return Stream(3, round); }
    /// The value that the computer reaches in a round's chance.
    float ChanceValue(int round) const { return Stream(4, round).Value(); }

private:
    Random Stream(std::uint64_t use, int round) const
    {
        Random mixer(seed ^ use << 56 ^ static_cast<std::uint64_t>(round) << 32);
        return Random(mixer.Next());
    }

    std::uint64_t seed;
};
}
