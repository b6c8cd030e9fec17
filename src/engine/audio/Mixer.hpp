#pragma once

#include "engine/audio/AudioClip.hpp"

#include <deque>

namespace Ferrowind
{
class Speaker;

/// One playing of a clip. Whoever started it changes it through these fields, and the mixer follows once a frame.
struct Voice
{
    AudioClipPtr clip;
    float volume = 1;
    float time = 0; ///< Set it only before playing; to seek, start another voice.
    bool loop = false;
    bool paused = false;
    bool stopped = false;

    bool IsOver() const { return stopped || (!loop && time >= clip->Length()); }
};

/// Keeps the time of all that is playing, and makes it heard if there is a sound device.
class Mixer
{
public:
    /// Silent unless `audible`, and also when the system has no sound device.
    explicit Mixer(bool audible);
    ~Mixer();

    bool IsAudible() const { return speaker != nullptr; }

    std::shared_ptr<Voice> Play(Voice voice);

    /// Call it once a frame, with real time.
    void Advance(float seconds);

    /// Holds everything, while the game is in the background.
    void SetSuspended(bool suspend);

    /// The names of the latest clips that were started, oldest first.
    const std::deque<std::string>& Played() const { return played; }

private:
    std::unique_ptr<Speaker> speaker;
    std::vector<std::shared_ptr<Voice>> voices;
    std::deque<std::string> played;
    bool suspended = false;
};
}
