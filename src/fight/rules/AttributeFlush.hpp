#pragma once

#include "records/AvatarData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind
{
struct AttributeFlush
{
    AvatarAttributeData beforeUpdateAttributes;
    AvatarAttributeData afterUpdateAttributes;

    bool Changed() const { return beforeUpdateAttributes != afterUpdateAttributes; }
};

/// Protects beginners: takes what `avatar` has too much against `other` off its attributes, in proportion.
AttributeFlush FlushAttributes(const RuleAvatarData& rules, AvatarData& avatar, const AvatarData& other);
}
