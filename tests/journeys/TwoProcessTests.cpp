// Two games and a stand-alone server, each a process of its own, in real time.

#include "base/Files.hpp"
#include "records/Enums.hpp"
#include "records/Json.hpp"
#include "testing/Folders.hpp"
#include "testing/Process.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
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
    /// Fighters that play at machine speed pay no heed to the server's least time for a round.
    explicit TwoProcesses(bool atMachineSpeed = true) : atMachineSpeed(atMachineSpeed) {}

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

    void ExpectEnd(Process& fighter, std::string_view end)
    {
        EXPECT_EQ(fighter.Await("end "), end);
        ExpectSettledAsShown(fighter);
    }

    /// The server has settled the fighter's fight as the fighter shows it: the same end and result, and its own
    /// points, advantages and penalties.
    void ExpectSettledAsShown(Process& fighter)
    {
        EXPECT_EQ(fighter.Await("settled "), "true");
        const auto last = [&](std::string_view key) { return fighter.Lines(key).back().substr(key.size()); };
        const Json scores = ParseJson(last("scores ")).at(0);
        EXPECT_EQ(Settled(last("account ")), fmt::format("{} {}", last("end "), JsonText(scores)));
    }

    /// How the server settled the account's last fight, in the words of a fighter.
    std::string Settled(const std::string& account) const
    {
        SQLite::Database db((folder.Path() / "dodu.sqlite").string(), SQLite::OPEN_READONLY);
        SQLite::Statement row(db, "SELECT finish, result, points, advantages, penalties FROM last_fights WHERE "
                                  "account_id = ? AND NOT is_open");
        row.bind(1, account);
        if (!row.executeStep() || row.getColumn(0).isNull())
            return "nothing";
        const Json scores = {std::to_string(row.getColumn(2).getInt()), std::to_string(row.getColumn(3).getInt()),
                             std::to_string(row.getColumn(4).getInt())};
        return fmt::format("{} {} {}", EnumName(static_cast<StateMatch>(row.getColumn(0).getInt())),
                           EnumName(static_cast<ResolutionMatch>(row.getColumn(1).getInt())), JsonText(scores));
    }

    /// All the fighters come from this machine.
    std::string ManyClients() const
    {
        const auto file = folder.Path() / "many-clients.toml";
        Files::Write(file, fmt::format("connectionsPerSource = 100000\naccountsPerSourcePerHour = 100000\n"
                                       "passwordChecksPerSource = 1000\n{}",
                                       atMachineSpeed ? "[fights]\npacingShare = 0\nshortestLessonSeconds = 0\n" : ""));
        return file;
    }

    const bool atMachineSpeed;
    TemporaryFolder folder;
    Process server{"dodu-server", {"--data", folder.Path(), "--listen", "127.0.0.1:0", "--config", ManyClients()}};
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
    ExpectSettledAsShown(ana);
    ExpectSettledAsShown(bia);
}

TEST_F(TwoProcesses, WhoeverSurrendersLoses)
{
    Process& ana = Fighter({"--stop-round", "2", "--surrender"});
    Process& bia = Fighter();
    ExpectEnd(ana, "EndSurrender Lose");
    ExpectEnd(bia, "EndSurrender Win");
}

/// Players by touch play at the game's own pace, which the server's least time for a round must not outrun.
class TwoPlayersByTouch : public TwoProcesses
{
protected:
    TwoPlayersByTouch() : TwoProcesses(false) {}
};

TEST_F(TwoPlayersByTouch, FightAndSeeEachOthersEmotes)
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
