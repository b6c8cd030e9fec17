/*
 * Carries a fight from search to end by polling two entities until they stand in the phase that a
 * barrier waits for. `isOnline` picks which client's entities are read, so the barriers work alike
 * against a person and the computer. Each start goes through `Begin`, which wipes the last fight
 * before a client connects. Signals from the online client feed the handlers below, which either
 * mark the end on both entities or raise `notFound`; a fight called off early leaves its cause in
 * the optional flags beside it.
 */
#include "game/match/MatchManager.hpp"

#include "game/core/routing/RouteManager.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/clients/MatchManagerOnlineClient.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
using MatchUtil::Constants::OtherEvents;

constexpr double lowConnectionSeconds = 5;
constexpr double veryLowConnectionSeconds = 10;

const RuleGameData& GameRules()
{
    return *RuleManager::RulesData().gameRules;
}
}

void MatchManager::OnCreate()
{
    onlineClient = GetObject().AddComponent<MatchManagerOnlineClient>();
    offlineClient = GetObject().AddComponent<MatchManagerOfflineClient>();
    matchManagerClash = GetObject().AddComponent<MatchManagerClash>();
    matchManagerProgression = GetObject().AddComponent<MatchManagerProgression>();

    onlineClient->disconnected.Subscribe(this, &MatchManager::OnDisconnectResolution);
    // A ping only stamps the time for its side; `ConnectionAfter` later grades how old that stamp
    // is.
    onlineClient->pinged.Subscribe(this, [this](bool local) { (local ? localPing : remotePing) = Time::Real(); });
    onlineClient->fighterRefused.Subscribe(this, &MatchManager::OnFighterRefused);
    onlineClient->peerRefused.Subscribe(this, &MatchManager::OnPeerRefused);
    RouteManager::Instance()->quitting.Subscribe(this, &MatchManager::CancelMatch);
}

Routine MatchManager::InitializeCR()
{
    return matchManagerProgression->VerifyLastCombatCR();
}

void MatchManager::PVPMatch(const AvatarData& avatar, int minLv, int maxLv)
{
    Begin(TypeMatch::PVP, true);
    onlineClient->Connect(avatar, minLv, maxLv);
    // Runs until `Lobby` completes, the line is lost or the state is reset. `PVFMatch` starts no
    // such timer, so its room waits without a limit from here.
    notFoundCR = StartTask(NotFoundCR(GameRules().timeSearch));
}

void MatchManager::PVAMatch(const AvatarData& avatar, int minLv, int maxLv, EventPtr event)
{
    Begin(TypeMatch::PVA, true);
    eventData = std::move(event);
    // Kept so that `PVEMatch` can put up a computer in the same range when nobody is found.
    eventLevels = {minLv, maxLv};
    onlineClient->Connect(avatar, minLv, maxLv);
    notFoundCR = StartTask(NotFoundCR(GameRules().timeEventSearch));
}

void MatchManager::PVFMatch(const AvatarData& avatar, std::string roomId)
{
    Begin(TypeMatch::PVF, true);
    onlineClient->Connect(avatar, std::move(roomId));
}

void MatchManager::PVEMatch(TypeMatch kind)
{
    Begin(kind, false);
    if (kind == TypeMatch::PVA)
    {
        // The upper level goes in raised by one: a search for 10 to 20 connects with 10 and 21.
        offlineClient->Connect(eventLevels.first, eventLevels.second + 1);
        return;
    }
    offlineClient->Connect();
}

void MatchManager::PVTMatch(Tutorial lesson, Tutorial prerequisite)
{
    Begin(TypeMatch::PVT, false);
    // Has to follow `Begin`, which sets the lesson back to `None`.
    tutorial = lesson;
    dependency = prerequisite;
    offlineClient->Connect();
}

void MatchManager::PVLMatch()
{
    PVEMatch(TypeMatch::PVL);
}

void MatchManager::Begin(TypeMatch kind, bool online)
{
    ResetState();
    type = kind;
    isOnline = online;
    tutorial = Tutorial::None;
    // A `PVA` search that found nobody comes back through `PVEMatch` with the same kind, and the
    // computer's fight still needs the event.
    if (kind != TypeMatch::PVA)
    {
        eventData = nullptr;
    }
}

// The timers stop first, so that one left from the last fight cannot cancel the next. `dice` is
// left alone on purpose: its seed may arrive before the fight that it belongs to starts.
void MatchManager::ResetState()
{
    notFoundCR.Stop();
    readyTimeOutCR.Stop();
    onlineClient->Clear();
    offlineClient->Clear();
    matchManagerProgression->Clear();
    isOnline = false;
    state = StateMatch::Search;
    notFound = false;
    refusedFighter.reset();
    opponentNeverReady = false;
    lineLostBeforeTheFight.reset();
    round = 0;
    chanceRound = 0;
    pausedAt.reset();
}

void MatchManager::CancelMatch()
{
    // Sets no outcome itself: that is decided in `OnDisconnectResolution` when the client reports
    // the disconnection.
    onlineClient->Cancel();
}

Routine MatchManager::NotFoundCR(int seconds)
{
    co_await Seconds(seconds);
    CancelMatch();
}

Routine MatchManager::ReadyTimeOutCR()
{
    co_await Seconds(GameRules().timeSearch);
    co_await Popups::Error(Texts::common::session_time());
    // An opponent who never got ready never began the fight: nobody has won it, and the server counts nothing for it.
    opponentNeverReady = true;
    // `state` names the last barrier passed, which is still `Lobby` while this timer runs, so the
    // guard in `CallOff` lets the call through.
    CallOff(false, "this game waited too long for yours to get ready");
}

Routine MatchManager::Search()
{
    // When the line fails meanwhile, the computer's fight takes over with another entity.
    Ref<MatchManagerEntity> announced;
    co_await Until([&] {
        const Ref<MatchManagerEntity> local = LocalEntity();
        // Announces each entity once: the first frame sends for the one found, later frames find
        // it unchanged, and a replacement is announced anew.
        if (local && std::exchange(announced, local) != local)
        {
            local->Search();
        }
        return local && local->Sync(StateMatch::Search);
    });
    state = StateMatch::Search;
}

Routine MatchManager::Lobby()
{
    // The local entity is dereferenced next, so the wait cannot be left out.
    co_await BothPresent();
    LocalEntity()->Lobby();
    co_await BothReach(StateMatch::Lobby);
    notFoundCR.Stop();
    // Silence is counted from here. With a stamp from an earlier fight, or the initial 0, the line
    // would read as `VeryLow` as soon as the fighting starts.
    localPing = Time::Real();
    remotePing = Time::Real();
}

Routine MatchManager::ReadyToPlay()
{
    co_await BothPresent();
    readyTimeOutCR = StartTask(ReadyTimeOutCR());
    co_await BothReach(StateMatch::ReadyToPlay);
    readyTimeOutCR.Stop();
}

Routine MatchManager::StartGame()
{
    co_await BothReach(StateMatch::StartGame);
    ++round;
}

Routine MatchManager::StartChance()
{
    co_await BothPresent();
    LocalEntity()->StartChance();
    co_await BothReach(StateMatch::StartChance);
}

Routine MatchManager::EndChance()
{
    co_await BothReach(StateMatch::EndChance);
    // `RecordRound` compares this with `round`: after a chance in round 3 it stays 3, so round 4
    // without a chance does not match.
    chanceRound = round;
}

void MatchManager::SetDice(FightDice value)
{
    dice = value;
    // The computer already standing in the lobby was put up from the old dice. In other states the
    // new dice are just stored.
    if (!isOnline && type != TypeMatch::PVT && state == StateMatch::Lobby)
    {
        offlineClient->PutUpComputer();
    }
}

Until MatchManager::BothPresent() const
{
    return Until([this] { return LocalEntity() && RemoteEntity(); });
}

bool MatchManager::BothReady() const
{
    // Both ready messages may have come in this frame, before the barrier saw them: the fight has begun all the same.
    const auto isReady = [this](bool local) { return Entity(local) && Entity(local)->Sync(StateMatch::ReadyToPlay); };
    const bool localIsReady = isReady(true);
    return isReady(false) && localIsReady;
}

Routine MatchManager::BothReach(StateMatch phase)
{
    const auto reaches = [&](bool local) { return Entity(local) && Entity(local)->Sync(phase); };
    co_await Until([&] {
        // Stored before the remote side is asked, so that `&&` cannot skip either `Sync`: both
        // sides are polled in each check.
        const bool localIsThere = reaches(true);
        return reaches(false) && localIsThere;
    });
    state = phase;
}

Routine MatchManager::EndsBy(StateMatch end)
{
    // Both sides work out the same end, so the opponent's message is not awaited.
    co_await Until([&] { return LocalEntity() && LocalEntity()->Sync(end); });
    state = end;
}

Routine MatchManager::EndSurrender()
{
    constexpr StateMatch end = StateMatch::EndSurrender;
    co_await BothPresent();
    // Giving up is one side's choice, so unlike in `EndsBy` the opponent's message counts too. It
    // is ignored once the local side has reached an end of its own.
    co_await Until([&] {
        return LocalEntity() && RemoteEntity() &&
               (LocalEntity()->Sync(end) || (!IsEndState(LocalState()) && RemoteEntity()->Sync(end)));
    });
    // Both are marked whichever side gave up, so that the two entities agree on the end.
    LocalEntity()->Surrender();
    RemoteEntity()->Surrender();
    state = end;
}

Routine MatchManager::NotFound()
{
    co_await Until([this] { return notFound; });
    state = StateMatch::NotFound;
}

Ref<MatchManagerEntity> MatchManager::Entity(bool local) const
{
    return isOnline ? onlineClient->Entity(local) : offlineClient->Entity(local);
}

StateMatch MatchManager::StateOf(bool local) const
{
    // A side that is not there yet reads as still searching.
    return Entity(local) ? Entity(local)->model.st : StateMatch::Search;
}

std::optional<int> MatchManager::CappingLevel() const
{
    if (!LocalEntity())
    {
        return std::nullopt;
    }
    return Ferrowind::CappingLevel(*LocalEntity()->model.at, RemoteEntity() ? RemoteEntity()->model.at.get() : nullptr);
}

Connection MatchManager::RemoteConnection() const
{
    return LocalConnection() == Connection::Normal ? ConnectionAfter(remotePing) : Connection::Normal;
}

Connection MatchManager::ConnectionAfter(double lastPing) const
{
    // Offline, or outside the fighting phases, silence is 0 and the line reads `Normal`. In a
    // fight 7 seconds give `Low` and 12 `VeryLow`, while exactly 5 is still `Normal`.
    const double silence = isOnline && IsFighting(state) ? Time::Real() - lastPing : 0;
    if (silence > veryLowConnectionSeconds)
    {
        return Connection::VeryLow;
    }
    return silence > lowConnectionSeconds ? Connection::Low : Connection::Normal;
}

void MatchManager::OnDisconnectResolution(bool localDisconnected)
{
    notFoundCR.Stop();
    readyTimeOutCR.Stop();
    const Ref<MatchManagerEntity> local = LocalEntity();
    const Ref<MatchManagerEntity> remote = RemoteEntity();
    // A line that drops after the end must not overwrite the result.
    if (IsEndState(LocalState()) || (!local && !isOnline))
    {
        return;
    }
    // Without the opponent's avatar there is no fight to settle, nor before both sides were ready: a fight that never
    // began has nobody who won it, and the server counts nothing for it. Once both had met in the lobby, the player
    // hears whose line it was.
    const bool isBeforeTheFight = (state == StateMatch::Search || state == StateMatch::Lobby) && !BothReady();
    if (local && remote && remote->model.at && !refusedFighter && !isBeforeTheFight)
    {
        // Exactly one side is marked as the one that dropped: if the local line failed, local gets
        // true and remote false.
        local->Disconnect(localDisconnected);
        remote->Disconnect(!localDisconnected);
        return;
    }
    if (isOnline && state == StateMatch::Lobby && !refusedFighter)
    {
        lineLostBeforeTheFight = localDisconnected;
    }
    notFound = true;
    if (local)
    {
        local->NotFound();
    }
}

void MatchManager::OnFighterRefused(bool local, const std::string& reason)
{
    // Worded for the reader at the other end: "yours" is the opponent's fighter, seen from here.
    CallOff(local, fmt::format("this game cannot take {}: {}", local ? "its own fighter" : "yours", reason));
}

void MatchManager::OnPeerRefused(const std::string& reason)
{
    // The text is the other game's, and goes to the log quoted and cut short.
    constexpr std::size_t longestReason = 300;
    Log::Warning("MatchManager: the opponent's game called the fight off: {}",
                 DumpJson(Json(reason.substr(0, longestReason))));
    // The empty text sends nothing back, as the other game already knows.
    CallOff(true, {});
}

void MatchManager::CallOff(bool localRefused, const std::string& tellOpponent)
{
    // Both games would wait for ever for a lobby that cannot complete. Once the fight has started, a game that leaves
    // it has lost it.
    if ((state != StateMatch::Search && state != StateMatch::Lobby) || refusedFighter || notFound ||
        IsEndState(LocalState()))
    {
        return;
    }
    // Must be set before `Cancel`: `OnDisconnectResolution` reads it to end the fight as not
    // found, without a winner and without noting a lost line. It also makes a second call return
    // early, so the first cause stands.
    refusedFighter = localRefused;
    // The other game would take the empty room for a lost line, and count a win: it hears why first.
    if (!tellOpponent.empty())
    {
        onlineClient->Raise(static_cast<int>(OtherEvents::Refusal), DumpJson(Json(tellOpponent)), {.reliable = true});
    }
    onlineClient->Cancel();
}

void MatchManager::OnPause(bool paused)
{
    if (paused)
    {
        // A repeated pause keeps the first time. With a limit of 30 seconds, pauses at 100 and 110
        // and a return at 135 count as 35, and the match is cancelled.
        pausedAt = pausedAt.value_or(Time::Fixed());
        return;
    }
    const bool isAgainstPeople = type == TypeMatch::PVP || type == TypeMatch::PVF || type == TypeMatch::PVA;
    const std::optional<double> since = std::exchange(pausedAt, std::nullopt);
    if (isAgainstPeople && since && Time::Fixed() - *since > GameRules().timeDisconnection)
    {
        CancelMatch();
    }
}
}
