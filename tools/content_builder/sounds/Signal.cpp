/*
 * Mixes, echoes, levels and encodes plain vectors of samples. In a music loop, notes are gathered
 * with MixInto, the echo comes from Reverberation, WrapAround closes the loop and Level sets the
 * gain before EncodeWav makes 16-bit samples. Level has to come after the mixing, since anything
 * added later would shift both the loudness and the peak.
 */
#include "content_builder/sounds/Signal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Ferrowind::Builder
{
namespace
{
constexpr float PeakCeiling = 0.8f;
constexpr float ButterworthResonance = 0.707f;
/// Keeps feedback loops out of the denormal numbers, which are very slow.
constexpr float Floor = 1e-18f;

float Peak(const Signal& signal)
{
    float peak = 0;
    for (const float sample : signal)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The level of the loudest moment as an ear judges it: over a tenth of a second, and without the deep bass.
float LoudestMoment(const Signal& signal)
{
    constexpr float Smoothing = 1.0f / ToSamples(0.1);
    Filter bassCut;
    bassCut.Tune(110, ButterworthResonance);
    float power = 0;
    float loudest = 0;
    for (const float sample : signal)
    {
        const float heard = bassCut.Step(sample + Floor).high;
        // Floor also keeps the result above 0 for silence, so that Level can divide by it.
        power += (heard * heard + Floor - power) * Smoothing;
        loudest = std::max(loudest, power);
    }
    return std::sqrt(loudest);
}

/// Adds the echoes between two walls, each duller than the last.
void AddEchoes(Signal& wet, const Signal& dry, std::size_t delay, float seconds)
{
    // Each pass through the line loses its share of 60 dB: with a delay of 1109 samples and 1.8 s
    // that is 0.84 dB, a factor of 0.908.
    const float feedback = FromDecibels(-60.0f * delay / ToSamples(seconds));
    Signal line(delay);
    float dulled = 0;
    for (std::size_t i = 0, tap = 0; i < wet.size(); ++i, tap = tap + 1 == delay ? 0 : tap + 1)
    {
        // The line is read before it is overwritten, so the first echo comes one delay after the
        // sound and the dry sound stays out.
        wet[i] += line[tap] * 0.2f;
        dulled += (line[tap] - dulled) * 0.6f;
        line[tap] = (i < dry.size() ? dry[i] : 0) + dulled * feedback + Floor;
    }
}

// An all-pass: it smears the echoes in time but leaves the balance of frequencies alone, which
// holds only while both factors are equal.
void Diffuse(Signal& signal, std::size_t delay)
{
    Signal line(delay);
    std::size_t tap = 0;
    for (float& sample : signal)
    {
        const float delayed = line[tap];
        line[tap] = sample + delayed * 0.6f;
        sample = delayed - line[tap] * 0.6f;
        tap = tap + 1 == delay ? 0 : tap + 1;
    }
}

// Lowest byte first, as WAV wants: 44100 in four bytes is 44 AC 00 00.
void Append(std::string& bytes, std::size_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
}
}

float FromDecibels(float decibels)
{
    return std::pow(10.0f, decibels / 20);
}

void MixInto(Signal& mix, const Signal& part, std::size_t start, float gain)
{
    mix.resize(std::max(mix.size(), start + part.size()));
    for (std::size_t i = 0; i < part.size(); ++i)
        mix[start + i] += part[i] * gain;
}

Signal Reverberation(const Signal& dry, float seconds, int seat)
{
    // The delays are primes, so that the echoes do not pile up into a pitch.
    Signal wet(dry.size() + ToSamples(seconds));
    for (const int delay : {1109, 1237, 1361, 1489, 1619, 1777})
        AddEchoes(wet, dry, delay + seat * 30, seconds);
    for (const int delay : {557, 347, 113})
        Diffuse(wet, delay + seat * 12);
    return wet;
}

void WrapAround(Signal& signal, std::size_t length)
{
    // A tail longer than the loop goes round again: with a length of 100, sample 250 lands on 50.
    for (std::size_t i = length; i < signal.size(); ++i)
        signal[i % length] += signal[i];
    signal.resize(length);
}

void TrimTail(Signal& signal)
{
    const float inaudible = Peak(signal) * FromDecibels(-54);
    while (!signal.empty() && std::abs(signal.back()) < inaudible)
        signal.pop_back();
    const std::size_t fade = std::min(signal.size() / 4, ToSamples(0.02));
    // The last sample becomes 0. With fewer than four samples the fade is empty and nothing is
    // divided.
    for (std::size_t i = 0; i < fade; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void Level(std::span<Signal> channels, float loudness)
{
    // One gain for all channels keeps their balance, and the smallest wins. For -20 dB, a loudest
    // moment of 0.05 asks for 2, but a peak of 0.5 allows only 1.6.
    float gain = HUGE_VALF;
    for (const Signal& channel : channels)
        gain = std::min({gain, FromDecibels(loudness) / LoudestMoment(channel), PeakCeiling / Peak(channel)});
    for (Signal& channel : channels)
        for (float& sample : channel)
            sample *= gain;
}

std::string EncodeWav(std::span<const Signal> channels)
{
    const std::size_t frameSize = 2 * channels.size();
    const std::size_t dataSize = frameSize * channels[0].size();
    std::string bytes = "RIFF";
    bytes.reserve(dataSize + 44);
    // The header of 44 bytes without its first 8.
    Append(bytes, dataSize + 36, 4);
    bytes += "WAVEfmt ";
    Append(bytes, 16, 4); // The size of this chunk.
    Append(bytes, 1, 2);  // Plain samples.
    Append(bytes, channels.size(), 2);
    Append(bytes, SampleRate, 4);
    Append(bytes, SampleRate * frameSize, 4);
    Append(bytes, frameSize, 2);
    Append(bytes, 16, 2); // Bits a sample.
    bytes += "data";
    Append(bytes, dataSize, 4);
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (const Signal& channel : channels)
            Append(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(channel[i] * 32767)), 2);
    return bytes;
}

void Filter::Tune(float hertz, float resonance)
{
    // The cap keeps tan away from half the sample rate, where it goes to infinity. The state is
    // left alone, so retuning does not interrupt the sound.
    slope = std::tan(std::numbers::pi_v<float> * std::min(hertz / SampleRate, 0.45f));
    damping = 1 / resonance;
    scale = 1 / (1 + slope * (slope + damping));
}
}
