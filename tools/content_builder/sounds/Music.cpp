/*
 * Renders a score into a stereo loop. Each section runs its parts over its chords, one token for
 * each sixteenth; a token becomes notes, which Play renders and the part keeps for reuse. The
 * notes are mixed into left, right and a send to the hall, whose echo is added once the last
 * section is done. Only then are the tails folded over the start and the level set.
 */
#include "content_builder/sounds/Music.hpp"

#include "base/Strings.hpp"
#include "content_builder/frame/Toml.hpp"

#include <cmath>
#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr std::size_t StepsPerBar = 16;
constexpr float HallSeconds = 1.8f;
constexpr float GhostGain = 0.4f;
/// A note stops a little before the next, as a player's would.
constexpr float Legato = 0.9f;

std::vector<std::string> ReadList(toml::node_view<const toml::node> list)
{
    std::vector<std::string> texts;
    for (std::size_t index = 0; list[index]; ++index)
        texts.push_back(list[index].value_or(""));
    return texts;
}

/// One player of the band, with one token for each sixteenth note.
struct Part
{
    Part(toml::node_view<const toml::node> table, const Instruments& instruments)
        : instrument(FindInstrument(instruments, table["instrument"].value_or(""))),
          gain(table["gain"].value_or(1.0f)),
          pan(table["pan"].value_or(0.0f)),
          room(table["room"].value_or(0.0f)),
          shift(table["shift"].value_or(0.0f)),
          rings(table["rings"].value_or(false)),
          drum(table["drum"].value_or(""))
    {
        // The characters of "steps" come first, with spaces left out for the eye, and the bars of
        // "melody" follow. Together they must come to a multiple of 16 tokens.
        for (const char step : std::string_view(table["steps"].value_or("")))
            if (step != ' ')
                tokens.emplace_back(1, step);
        for (const std::string& bar : ReadList(table["melody"]))
            AddMelodyBar(Strings::Words(bar));
        if (tokens.empty() || tokens.size() % StepsPerBar != 0)
            throw std::runtime_error(
                fmt::format("the part at line {} does not fill whole bars", LineOf(*table.node())));
    }

    /// A melody is written in eighth notes.
    void AddMelodyBar(const std::vector<std::string>& eighths)
    {
        // "C4" becomes "C4" and "-", and a rest becomes two rests, so eight words fill a bar.
        for (const std::string& eighth : eighths)
        {
            tokens.push_back(eighth);
            tokens.push_back(eighth == "." ? "." : "-");
        }
    }

    // Counts the step itself and each "-" after it, wrapping round the part: "x--." gives 3 for
    // its first step. The step must not be a "-", since in a part with one note that note is what
    // ends the search.
    std::size_t StepsHeld(std::size_t step) const
    {
        std::size_t count = 1;
        while (tokens[(step + count) % tokens.size()] == "-")
            ++count;
        return count;
    }

    /// The names of the notes that a token stands for. A chord lists its bass note first.
    std::vector<std::string> Notes(const std::string& token, const std::vector<std::string>& chord) const
    {
        if (token == "." || token == "-")
            return {};
        if (!drum.empty())
            return {drum};
        // Strikes the chord without its bass. A digit below counts from 0, so "0" is the bass
        // alone, and at() throws if the chord is too short.
        if (token == "x" || token == "o")
            return {chord.begin() + 1, chord.end()};
        return {std::isdigit(token[0]) ? chord.at(token[0] - '0') : token};
    }

    const Instrument& instrument;
    float gain;
    float pan;
    float room;
    float shift;
    bool rings;
    std::string drum;
    std::vector<std::string> tokens;
    /// Every note is made once, by pitch and length.
    std::map<std::pair<float, float>, Signal> played;
};

class Band
{
public:
    // A sixteenth is a quarter of a beat, so it lasts 60 / tempo / 4 seconds: 0.15 s at a tempo of
    // 100.
    Band(const toml::table& score, const Instruments& instruments)
        : score(score),
          instruments(instruments),
          stepSeconds(15 / score["tempo"].value_or(100.0)),
          swing(score["swing"].value_or(0.0))
    {
    }

    std::array<Signal, 2> Perform()
    {
        std::size_t steps = 0;
        for (const std::string& section : ReadList(score["sections"]))
            steps += PlaySection(Strings::Words(section), steps);
        // WrapAround takes a remainder by the length, which must therefore not be 0.
        if (steps == 0)
            throw std::runtime_error("the score has no sections");

        for (int side = 0; side < 2; ++side)
        {
            // The echo goes in before the wrap, so that its tail also carries on into the start.
            // Both sides end up equally long, which EncodeWav relies on.
            MixInto(channels[side], Reverberation(toHall, HallSeconds, side), 0, 1);
            WrapAround(channels[side], ToSamples(steps * stepSeconds));
        }
        Level(channels, score["loudness"].value_or(-22.0f));
        return std::move(channels);
    }

private:
    /// A section names its chords and then its parts. Gives its length in steps.
    std::size_t PlaySection(const std::vector<std::string>& names, std::size_t firstStep)
    {
        const auto bars = ReadList(score["chords"][names.at(0)]);
        if (bars.empty())
            throw std::runtime_error(fmt::format("there are no chords \"{}\"", names[0]));
        for (const std::string& name : std::span(names).subspan(1))
        {
            // Built on first use and then kept, so later sections reuse the notes that it has
            // rendered.
            Part& part = parts.try_emplace(name, score["parts"][name], instruments).first->second;
            for (std::size_t step = 0; step < bars.size() * StepsPerBar; ++step)
                PlayStep(part, step, Strings::Words(bars[step / StepsPerBar]), firstStep);
        }
        return bars.size() * StepsPerBar;
    }

    void PlayStep(Part& part, std::size_t step, const std::vector<std::string>& chord, std::size_t firstStep)
    {
        const std::string& token = part.tokens[step % part.tokens.size()];
        // Odd steps come late by the swing: at 0.15 s a step and a swing of 0.2, step 1 starts at
        // 0.18 s.
        const std::size_t start = ToSamples((firstStep + step + (step % 2) * swing) * stepSeconds);
        const float gain = part.gain * (token == "o" ? GhostGain : 1) * random.Range(0.88f, 1.0f);
        for (const std::string& name : part.Notes(token, chord))
        {
            const auto held = static_cast<float>(part.StepsHeld(step) * stepSeconds * Legato);
            const Note note{ParsePitch(name) + part.shift, part.rings || !part.drum.empty() ? 0 : held};
            // The key holds neither gain nor pan, as those are applied in the mix.
            Signal& signal = part.played[{note.pitch, note.length}];
            if (signal.empty())
                signal = Play(part.instrument, note, random);
            // The squares of the two gains add up to 2 for each pan between -1 and 1, so moving a
            // part sideways does not change its power.
            MixInto(channels[0], signal, start, gain * std::sqrt(1 - part.pan));
            MixInto(channels[1], signal, start, gain * std::sqrt(1 + part.pan));
            MixInto(toHall, signal, start, gain * part.room);
        }
    }

    const toml::table& score;
    const Instruments& instruments;
    double stepSeconds;
    double swing;
    Random random{1};
    std::map<std::string, Part> parts;
    std::array<Signal, 2> channels;
    Signal toHall;
};
}

std::array<Signal, 2> RenderMusic(const std::filesystem::path& scoreFile, const Instruments& instruments)
{
    const toml::table score = ReadTomlSource(scoreFile);
    return Band(score, instruments).Perform();
}
}
