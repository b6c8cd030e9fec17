/*
 * Plays one routine at a time on the animator: either an endless cycle of waiting and idle clips,
 * or a single signal that ends with its callback. Every request goes through Perform, which stops
 * the routine before it. A signal does not go back to the cycle by itself, so its callback or a
 * later call has to ask for that. The flag noWait outlives the routines and tells the next cycle
 * whether to begin with a waiting clip.
 */
#include "game/combat/arena/RefereeHelper.hpp"

#include "game/core/content/ContentUtil.hpp"
#include "game/core/util/CommonUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float FadeSeconds = 0.5f;
constexpr float IdleChance = 0.8f;

/// In the order of `CharacterRefereeHelper::Type`.
constexpr std::array SignalSettings{"local2PClip",  "remote2PClip", "local3PClip", "remote3PClip", "local4PClip",
                                    "remote4PClip", "localAClip",   "remoteAClip", "localPClip",   "remotePClip"};
}

DODU_COMPONENT(CharacterRefereeHelper);
DODU_COMPONENT(RefereeHelper);

void CharacterRefereeHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, avatarAnimator);
    DODU_SETTINGS(fields, combatClip);
    fields.Setting("waitClips", waits.clips);
    fields.Setting("idleClips", idles.clips);
    // Take reads an element even from a list that it has just rewound, so neither list may be
    // empty.
    if (waits.clips.empty() || idles.clips.empty())
        throw std::runtime_error("A referee needs waitClips and idleClips");
    // The setting names, the clip slots and the enum share one order. Slot 6, for example, is
    // filled from "localAClip" and played for LocalA; a new type in the middle of one list alone
    // would shift the gestures after it.
    for (std::size_t signal = 0; signal < signalClips.size(); ++signal)
        fields.Setting(SignalSettings[signal], signalClips[signal]);
}

void CharacterRefereeHelper::OnStart()
{
    // Something may have been requested before the start, and the idle cycle must not cut it off.
    if (!playCR.IsRunning())
        PlayIDLE();
}

void CharacterRefereeHelper::PlayIDLE()
{
    idles.next = 0;
    Perform(CycleCR(!noWait));
}

void CharacterRefereeHelper::PlayWait()
{
    waits.next = 0;
    Perform(CycleCR(!noWait && Rng().Chance(IdleChance)));
}

void CharacterRefereeHelper::PlayCombat(Callback callback)
{
    Perform(SignalCR(combatClip, std::move(callback), {}));
}

void CharacterRefereeHelper::PlayPointAdvantage(Type type, Callback callback, Callback endCallback)
{
    Perform(SignalCR(signalClips.at(static_cast<std::size_t>(type)), std::move(callback), std::move(endCallback)));
}

void CharacterRefereeHelper::Perform(Routine routine)
{
    playCR.Stop();
    const RoutineHandle started = StartRoutine(std::move(routine));
    // A signal without a clip is already over, and its callback may have started something else.
    if (started.IsRunning())
        playCR = started;
}

Routine CharacterRefereeHelper::CycleCR(bool idle)
{
    for (;; idle = !noWait && Rng().Chance(IdleChance))
    {
        // An idle clip sets the flag, which forces a waiting clip next; that one clears it, and
        // the chance of another idle clip is back at 0.8. Two idle clips therefore never follow
        // each other within a cycle.
        noWait = idle;
        const float seconds = Play(Take(idle ? idles : waits));
        // The next clip starts to fade in halfway through an idle one: a 4 second clip at speed 2
        // lasts 2 seconds and is left after 1.
        co_await Seconds(idle ? seconds / 2 : seconds);
    }
}

Routine CharacterRefereeHelper::SignalCR(ClipPtr clip, Callback callback, Callback endCallback)
{
    noWait = true;
    // Without a clip there is no halfway point, so `endCallback` is skipped and `callback` comes
    // at once.
    if (clip)
    {
        const float seconds = Play(clip);
        co_await Seconds(seconds / 2);
        if (endCallback)
            endCallback();
        co_await Seconds(seconds / 2);
    }
    if (callback)
        callback();
}

float CharacterRefereeHelper::Play(const ClipPtr& clip)
{
    // The clip goes into the state that is not playing, so the old one keeps its own clip while it
    // fades out.
    index = 1 - index;
    const std::string state = fmt::format("Animation{}", index);
    avatarAnimator->SetClip(state, clip);
    avatarAnimator->CrossFade(state, FadeSeconds);
    return clip->Length() / avatarAnimator->Speed();
}

const ClipPtr& CharacterRefereeHelper::Take(Repertoire& repertoire)
{
    if (repertoire.next >= repertoire.clips.size())
    {
        repertoire.next = 0;
        // The first pass keeps the order of the settings. Both lists draw on the same seed, which
        // grows with each shuffle.
        CommonUtil::ShuffleList(repertoire.clips, ++seed);
    }
    return repertoire.clips[repertoire.next++];
}

void RefereeHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder);
    DODU_SETTINGS(fields, types);
    if (types.empty())
        throw std::runtime_error("An arena needs at least one type of referee");
}

Task<Ref<CharacterRefereeHelper>> RefereeHelper::LoadReferee()
{
    const std::string file = fmt::format("Prefab/Referee/{}.xml", Rng().Pick(types));
    return ContentUtil::LoadContent<CharacterRefereeHelper>(file, contentHolder);
}
}
