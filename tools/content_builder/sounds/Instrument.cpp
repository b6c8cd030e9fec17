/*
 * Renders a note of an instrument into samples, and reads instruments and pitch names from text.
 * Player works block by block: partials, saws and noise are summed, then pass through the filter,
 * the mouth and the envelope in that order. Phases and filter states carry over between blocks, so
 * a Player is good for one note. The Random belongs to the caller and moves on with each note, so
 * the order of notes affects the sound.
 */
#include "content_builder/sounds/Instrument.hpp"

#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Toml.hpp"

#include <cmath>
#include <fmt/format.h>
#include <numbers>

namespace Ferrowind::Builder
{
namespace
{
constexpr float Turn = 2 * std::numbers::pi_v<float>;
/// Pitch, filters and levels move slowly enough to be worked out once for this many samples.
constexpr std::size_t BlockSize = 16;
/// After this many time constants a decay is inaudible.
constexpr float RingOut = 6;

using Block = std::array<float, BlockSize>;

/// The three resonances of the mouth for a vowel, in hertz.
std::array<float, 3> Formants(char vowel)
{
    switch (vowel)
    {
    case 'a': return {780, 1250, 2600};
    case 'e': return {520, 1850, 2550};
    case 'i': return {330, 2200, 2900};
    case 'o': return {520, 880, 2500};
    case 'u': return {350, 750, 2400};
    default: throw std::runtime_error(fmt::format("'{}' is no vowel", vowel));
    }
}

/// A saw with its jump rounded off, which would otherwise alias.
float Saw(float phase, float step)
{
    // With a step of 0.1, phase 0 gives -1 + 1 = 0 and a phase just below 1 gives 1 - 1 = 0, so
    // both sides of the jump meet at 0.
    const float value = 2 * phase - 1;
    if (phase < step)
        return value + (phase / step - 1) * (phase / step - 1);
    if (phase > 1 - step)
        return value - ((phase - 1) / step + 1) * ((phase - 1) / step + 1);
    return value;
}

// Phases count turns from 0 to 1. At most one turn is taken off, which is enough while a step
// stays below 1.
void Advance(float& phase, float step)
{
    phase += step;
    phase -= phase >= 1 ? 1 : 0;
}

/// One note while it sounds.
class Player
{
public:
    // Keeps references to its arguments, so they must outlive the Player. A length of 0 becomes
    // the attack plus six decays: 0.003 + 0.2 * 6 = 1.203 s with the default fields.
    Player(const Instrument& instrument, const Note& note, Random& random)
        : instrument(instrument),
          note(note),
          random(random),
          length(note.length > 0 ? note.length : instrument.attack + instrument.decay * RingOut),
          partialPhases(instrument.partials.size())
    {
        // Random starting phases keep the jumps of several saws from falling together.
        for (int saw = 0; saw < instrument.saws; ++saw)
            sawPhases.push_back(random.Value());
    }

    Signal Play()
    {
        Signal signal;
        while (signal.size() < ToSamples(length + instrument.release))
        {
            time = static_cast<float>(signal.size()) / SampleRate;
            Block block{};
            const float step = PhaseStep();
            AddPartials(block, step);
            AddSaws(block, step);
            // Numbers are drawn even at noise 0, so this field does not change how far the shared
            // Random moves on.
            for (float& sample : block)
                sample += instrument.noise * random.Range(-1.0f, 1.0f);
            ApplyFilter(block);
            ApplyMouth(block);
            ApplyEnvelope(block);
            signal.insert(signal.end(), block.begin(), block.end());
        }
        return signal;
    }

private:
    float Progress() const { return std::min(time / length, 1.0f); }

    // Gives turns per sample. The bend starts at its full semitones and dies away with its own
    // time constant. Pitch 69 gives 440 / 44100, about 0.01, and 81 gives twice that.
    float PhaseStep() const
    {
        const float bend = instrument.bend[0] * std::exp(-time / instrument.bend[1]);
        const float vibrato = instrument.vibrato[0] * std::sin(Turn * instrument.vibrato[1] * time);
        const float pitch = note.pitch + note.glide * Progress() + bend + vibrato;
        return 440 * std::exp2((pitch - 69) / 12) / SampleRate;
    }

    void AddPartials(Block& block, float step)
    {
        for (std::size_t index = 0; index < partialPhases.size(); ++index)
        {
            const auto [ratio, gain] = instrument.partials[index];
            const float level = gain * std::exp(-time * instrument.damping * (ratio - 1));
            // Past half the sample rate a partial would fold back as a false pitch, so those above
            // 0.4 of it, 17640 Hz, are left out. Levels under 1e-4, or -80 dB, are not worth a
            // sine.
            if (step * ratio > 0.4f || level < 1e-4f)
                continue;
            for (float& sample : block)
            {
                sample += level * std::sin(Turn * partialPhases[index]);
                Advance(partialPhases[index], step * ratio);
            }
        }
    }

    void AddSaws(Block& block, float step)
    {
        // Saws with unrelated phases add up in power, so the root keeps the loudness about even.
        // With no saws this is infinite, but the loop does not run.
        const float level = 1 / std::sqrt(static_cast<float>(instrument.saws));
        for (int saw = 0; saw < instrument.saws; ++saw)
        {
            // Detune is the gap between neighbours, centred on the pitch: three saws at 0.1 lie at
            // -0.1, 0 and +0.1 semitones.
            const float ownStep = step * std::exp2(instrument.detune * (saw - (instrument.saws - 1) / 2.0f) / 12);
            for (float& sample : block)
            {
                sample += level * Saw(sawPhases[saw], ownStep);
                Advance(sawPhases[saw], ownStep);
            }
        }
    }

    void ApplyFilter(Block& block)
    {
        if (instrument.filter.empty())
            return;
        // With a sweep, the cut-off nears its goal with that time constant; without one, it
        // arrives as the length ends.
        const float moved = instrument.sweep > 0 ? 1 - std::exp(-time / instrument.sweep) : Progress();
        const auto [from, to] = instrument.cutoff;
        // Moves by ratio, as pitch is heard: from 500 to 2000 Hz, halfway is 1000 Hz.
        filter.Tune(from * std::pow(to / from, moved), instrument.resonance);
        const auto output = instrument.filter == "low"    ? &Filter::Outputs::low
                            : instrument.filter == "band" ? &Filter::Outputs::band
                                                          : &Filter::Outputs::high;
        for (float& sample : block)
            sample = filter.Step(sample).*output;
    }

    void ApplyMouth(Block& block)
    {
        if (note.vowels.empty())
            return;
        constexpr std::array Gains{1.6f, 1.8f, 1.0f};
        // For the vowels "aei", a progress of 0.25 gives place 0.5, halfway from a to e, with the
        // first resonance at 650 Hz. At the end, floor and ceil both give the last vowel, so the
        // index stays in range.
        const float place = Progress() * (note.vowels.size() - 1);
        const auto from = Formants(note.vowels[static_cast<std::size_t>(std::floor(place))]);
        const auto to = Formants(note.vowels[static_cast<std::size_t>(std::ceil(place))]);
        // The filters run side by side, so each needs the unshaped block as its input.
        Block shaped{};
        for (std::size_t index = 0; index < mouth.size(); ++index)
        {
            mouth[index].Tune(std::lerp(from[index], to[index], place - std::floor(place)), 6.0f + 3 * index);
            for (std::size_t i = 0; i < BlockSize; ++i)
                shaped[i] += Gains[index] * mouth[index].Step(block[i]).band;
        }
        block = shaped;
    }

    // The rise is a squared sine, which starts and ends flat: halfway through the attack it is
    // 0.5. The level then falls towards sustain, and past the length the release takes it to 0.
    // Attack and decay are divisors and must be above 0.
    float Envelope(float at) const
    {
        const float rise = std::sin(std::min(at / instrument.attack, 1.0f) * Turn / 4);
        const float fall = std::exp(-std::max(at - instrument.attack, 0.0f) / instrument.decay);
        const float left = std::clamp(1 - (at - length) / instrument.release, 0.0f, 1.0f);
        return rise * rise * std::lerp(instrument.sustain, 1.0f, fall) * left * left;
    }

    void ApplyEnvelope(Block& block) const
    {
        const float from = Envelope(time);
        // This is also where the next block starts, so the straight line between the two levels
        // leaves no step at the border.
        const float to = Envelope(time + static_cast<float>(BlockSize) / SampleRate);
        for (std::size_t i = 0; i < BlockSize; ++i)
        {
            block[i] *= from + (to - from) * i / BlockSize;
            // Driven after the envelope, so loud moments distort more than quiet ones.
            if (instrument.drive > 0)
                block[i] = std::tanh(block[i] * instrument.drive);
        }
    }

    const Instrument& instrument;
    const Note& note;
    Random& random;
    float length;
    float time = 0;
    std::vector<float> partialPhases;
    std::vector<float> sawPhases;
    Filter filter;
    std::array<Filter, 3> mouth;
};

Instrument ReadInstrument(const toml::table& table)
{
    // Counts the fields that are asked for and present. A misspelt one leaves the count below the
    // table's size, which throws at the end, so each field must be taken exactly once.
    std::size_t known = 0;
    const auto take = [&](std::string_view key) {
        known += table.contains(key);
        return table[key];
    };
    const auto read = [&](std::string_view key, auto& field) { field = take(key).value_or(field); };
    const auto readPair = [](auto node, std::array<float, 2>& pair) {
        pair = {node[0].value_or(pair[0]), node[1].value_or(pair[1])};
    };

    Instrument instrument;
    const auto partials = take("partials");
    for (std::size_t index = 0; partials[index]; ++index)
        readPair(partials[index], instrument.partials.emplace_back());
    read("damping", instrument.damping);
    read("saws", instrument.saws);
    read("detune", instrument.detune);
    read("noise", instrument.noise);
    read("attack", instrument.attack);
    read("decay", instrument.decay);
    read("sustain", instrument.sustain);
    read("release", instrument.release);
    readPair(take("bend"), instrument.bend);
    readPair(take("vibrato"), instrument.vibrato);
    read("filter", instrument.filter);
    readPair(take("cutoff"), instrument.cutoff);
    read("sweep", instrument.sweep);
    read("resonance", instrument.resonance);
    read("drive", instrument.drive);
    if (known != table.size())
        throw std::runtime_error(fmt::format("the instrument at line {} has an unknown field", LineOf(table)));
    return instrument;
}
}

Instruments ReadInstruments(const std::filesystem::path& file)
{
    Instruments instruments;
    for (const auto& [name, fields] : ReadTomlSource(file))
    {
        if (!fields.is_table())
            throw SourceError(file, LineOf(fields), "an instrument is a table");
        instruments[std::string(name.str())] = ReadInstrument(*fields.as_table());
    }
    return instruments;
}

const Instrument& FindInstrument(const Instruments& instruments, const std::string& name)
{
    const auto found = instruments.find(name);
    if (found == instruments.end())
        throw std::runtime_error(fmt::format("there is no instrument \"{}\"", name));
    return found->second;
}

float ParsePitch(std::string_view name)
{
    const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    // The size is tested first, so no letter is read from an empty name.
    if (name.size() != 2u + altered || name[0] < 'A' || name[0] > 'G' || name.back() < '0' || name.back() > '9')
        throw std::runtime_error(fmt::format("\"{}\" is no note", name));
    const int accidental = !altered ? 0 : name[1] == '#' ? 1 : -1;
    // The index in this string is the number of semitones above C. "F#3" gives 12 * 4 + 5 + 1 =
    // 54, and "A4" gives 60 + 9 = 69.
    const auto inOctave = static_cast<int>(std::string_view("C.D.EF.G.A.B").find(name[0]));
    return static_cast<float>(12 * (name.back() - '0' + 1) + inOctave + accidental);
}

Signal Play(const Instrument& instrument, const Note& note, Random& random)
{
    return Player(instrument, note, random).Play();
}
}
