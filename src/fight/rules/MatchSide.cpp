/*
 * Keeps one side's state through a fight and decides what follows a round. Merge takes each
 * message into model by its phase, and EndRound adds the round's scores to the totals. FindEnd
 * looks for an end with the pending clashResult counted in, so it belongs before that round is
 * merged. NextHand relies on the stance and change flags that the merge has put in model, so it
 * belongs after.
 */
#include "fight/rules/MatchSide.hpp"

#include "fight/rules/Hands.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"

namespace Ferrowind
{
namespace
{
constexpr int mostPenalties = 3;

/// Copies what a round decides, apart from the scores.
void CopyOutcome(const MatchManagerModel& from, MatchManagerModel& to)
{
    // The fields here describe the latest round and overwrite the earlier ones, whereas AddRound
    // sums pt, av and pn.
    to.wn = from.wn;
    to.no = from.no;
    to.np = from.np;
    to.dp = from.dp;
    to.ns = from.ns;
    to.pa = from.pa;
    to.pp = from.pp;
    to.wp = from.wp;
    to.hc = from.hc;
    to.rs = from.rs;
    to.sn = from.sn;
    to.ps = from.ps;
    to.rr = from.rr;
    to.sr = from.sr;
}

void AddRound(const MatchManagerModel& round, MatchManagerModel& total)
{
    total.pt += round.pt;
    total.av += round.av;
    total.pn += round.pn;
    CopyOutcome(round, total);
}

/// The totals with the round that is not yet merged.
int Total(const MatchSide& side, int MatchManagerModel::* score)
{
    // A round already merged while clashResult is still set would count twice.
    return side.model.*score + (side.clashResult ? (*side.clashResult).*score : 0);
}

/// The greater wins: points, then advantages, then fewer penalties.
std::array<int, 3> Standing(const MatchSide& side)
{
    using Model = MatchManagerModel;
    // Arrays compare from the first element on, so advantages matter only at equal points.
    // Penalties are negated to make fewer of them greater: {2, 1, -1} beats {2, 1, -2}.
    return {Total(side, &Model::pt), Total(side, &Model::av), -Total(side, &Model::pn)};
}

ResolutionMatch ResultOnPoints(const MatchSide& own, const MatchSide& other)
{
    if (Standing(own) == Standing(other))
    {
        return ResolutionMatch::Draw;
    }
    return Standing(own) > Standing(other) ? ResolutionMatch::Win : ResolutionMatch::Lose;
}

bool HasSubmitted(const MatchSide& side)
{
    return side.clashResult && side.clashResult->wn && side.clashResult->sn == Situation::Fim;
}

bool IsDisqualified(const MatchSide& side)
{
    // Three penalties are still allowed; a total of three with one more pending makes four and
    // disqualifies.
    return side.clashResult && Total(side, &MatchManagerModel::pn) > mostPenalties;
}

void UsePlayedCard(const MatchTables& tables, MatchSide& side, const CardData& otherCard)
{
    const std::string id = side.card->itemId;
    const auto isPlayed = [&](const CardPtr& card) { return card->itemId == id; };
    // The use is taken off inside the condition, so it is spent even when the card stays. A card
    // with one use left goes from the hand, and an endless one remains whatever its count.
    if (const CardPtr held = CardUtil::Find(side.model.cs, id); held && --held->repeat <= 0 && !held->infinity)
    {
        std::erase_if(side.model.cs, isPlayed);
    }
    if (Hands::IsDestroyed(tables.rules, *side.card, &otherCard))
    {
        // Destruction removes the card from the deck, so later draws lack it, but a hand that is
        // kept may still hold it.
        std::erase_if(side.cards, isPlayed);
    }
}
}

int CappingLevel(const AvatarData& own, const AvatarData* other)
{
    return other ? std::min(own.content.lv, other->content.lv) : own.content.lv;
}

void MatchSide::Merge(const MatchManagerSyncModel& message, const MatchSide& other)
{
    const MatchManagerModel& data = message.data;
    model.st = message.state;
    switch (message.state)
    {
    case StateMatch::Search:
    case StateMatch::Lobby:
    case StateMatch::ReadyToPlay: model.at = data.at; break;
    case StateMatch::StartGame:
        model.at = data.at;
        model.cs = data.cs;
        // Counts the hands dealt, which FindEnd compares with the last round.
        ++model.rd;
        break;
    case StateMatch::StartRound:
        model.cd = data.cd;
        // A clone, so that uses spent later in the round do not alter this picture of the other
        // hand.
        oppnentHand = CardUtil::Clone(other.model.cs);
        break;
    case StateMatch::EndResolution: model.et = data.et; break;
    case StateMatch::EndChance: model.cv = data.cv; break;
    case StateMatch::EndRound: AddRound(data, model); break;
    case StateMatch::EndPoint:
        model.rs = data.rs;
        model.rr = data.rr;
        break;
    case StateMatch::EndFinalized:
        model.fz = data.fz;
        Conclude(message.state, model.fz);
        break;
    case StateMatch::EndDisqualified:
        model.df = data.df;
        Conclude(message.state, model.df);
        break;
    case StateMatch::EndSurrender:
        model.sd = data.sd;
        Conclude(message.state, model.sd);
        break;
    default: break;
    }
}

// The flags fz, df and sd are true for the side that lost, and each is passed here as `lost`.
void MatchSide::Conclude(StateMatch end, bool lost)
{
    model.st = end;
    model.wn = !lost;
    model.rs = lost ? ResolutionMatch::Lose : ResolutionMatch::Win;
    model.rr = model.rs;
}

MatchManagerModel MatchSide::RoundReport() const
{
    MatchManagerModel report;
    // Added to an empty model, the round gives its own scores instead of totals. Without a
    // clashResult, `value` throws.
    AddRound(clashResult.value(), report);
    // CopyOutcome leaves na out, so it is carried over separately.
    report.na = clashResult->na;
    return report;
}

CardPtr MatchSide::PlayedCard(const MatchTables& tables, const MatchSide& other) const
{
    // Null when no card was chosen or the id is not in the hand. The cap below changes the hand's
    // own card.
    CardPtr played = model.cd ? CardUtil::Find(model.cs, *model.cd) : nullptr;
    if (played && model.at)
    {
        ClashUtil::CapCardLevel(tables.ClashRules(), *played, CappingLevel(*model.at, other.model.at.get()));
    }
    return played;
}

CardList MatchSide::NextHand(const MatchTables& tables, const MatchSide& other)
{
    // Uses are spent only when both sides played; if either passed, the hand keeps its counts.
    if (card && other.card)
    {
        UsePlayedCard(tables, *this, *other.card);
    }

    // When both sides are down to their endless cards, a fresh draw breaks the stalemate.
    const bool isStalemate = std::ranges::all_of(model.cs, &CardData::infinity) && oppnentHand.size() < 2;
    // The old hand stays only while position and situation are unchanged and it still has cards.
    if (!model.no && !model.ns && !model.cs.empty() && !isStalemate)
    {
        return model.cs;
    }
    CardList hand = Hands::Draw(tables.rules, cards, model.sn, model.ps);
    Hands::MarkLevelCaps(tables.rules, hand, CappingLevel(*model.at, other.model.at.get()));
    return hand;
}

std::optional<MatchManagerSyncModel> MatchSide::FindEnd(const MatchSide& other, int lastRound) const
{
    // The order sets the precedence: a submission outweighs a disqualification, and both outweigh
    // the score at the last round. The answer is from this side's view, so fz is true when the
    // other side submitted it.
    if (HasSubmitted(*this) || HasSubmitted(other))
    {
        return {{StateMatch::EndFinalized, {.fz = !HasSubmitted(*this)}}};
    }
    if (auto disqualification = FindDisqualification(other))
    {
        return disqualification;
    }
    if (model.rd != lastRound)
    {
        return std::nullopt;
    }
    return {{StateMatch::EndPoint, {.at = model.at, .rs = ResultOnPoints(*this, other), .rr = model.rr}}};
}

std::optional<MatchManagerSyncModel> MatchSide::FindDisqualification(const MatchSide& other) const
{
    if (IsDisqualified(*this) || IsDisqualified(other))
    {
        return {{StateMatch::EndDisqualified, {.df = IsDisqualified(*this)}}};
    }
    return std::nullopt;
}
}
