/*
 * Plays a fight between two accounts with the server's own fight code and writes down what both
 * games would say in it. Start builds the fight from both avatars, Play runs it round by round and
 * collects the phases, and Find repeats Play until an outcome suits. Seat then opens a room for
 * the pair, and Say enters the phases there with times that follow the server's clock.
 */
#include "hosting/OnlineFight.hpp"

#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/fights/Pairings.hpp"

namespace Ferrowind::Testing
{
OnlineFight::OnlineFight(TestServer& server, std::array<std::string, 2> accounts)
    : server(server), accounts(std::move(accounts))
{
}

SaidPhase OnlineFight::Phase(int seat, StateMatch state, MatchManagerModel data) const
{
    data.userId = accounts.at(seat);
    return {seat, state, DumpJson(ToJson(data))};
}

ComputerFight OnlineFight::Start() const
{
    return server.As(accounts[0], [&](Server::Call& call) {
        // A call speaks for one account, so the second corner needs a call of its own on the same
        // server and request.
        Server::Call other(call.server, call.request, std::nullopt);
        other.account = accounts[1];
        const MatchTables tables = Server::ComputerFights::Tables(call);
        return ComputerFight(
            tables,
            {.player = Server::ComputerFights::PlayerCorner(call, *Server::Avatars::CurrentId(call)),
             .computer = Server::ComputerFights::PlayerCorner(other, *Server::Avatars::CurrentId(other)),
             .type = TypeMatch::PVP,
             .lastRound = call.rules.gameRules->maxRounds},
            FightDice());
    });
}

std::vector<SaidPhase> OnlineFight::Play(Random& random, std::optional<int> rounds, FightOutcome& outcome,
                                         const Pick& pick) const
{
    ComputerFight fight = Start();
    std::vector<SaidPhase> said;
    for (const int seat : {0, 1})
        said.push_back(Phase(seat, StateMatch::ReadyToPlay, {.at = std::make_shared<AvatarData>()}));
    // Gives no card for an empty hand, and in about one case of ten for a full one.
    const auto byLot = [&](const CardList& hand) -> std::optional<std::string> {
        if (hand.empty() || random.Chance(0.1f))
            return std::nullopt;
        return random.Pick(hand)->itemId;
    };
    // Without a limit, value_or gives the current round itself, so the comparison holds and the
    // fight runs until it is over.
    for (int round = 1; !fight.IsOver() && round <= rounds.value_or(round); ++round)
    {
        // Copied before the round is played, so the messages keep the hands as they were dealt
        // even though the fight goes on to change its own.
        const std::array hands = {CardUtil::Clone(fight.player.model.cs), CardUtil::Clone(fight.computer.model.cs)};
        const std::array cards = {pick ? pick(hands[0], round) : byLot(hands[0]), byLot(hands[1])};
        for (const int seat : {0, 1})
            said.push_back(Phase(seat, StateMatch::StartGame, {.cs = hands.at(seat)}));
        for (const int seat : {0, 1})
            said.push_back(Phase(seat, StateMatch::StartRound, {.cd = cards.at(seat)}));
        fight.Play(cards[0], cards[1]);
        // Both values are drawn before they are said, so the messages and the fight use the same
        // numbers. Rounds that call for no chance draw none.
        if (fight.AwaitsChance())
        {
            const std::array values = {random.Value(), random.Value()};
            for (const int seat : {0, 1})
                said.push_back(Phase(seat, StateMatch::EndChance, {.cv = values.at(seat)}));
            fight.Chance(values[0], values[1]);
        }
    }
    outcome = fight.Outcome();
    return said;
}

std::vector<SaidPhase> OnlineFight::Play(Random& random, std::optional<int> rounds) const
{
    FightOutcome outcome;
    return Play(random, rounds, outcome, {});
}

std::vector<SaidPhase> OnlineFight::Find(const std::function<bool(const FightOutcome&)>& wanted, Random& random,
                                         std::optional<int> rounds, const Pick& pick) const
{
    // Each attempt goes on with the same random source, so the fights differ, yet the same seed
    // finds the same one. The limit turns an impossible wish into an exception instead of an
    // endless loop.
    for (int attempt = 0; attempt < 20'000; ++attempt)
    {
        FightOutcome outcome;
        std::vector<SaidPhase> said = Play(random, rounds, outcome, pick);
        if (wanted(outcome))
            return said;
    }
    throw std::runtime_error("no such fight was found");
}

std::vector<SaidPhase> OnlineFight::Find(ResolutionMatch result, StateMatch end, Random& random) const
{
    return Find([&](const FightOutcome& outcome) { return outcome.result == result && outcome.end == end; }, random);
}

SaidPhase OnlineFight::Surrender(int seat) const
{
    return Phase(seat, StateMatch::EndSurrender, {.sd = true});
}

std::shared_ptr<Server::RoomRecord> OnlineFight::Seat(bool named) const
{
    return server.As(accounts[0], [&](Server::Call& call) {
        Server::Call other(call.server, call.request, std::nullopt);
        other.account = accounts[1];
        return call.server.pairings.Pair({Server::RoomRecord::Seat{accounts[0], *Server::Avatars::CurrentId(call)},
                                          Server::RoomRecord::Seat{accounts[1], *Server::Avatars::CurrentId(other)}},
                                         named, call.now);
    });
}

void OnlineFight::Say(Server::RoomRecord& record, const std::vector<SaidPhase>& phases,
                      std::chrono::milliseconds roundTime) const
{
    DateTime at = server.Now();
    for (const SaidPhase& phase : phases)
    {
        // Time moves on seat 0's message, so seat 1's shares its stamp. With 8 seconds a round,
        // starting at 0: ready at 0, hands and cards at 8, a chance at 16, the next hands at 24. A
        // surrender moves it for either seat.
        const bool isPaced = phase.state == StateMatch::StartGame || phase.state == StateMatch::EndChance;
        if ((isPaced && phase.seat == 0) || phase.state == StateMatch::EndSurrender)
            at = at + roundTime;
        record.Add(phase.seat, static_cast<int>(phase.state), phase.content, at);
    }
    // Leaves one more round's time for the last phase, and the maximum keeps the clock from being
    // set back.
    server.SetTime(std::max(server.Now(), at + roundTime));
}
}
