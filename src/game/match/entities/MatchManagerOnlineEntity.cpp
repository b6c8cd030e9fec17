/*
 * Carries one side of a fight between two players over the relay. The local side's phases go out
 * through Deliver, which tries again while the line is down and gives up after repeated failures.
 * They are also sent back to the sender, so that both sides are merged through the same Sync.
 * Admit replaces the cards of an arriving hand with catalogue values before the merge. While
 * fighting, the local side also sends pings.
 */
#include "game/match/entities/MatchManagerOnlineEntity.hpp"

#include "engine/Api.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/clients/MatchManagerOnlineClient.hpp"
#include "game/match/clients/PeerMessages.hpp"
#include "records/Json.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
namespace
{
using MatchUtil::Constants::OtherEvents;

constexpr Relay::EventOptions phaseOptions = {.toSelf = true, .reliable = true, .cached = true};
constexpr double pingSeconds = 3;
constexpr double retrySeconds = 2;
// Counts failures in a row. The first nine each wait two seconds and the tenth cancels, so a dead
// line ends the fight after about 18 seconds.
constexpr int mostFailures = 10;
}

MatchManagerOnlineEntity::MatchManagerOnlineEntity(MatchManagerOnlineClient& client)
    : MatchManagerEntity(client), onlineClient(client)
{
}

void MatchManagerOnlineEntity::StartLocalEntity(const Relay::Player& player, const AvatarData& avatar)
{
    // This makes a copy of the avatar, so the lists cleared below stay intact in the player's own
    // record.
    EnterPlayer(avatar);
    // An opponent has no use for these, and they grow without bound.
    model.at->content.ev.clear();
    model.at->content.seen.clear();
    // Comes last because it replaces the account id set by EnterPlayer with the id the relay
    // knows.
    Identify(player);
}

void MatchManagerOnlineEntity::StartRemoteEntity(const Relay::Player& player)
{
    model = {.sn = Situation::Standing};
    Identify(player);
}

void MatchManagerOnlineEntity::Identify(const Relay::Player& player)
{
    model.userId = player.userId;
    model.actorNumber = player.actorNumber;
    model.nickName = player.nickName;
    model.ct = player.properties.Country;
    model.rp = player.properties.Rank;
}

void MatchManagerOnlineEntity::SendEmote(const std::string& id, bool emote)
{
    // The result is ignored: an emote that fails to go out is dropped, unlike a phase, which is
    // tried again.
    onlineClient.Raise(static_cast<int>(OtherEvents::Emote), DumpJson(Json::array({id, emote})), {});
}

void MatchManagerOnlineEntity::OnUpdate()
{
    if (model.isLocal && IsFighting(model.st) && (!lastPing || Time::Real() - *lastPing >= pingSeconds))
    {
        // The time is noted before sending, so a failed ping also waits the full three seconds.
        // The first ping goes out at once, as lastPing is still empty.
        lastPing = Time::Real();
        onlineClient.Raise(static_cast<int>(OtherEvents::Ping), model.userId, {.toSelf = true});
    }
}

void MatchManagerOnlineEntity::Deliver(const MatchManagerSyncModel& message)
{
    if (onlineClient.Raise(static_cast<int>(message.state), DumpJson(message.data), phaseOptions))
    {
        failCount = 0;
    }
    else if (++failCount >= mostFailures)
    {
        onlineClient.Cancel();
    }
    else
    {
        sendCR.Stop();
        sendCR = StartTask(RetryCR(message));
    }
}

// The message is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
Routine MatchManagerOnlineEntity::RetryCR(MatchManagerSyncModel message)
{
    co_await Seconds(retrySeconds);
    Deliver(message);
}

bool MatchManagerOnlineEntity::Admit(MatchManagerSyncModel& message)
{
    if (message.state != StateMatch::StartGame)
    {
        return true;
    }
    const MatchManagerModel& player = client.Entity(true)->model;
    // Both hands are judged from the local player's record: its situation holds for both sides,
    // and the opponent's position is the opposite of its own.
    const Position position = model.isLocal ? player.ps : Opposite(player.ps);
    if (PeerMessages::ResolveHand(MatchUtil::Tables(), message.data.cs, player.sn, position))
    {
        return true;
    }
    Log::Warning("MatchManagerOnlineEntity: the hand of {} cannot be played", model.userId);
    // The side whose hand failed gets the blame. Returning false keeps Sync from merging the
    // message or calling OnSync.
    onlineClient.Disconnect(model.isLocal);
    return false;
}
}
