#pragma once

#include "records/RuleData.hpp"

#include <array>
#include <filesystem>
#include <optional>

// The hand-written cards of content/cards, whose files explain these fields.
namespace Ferrowind::Builder
{
/// Where one fighter is.
struct Stance
{
    Situation situation{};
    Position position{};

    bool operator==(const Stance&) const = default;
};

/// What the winner of a round does. Cards share moves, and each move has one animation.
struct MoveSource
{
    Stance from;
    Stance to;
    std::string outcome;
    int points = 0;

    bool IsSubmission() const { return outcome == "submission"; }
};

struct CardSource
{
    int number = 0;
    std::string en;
    std::string pt;
    std::string move;
    AttributeRequirement main{};
    std::string style;
    int level = 1;
    int tier = 0;
    bool premium = false;
    std::optional<int> price;
    int needs = 0;
    std::optional<std::array<std::string, 2>> about;

    JSON_FIELDS(number, en, pt, move, main, style, level, tier, premium, price, needs, about)
};

struct SlotSource : RuleCardHandData
{
    Position position{};
    CardType type{};
    std::vector<CardSource> cards;

    JSON_FIELDS_AFTER(RuleCardHandData, position, type, cards)
};

struct SituationSource
{
    Situation situation{};
    OrderedMap<std::string, std::vector<std::string>> clashes;
    std::vector<SlotSource> slots;

    JSON_FIELDS(situation, clashes, slots)
};

struct BalanceSource
{
    struct Growth
    {
        float base = 0;
        float perLevel = 0;
        int premiumTokens = 0;

        JSON_FIELDS(base, perLevel, premiumTokens)
    };

    struct Tier
    {
        int levels = 0;
        float power = 0;
        int cardLevel = 0;
        int uses = 0;
        int price = 0;

        JSON_FIELDS(levels, power, cardLevel, uses, price)
    };

    struct Force
    {
        float power = 0;
        float cost = 0;
        float drain = 0;

        JSON_FIELDS(power, cost, drain)
    };

    int version = 0;
    std::vector<std::string> situations;
    float powerPerLevel = 0;
    Growth attribute;
    Growth price;
    std::vector<Tier> tiers;
    OrderedMap<CardType, Force> types;
    OrderedMap<std::string, Force> styles;
    OrderedMap<std::string, std::vector<std::string>> outcomes;

    JSON_FIELDS(version, situations, powerPerLevel, attribute, price, tiers, types, styles, outcomes)
};

struct CardSources
{
    /// Reads the folder content/cards, and makes sure that every card has its own number and a move from its stance.
    static CardSources Read(const std::filesystem::path& folder);

    /// Every card, by number.
    std::vector<CardSource> Cards() const;

    BalanceSource balance;
    OrderedMap<std::string, MoveSource> moves;
    std::vector<SituationSource> situations;
};
}
