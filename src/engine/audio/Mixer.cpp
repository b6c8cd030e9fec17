/*
 * Counts each voice's time by itself, with or without a speaker, so clips also end on time in
 * silence.
 */
#include "engine/audio/Mixer.hpp"

#include "engine/audio/Speaker.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::size_t RememberedPlays = 256;
}

Mixer::Mixer(bool audible) : speaker(audible ? Speaker::Open() : nullptr) {}

// Defined here, where `Speaker` is a complete type, as `unique_ptr` needs to delete it.
Mixer::~Mixer() = default;

std::shared_ptr<Voice> Mixer::Play(Voice voice)
{
    played.push_back(voice.clip->name);
    if (played.size() > RememberedPlays)
        played.pop_front();

    voice.time = std::max(voice.time, 0.f);
    // Starting 7 s into a loop of 5 s begins at second 2.
    if (voice.loop)
        voice.time = std::fmod(voice.time, voice.clip->Length());
    voices.push_back(std::make_shared<Voice>(std::move(voice)));
    if (speaker)
        speaker->Add(voices.back());
    return voices.back();
}

void Mixer::Advance(float seconds)
{
    if (speaker)
        speaker->Follow(suspended);
    for (const auto& voice : voices)
    {
        if (!voice->paused && !suspended)
            voice->time += seconds;
        if (voice->loop)
            voice->time = std::fmod(voice->time, voice->clip->Length());
    }
    // The speaker shares the voice, so a clip that ran out here may still sound to its end there.
    std::erase_if(voices, [](const auto& voice) { return voice->IsOver(); });
}

void Mixer::SetSuspended(bool suspend)
{
    suspended = suspend;
    // Passes the change to the speaker at once, without moving time.
    Advance(0);
}
}
