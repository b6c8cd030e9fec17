/*
 * Dresses a fighter and plays its prepared clips one after another. `PrepareIDLE` and
 * `PrepareCard` only choose clips; the play methods start routines that hand each clip to
 * `PlayThroughSlots`. That starts a timer which clears `inAnimation` when the clip is over, and
 * the routines wait on this flag through `ClipEnded`. Starting idle clips or a card stops the
 * routine of the other, so that one of them at a time feeds the animator.
 */
#include "game/avatar/character/CharacterLPHelper.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterLPCustomizeHelper.hpp"
#include "game/core/util/CommonUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CharacterLPHelper);

namespace
{
constexpr float FadeSeconds = 0.5f;
constexpr float SlowSpeed = 0.5f;
constexpr float CornerDistance = 2;

// The argument types are deduced from the callback and from the values alike, so they must agree
// exactly: an `int` for a callback that takes a `float` does not compile.
template <class... Args>
void CallIfGiven(const std::function<void(Args...)>& callback, Args... args)
{
    if (callback)
        callback(args...);
}
}

void CharacterLPHelper::Describe(Fields& fields)
{
    // This override replaces the base's, so without the call the head, root and connection sign
    // would stay unbound.
    CharacterBaseHelper::Describe(fields);
    DODU_BIND(fields, avatarAnimator, avatarRenderer);
}

void CharacterLPHelper::OnDisable()
{
    // The timer has stopped with the other routines, and would never say that its clip is over.
    inAnimation = false;
}

void CharacterLPHelper::Setup(bool isLocal, AvatarPtr avatar)
{
    // `local` and the data must be set before dressing, which picks the belt by them, and the
    // picture comes last so that it shows the finished head.
    local = isLocal;
    avatarData = std::move(avatar);
    SetCustomize();
    picture = AvatarUtil::GetSnapShotAvatar(head);
}

void CharacterLPHelper::StandInCorner(bool left)
{
    // The left fighter stands at x = -2 with a yaw of 90 degrees, the right one at x = 2 with -90,
    // so they face opposite ways.
    GetObject().SetLocalPosition({left ? -CornerDistance : CornerDistance, 0, 0});
    GetObject().SetLocalEuler({0, left ? 90 : -90, 0});
}

void CharacterLPHelper::SetCustomize()
{
    // Added once and then kept, since it holds the slots through which a later `Setup` replaces
    // hair and beard.
    if (!characterLPCustomizeHelper)
        characterLPCustomizeHelper = GetObject().AddComponent<CharacterLPCustomizeHelper>(*this);
    characterLPCustomizeHelper->LoadSkin(*avatarData);
    characterLPCustomizeHelper->LoadGi(*avatarData);
    characterLPCustomizeHelper->LoadBelt(*avatarData, local);
    characterLPCustomizeHelper->LoadHair(*avatarData);
    characterLPCustomizeHelper->LoadBeard(*avatarData);
}

void CharacterLPHelper::PrepareIDLE(std::string_view situation, Position position, int shuffleSeed,
                                    const Callback& completeCallback)
{
    // Kept for the later shuffles, which count up from it.
    seed = shuffleSeed;
    idleClips = AnimationUtil::GetIDLEClip(situation, position, local);
    CommonUtil::ShuffleList(idleClips, seed);
    CallIfGiven(completeCallback);
}

void CharacterLPHelper::PrepareCard(std::string_view cardId, std::string_view situation, Position position, bool win,
                                    const std::function<void(bool)>& completeCallback)
{
    cardClip = AnimationUtil::GetCardClip(cardId, situation, position, win);
    CallIfGiven(completeCallback, cardClip != nullptr);
}

void CharacterLPHelper::PlayIDLE(Callback completeCallback, Callback loopCallback)
{
    idleIndex = 0;
    playCardCR.Stop();
    playIDLECR.Stop();
    // With nothing to play, the caller is told at once, so that it does not wait for a clip that
    // will not come.
    if (idleClips.empty())
        CallIfGiven(completeCallback ? completeCallback : loopCallback);
    else
        playIDLECR = StartRoutine(PlayIDLECR(std::move(completeCallback), std::move(loopCallback)));
}

Routine CharacterLPHelper::PlayIDLECR(Callback completeCallback, Callback loopCallback)
{
    // `PrepareIDLE` may replace the list at any wait.
    while (!idleClips.empty())
    {
        if (idleIndex >= std::ssize(idleClips))
        {
            idleIndex = 0;
            // Each new round uses the next seed. Fighters who began with the same one therefore go
            // on drawing the same order.
            CommonUtil::ShuffleList(idleClips, ++seed);
        }
        PlayThroughSlots(idleClips[idleIndex]);
        co_await ClipEnded();
        ++idleIndex;
        if (completeCallback)
        {
            completeCallback();
            co_return;
        }
        // The exchange empties the callback, so later rounds find nothing to call.
        CallIfGiven(std::exchange(loopCallback, nullptr));
        // Gives every round at least one frame, so that null or empty clips cannot keep the loop
        // spinning within a single one.
        co_await NextFrame();
    }
}

void CharacterLPHelper::StopIDLE(Callback completeCallback)
{
    // This only ends the choosing of new clips. The timer of the current one runs on and releases
    // the wait in `StopIDLECR`.
    playIDLECR.Stop();
    StartTask(StopIDLECR(std::move(completeCallback)));
}

Routine CharacterLPHelper::StopIDLECR(Callback completeCallback)
{
    co_await ClipEnded();
    CallIfGiven(completeCallback);
}

void CharacterLPHelper::PlayCard(std::function<void(float)> startCallback, Callback completeCallback, bool loop,
                                 bool slow, bool now)
{
    playIDLECR.Stop();
    playCardCR.Stop();
    // Without a clip `startCallback` is left out and completion is reported at once.
    if (cardClip)
        playCardCR = StartRoutine(PlayCardCR(std::move(startCallback), std::move(completeCallback), loop, slow, now));
    else
        CallIfGiven(completeCallback);
}

Routine CharacterLPHelper::PlayCardCR(std::function<void(float)> startCallback, Callback completeCallback, bool loop,
                                      bool slow, bool now)
{
    do
    {
        if (now)
            avatarAnimator->Rebind();
        else
            co_await ClipEnded();
        CallIfGiven(startCallback, cardClip ? cardClip->Length() : 0.f);
        // The speed must be set before the clip starts, because its timer divides by it: a clip of
        // 3 seconds at half speed lasts 6.
        avatarAnimator->SetSpeed(slow ? SlowSpeed : 1);
        PlayThroughSlots(cardClip);
        co_await ClipEnded();
        // When looping, this is called after every round. `cardClip` is read anew each time, as
        // `PrepareCard` may have changed it, and a clip without length ends the loop.
        CallIfGiven(completeCallback);
    } while (loop && cardClip && cardClip->Length() > 0);
}

void CharacterLPHelper::PlayThroughSlots(const ClipPtr& clip)
{
    // The slots alternate between 1 and 0, so the new clip does not overwrite the one that is
    // still fading out.
    index = 1 - index;
    const std::string slot = fmt::format("Animation{}", index);
    AnimationClipOverridesHelper avatarClipOverrides(avatarAnimator->GetOverrides());
    avatarClipOverrides.SetItem(slot, clip);
    avatarAnimator->ApplyOverrides(avatarClipOverrides.Pairs());
    avatarAnimator->CrossFade(slot, FadeSeconds);

    inAnimation = true;
    animationTime = 0;
    // An earlier timer left running would clear `inAnimation` while the new clip still plays.
    animationTimeCR.Stop();
    animationTimeCR = StartRoutine(AnimationTimeCR(clip));
}

Routine CharacterLPHelper::AnimationTimeCR(ClipPtr clip)
{
    // `animationTime` counts real seconds. A null clip skips the loop and is over at once.
    while (clip && animationTime < clip->Length() / avatarAnimator->Speed())
    {
        animationTime += Time::Delta();
        co_await NextFrame();
    }
    inAnimation = false;
    // The timer stands one frame past the end of its clip.
    co_await NextFrame();
}

Until CharacterLPHelper::ClipEnded()
{
    // The flag is read at each check, so if another clip starts before the wait is released, the
    // wait lasts until that one ends.
    return Until([this] { return !inAnimation; });
}
}
