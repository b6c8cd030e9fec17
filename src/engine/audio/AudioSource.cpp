/*
 * Starts voices on the engine's mixer and steers them through the fields of the `Voice` that both
 * share. Stopping sets a flag and lets go of the voice; the mixer drops it on its next `Advance`.
 * A seek replaces the voice, with `startTime` carrying the position over to the next `Play`.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/Engine.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/Fields.hpp"

namespace Ferrowind
{
AudioClipPtr LoadAudioClip(std::string_view address)
{
    // Addresses may share a file, but each clip goes by its own.
    Content& content = Content::Current();
    const auto shared =
        content.Cached<AudioClip>(address, [](const auto& file) { return std::make_shared<AudioClip>(file); });
    // The cached clip is shared, so a copy takes the name; naming the cached one would rename it
    // for its other holders.
    auto clip = std::make_shared<AudioClip>(*shared);
    clip->name = address.substr(address.starts_with(Content::Prefix) ? Content::Prefix.size() : 0);
    return clip;
}

DODU_COMPONENT(AudioSource);

void AudioSource::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, loop, volume);
}

void AudioSource::SetClip(AudioClipPtr value)
{
    StopClip();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value)
{
    volume = value;
    if (voice)
        voice->volume = value;
    for (const auto& oneShot : oneShots)
        oneShot->volume = value;
}

void AudioSource::Play()
{
    // Returns just for a voice that was paused. One that is already playing falls through and
    // starts again.
    if (IsUnderWay() && std::exchange(voice->paused, false))
        return;
    StopClip();
    // Taking `startTime` resets it, so a seek counts for one start.
    if (clip && IsLive())
        voice = Engine::Current().mixer.Play(
            {.clip = clip, .volume = volume, .time = std::exchange(startTime, 0), .loop = loop});
}

void AudioSource::Pause()
{
    if (voice)
        voice->paused = true;
}

void AudioSource::Seek(float seconds)
{
    // Ask before stopping, which makes the answer false. A paused source stays silent and starts
    // from the new place on the next `Play`.
    const bool wasPlaying = IsPlaying();
    StopClip();
    startTime = seconds;
    if (wasPlaying)
        Play();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot)
{
    // Drops finished one-shots, so the list does not grow with every call.
    std::erase_if(oneShots, [](const auto& earlier) { return earlier->IsOver(); });
    if (oneShot && IsLive())
        oneShots.push_back(Engine::Current().mixer.Play({.clip = oneShot, .volume = volume}));
}

void AudioSource::StopClip()
{
    if (voice)
        std::exchange(voice, nullptr)->stopped = true;
}

void AudioSource::Stop()
{
    StopClip();
    for (const auto& oneShot : std::exchange(oneShots, {}))
        oneShot->stopped = true;
}
}
