#pragma once

#include "records/data/GameData.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind::Checks
{
/// Adds what is wrong with one card, product or rule to a list of faults, each line under that subject's name.
class Subject
{
public:
    Subject(std::vector<std::string>& faults, std::string name) : faults(faults), name(std::move(name)) {}

    /// Notes `demand` as a fault unless it holds. Returns whether it does.
    bool Must(bool holds, std::string_view demand) const
    {
        if (!holds)
        {
            faults.push_back(name + " must " + std::string(demand));
        }
        return holds;
    }

private:
    std::vector<std::string>& faults;
    std::string name;
};

/// One place in a hand.
struct Slot
{
    Situation situation;
    Position position;
    CardType type;

    static Slot Of(const CardData& card) { return {card.content.at->st, card.content.at->ps, card.content.at->tp}; }
    std::string Name() const;
    bool operator==(const Slot&) const = default;
};

/// The cards of a slot that a generated deck of level 1 may be dealt.
CardList BeginnersPool(const GameData& data, const Slot& slot);

// Each may count on those above it having found nothing.
void CheckRules(const GameData& data, std::vector<std::string>& faults);
void CheckCatalogues(const GameData& data, std::vector<std::string>& faults);
void CheckEvents(const GameData& data, std::vector<std::string>& faults);
void CheckCards(const GameData& data, std::vector<std::string>& faults);
void CheckHands(const GameData& data, std::vector<std::string>& faults);
void CheckLessons(const GameData& data, std::vector<std::string>& faults);
}
