/*
 * Sends one side's phases and merges them when they come back. The phase methods fill in a model
 * and pass it through SendData to Deliver, which each kind of entity implements; nothing in the
 * live model changes at that point. Sync later takes the message from the client, lets Admit judge
 * it, merges it and calls OnSync. NotFound, Disconnect and Surrender act on the model directly
 * instead. Methods that use Other need both sides to be present at the client.
 */
#include "game/match/entities/MatchManagerEntity.hpp"

#include "game/core/Value.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/clients/MatchManagerClient.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind
{
void MatchManagerEntity::Search()
{
    SendData(StateMatch::Search, {.at = model.at});
}

void MatchManagerEntity::Lobby()
{
    SendData(StateMatch::Lobby, {.at = model.at});
}

void MatchManagerEntity::ReadyToPlay()
{
    SendData(StateMatch::ReadyToPlay, {.at = model.at});
}

void MatchManagerEntity::StartGame(CardList cardsInHand)
{
    // The avatar goes along with the hand because a StartGame message without a fighter is refused
    // on arrival.
    SendData(StateMatch::StartGame, {.at = model.at, .cs = std::move(cardsInHand)});
}

void MatchManagerEntity::StartRound(const std::string& cardId)
{
    // The empty id is sent as no value at all, so the receiver need not know that an empty string
    // means a pass.
    SendData(StateMatch::StartRound, {.cd = cardId.empty() ? std::nullopt : std::optional(cardId)});
}

void MatchManagerEntity::EndResolution(StateMatch resolutionState)
{
    SendData(StateMatch::EndResolution, {.et = resolutionState});
}

void MatchManagerEntity::StartChance()
{
    SendData(StateMatch::StartChance);
}

void MatchManagerEntity::EndChance(float value)
{
    SendData(StateMatch::EndChance, {.cv = value});
}

void MatchManagerEntity::EndRound()
{
    SendData(StateMatch::EndRound, RoundReport());
}

void MatchManagerEntity::EndPoint(ResolutionMatch match, ResolutionMatch round)
{
    SendData(StateMatch::EndPoint, {.at = model.at, .rs = match, .rr = round});
}

void MatchManagerEntity::EndFinalized(bool finalized)
{
    SendData(StateMatch::EndFinalized, {.fz = finalized});
}

void MatchManagerEntity::EndDisqualified(bool desqualified)
{
    SendData(StateMatch::EndDisqualified, {.df = desqualified});
}

void MatchManagerEntity::EndSurrender()
{
    SendData(StateMatch::EndSurrender, {.sd = true});
}

bool MatchManagerEntity::Sync(StateMatch state)
{
    // The client is asked for a message only while the phase is still expected, so a phase already
    // reached is not merged a second time.
    std::optional<MatchManagerSyncModel> message = Expects(state) ? client.Take(state, model.userId) : std::nullopt;
    if (message && Admit(*message))
    {
        const StateMatch before = model.st;
        const Ref<MatchManagerEntity> other = client.Entity(!model.isLocal);
        // If the other side is missing, this side stands in for it, as Merge needs a reference.
        Merge(*message, other ? *other : *this);
        // The end must stay on record while the chance game is played out. A disqualified side
        // that merges StartChance gets EndDisqualified back in st, and phaseAfterEnd becomes
        // StartChance; IsIn then answers true for both.
        if (IsEndState(before))
        {
            phaseAfterEnd = std::exchange(model.st, before);
        }
        Invoke(OnSync, state);
    }
    // Also true on later calls with no new message, so a caller can ask repeatedly until both
    // sides have arrived.
    return IsIn(state);
}

bool MatchManagerEntity::IsIn(StateMatch state) const
{
    return model.st == state || phaseAfterEnd == state;
}

bool MatchManagerEntity::Expects(StateMatch state) const
{
    // A round that disqualifies is still played out if it has opened the chance game. After any other end, a late
    // message must not bring the fight back.
    const bool isOfChance = state >= StateMatch::EndResolution && state <= StateMatch::EndChance;
    // NotFound is named separately from the end states, so that a late message cannot revive that
    // fight either.
    const bool isOver = IsEndState(model.st) || model.st == StateMatch::NotFound;
    return !IsIn(state) && (!isOver || (model.st == StateMatch::EndDisqualified && isOfChance));
}

void MatchManagerEntity::NotFound()
{
    model.st = StateMatch::NotFound;
    model.rs = ResolutionMatch::None;
    model.rr = ResolutionMatch::None;
}

void MatchManagerEntity::Disconnect(bool disconnected)
{
    // The first end stands: a line that drops after a decided fight must not overwrite its
    // outcome.
    if (!IsEndState(model.st))
    {
        model.dc = disconnected;
        Conclude(StateMatch::EndDisconnection, disconnected);
    }
}

void MatchManagerEntity::Surrender()
{
    Conclude(StateMatch::EndSurrender, model.sd);
}

bool MatchManagerEntity::NewRound()
{
    const bool isLesson = MatchManager::Instance()->Type() == TypeMatch::PVT;
    // A lesson brings its own number of rounds, and other fights use the game's limit. FindEnd
    // gives nothing while the fight goes on, hence the negation.
    return !SendEnd(FindEnd(Other(), isLesson ? LocalPlayer::Lesson().rounds : MatchUtil::Tables().Game().maxRounds));
}

bool MatchManagerEntity::TestEndPenalty()
{
    return !SendEnd(FindDisqualification(Other()));
}

void MatchManagerEntity::UpdateHand()
{
    StartGame(NextHand(MatchUtil::Tables(), Other()));
}

CardPtr MatchManagerEntity::GetCurrentCard() const
{
    return PlayedCard(MatchUtil::Tables(), Other());
}

void MatchManagerEntity::EnterPlayer(const AvatarData& avatar)
{
    // The whole model is replaced, which drops the old phase and avatar. SetAvatar therefore comes
    // after it, and a caller that wants a starting phase sets it once this returns.
    model = {.userId = LocalPlayer::AccountId(),
             .nickName = MatchUtil::PlayerName(),
             .isLocal = true,
             .rp = LocalPlayer::SeasonScore(),
             .ct = MatchUtil::Country(true),
             .sn = Situation::Standing};
    SetAvatar(std::make_shared<AvatarData>(Copy(avatar)));
    cards = MatchUtil::GetCardsToUseInMatch(CardUtil::Clone(LocalPlayer::HandCards()));
}

void MatchManagerEntity::SetAvatar(AvatarPtr avatar)
{
    model.at = std::move(avatar);
    // This writes to the avatar that was handed in, which must not be null. EnterPlayer passes a
    // copy for that reason, so the player's own avatar keeps its energy.
    model.at->energy = MatchUtil::Tables().ClashRules().startEnergy;
}

const MatchManagerEntity& MatchManagerEntity::Other() const
{
    // There is no null test, so the other entity must already be registered at the client.
    return *client.Entity(!model.isLocal);
}

void MatchManagerEntity::SendData(StateMatch state, MatchManagerModel data)
{
    // The sender's id is stamped here for all phases, because a receiver refuses a message in
    // another name.
    data.userId = model.userId;
    Deliver({state, std::move(data)});
}

bool MatchManagerEntity::SendEnd(const std::optional<MatchManagerSyncModel>& end)
{
    if (end)
    {
        SendData(end->state, end->data);
    }
    return end.has_value();
}
}
