/*
 * Drives a source and a mixer through a clip of two seconds and checks both time and sound. The
 * first test lets engine frames carry the clock, sixty to the second, with no device. The second
 * has SDL's disk driver write the sound to a file and reads the samples back.
 */
#include "engine/audio/AudioSource.hpp"

#include "../EngineTest.hpp"
#include "base/Files.hpp"

#include <SDL2/SDL.h>
#include <sndfile.hh>

#include <thread>

namespace Ferrowind::Testing
{
namespace
{
struct AudioTest : EngineTest
{
    /// Quiet for one second, and at half of full scale for another.
    AudioTest()
    {
        std::vector<short> samples(2 * 44'100, 16'000);
        std::fill_n(samples.begin(), 44'100, 1000);
        const auto file = sounds.Path() / "step.wav";
        // The handle is a temporary, so the file is closed before AudioClip opens it.
        SndfileHandle(file.c_str(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44'100)
            .write(samples.data(), std::ssize(samples));
        clip = std::make_shared<AudioClip>(file);
        clip->name = "step";
        source->SetClip(clip);
    }

    TemporaryFolder sounds;
    AudioClipPtr clip;
    Ref<AudioSource> source = Object::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, KeepsTimeWithoutADeviceThroughSeekPauseAndLoop)
{
    source->Seek(1);
    source->Play();
    Frames(30);
    source->Pause();
    Frames(300);
    source->Play();
    // From 1 s, 30 frames add 0.5 s; the 300 frames of pause add nothing.
    EXPECT_NEAR(source->PlayTime(), 1.5, 0.03);
    Frames(36);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    Frames(300);
    // 300 frames are 5 s: two rounds of 2 s, and 1 s into the third.
    EXPECT_NEAR(source->PlayTime(), 1, 0.03);
    // Play was called three times, but going on after a pause is no new start.
    EXPECT_THAT(engine.mixer.Played(), testing::ElementsAre("step", "step"));

    source->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ADeviceHearsTheClipFromWhereItWasSoughtAtItsVolume)
{
    const auto recording = sounds.Path() / "recording.raw";
    // Both settings must stand before the Mixer opens its device.
    SDL_setenv("SDL_DISKAUDIOFILE", recording.c_str(), true);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    Mixer mixer(true);
    ASSERT_TRUE(mixer.IsAudible());
    mixer.Play({.clip = clip, .volume = 0.5f, .time = 1.2f});
    mixer.Advance(0);

    // The device writes in its own time, so this polls for up to 5 s and skips the silence before
    // the clip.
    short first = 0;
    for (int attempt = 0; attempt < 500 && first == 0; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string bytes = Files::Read(recording);
        for (std::size_t at = 0; at + 2 <= bytes.size() && first == 0; at += 2)
            std::memcpy(&first, &bytes[at], 2);
    }
    // 16000 at volume 0.5 is 8000. The quiet second would give 500, so this proves the seek as
    // well.
    EXPECT_NEAR(first, 8000, 100);
}
}
}
