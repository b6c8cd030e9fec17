#pragma once

#include <span>
#include <string>
#include <vector>

namespace Ferrowind::Builder
{
inline constexpr int SampleRate = 44100;

/// One channel of sound; full scale is 1.
using Signal = std::vector<float>;

constexpr std::size_t ToSamples(double seconds)
{
    return static_cast<std::size_t>(seconds * SampleRate);
}

float FromDecibels(float decibels);

/// Adds `part` at the given sample, making `mix` longer if need be.
void MixInto(Signal& mix, const Signal& part, std::size_t start, float gain);

/// The reverberation alone. Another `seat` gives the same room as heard by the other ear.
Signal Reverberation(const Signal& dry, float seconds, int seat = 0);

/// Cuts to `length` and lays what rings on over the start, so that the signal repeats without a seam.
void WrapAround(Signal& signal, std::size_t length);

/// Drops the inaudible end and fades out what is left of it.
void TrimTail(Signal& signal);

/// Brings the loudest moment to `loudness` (dB of full scale), or as near as it goes without clipping.
void Level(std::span<Signal> channels, float loudness);

/// A 16-bit WAV file.
std::string EncodeWav(std::span<const Signal> channels);

/// A resonant two-pole filter whose cut-off may move while it runs.
class Filter
{
public:
    struct Outputs
    {
        float low;
        float band;
        float high;
    };

    void Tune(float hertz, float resonance);

    Outputs Step(float input)
    {
        const float band = (first + slope * (input - second)) * scale;
        const float low = second + slope * band;
        first = 2 * band - first;
        second = 2 * low - second;
        return {low, damping * band, input - damping * band - low};
    }

private:
    float slope = 0;
    float damping = 1;
    float scale = 1;
    float first = 0;
    float second = 0;
};
}
