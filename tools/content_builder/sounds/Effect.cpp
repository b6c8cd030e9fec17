/*
 * Renders a sound effect from a text recipe whose layers are parted by semicolons. Each layer's
 * text is parsed into an instrument, chords and options, then played note by note into one shared
 * mix. Reverberation, looping or trimming, and levelling then work on the whole mix, in that
 * order. One random generator runs through all layers, so changing the draws in one layer also
 * changes the layers after it.
 */
#include "content_builder/sounds/Effect.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

#include <cmath>
#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr float HallSeconds = 1.1f;

/// One instrument's part of a recipe.
struct Layer
{
    explicit Layer(std::string_view text)
    {
        for (const std::string& word : Strings::Words(text))
        {
            // The first word is the instrument even if it holds an equals sign; options and chords
            // may then mix freely.
            if (instrument.empty())
                instrument = word;
            else if (const auto equals = word.find('='); equals != word.npos)
                Set(word.substr(0, equals), word.substr(equals + 1));
            else
                chords.push_back(Strings::Split(word, '+'));
        }
        if (chords.empty())
            chords.push_back({"A4"});
    }

    void Set(const std::string& option, const std::string& value)
    {
        // Its value is text, so it must be taken before the number check below, which would throw.
        if (option == "say")
        {
            note.vowels = value;
            return;
        }
        const std::map<std::string, float*> options{{"at", &start},        {"gain", &gain},        {"step", &step},
                                                    {"len", &note.length}, {"glide", &note.glide}, {"times", &copies},
                                                    {"over", &over},       {"spread", &spread}};
        const auto number = Numbers::ParseDecimal(value);
        if (!options.contains(option) || !number)
            throw std::runtime_error(fmt::format("\"{}={}\" is no option", option, value));
        *options.at(option) = static_cast<float>(*number);
    }

    std::string instrument;
    std::vector<std::vector<std::string>> chords;
    Note note;
    float start = 0;
    float gain = 1;
    float step = 0.08f;
    float copies = 1;
    float over = 0;
    float spread = 0;
};

void AddLayer(Signal& mix, const Layer& layer, const Instrument& instrument, Random& random)
{
    // A fractional count rounds up: 2.5 gives three copies.
    for (float copy = 0; copy < layer.copies; ++copy)
    {
        // Scattered copies keep to one slot each, so that they neither bunch nor leave gaps.
        float time = layer.start + layer.over * (copy + (copy > 0 ? random.Value() : 0)) / layer.copies;
        // Drawn once per copy, so a chord's notes shift together and keep their intervals.
        const float offKey = layer.spread * random.Range(-1.0f, 1.0f);
        const float gain = layer.gain * (copy > 0 ? random.Range(0.5f, 1.0f) : 1);
        for (const auto& chord : layer.chords)
        {
            for (const std::string& name : chord)
            {
                Note note = layer.note;
                note.pitch = ParsePitch(name) + offKey;
                // Three notes at gain 1 each get about 0.58, so bigger chords don't grow louder in
                // proportion.
                MixInto(mix, Play(instrument, note, random), ToSamples(time), gain / std::sqrt(chord.size()));
            }
            time += layer.step;
        }
    }
}
}

Signal RenderEffect(const Effect& effect, const Instruments& instruments)
{
    // Seeded from the recipe's length, so the same recipe draws the same numbers on each render.
    Random random(effect.recipe.size());
    Signal mix;
    for (const std::string& text : Strings::Split(effect.recipe, ';'))
    {
        const Layer layer(text);
        AddLayer(mix, layer, FindInstrument(instruments, layer.instrument), random);
    }
    MixInto(mix, Reverberation(mix, HallSeconds), 0, effect.room);
    if (effect.loop > 0)
        WrapAround(mix, ToSamples(effect.loop));
    else
        TrimTail(mix);
    // Comes last, as the steps above change the loudness.
    Level({&mix, 1}, effect.loudness);
    return mix;
}
}
