#include "server/fights/OnlineFights.hpp"

#include "fight/rules/Hands.hpp"
#include "records/Json.hpp"
#include "server/dispatch/Call.hpp"
#include "server/fights/ComputerFights.hpp"

#include <cmath>

namespace Ferrowind::Server
{
namespace
{
/// The phases whose messages decide a fight; the others are worked out alike on both sides.
bool Decides(StateMatch state)
{
    return state == StateMatch::ReadyToPlay || state == StateMatch::StartGame || state == StateMatch::StartRound ||
           state == StateMatch::EndChance || state == StateMatch::EndSurrender;
}

/// What a phase's message says, as the other game takes it; nothing when that game would refuse it.
std::optional<RoomRecord::Phase> ReadPhase(const std::string& account, StateMatch state, std::string_view content)
{
    MatchManagerModel data;
    try
    {
        data = FromJson<MatchManagerModel>(ParseJson(content));
    }
    catch (const JsonError&)
    {
        return std::nullopt;
    }
    const bool sound = data.userId == account && (state != StateMatch::ReadyToPlay || data.at) &&
                       (state != StateMatch::EndChance || (std::isfinite(data.cv) && data.cv <= 1)) &&
                       (state != StateMatch::EndSurrender || data.sd);
    if (!sound)
    {
        return std::nullopt;
    }
    return RoomRecord::Phase{.state = state, .card = data.cd, .value = data.cv, .hand = std::move(data.cs)};
}

/// One side's messages that the fight has not yet taken, one of each kind at a time, as a game keeps them.
struct Waiting
{
    bool ready = false;
    std::vector<CardList> hands;
    std::size_t handsTaken = 0;
    std::optional<std::optional<std::string>> card;
    std::optional<float> value;
};

/// Plays as far as both sides' messages go: the two games meet at each phase before either goes on.
void Advance(const MatchTables& tables, ComputerFight& fight, std::array<Waiting, 2>& sides)
{
    auto& [own, other] = sides;
    while (!fight.IsOver())
    {
        if (fight.AwaitsChance())
        {
            if (!own.value || !other.value)
                return;
            fight.Chance(*std::exchange(own.value, std::nullopt), *std::exchange(other.value, std::nullopt));
            continue;
        }
        if (!own.card || !other.card || own.hands.size() == own.handsTaken || other.hands.size() == other.handsTaken)
            return;
        // A game that is sent a hand that it cannot play drops the line, and the sender has lost.
        for (const bool isOwn : {true, false})
        {
            Waiting& side = isOwn ? own : other;
            const MatchManagerModel& model = isOwn ? fight.player.model : fight.computer.model;
            if (!Hands::IsSoundHand(tables.cards, side.hands[side.handsTaken++], model.sn, model.ps))
            {
                fight.Concede(StateMatch::EndDisconnection, isOwn);
                return;
            }
        }
        fight.Play(*std::exchange(own.card, std::nullopt), *std::exchange(other.card, std::nullopt));
    }
}

bool HasAvatar(const Call& call, const std::string& account, const std::string& avatar)
{
    return call.db.Exists("SELECT 1 FROM avatars WHERE id = ? AND account_id = ?", avatar, account);
}
}

bool RoomRecord::Add(int seat, int code, std::string_view content, DateTime at)
{
    const auto state = static_cast<StateMatch>(code);
    const std::lock_guard lock(mutex);
    if (drop || !Decides(state))
    {
        return true;
    }
    if (++said.at(seat) > mostPhases)
    {
        return false;
    }
    if (std::optional<Phase> phase = ReadPhase(seats.at(seat).account, state, content))
    {
        phase->seat = seat;
        phase->at = at;
        phases.push_back(std::move(*phase));
    }
    return true;
}

void RoomRecord::Drop(int seat, DateTime at)
{
    const std::lock_guard lock(mutex);
    if (!drop)
    {
        drop = Ending{seat, at};
    }
}

void RoomRecord::WalkOut(int seat, DateTime at)
{
    const std::lock_guard lock(mutex);
    if (!drop)
    {
        drop = Ending{seat, at};
        walkOutPending = true;
    }
}

bool RoomRecord::TakeWalkOut(int seat)
{
    const std::lock_guard lock(mutex);
    return drop && drop->seat == seat && std::exchange(walkOutPending, false);
}

RoomRecord::Copy RoomRecord::Read() const
{
    const std::lock_guard lock(mutex);
    return {phases, drop};
}

std::optional<FightOutcome> OnlineFights::Settle(Call& call, RoomRecord& record, TypeMatch type,
                                                 const std::string& characterId)
{
    const auto own = std::ranges::find(record.seats, call.account, &RoomRecord::Seat::account);
    // A challenge's room serves a friend's fight and nothing else.
    if (own == record.seats.end() || own->avatar != characterId || record.named != (type == TypeMatch::PVF))
    {
        return std::nullopt;
    }
    const int seat = static_cast<int>(own - record.seats.begin());
    const RoomRecord::Seat& opponent = record.seats.at(1 - seat);
    if (!HasAvatar(call, call.account, own->avatar) || !HasAvatar(call, opponent.account, opponent.avatar))
    {
        return std::nullopt;
    }
    Call asOpponent(call.server, call.request, std::nullopt);
    asOpponent.account = opponent.account;

    const MatchTables tables = ComputerFights::Tables(call);
    ComputerFight fight(tables,
                        {.player = ComputerFights::PlayerCorner(call, own->avatar),
                         .computer = ComputerFights::PlayerCorner(asOpponent, opponent.avatar),
                         .type = type,
                         .lastRound = call.rules.gameRules->maxRounds},
                        FightDice());

    const RoomRecord::Copy heard = record.Read();
    std::array<Waiting, 2> sides;
    bool begun = false;
    DateTime endedAt = call.now;
    for (const RoomRecord::Phase& phase : heard.phases)
    {
        const bool isOwn = phase.seat == seat;
        Waiting& side = sides.at(isOwn ? 0 : 1);
        switch (phase.state)
        {
        case StateMatch::ReadyToPlay: side.ready = true; break;
        case StateMatch::StartGame: side.hands.push_back(phase.hand); break;
        case StateMatch::StartRound: side.card = side.card.value_or(phase.card); break;
        case StateMatch::EndChance: side.value = side.value.value_or(phase.value); break;
        case StateMatch::EndSurrender:
            if (begun)
                fight.Concede(StateMatch::EndSurrender, isOwn);
            break;
        default: break;
        }
        // The fight begins once both are ready in the lobby.
        begun = begun || (sides[0].ready && sides[1].ready);
        if (begun)
            Advance(tables, fight, sides);
        if (fight.IsOver())
        {
            endedAt = phase.at;
            break;
        }
    }
    if (!begun)
    {
        return std::nullopt;
    }
    if (!fight.IsOver())
    {
        // Whoever lost the line first lost the fight; a game that reports a fight that goes on has walked out of it.
        if (!heard.drop)
            record.WalkOut(seat, call.now);
        const RoomRecord::Ending drop = heard.drop.value_or(RoomRecord::Ending{seat, call.now});
        fight.Concede(StateMatch::EndDisconnection, drop.seat == seat);
        endedAt = drop.at;
    }
    FightOutcome outcome = fight.Outcome();
    // Each round, the last one included, takes its time on both screens.
    if (endedAt - record.filledAt < outcome.rounds * std::chrono::seconds(call.settings.fights.shortestRoundSeconds))
    {
        return std::nullopt;
    }
    return outcome;
}
}
