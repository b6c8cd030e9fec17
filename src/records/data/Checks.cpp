/*
 * Runs the groups of checks over loaded data in a fixed order and gathers their faults as lines of
 * text. It also holds the slot helpers with which the hand checks name a place and find its
 * beginner cards.
 */
#include "records/data/Checks.hpp"

namespace Ferrowind
{
namespace Checks
{
std::string Slot::Name() const
{
    return fmt::format("{}/{}/{}", EnumName(situation), EnumName(position), EnumName(type));
}

CardList BeginnersPool(const GameData& data, const Slot& slot)
{
    CardList pool;
    // Reads `at` untested, so the cards must have passed CheckCards.
    std::ranges::copy_if(data.cards, std::back_inserter(pool),
                         [&](const CardPtr& card) { return card->content.at->lr <= 1 && Slot::Of(*card) == slot; });
    return pool;
}
}

std::vector<std::string> FindFaults(const GameData& data)
{
    using namespace Checks;
    std::vector<std::string> faults;
    for (const std::string& key : RuleUtil::MissingDocuments(data.rules))
    {
        faults.push_back(key + " is missing or unreadable");
    }
    for (const auto check : {CheckRules, CheckCatalogues, CheckEvents, CheckCards, CheckHands, CheckLessons})
    {
        // Asked before each group, not once: the first group to add a fault keeps the later ones
        // from running, as they may read what it found broken.
        if (faults.empty())
        {
            check(data, faults);
        }
    }
    return faults;
}
}
