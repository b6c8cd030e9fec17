#include "server/fights/OnlineFights.hpp"

#include "fight/rules/Hands.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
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

/// The record played with the rules for one side, as far as it goes.
struct Replayed
{
    ComputerFight fight;
    bool begun = false;
    DateTime begunAt;          ///< When both were ready, by the relay's clock.
    std::vector<DateTime> met; ///< When both cards of each round were in.
    /// The side's card in each round, none where it played none or one that was not in its hand.
    std::vector<std::optional<std::string>> cards;
    std::optional<DateTime> endedAt; ///< When a message of the record ended the fight.
};

/// Plays as far as both sides' messages go: the two games meet at each phase before either goes on.
void Advance(const MatchTables& tables, Replayed& played, std::array<Waiting, 2>& sides, DateTime at)
{
    ComputerFight& fight = played.fight;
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
        const std::optional<std::string> card = *std::exchange(own.card, std::nullopt);
        played.cards.push_back(card && CardUtil::Find(fight.Hand(), *card) ? card : std::nullopt);
        played.met.push_back(at);
        fight.Play(card, *std::exchange(other.card, std::nullopt));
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

std::optional<RoomRecord::Ending> RoomRecord::WalkOutAfter(int seat, DateTime at, std::size_t phasesRead)
{
    const std::lock_guard lock(mutex);
    if (phases.size() != phasesRead)
    {
        return std::nullopt;
    }
    if (!drop)
    {
        drop = Ending{seat, at};
        walkOutPending = true;
    }
    return drop;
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

namespace
{
/// The calling account's seat in the room, when it sits there with this avatar and both fighters are on the server's
/// records.
std::optional<int> SeatOf(Call& call, const RoomRecord& record, const std::string& characterId)
{
    const auto own = std::ranges::find(record.seats, call.account, &RoomRecord::Seat::account);
    if (own == record.seats.end() || own->avatar != characterId)
    {
        return std::nullopt;
    }
    const int seat = static_cast<int>(own - record.seats.begin());
    const RoomRecord::Seat& opponent = record.seats.at(1 - seat);
    if (!HasAvatar(call, call.account, own->avatar) || !HasAvatar(call, opponent.account, opponent.avatar))
    {
        return std::nullopt;
    }
    return seat;
}

/// Plays what the relay heard in the room, for the side in the seat against the other, from their avatars as the
/// store holds them.
Replayed Play(Database& store, const GameData& data, const RoomRecord& record, const RoomRecord::Copy& heard,
              TypeMatch type, int seat)
{
    const RoomRecord::Seat& own = record.seats.at(seat);
    const RoomRecord::Seat& opponent = record.seats.at(1 - seat);
    const MatchTables tables = ComputerFights::Tables(data);
    Replayed played{.fight = ComputerFight(
                        tables,
                        {.player = ComputerFights::PlayerCorner(store, data, own.account, own.avatar),
                         .computer = ComputerFights::PlayerCorner(store, data, opponent.account, opponent.avatar),
                         .type = type,
                         .lastRound = data.rules.gameRules->maxRounds},
                        FightDice())};
    ComputerFight& fight = played.fight;
    std::array<Waiting, 2> sides;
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
            if (played.begun)
                fight.Concede(StateMatch::EndSurrender, isOwn);
            break;
        default: break;
        }
        // The fight begins once both are ready in the lobby.
        if (!played.begun && sides[0].ready && sides[1].ready)
        {
            played.begun = true;
            played.begunAt = phase.at;
        }
        if (played.begun)
            Advance(tables, played, sides, phase.at);
        if (fight.IsOver())
        {
            played.endedAt = phase.at;
            break;
        }
    }
    return played;
}

/// The least time, by the relay's clock, from the start of the fight until its round of this number (from 0) can be
/// played: the greeting and every round before it shown.
std::chrono::milliseconds UntilRound(const FightLimits& limits, const Replayed& played, std::size_t round)
{
    return limits.Shortest(played.fight.Shown().first(round));
}

/// The least time that showing the round takes, as this server holds it.
std::chrono::milliseconds Showing(const FightLimits& limits, const Pacing::ShownRound& round)
{
    const auto shortest = static_cast<double>(Pacing::ShortestRound(round).count());
    return std::chrono::milliseconds(static_cast<std::int64_t>(shortest * limits.pacingShare));
}

/// What the record comes to for the side in the seat, reported at `now`. A fight that the record leaves unfinished is
/// one that the side walks out of then, unless a line dropped first; as that ends what the record hears, the record
/// is played again when it heard more meanwhile.
std::optional<FightOutcome> SettleSeat(Database& store, const GameData& data, const FightLimits& limits,
                                       RoomRecord& record, TypeMatch type, int seat, DateTime now)
{
    while (true)
    {
        const RoomRecord::Copy heard = record.Read();
        Replayed played = Play(store, data, record, heard, type, seat);
        ComputerFight& fight = played.fight;
        if (!played.begun)
        {
            return std::nullopt;
        }
        DateTime endedAt = played.endedAt.value_or(now);
        if (!fight.IsOver())
        {
            // Whoever lost the line first lost the fight; a game that reports a fight that goes on has walked out.
            const std::optional<RoomRecord::Ending> drop = record.WalkOutAfter(seat, now, heard.phases.size());
            if (!drop)
            {
                continue;
            }
            fight.Concede(StateMatch::EndDisconnection, drop->seat == seat);
            endedAt = drop->at;
        }
        FightOutcome outcome = fight.Outcome();
        // The greeting and every round before the last were shown on both screens before the fight ended, whatever
        // ended it, so two games cannot end a fight sooner than the one that they show.
        const std::size_t rounds = played.met.size();
        if (endedAt - played.begunAt < UntilRound(limits, played, rounds == 0 ? 0 : rounds - 1))
        {
            return std::nullopt;
        }
        // A clash ends the fight once the round that it ends has been shown, after its cards are in; a surrender or a
        // lost line cuts the round in play short. A game that reports before that round could be shown has not shown
        // it, and wins nothing by it; a loss stays a loss.
        const bool endedByClash = played.endedAt && !played.met.empty() && outcome.end != StateMatch::EndSurrender &&
                                  outcome.end != StateMatch::EndDisconnection;
        if (endedByClash && now - played.met.back() < Showing(limits, fight.Shown().back()) &&
            outcome.result != ResolutionMatch::Lose)
        {
            return std::nullopt;
        }
        // The rest is what the settlement needs, and all that the core reads back.
        outcome.cards.clear();
        outcome.shown.clear();
        return outcome;
    }
}
}

std::optional<FightOutcome> OnlineFights::Settle(Call& call, const std::string& match,
                                                 const std::shared_ptr<RoomRecord>& record, TypeMatch type,
                                                 const std::string& characterId)
{
    // A challenge's room serves a friend's fight and nothing else.
    const std::optional<int> seat = SeatOf(call, *record, characterId);
    if (!seat || record->named != (type == TypeMatch::PVF))
    {
        return std::nullopt;
    }
    ComputerFights::Play<FightOutcome> play = [record, type, seat = *seat, limits = call.settings.fights,
                                               now = call.now](Database& store, const GameData& data) {
        return SettleSeat(store, data, limits, *record, type, seat, now);
    };
    return ComputerFights::PlayAway<FightOutcome>(call, fmt::format("{}/{}", characterId, match), std::move(play));
}

std::optional<std::vector<std::optional<std::string>>> OnlineFights::PlayedCards(
    Call& call, const std::string& match, const std::shared_ptr<RoomRecord>& record, TypeMatch type,
    const std::string& characterId)
{
    const std::optional<int> seat = SeatOf(call, *record, characterId);
    if (!seat || record->named != (type == TypeMatch::PVF))
    {
        return std::nullopt;
    }
    using Cards = std::vector<std::optional<std::string>>;
    ComputerFights::Play<Cards> play = [record, type, seat = *seat, limits = call.settings.fights](
                                           Database& store, const GameData& data) -> std::optional<Cards> {
        const Replayed played = Play(store, data, *record, record->Read(), type, seat);
        if (!played.begun)
        {
            return std::nullopt;
        }
        Cards cards;
        for (std::size_t round = 0; round < played.met.size(); ++round)
        {
            // A round that came sooner than the ones before it could be shown earns nothing.
            const bool hadItsTime = played.met[round] - played.begunAt >= UntilRound(limits, played, round);
            cards.push_back(hadItsTime ? played.cards[round] : std::nullopt);
        }
        return cards;
    };
    return ComputerFights::PlayAway<Cards>(call, fmt::format("{}/{}", characterId, match), std::move(play));
}
}
