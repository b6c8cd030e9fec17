#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind
{
/// A view of the rules and catalogues. With it the rules of a fight run anywhere, with or without a game around them.
struct MatchTables
{
    const RuleData& rules;
    const CardList& cards;
    const AvatarList& avatars;
    const ProductList& products;

    const RuleGameData& Game() const { return *rules.gameRules; }
    const RuleGameClashData& ClashRules() const { return rules.gameRules->clash; }

    /// The first catalogue avatar of a body, and of a gender if one is given; null when there is none.
    AvatarPtr FindAvatar(int body, std::optional<int> gender = {}) const;

    /// What avatars of this one's body start with. Throws for a body that the catalogue lacks.
    const AvatarAttributeData& BaseAttributes(const AvatarData& avatar) const;
};
}
