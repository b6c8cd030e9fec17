#pragma once

#include "engine/animation/Animator.hpp"
#include "records/Enums.hpp"

/// Chooses the fighters' clips from the two catalogues. A `situation` is a name of `Situation`, "Pre" or "Greating".
/// Both throw when their catalogue is malformed.
namespace Ferrowind::AnimationUtil
{
/// One fighter's idle clips, with null for one that failed to load. Empty when there are none.
std::vector<ClipPtr> GetIDLEClip(std::string_view situation, Position position, bool local);

/// The clip in which a fighter wins or loses by a card, or null.
ClipPtr GetCardClip(std::string_view cardId, std::string_view situation, Position position, bool win);
}

namespace Ferrowind
{
/// An animator's two slots with the clips that they play, to be changed by name and handed back to it.
class AnimationClipOverridesHelper
{
public:
    AnimationClipOverridesHelper() = default;
    explicit AnimationClipOverridesHelper(Animator::Overrides pairs) : pairs(std::move(pairs)) {}

    /// An unknown name reads as null, and writing it changes nothing.
    ClipPtr Item(std::string_view name) const;
    void SetItem(std::string_view name, ClipPtr clip);

    const Animator::Overrides& Pairs() const { return pairs; }

private:
    Animator::Overrides pairs;
};
}
