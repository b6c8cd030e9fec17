#pragma once

#include "records/AvatarData.hpp"

namespace Ferrowind::AvatarUtil
{
inline const std::string& AvatarName(const AvatarData& avatar)
{
    return avatar.content.dn ? *avatar.content.dn : avatar.characterName;
}
}
