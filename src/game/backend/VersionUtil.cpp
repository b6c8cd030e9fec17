/*
 * Joins the digits of the game's version with a sum of revision numbers, so that raising any one
 * of them changes the text.
 */
#include "game/backend/VersionUtil.hpp"

#include "base/Build.hpp"
#include "base/Strings.hpp"
#include "game/backend/VersionManager.hpp"

namespace Ferrowind::VersionUtil
{
namespace
{
template <class Catalogue>
std::int64_t SumOfEntries(const Catalogue& catalogue)
{
    std::int64_t sum = 0;
    for (const auto& entry : catalogue)
        sum += entry->content.vs;
    return sum;
}

template <class... Documents>
std::int64_t SumOfDocuments(const Documents&... documents)
{
    // A rule document that is null adds 0. Catalogue entries have no such check and must not be
    // null.
    return (std::int64_t{0} + ... + (documents ? documents->vs : 0));
}
}

std::string Version(const RuleData& rules, const CardList& cards, const AvatarList& avatars,
                    const ProductList& products)
{
    // With 22 from the catalogues, 15 from the rules and revision 7, the sum is 22 + 15 + 7 + 1 =
    // 45, and version 1.2.3 gives "12345". `VersionManager` must exist by now and have read its
    // revision, or the text changes later.
    const std::int64_t sum =
        SumOfEntries(cards) + SumOfEntries(avatars) + SumOfEntries(products) +
        SumOfDocuments(rules.avatarRules, rules.cardHandRules, rules.gameRules, rules.progressionRules,
                       rules.winLoseRules, rules.packRules, rules.dailyGiftRules) +
        VersionManager::Instance()->Version() + 1;
    return Strings::Replace(std::string(Build::Version()), ".", "") + std::to_string(static_cast<int>(sum));
}
}
