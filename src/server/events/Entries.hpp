#pragma once

#include "server/dispatch/Call.hpp"
#include "server/ranks/Tally.hpp"

/// Who has entered which event, and how they stand. An account has one entry in an event at most.
namespace Ferrowind::Server::Entries
{
struct Entry
{
    std::string avatarId;
    Tally tally;
};

/// The calling account's.
std::optional<Entry> Find(Call& call, const EventData& event);
void Add(Call& call, const EventData& event, std::string_view characterId);

/// The account's event fights are for this event from now on. A settlement is not told which event it belongs to.
void Choose(Call& call, const EventData& event);

/// The event that a fight of this kind counts for: the chosen one, while it runs and the avatar has fights left.
std::optional<EventData> EventOfFight(Call& call, std::string_view characterId, TypeMatch type);
void CountFight(Call& call, const EventData& event, const FightReport& report, int points);

/// False when the rewards were claimed before.
bool MarkClaimed(Call& call, const EventData& event);

/// The events whose rewards the avatar has not claimed, as the game keeps them with the avatar.
std::vector<EventAvatarData> Unclaimed(Call& call, std::string_view characterId);

int Count(Database& db, const EventData& event);
/// The entrants, the best first. Once the event is over, those who never fought have no place, and so no reward.
std::vector<EventRankData> Ranking(Database& db, const EventData& event);
}
