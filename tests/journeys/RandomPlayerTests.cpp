// A player who does anything at all, on a network that sometimes fails. DODU_RANDOM_MINUTES makes each run longer, and
// DODU_RANDOM_SEED plays other runs.

#include "support/GameTest.hpp"

#include <deque>

namespace Ferrowind::Testing
{
namespace
{
/// Longer than any wait of the game, such as a search or a video.
constexpr double deadEndSeconds = 120;

// Text that is not a number gives 0 here, not the usual value.
int Setting(const char* variable, int usual)
{
    const char* value = std::getenv(variable);
    return value ? std::atoi(value) : usual;
}

class RandomPlayer : public GameTest, public testing::WithParamInterface<int>
{
protected:
    // One draw picks the action, and the limits add up: 0.80 taps anywhere, 0.90 drags. With no
    // targets, a draw below 0.72 falls through to the tap anywhere. From 0.99 up, nothing is done
    // but the wait.
    void Act(const std::vector<Target>& targets)
    {
        const float lot = dice.Value();
        if (lot < 0.72f && !targets.empty())
        {
            const Target& target = dice.Pick(targets);
            Note("tap " + target.name);
            game->Tap(target.centre);
        }
        else if (lot < 0.82f)
            game->Tap(Anywhere());
        else if (lot < 0.94f)
            game->Drag(targets.empty() ? Anywhere() : dice.Pick(targets).centre, Anywhere());
        else if (lot < 0.975f)
            game->Type(dice.Pick(typing));
        else if (lot < 0.98f)
            game->Back();
        else if (lot < 0.982f)
            game->Skip(dice.Range(60, 3 * 24 * 3600));
        else if (lot < 0.99f)
        {
            using enum FaultyTransport::Fault;
            Note("fault");
            game->Fault("*", dice.Chance(0.5f) ? Refuse : LoseReply, dice.Range(1, 4));
        }
        game->Wait(dice.Range(0.02f, 0.9f));
    }

    void Note(const std::string& step)
    {
        recent.push_back(step);
        if (recent.size() > 12)
            recent.pop_front();
    }

    std::string Whereabouts()
    {
        return fmt::format("seed {}, in {} after: {}\ntexts: {}", seed, game->SceneName(), fmt::join(recent, ", "),
                           fmt::join(game->Texts(), " | "));
    }

    // Must stay declared above the dice, which are initialised from it.
    const int seed = Setting("DODU_RANDOM_SEED", 0) + GetParam();

private:
    Vec2 Anywhere() { return Display::Size() * Vec2(dice.Value(), dice.Value()); }

    Random dice{static_cast<std::uint64_t>(seed)};
    std::deque<std::string> recent;
    const std::vector<std::string> typing{"Ana", "ana@example.org", "  ", "<b>ção", "'; --", std::string(80, 'W')};
};
}

TEST_P(RandomPlayer, MeetsNoErrorAndNoDeadEnd)
{
    // Seeds 1 to 4 cover both languages, and only a multiple of 4 begins without the veteran's
    // start.
    const DriverOptions options{.seed = static_cast<std::uint64_t>(seed), .language = seed % 2 ? "pt_BR" : "en_US"};
    if (seed % 4 == 0)
        Start(options);
    else
        StartAsVeteran(options);

    double stuck = 0;
    for (double played = 0; played < Setting("DODU_RANDOM_MINUTES", 4) * 60;)
    {
        if (!game->IsRunning())
        {
            Note("restart");
            game->Restart();
        }
        const std::vector<Target> targets = game->Targets();
        const std::vector<std::string> texts = game->Texts();
        const double before = Time::Now();
        Act(targets);
        // However far the clock jumps during an action, the step counts for two seconds at most,
        // and never for less than zero.
        const double passed = std::clamp(Time::Now() - before, 0.0, 2.0);
        played += passed;
        // Grows only while there was nothing to tap before the action and the texts are the same
        // after it; otherwise it starts again from 0. At two seconds a step, 120 takes at least 60
        // such steps in a row.
        stuck = targets.empty() && texts == game->Texts() ? stuck + passed : 0;

        ASSERT_THAT(game->TakeErrors(), testing::IsEmpty()) << Whereabouts();
        ASSERT_LT(stuck, deadEndSeconds) << Whereabouts();
    }
}

// The end of the range is left out, so the runs are 1 to 4. A DODU_RANDOM_SEED of 4 plays seeds 5
// to 8, with none repeated.
INSTANTIATE_TEST_SUITE_P(Runs, RandomPlayer, testing::Range(1, 5));
}
