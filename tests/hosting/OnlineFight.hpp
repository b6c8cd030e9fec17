#pragma once

#include "hosting/TestServer.hpp"
#include "records/FightReport.hpp"
#include "server/fights/OnlineFights.hpp"

#include <functional>

namespace Ferrowind::Testing
{
/// One message of a fight's phase, as a game raises it in its relay room.
struct SaidPhase
{
    int seat = 0; ///< 0 or 1.
    StateMatch state{};
    std::string content;
};

/// A fight between the current avatars of two accounts, played by lot under the server's own rules and records: each
/// side plays a card of its hand, now and then none, and reaches a value by lot in each chance.
class OnlineFight
{
public:
    OnlineFight(TestServer& server, std::array<std::string, 2> accounts);

    /// How the first account picks its card from its hand in a round (from 1); the other always picks by lot.
    using Pick = std::function<std::optional<std::string>(const CardList& hand, int round)>;

    /// Plays fights until one comes to what is wanted for the first account, and gives what the two games say in it:
    /// that they are ready, and round by round each hand, each card and each value in a chance.
    /// With `rounds` each fight stops after so many rounds if it lasts that long.
    std::vector<SaidPhase> Find(const std::function<bool(const FightOutcome&)>& wanted, Random& random,
                                std::optional<int> rounds = std::nullopt, const Pick& pick = {}) const;
    std::vector<SaidPhase> Find(ResolutionMatch result, StateMatch end, Random& random) const;

    /// Plays one fight, stopping after so many rounds if it lasts that long.
    std::vector<SaidPhase> Play(Random& random, std::optional<int> rounds = std::nullopt) const;

    /// The message with which a side gives up.
    SaidPhase Surrender(int seat) const;

    /// More than the game takes to show its greeting, or any round up to its chance, or a chance; less than the relay
    /// waits for a silent peer.
    static constexpr std::chrono::seconds roundTime{8};

    /// Seats both in a full room, as the relay does when it fills one. Then they say their phases, each hand, chance
    /// and surrender a round's time after the one before, and the server's clock follows until the last is shown.
    std::shared_ptr<Server::RoomRecord> Seat(bool named = false) const;
    void Say(Server::RoomRecord& record, const std::vector<SaidPhase>& phases,
             std::chrono::milliseconds roundTime) const;

    TestServer& server;
    const std::array<std::string, 2> accounts;

private:
    SaidPhase Phase(int seat, StateMatch state, MatchManagerModel data) const;
    ComputerFight Start() const;
    std::vector<SaidPhase> Play(Random& random, std::optional<int> rounds, FightOutcome& outcome,
                                const Pick& pick) const;
};
}
