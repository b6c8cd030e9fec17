#pragma once

#include "base/Random.hpp"
#include "fight/rules/MatchTables.hpp"

#include <functional>

namespace Ferrowind
{
/// Makes the computer's avatars and decks, to pass for another player's. The avatars still lack a name.
class OpponentBuilder
{
public:
    OpponentBuilder(const MatchTables& tables, Random& random) : tables(tables), random(random) {}

    /// A copy of the catalogue's avatar of that body, in either gender. Any avatar stands in for a missing one.
    AvatarPtr CatalogueAvatar(int body);

    /// The gentle partner of the first two sparring fights.
    AvatarPtr SparringAvatar();

    /// A level from `minLevel` up to but not including `maxLevel`. With a player's level it keeps white belts, and a
    /// new blue belt, among their own kind.
    int DrawLevel(int minLevel, int maxLevel, std::optional<int> playerLevel);

    /// An avatar with that level's skill points spread at random. A body of -1 stands for any.
    AvatarPtr RandomAvatar(int level, int body = -1);

    /// Puts it in one of the plain gis and gives it hair.
    void Dress(AvatarData& avatar);

    /// Copies of catalogue cards that fill every hand.
    CardList Deck(const AvatarData& avatar, bool premium);

private:
    using Group = std::vector<RuleCardHandRulesMaxData>;

    void SpreadPoints(AvatarContentData& avatar);
    ProductPtr PickProduct(const std::function<bool(const ProductData&)>& fits);
    void FillSlot(CardList& dealt, CardList pool, const RuleCardsHandData& hands, RuleCardHandRulesMaxData slot);
    void Upgrade(CardData& card, const AvatarData& avatar, bool premium);
    void TrimGroup(CardList& dealt, const RuleCardsHandData& hands, const Group& group);
    CardPtr TakeAny(CardList& cards);

    MatchTables tables;
    Random& random;
};

/// How strong the computer's cards may be.
namespace AIUtil
{
int CardLevelCaped(const AvatarData& avatar, int cardLevel);
}
}
