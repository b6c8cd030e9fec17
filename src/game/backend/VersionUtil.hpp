#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind::VersionUtil
{
/// The content version: one text that changes with the application, the revision of the server's functions, the rules
/// and the catalogues. The relay lets only games of one content version meet.
std::string Version(const RuleData& rules, const CardList& cards, const AvatarList& avatars,
                    const ProductList& products);
}
