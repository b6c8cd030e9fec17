/*
 * Runs a fight over the relay. Joining only starts the connection; updates then drain the relay's
 * messages, which become entities, signals, or phase messages waiting in the base class's queue.
 * The entities must exist before events count, as an event is tied to its sender's entity. A
 * player who leaves and a refusal by the relay both end in `Disconnect`, whose flag names the side
 * to blame.
 */
#include "game/match/clients/MatchManagerOnlineClient.hpp"

#include "game/backend/VersionUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/clients/PeerMessages.hpp"
#include "game/match/entities/MatchManagerOnlineEntity.hpp"
#include "services/Services.hpp"

namespace Ferrowind
{
namespace
{
using MatchUtil::Constants::OtherEvents;

constexpr const char* region = "sa";

RelayClient& Line()
{
    return InitializerManager::Instance()->GetServices().GetRelay();
}

void ShowEmote(std::string_view content)
{
    // The content is a JSON array of exactly an id and a flag, such as ["wave", true]. Anything
    // else throws, and `OnEvent` catches it.
    const auto [id, isEmote] = FromJson<std::array<Json, 2>>(ParseJson(content));
    EventUtil::Emote::OnRemotePlay.Raise({FromJson<std::string>(id), FromJson<bool>(isEmote)});
}
}

void MatchManagerOnlineClient::Connect(const AvatarData& fighter, int minLv, int maxLv)
{
    // Looks for a room by level, while the other overload asks for one room by name.
    Join(fighter, {.filter = Relay::LevelFilter(fighter.content.lv), .roomProperties = {minLv, maxLv}});
}

void MatchManagerOnlineClient::Connect(const AvatarData& fighter, std::string roomId)
{
    Join(fighter, {.roomName = std::move(roomId)});
}

void MatchManagerOnlineClient::Join(const AvatarData& fighter, Relay::Join join)
{
    // Kept because the local entity is created only later, when the relay reports that the room
    // has been joined.
    avatar = fighter;
    join.appId = InitializerManager::Instance()->GetServices().Settings().Environment().relayAppId;
    const MatchTables tables = MatchUtil::Tables();
    // The version is worked out from the loaded rules and catalogues, so these must be there
    // before joining.
    join.appVersion = VersionUtil::Version(tables.rules, tables.cards, tables.avatars, tables.products);
    join.region = region;
    join.credentials = AuthManager::Instance()->CustomRelayAuth();
    // An avatar without a display name goes by the player's name.
    join.nickName = fighter.displayName.empty() ? MatchUtil::PlayerName() : fighter.displayName;
    join.properties = {LocalPlayer::AccountId(), MatchUtil::Country(true), LocalPlayer::SeasonScore()};
    Line().Connect(join);
}

void MatchManagerOnlineClient::Disconnect(bool local)
{
    Line().Disconnect();
    // Raised after the line has been closed, so listeners find the connection already given up.
    // True blames this side.
    disconnected.Raise(local);
}

void MatchManagerOnlineClient::Clear()
{
    // Nothing that the last room still has to say may reach the next fight.
    Line().Disconnect();
    MatchManagerClient::Clear();
}

bool MatchManagerOnlineClient::Raise(int code, std::string content, Relay::EventOptions options)
{
    return Line().Raise(code, std::move(content), options);
}

void MatchManagerOnlineClient::OnUpdate()
{
    // Messages are left unread while the scene changes, and the first update afterwards takes them
    // up.
    if (RouteManager::Instance()->IsBetweenScenes())
    {
        return;
    }
    while (const std::optional<Relay::Message> message = Line().Receive())
    {
        Handle(*message);
    }
}

void MatchManagerOnlineClient::Handle(const Relay::Message& message)
{
    if (const auto* event = std::get_if<Relay::Event>(&message))
    {
        OnEvent(*event);
    }
    else if (const auto* joined = std::get_if<Relay::Joined>(&message))
    {
        OnJoined(*joined);
    }
    else if (const auto* entered = std::get_if<Relay::PlayerEntered>(&message))
    {
        // A player who comes in after us is announced this way; those already in the room are
        // listed in `Joined`.
        CreateEntity<MatchManagerOnlineEntity>(*this, false).StartRemoteEntity(entered->player);
    }
    else if (std::holds_alternative<Relay::PlayerLeft>(message))
    {
        Disconnect(false);
    }
    else if (const auto* refused = std::get_if<Relay::Refused>(&message))
    {
        // Whoever loses the line is to blame, or pulling the cable would win the fight.
        Log::Warning("MatchManagerOnlineClient: {}", refused->reason);
        Disconnect(true);
    }
}

// Whoever is first in the room finds only themselves listed and gets the opponent's entity later,
// from `PlayerEntered`. Whoever comes second gets both entities here. The actor number tells which
// listed player is us.
void MatchManagerOnlineClient::OnJoined(const Relay::Joined& joined)
{
    for (const Relay::Player& player : joined.players)
    {
        if (player.actorNumber == joined.actorNumber)
        {
            CreateEntity<MatchManagerOnlineEntity>(*this, true).StartLocalEntity(player, avatar);
        }
        else
        {
            CreateEntity<MatchManagerOnlineEntity>(*this, false).StartRemoteEntity(player);
        }
    }
}

void MatchManagerOnlineClient::OnEvent(const Relay::Event& event)
{
    // Any sender whose number isn't ours counts as the opponent, and so does everyone while the
    // local entity is missing.
    const bool isOwn = Entity(true) && Entity(true)->model.actorNumber == event.sender;
    const Ref<MatchManagerEntity> sender = Entity(isOwn);
    // An event that comes before its sender's entity exists is dropped, not kept for later.
    if (!sender)
    {
        return;
    }
    try
    {
        // Phases and other events share one range of codes, so whatever isn't one of the named
        // events is read as a phase message.
        switch (static_cast<OtherEvents>(event.code))
        {
        case OtherEvents::Emote: ShowEmote(event.content); break;
        case OtherEvents::Ping: pinged.Raise(isOwn); break;
        case OtherEvents::Refusal:
            // Our own refusal is ignored here; only the opponent's is passed on.
            if (!isOwn)
            {
                peerRefused.Raise(FromJson<std::string>(ParseJson(event.content)));
            }
            break;
        // The user id comes from the sender's entity, not from the content of the event.
        default: Add(PeerMessages::Read(MatchUtil::Tables(), event.code, event.content, sender->model.userId));
        }
    }
    catch (const JsonError& error)
    {
        Log::Warning("MatchManagerOnlineClient: message {} of {} was refused: {}", event.code, sender->model.userId,
                     error.what());
        // Only a message of these three phases that can't be read raises `fighterRefused`, with
        // the side that sent it. For any other code the message is logged and dropped, and the
        // fight goes on waiting.
        if (const auto phase = static_cast<StateMatch>(event.code);
            phase == StateMatch::Search || phase == StateMatch::Lobby || phase == StateMatch::ReadyToPlay)
        {
            fighterRefused.Raise(isOwn, error.what());
        }
    }
}
}
