/*
 * Searches the catalogue in order, so the first match wins; base attributes come from the first
 * avatar of the body, whatever its gender, as a reference into that catalogue entry.
 */
#include "fight/rules/MatchTables.hpp"

namespace Ferrowind
{
AvatarPtr MatchTables::FindAvatar(int body, std::optional<int> gender) const
{
    const auto found = std::ranges::find_if(avatars, [&](const AvatarPtr& avatar) {
        return avatar->content.tp == body && (!gender || avatar->content.gd == gender);
    });
    return found == avatars.end() ? nullptr : *found;
}

const AvatarAttributeData& MatchTables::BaseAttributes(const AvatarData& avatar) const
{
    const AvatarPtr base = FindAvatar(avatar.content.tp);
    if (!base)
    {
        throw std::out_of_range(fmt::format("the catalogue has no avatar of body {}", avatar.content.tp));
    }
    return base->content.at;
}
}
