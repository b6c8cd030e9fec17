#pragma once

#include "game/avatar/character/CharacterBaseHelper.hpp"
#include "game/avatar/character/CharacterClips.hpp"

namespace Ferrowind
{
class CharacterLPCustomizeHelper;

/// A fighter on the mat. It plays idle loops and card clips, each fading in from the one before. Clips are prepared
/// first and played later, so that two fighters can start together. Every callback may be left out.
class CharacterLPHelper : public CharacterBaseHelper
{
public:
    using Callback = std::function<void()>;

    /// Dresses it and takes its picture.
    void Setup(bool isLocal, AvatarPtr avatar);

    /// Places it in the left or right corner of its parent, from where the clips carry it to the middle.
    void StandInCorner(bool left);

    /// Both fighters shuffle their idle clips with the same seed, which keeps the pairs together.
    void PrepareIDLE(std::string_view situation, Position position, int shuffleSeed,
                     const Callback& completeCallback = {});
    /// Tells whether the card has a clip.
    void PrepareCard(std::string_view cardId, std::string_view situation, Position position, bool win,
                     const std::function<void(bool)>& completeCallback = {});

    /// With a `completeCallback` it plays one clip. Without, it goes on until stopped and calls `loopCallback` once,
    /// after the first clip.
    void PlayIDLE(Callback completeCallback = {}, Callback loopCallback = {});
    /// Lets the clip that is playing end.
    void StopIDLE(Callback completeCallback = {});

    /// Waits for the clip that is playing unless `now`. `startCallback` gets the clip's length at full speed.
    void PlayCard(std::function<void(float)> startCallback = {}, Callback completeCallback = {}, bool loop = false,
                  bool slow = false, bool now = false);

    const Ref<MeshRenderer>& AvatarRenderer() const { return avatarRenderer; }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;

    void SetCustomize();
    void PlayThroughSlots(const ClipPtr& clip);
    Routine PlayIDLECR(Callback completeCallback, Callback loopCallback);
    Routine StopIDLECR(Callback completeCallback);
    Routine PlayCardCR(std::function<void(float)> startCallback, Callback completeCallback, bool loop, bool slow,
                       bool now);
    Routine AnimationTimeCR(ClipPtr clip);
    Until ClipEnded();

    Ref<Animator> avatarAnimator;
    Ref<MeshRenderer> avatarRenderer;
    Ref<CharacterLPCustomizeHelper> characterLPCustomizeHelper;

    std::vector<ClipPtr> idleClips;
    ClipPtr cardClip;
    RoutineHandle playIDLECR;
    RoutineHandle playCardCR;
    RoutineHandle animationTimeCR;
    int index = 0; ///< The animator's slot that got the last clip.
    int idleIndex = 0;
    int seed = 0;
    float animationTime = -1;
    bool inAnimation = false;
};
}
