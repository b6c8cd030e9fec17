// A long evening of play, after which the game holds no more than it did at the start. DODU_FIGHTS and
// DODU_SCREEN_CHANGES make it longer.

#include "engine/render/Texture.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Veteran.hpp"

#include <fstream>

namespace Ferrowind::Testing
{
namespace
{
#if defined(__has_feature)
constexpr bool runsUnderTheAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool runsUnderTheAddressSanitizer = false;
#endif

int Setting(const char* variable, int usual)
{
    const char* value = std::getenv(variable);
    return value ? std::atoi(value) : usual;
}

/// The resident memory of this process, in megabytes.
int ResidentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with("VmRSS:"))
            return std::stoi(line.substr(6)) / 1024;
    }
    return 0;
}

/// A body's model is kept once it has been loaded, and with it the picture of its skin: there are six bodies, and the
/// opponents of the first half may not have shown all of them.
constexpr int keptOnce = 6;

/// What the game holds at a moment.
struct Holdings
{
    int objects = 0;
    int routines = 0;
    int subscriptions = 0;
    int textures = 0;
    std::multiset<std::string> names; ///< Of the objects, to tell which ones stayed.

    /// Holds nothing that the other does not, but for pictures that the game keeps once it has loaded them.
    bool Within(const Holdings& other) const
    {
        return objects <= other.objects && routines <= other.routines && subscriptions <= other.subscriptions &&
               textures <= other.textures + keptOnce;
    }
};

void PrintTo(const Holdings& held, std::ostream* out)
{
    *out << held.objects << " objects, " << held.routines << " routines, " << held.subscriptions << " subscriptions, "
         << held.textures << " textures";
}

/// A won fight fills a chest slot, and the level is taken once all are full.
constexpr std::size_t chestSlots = 3;
constexpr int mostWarmUpFights = 30;

class Resources : public GameTest
{
protected:
    Holdings Held()
    {
        Engine& engine = game->GetEngine();
        Holdings held{engine.scene.ObjectCount(), engine.scheduler.Count(), engine.scene.SubscriptionCount(),
                      Texture::LiveCount()};
        engine.scene.Root().Visit([&](Object& object) {
            const Ref<Object> parent = object.Parent();
            held.names.insert((parent ? parent->Name() + "/" : "") + object.Name());
        });
        return held;
    }

    /// At home, with every notice tapped away and everything come to rest.
    Holdings SettledAtHome()
    {
        AwaitHome();
        game->Wait(3);
        AwaitHome();
        return Held();
    }

    void Spar()
    {
        Tap("SoloTraining");
        Tap("Sparring");
        Tap("Ready");
        AwaitScene("CombatScene");
        FightPlayer player(*game);
        player.PlayToEnd();
        player.Leave();
        AwaitScene("EndScene");
        Await("the way home", [this] { return ComeHomeFromResults(*game); });
    }
};

TEST_F(Resources, AreBackAtTheirLevelAfterManyFightsAndScreens)
{
    StartAsVeteran({.draws = true});
    const std::vector<std::string> screens{"Arsenal", "Shop", "Rank", "Events", "Social", "Handbook"};
    const auto visit = [&](const std::string& screen) {
        Tap(screen);
        game->Wait(1);
        Tap("Back");
        AwaitHome();
    };

    for (int fight = 0; fight < mostWarmUpFights && Held().names.count("packHolder/PackSlot") < chestSlots; ++fight)
        Spar();
    ASSERT_EQ(Held().names.count("packHolder/PackSlot"), chestSlots) << "the chest slots never filled";

    // The first half sets the level, with what is loaded once and kept; the second must not rise above it.
    const int changes = Setting("DODU_SCREEN_CHANGES", 12);
    const int fights = Setting("DODU_FIGHTS", 4);
    const auto play = [&](int half) {
        for (int change = half * changes / 2; change < (half + 1) * changes / 2; ++change)
            visit(screens[change % screens.size()]);
        for (int fight = half * fights / 2; fight < (half + 1) * fights / 2; ++fight)
            Spar();
    };
    play(0);
    const Holdings start = SettledAtHome();
    play(1);

    const Holdings end = SettledAtHome();
    RecordProperty("residentMb", ResidentMb());
    std::vector<std::string> added;
    std::ranges::set_difference(end.names, start.names, std::back_inserter(added));
    EXPECT_TRUE(end.Within(start)) << "new objects: " << testing::PrintToString(added) << "\n"
                                   << testing::PrintToString(end) << " against " << testing::PrintToString(start)
                                   << " after " << fights << " fights and " << changes << " screen changes";
    // The address sanitizer's own bookkeeping would count too.
    if (!runsUnderTheAddressSanitizer)
        EXPECT_LT(ResidentMb(), 400);
}
}
}
