/*
 * Gives each voice an SDL_mixer channel and the future of its decoded samples. `Add` reserves the
 * channel; the sound itself starts in a later `Follow`, once the samples can be had, and from the
 * time the voice has reached by then. `Follow` also passes on volume and pauses, and releases
 * channels that have finished.
 */
#include "engine/audio/Speaker.hpp"

#include "base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Ferrowind
{
namespace
{
constexpr int Rate = 44'100;
constexpr int BufferFrames = 1024;
constexpr int ChannelCount = 32;

/// Shorter clips are decoded on the spot and kept; longer ones on another thread, each time that they play.
constexpr float LongestEffect = 6;
}

std::unique_ptr<Speaker> Speaker::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    {
        if (Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) == 0)
            return std::unique_ptr<Speaker>(new Speaker);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("There is no sound device, so the game is silent");
    return nullptr;
}

// An index into `channels` is also SDL_mixer's channel number.
Speaker::Speaker() : channels(Mix_AllocateChannels(ChannelCount)) {}

Speaker::~Speaker()
{
    // The channels must let go of their chunks before the device closes.
    for (int index = 0; index < std::ssize(channels); ++index)
        Release(index);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Add(std::shared_ptr<const Voice> voice)
{
    const auto free = std::ranges::find(channels, nullptr, &Channel::voice);
    if (free != channels.end())
        *free = {voice, Decode(voice->clip)};
}

std::shared_future<Speaker::Samples> Speaker::Decode(const AudioClipPtr& clip)
{
    const auto decode = [clip] { return clip->Decode(Rate); };
    if (clip->Length() > LongestEffect)
        return std::async(std::launch::async, decode);
    // A deferred decode runs at the first `get`, in `Start`. For a file already in the map, the
    // earlier future is kept and the new one is dropped without running.
    return effects.try_emplace(clip->File(), std::async(std::launch::deferred, decode)).first->second;
}

void Speaker::Follow(bool suspended)
{
    for (int index = 0; index < std::ssize(channels); ++index)
        if (channels[index].voice)
            Follow(index, suspended);
}

void Speaker::Follow(int index, bool suspended)
{
    const Channel& channel = channels[index];
    const Voice& voice = *channel.voice;
    // A long clip still being decoded is left for a later frame, as `get` would block this one. A
    // deferred decode reports `deferred`, not `timeout`, and passes.
    if (channel.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return;

    const bool held = suspended || voice.paused;
    Mix_Volume(index, static_cast<int>(std::clamp(voice.volume, 0.f, 1.f) * MIX_MAX_VOLUME));
    // A voice held before its start waits, so it begins from its proper time; a stopped one goes
    // on to be released.
    if (!channel.chunk && held && !voice.stopped)
        return;
    if (!channel.chunk && !voice.IsOver())
        Start(index);
    // SDL_mixer counts a paused channel as playing, so a held voice keeps its channel.
    if (voice.stopped || !Mix_Playing(index))
        return Release(index);
    (held ? Mix_Pause : Mix_Resume)(index);
}

/// A channel cannot seek, so it gets the samples from the voice's time on; for a loop, those before it follow.
void Speaker::Start(int index)
{
    Channel& channel = channels[index];
    const Voice& voice = *channel.voice;
    const Samples& whole = channel.decoded.get();
    // Frames are made whole before doubling, so the offset stays even and left and right keep
    // their places: 0.5 s gives 2 * 22050 = 44100.
    const auto middle = whole.begin() + std::min(2 * static_cast<std::ptrdiff_t>(voice.time * Rate), std::ssize(whole));
    channel.playing.assign(middle, whole.end());
    // A loop of 3 s joined at second 1 holds seconds 1 to 3, then 0 to 1, and repeats without a
    // gap.
    if (voice.loop)
        channel.playing.insert(channel.playing.end(), whole.begin(), middle);

    // The chunk points into `playing` without copying it, so that vector must stay untouched until
    // `Release`.
    channel.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(channel.playing.data()),
                                      static_cast<Uint32>(std::span(channel.playing).size_bytes()));
    Mix_PlayChannel(index, channel.chunk, voice.loop ? -1 : 0);
}

void Speaker::Release(int index)
{
    // The order matters: halt the channel, free the chunk, and then let the samples go that it was
    // reading.
    Mix_HaltChannel(index);
    Mix_FreeChunk(channels[index].chunk);
    channels[index] = {};
}
}
