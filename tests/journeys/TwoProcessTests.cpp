// Two games and a stand-alone server, each a process of its own, in real time.

#include "base/Files.hpp"
#include "records/Json.hpp"
#include "testing/Folders.hpp"
#include "testing/Process.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <list>

namespace Ferrowind::Testing
{
namespace
{
class TwoProcesses : public testing::Test
{
protected:
    Process& Fighter(std::vector<std::string> options = {})
    {
        options.insert(options.end(), {"--server", url, "--seed", std::to_string(fighters.size() + 1)});
        return fighters.emplace_back("dodu-fighter", options);
    }

    /// Two fighters who have played the first round and stand still in the second.
    std::pair<Process&, Process&> MidFight()
    {
        Process& ana = Fighter({"--stop-round", "2"});
        Process& bia = Fighter({"--stop-round", "2"});
        EXPECT_EQ(ana.Await("stopped "), "true");
        EXPECT_EQ(bia.Await("stopped "), "true");
        return {ana, bia};
    }

    static void ExpectEnd(Process& fighter, std::string_view end)
    {
        EXPECT_EQ(fighter.Await("end "), end);
        EXPECT_EQ(fighter.Await("settled "), "true");
    }

    /// All the fighters come from this machine.
    static std::string ManyClients(const TemporaryFolder& folder)
    {
        const auto file = folder.Path() / "many-clients.toml";
        Files::Write(file, "connectionsPerSource = 100000\naccountsPerSourcePerHour = 100000\n"
                           "passwordChecksPerSource = 1000\n");
        return file;
    }

    TemporaryFolder folder;
    Process server{"dodu-server",
                   {"--data", folder.Path(), "--listen", "127.0.0.1:0", "--config", ManyClients(folder)}};
    std::string url = server.Await("listening on ");
    std::list<Process> fighters;
};

TEST_F(TwoProcesses, AgreeOnEveryRoundAndOnTheWinner)
{
    Process& ana = Fighter();
    Process& bia = Fighter();
    const std::set ends = {ana.Await("end "), bia.Await("end ")};
    const std::string how = ends.begin()->substr(0, ends.begin()->find(' '));

    EXPECT_THAT(ends, testing::AnyOf(std::set{how + " Lose", how + " Win"}, std::set{how + " Draw"}));
    EXPECT_THAT(ana.Lines("online "), testing::ElementsAre("online true"));
    EXPECT_GE(ana.Lines("round ").size(), 2u);
    EXPECT_EQ(ana.Lines("round "), bia.Lines("round "));
    EXPECT_EQ(ana.Await("settled "), "true");
    EXPECT_EQ(bia.Await("settled "), "true");
}

TEST_F(TwoProcesses, WhoeverSurrendersLoses)
{
    Process& ana = Fighter({"--stop-round", "2", "--surrender"});
    Process& bia = Fighter();
    ExpectEnd(ana, "EndSurrender Lose");
    ExpectEnd(bia, "EndSurrender Win");
}

TEST_F(TwoProcesses, FightByTouchAndSeeEachOthersEmotes)
{
    Process& ana = Fighter({"--touch", "--surrender"});
    Process& bia = Fighter({"--touch"});
    EXPECT_EQ(ana.Await("round "), bia.Await("round "));
    EXPECT_EQ(ana.Await("emote "), "true");
    EXPECT_EQ(bia.Await("emote "), "true");
    EXPECT_EQ(ana.Await("verdict "), "Defeat");
    EXPECT_EQ(bia.Await("verdict "), "Victory");
    // Each results screen shows its own scores first.
    const Json anaScores = ParseJson(ana.Await("scores "));
    const Json biaScores = ParseJson(bia.Await("scores "));
    EXPECT_EQ(anaScores.at(0), biaScores.at(1));
    EXPECT_EQ(anaScores.at(1), biaScores.at(0));
    ExpectEnd(ana, "EndSurrender Lose");
    ExpectEnd(bia, "EndSurrender Win");
}

TEST_F(TwoProcesses, AKilledPeerLoses)
{
    const auto [ana, bia] = MidFight();
    ana.Signal(SIGKILL);
    ExpectEnd(bia, "EndDisconnection Win");
}

TEST_F(TwoProcesses, AFrozenPeerLosesAndKnowsItWhenItThaws)
{
    const auto [ana, bia] = MidFight();
    ana.Signal(SIGSTOP);
    ExpectEnd(bia, "EndDisconnection Win");
    ana.Signal(SIGCONT);
    ExpectEnd(ana, "EndDisconnection Lose");
}

TEST_F(TwoProcesses, WithoutTheRelayNobodyWinsAndASearchGoesToTheComputer)
{
    const auto [ana, bia] = MidFight();
    Process& searcher = Fighter();
    searcher.Await("searching ");
    server.Signal(SIGKILL);
    EXPECT_EQ(ana.Await("end "), "EndDisconnection Lose");
    EXPECT_EQ(bia.Await("end "), "EndDisconnection Lose");
    EXPECT_EQ(searcher.Await("online "), "false");
}
}
}
