#pragma once

#include "game/core/Manager.hpp"
#include "records/EventData.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
/// Takes the current avatar through a tournament event: registering, fighting, claiming the reward and opening its
/// packs. It keeps nothing; events are read anew whenever a screen wants them.
///
/// The operations show their own failures but no busy dialog. The reads retry in silence and show nothing.
class EventManager : public Manager<EventManager>
{
public:
    void Initialize() {}

    /// Both give the event as it then stands; null when that failed.
    static Task<EventPtr> RegisterSingleEvent(std::string board);
    /// Tells the server that the next event fight is for this event.
    static Task<EventPtr> FightSingleEvent(std::string board);

    /// Gives what was won; nothing when there was none, or the player gave up.
    static Task<std::optional<EventUserData>> ClaimRewardsSingleEvent(std::string board);

    /// Opens a pack of `PlayerData::pr` and takes it off that list. Gives the whole reply, whose "rewards" are what it
    /// held; null when that failed.
    static Task<Json> UnlockNowPackClaim(std::string pack);

    // Events come with their rankings. A list that could not be read is nothing, and an event null.
    static Task<std::optional<EventList>> GetSingleEvents(std::string avatarId);
    static Task<std::optional<EventList>> GetSingleEventsByIds(std::string avatarId, std::vector<std::string> boards);
    static Task<EventPtr> GetSingleEventById(std::string avatarId, std::string board);

    /// The ended events in which the current avatar has something to claim, each with its `rewards`.
    static Task<EventList> GetSingleEventAvatarRewards();
    /// When the next of the running events that the current avatar has joined ends; none when there is none.
    static Task<std::optional<DateTime>> NextJoinedEventEnd();

    /// The ids of the running events; empty for an avatar that has joined none.
    static Task<std::vector<std::string>> StartedSingleEvent();
};
}
