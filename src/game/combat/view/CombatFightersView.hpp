#pragma once

#include "game/combat/CombatView.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
class CharacterLPHelper;

/// The two fighters on the mat, and the camera that follows what they do.
class CombatFightersView : public CombatViewPart
{
public:
    /// Dresses a side's fighter, stands it in its corner and fills its plate. False when it could not be loaded.
    Task<bool> LoadAvatar(bool local);
    const Ref<CharacterLPHelper>& Fighter(bool local) const { return local ? avatarLocalHelper : avatarRemoteHelper; }

    /// Both wait in their corners. `loopCallback` runs once, after the opponent's first clip.
    void PlayAvatarsPreAnimation(Action loopCallback);
    Routine PlayAvatarsGreatingAnimation();

    /// Both idle where the latest clash left them, or standing before the first; after a submission they stay as they
    /// are.
    void PlayAvatarsIDLEAnimation();
    /// The same in a given situation, with the player in `position`.
    void PlayAvatarsIDLEAnimation(Situation situation, Position position, Action loopCallback);

    /// Whether a card won the latest clash and both fighters have its move.
    bool PrepareWinningMove();
    Routine PlayAvatarsCardAnimation();
    /// The prepared move at half speed, while the camera circles it.
    Routine PlayFinalizeReplayAnimation();

private:
    /// One clip on each fighter.
    struct Move
    {
        std::array<Future<float>, 2> started; ///< With the clip's length.
        std::array<Future<>, 2> ended;
    };

    void PrepareIdles(std::string_view situation, Position localPosition, Position remotePosition);
    void Idle(Situation situation, Position localPosition, Position remotePosition, Action loopCallback);
    Routine StopIdles();
    Move PlayMove(bool asReplay);

    Ref<CharacterLPHelper> avatarLocalHelper;
    Ref<CharacterLPHelper> avatarRemoteHelper;
};
}
