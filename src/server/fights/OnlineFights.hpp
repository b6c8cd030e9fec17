#pragma once

#include "fight/replay/ComputerFight.hpp"
#include "records/DateTime.hpp"

#include <array>
#include <mutex>

namespace Ferrowind::Server
{
class Call;

/// What the relay saw of one full room: who sat in it, what each side said of the fight's phases, in the order in which
/// the relay passed it on, and whose line dropped first. Both sides of the fight are settled from it, whatever either
/// game reports. The relay writes it and the settlement reads it, each under its lock.
class RoomRecord
{
public:
    struct Seat
    {
        std::string account;
        std::string avatar; ///< The avatar that it was let in with.
    };

    /// One phase's message, as far as the fight is decided by it.
    struct Phase
    {
        int seat = 0; ///< 0 or 1.
        StateMatch state{};
        std::optional<std::string> card;
        float value = 0;
        CardList hand;
        DateTime at;
    };

    /// How the fight stood when the relay stopped listening to it.
    struct Ending
    {
        int seat = 0;
        DateTime at;
    };

    RoomRecord(std::array<Seat, 2> seats, bool named, DateTime filledAt)
        : seats(std::move(seats)), named(named), filledAt(filledAt)
    {
    }

    /// Keeps what a phase's message says, as the other game reads it; a message that it would refuse says nothing.
    /// False when the seat has said more than any fight needs.
    bool Add(int seat, int code, std::string_view content, DateTime at);

    /// The seat's line dropped. Only the first drop counts, and nothing that is said after it.
    void Drop(int seat, DateTime at);

    /// The seat's game reported its fight over while the record, as read with so many phases, says that it goes on:
    /// it has walked out, which counts as its line dropping, and its seat is to be freed, unless a line dropped first.
    /// The ending that stands; nothing when the record has heard more since it was read.
    std::optional<Ending> WalkOutAfter(int seat, DateTime at, std::size_t phasesRead);
    /// Whether the seat walked out and is still to be let go, which it then is.
    bool TakeWalkOut(int seat);

    const std::array<Seat, 2> seats;
    const bool named; ///< A challenge's room.
    const DateTime filledAt;

    struct Copy
    {
        std::vector<Phase> phases;
        std::optional<Ending> drop;
    };
    Copy Read() const;

private:
    /// Far more than the longest fight has of the phases that decide it.
    static constexpr std::size_t mostPhases = 256;

    mutable std::mutex mutex;
    std::vector<Phase> phases;
    std::array<std::size_t, 2> said{};
    std::optional<Ending> drop;
    bool walkOutPending = false;
};

/// The server's side of fights between two players.
namespace OnlineFights
{
/// What the fight in the room came to for the calling account, as the server plays it from the record with the rules
/// of the game and both fighters as its own records hold them. Nothing when the two never both got past the lobby,
/// when the account does not sit in it with this avatar, or when it was over, by the relay's clock, sooner than the
/// game can show its greeting and its rounds. A fight that the record leaves unfinished, with both still seated, is
/// one that the caller walks out of now.
/// The record is played beside the core, as a fight against the computer is.
std::optional<FightOutcome> Settle(Call& call, const std::string& match, const std::shared_ptr<RoomRecord>& record,
                                   TypeMatch type, const std::string& characterId);

/// The card that the calling account played in each round of the room's fight so far, as the record has it: none for
/// a round in which it played none, or one that is not in its hand, or that came sooner than the rounds before it
/// could be shown. Nothing when it does not sit in the room with this avatar, or the fight has not begun. The record
/// is played beside the core, as for the settlement.
std::optional<std::vector<std::optional<std::string>>> PlayedCards(Call& call, const std::string& match,
                                                                   const std::shared_ptr<RoomRecord>& record,
                                                                   TypeMatch type, const std::string& characterId);
}
}
