/*
 * Takes a sound's length from its header, and on demand reads the whole file and converts it to
 * 16-bit stereo.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL_audio.h>
#include <sndfile.hh>

namespace Ferrowind
{
AudioClip::AudioClip(std::filesystem::path soundFile) : file(std::move(soundFile))
{
    const SndfileHandle sound(file.c_str());
    // Refusing a sound without frames keeps the length above 0, which the mixer needs to wrap
    // loops.
    if (sound.error() != SF_ERR_NO_ERROR || sound.frames() <= 0)
        throw std::runtime_error(fmt::format("{} is not a sound", file.string()));
    length = static_cast<float>(sound.frames()) / static_cast<float>(sound.samplerate());
}

std::vector<std::int16_t> AudioClip::Decode(int rate) const
{
    // Read as floats: a compressed file may overshoot full scale, which would wrap around in whole numbers.
    SndfileHandle sound(file.c_str());
    std::vector<float> samples(sound.frames() * sound.channels());
    // Keeps just what was really read, which may be less than the header promised.
    samples.resize(sound.read(samples.data(), std::ssize(samples)));
    SDL_AudioCVT conversion;
    if (samples.empty() || SDL_BuildAudioCVT(&conversion, AUDIO_F32SYS, static_cast<Uint8>(sound.channels()),
                                             sound.samplerate(), AUDIO_S16SYS, 2, rate) < 0)
        return {};

    conversion.len = static_cast<int>(samples.size() * sizeof(float));
    // SDL converts in place, so the buffer must have room for the largest intermediate step.
    samples.resize(samples.size() * conversion.len_mult);
    conversion.buf = reinterpret_cast<Uint8*>(samples.data());
    SDL_ConvertAudio(&conversion);
    // `len_cvt` counts bytes: one second at 44100 Hz is 176400 bytes, or 88200 samples.
    std::vector<std::int16_t> stereo(conversion.len_cvt / sizeof(std::int16_t));
    std::memcpy(stereo.data(), samples.data(), stereo.size() * sizeof(std::int16_t));
    return stereo;
}
}
