#pragma once

#include "engine/audio/Mixer.hpp"
#include "engine/scene/Component.hpp"

namespace Ferrowind
{
/// Throws when there is no sound at the address.
AudioClipPtr LoadAudioClip(std::string_view address);

/// Plays one clip at a time, and any number of one-shots over it. All of it stops when the source is deactivated or
/// destroyed. A null clip plays nothing.
///
///     <AudioSource bind="musicSource" loop="true"/>
class AudioSource : public Component
{
public:
    ~AudioSource() override { Stop(); }

    const AudioClipPtr& Clip() const { return clip; }

    /// Stops the clip that was playing.
    void SetClip(AudioClipPtr value);

    /// Whether the clip repeats, from the next `Play` on.
    bool loop = false;

    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Goes on after `Pause`; otherwise starts the clip at its beginning, or where `Seek` said.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return IsUnderWay() && !voice->paused; }

    /// In seconds into the clip.
    float PlayTime() const { return IsUnderWay() ? voice->time : startTime; }
    void Seek(float seconds);

    void PlayOneShot(const AudioClipPtr& oneShot);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { Stop(); }
    bool IsUnderWay() const { return voice && !voice->IsOver(); }
    void StopClip();

    AudioClipPtr clip;
    float volume = 1;
    float startTime = 0;
    std::shared_ptr<Voice> voice;
    std::vector<std::shared_ptr<Voice>> oneShots;
};
}
