#pragma once

#include "base/Random.hpp"
#include "content_builder/sounds/Signal.hpp"

#include <array>
#include <filesystem>
#include <map>

namespace Ferrowind::Builder
{
/// How a note is made: partials, saws and noise, through a filter, under an envelope. Times are seconds and
/// intervals semitones. content/sounds/instruments.toml explains each field.
struct Instrument
{
    std::vector<std::array<float, 2>> partials;
    float damping = 0;
    int saws = 0;
    float detune = 0;
    float noise = 0;

    float attack = 0.003f;
    float decay = 0.2f;
    float sustain = 0;
    float release = 0.05f;

    std::array<float, 2> bend{0, 1};
    std::array<float, 2> vibrato{0, 0};

    std::string filter;
    std::array<float, 2> cutoff{1000, 1000};
    float sweep = 0;
    float resonance = 0.8f;
    float drive = 0;
};

using Instruments = std::map<std::string, Instrument>;

Instruments ReadInstruments(const std::filesystem::path& file);
const Instrument& FindInstrument(const Instruments& instruments, const std::string& name);

struct Note
{
    /// Semitones, with 69 the A at 440 Hz.
    float pitch = 69;
    /// Until the release; 0 lets it ring out.
    float length = 0;
    /// How far the pitch moves over the length.
    float glide = 0;
    /// For a voice: the vowels that it passes through, of "aeiou".
    std::string vowels = {};
};

/// Reads a name such as "C4", "F#3" or "Bb2".
float ParsePitch(std::string_view name);

Signal Play(const Instrument& instrument, const Note& note, Random& random);
}
