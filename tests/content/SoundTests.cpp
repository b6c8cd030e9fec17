/*
 * Checks the finished sound files against the map that lists them, then the renderer that makes an
 * effect from a recipe. Recording loads a whole file into memory, and the first test walks the map
 * and measures the variants of each key.
 */
#include "base/Files.hpp"
#include "content_builder/sounds/Effect.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sndfile.hh>

namespace Ferrowind::Builder
{
namespace
{
struct Recording
{
    explicit Recording(const std::string& name)
    {
        SndfileHandle file((Testing::ContentFolder() / "Sounds" / (name + ".wav")).string());
        channels = file.channels();
        // Samples are interleaved, so a frame takes one float per channel.
        samples.resize(file.frames() * channels);
        file.read(samples.data(), std::ssize(samples));
    }

    // Declared in the order in which the structured binding in the test below unpacks them.
    int channels;
    std::vector<float> samples;
};

TEST(Sounds, EverySoundIsThereAudibleUnclippedAndWithoutAClickAtItsEnds)
{
    const auto map = nlohmann::json::parse(Files::Read(Testing::ContentFolder() / "Manager/Sound/sound.json"));
    std::set<int> numbers;
    for (const auto& [key, variants] : map.items())
    {
        // The number follows the last underscore of the key; a key without one is parsed from its
        // start, since npos + 1 is 0.
        numbers.insert(std::stoi(key.substr(key.rfind('_') + 1)));
        for (const std::string name : variants)
        {
            const auto [channels, samples] = Recording(name);
            // Stops here because minmax needs at least one sample, and so do the comparisons of
            // the ends.
            ASSERT_FALSE(samples.empty()) << name;
            const auto [lowest, highest] = std::ranges::minmax(samples);
            EXPECT_THAT(std::max(-lowest, highest), testing::AllOf(testing::Gt(0.05f), testing::Lt(0.85f))) << name;
            // A single sound starts and ends at rest, and a loop meets itself.
            EXPECT_NEAR(samples[0], samples[samples.size() - channels], 0.03f) << name;
        }
    }
    // With numbers that start at 1, 119 different ones of which the highest is 119 leave no gap.
    EXPECT_EQ(numbers.size(), 119u);
    EXPECT_EQ(*numbers.rbegin(), 119);

    const Recording menu("Menu");
    EXPECT_GT(menu.samples.size() / menu.channels, ToSamples(110)) << "the home scene seeks it to 102 s";
}

TEST(Sounds, ANoteHasItsPitchAndAMistakeInARecipeIsAnError)
{
    const Instruments instruments{{"sine", {.partials = {{1, 1}}, .sustain = 1}}};
    const Signal tone = RenderEffect({.recipe = "sine C#5 len=1.1"}, instruments);
    int cycles = 0;
    // Counts the rises through zero in one second, which equals the pitch in hertz: C#5 is about
    // 554. The note lasts 1.1 s, so it covers the whole count.
    for (int i = 1; i < SampleRate; ++i)
        cycles += tone[i - 1] < 0 && tone[i] >= 0;
    EXPECT_NEAR(cycles, 554, 1);

    for (const char* recipe : {"tuba A4", "sine H4", "sine A4 loud=1", "sine A4 at=soon", "sine A4 say=x"})
        EXPECT_ANY_THROW(RenderEffect({.recipe = recipe}, instruments)) << recipe;
}
}
}
