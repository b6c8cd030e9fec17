/*
 * Plays a particle effect twice and checks the moment at which it ends.
 */
#include "engine/ui/Particles.hpp"

#include "../EngineTest.hpp"

namespace Ferrowind::Testing
{
using ParticleTest = EngineTest;

TEST_F(ParticleTest, PlaysFromActivationUntilItsLastParticleHasDied)
{
    const auto particles = Make(R"(<Particles delay="0.5" duration="1" rate="30" life="0.5"/>)").As<Particles>();
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(particles->IsPlaying());
        // Delay, duration and the life of the last particle are 0.5 + 1 + 0.5 = 2 s, or 120
        // frames: 114 fall short of that, 126 do not.
        Frames(114);
        EXPECT_TRUE(particles->IsPlaying());
        Frames(12);
        EXPECT_FALSE(particles->IsPlaying());
        particles->SetActive(false);
        particles->SetActive(true);
    }
}
}
