/*
 * Turns the two played cards into one round result for each side. Resolve clears the last round's
 * results, looks up both cards and goes through the full clash only if both sides played one;
 * energy and penalties are worked out either way. Results gather in each side's clashResult, while
 * the running scores in model are only read here and have to be merged by the caller. When Resolve
 * gives StartChance, the chance values must be put in both models before ResolveChance settles the
 * same round.
 */
#include "fight/rules/Clash.hpp"

#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"
#include "records/rules/RuleUtil.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::size_t stallingRounds = 3;
constexpr int secondPenaltyAdvantages = 1;
constexpr int thirdPenaltyPoints = 2;

bool IsStalling(const MatchSide& side)
{
    const auto isDefense = [](std::optional<CardType> type) { return type && CardUtil::IsDefense(*type); };
    // The size is tested first because stepping back three from the end of a shorter list is
    // undefined. A round without a card is stored as an empty type and so breaks a run of
    // defences.
    return side.types.size() >= stallingRounds &&
           std::all_of(side.types.end() - stallingRounds, side.types.end(), isDefense);
}

// The model still holds the stance from before the round, so comparing with it tells whether
// situation or position changed. Position::All in a row means that the side keeps its position.
void Move(MatchSide& side, const CardResolutionData& row, Position position)
{
    MatchManagerModel& result = *side.clashResult;
    result.sn = row.ns;
    result.ps = position == Position::All ? side.model.ps : position;
    result.ns = result.sn != side.model.sn;
    result.no = result.ps != side.model.ps;
    result.sr = row.sr;
}

bool WinsChance(const MatchSide& own, const MatchSide& other)
{
    // Only the round's winner can submit, and only with a strictly greater value; equal values
    // submit nobody.
    return own.clashResult->wn && own.model.cv > other.model.cv;
}
}

StateMatch Clash::Resolve()
{
    // Both sides are reset here before anything is scored, because penalties and awards also write
    // into the other side's clashResult.
    for (const auto [own, other] : {std::pair(&local, &remote), std::pair(&remote, &local)})
    {
        own->cardResolution.reset();
        own->clashData.reset();
        own->clashResult = {.sn = own->model.sn, .ps = own->model.ps, .sr = -1};
        own->card = own->PlayedCard(tables, *other);
        own->types.push_back(own->card ? std::optional(own->card->content.at->tp) : std::nullopt);
    }

    return local.card && remote.card ? NormalClash() : SkipClash();
}

StateMatch Clash::NormalClash()
{
    local.clashData = GetLocalClasValues();
    remote.clashData = GetRemoteClashValues();
    UpdateEnergy(local, remote);
    UpdateEnergy(remote, local);
    // Penalties come before the award, which adds to pt and av instead of setting them. The
    // winner's wp and na therefore also reflect what the loser's penalty gave.
    UpdatePenalties(local, remote);
    UpdatePenalties(remote, local);
    UpdateClashResolution();
    return UpdateEnd();
}

StateMatch Clash::SkipClash()
{
    UpdateEnergy(local, remote);
    UpdateEnergy(remote, local);
    UpdatePenalties(local, remote);
    UpdatePenalties(remote, local);
    return UpdateEnd();
}

StateMatch Clash::ResolveChance()
{
    if (local.cardResolution)
    {
        // Both sides share one row after an award, so clearing ch through local is enough.
        // Otherwise UpdateEnd would open the same chance again.
        local.cardResolution->ch = 0;
    }
    const bool submits = WinsChance(local, remote) || WinsChance(remote, local);
    for (MatchManagerModel* result : {&*local.clashResult, &*remote.clashResult})
    {
        result->ic = false;
        if (submits)
        {
            // A submission replaces the round's points and advantages. Both sides move to Fim, and
            // wn still tells who won.
            result->pt = 0;
            result->av = 0;
            result->sn = Situation::Fim;
        }
    }
    return UpdateEnd();
}

MatchManagerClashModel Clash::ClashValues(const MatchSide& own, const MatchSide& other) const
{
    const RuleGameClashData& rules = tables.ClashRules();
    const AvatarData& avatar = *own.model.at;
    const AvatarAttributeData& base = tables.BaseAttributes(avatar);
    const Resolution stance = RuleUtil::GetWinLoseResolution(tables.rules, *own.card, *other.card);

    MatchManagerClashModel values;
    values.lv = ClashUtil::LevelBonus(rules, own.card->content.lv);
    values.at = ClashUtil::Attack(rules, *own.card->content.at, avatar.content.at, base);
    values.os = ClashUtil::ResistanceSum(rules, avatar.content.at, base);
    // The steps build on each other: cb feeds ab and ls, and ab with ef gives fp, the only value
    // that decides the round. The bonus ls goes into em alone.
    values.cb = values.lv + (values.at + values.os);
    values.ab = ClashUtil::AttackBonus(rules, values.cb, stance);
    values.ls = ClashUtil::ClashBonus(rules, values.cb, stance);
    values.ef = ClashUtil::EnergyFactor(rules, own.card.get(), other.card.get(), avatar.energy);
    values.em = ClashUtil::EnergyModifier(tables.Game(), values.cb, values.ls, values.ef);
    values.fp = ClashUtil::FinalPerformance(tables.Game(), values.ab, values.ef);
    return values;
}

void Clash::UpdateEnergy(MatchSide& own, const MatchSide& other) const
{
    own.clashResult->ec =
        ClashUtil::RefreshEnergy(tables.ClashRules(), *own.model.at, own.card.get(), other.card.get());
}

void Clash::UpdatePenalties(MatchSide& own, MatchSide& other)
{
    if (own.card && !IsStalling(own))
    {
        return;
    }
    MatchManagerModel& result = *own.clashResult;
    // The model's pn excludes this round, so one is added to find which penalty this is. The first
    // gives the other side nothing, the second one advantage, the third two points. The penalized
    // side records them in pa and pp, while the other side receives the score.
    const int penalty = own.model.pn + 1;
    result.pn = 1;
    result.dp = own.card != nullptr;
    result.np = own.card == nullptr;
    result.pa = penalty == 2 ? secondPenaltyAdvantages : 0;
    result.pp = penalty == 3 ? thirdPenaltyPoints : 0;
    other.clashResult->av += result.pa;
    other.clashResult->pt += result.pp;
}

void Clash::UpdateClashResolution()
{
    const Resolution stance = RuleUtil::GetWinLoseResolution(tables.rules, *local.card, *remote.card);
    if (stance == Resolution::None)
    {
        // Without a stance between the cards, hc stays unset and no row is awarded.
        return;
    }

    // A winning stance has only raised the performance, and the performances decide.
    const float own = local.clashData->fp;
    const float other = remote.clashData->fp;
    // A tied stance is a draw whatever the performances are, and a draw awards no row.
    const ResolutionMatch outcome =
        stance == Resolution::Tie ? ResolutionMatch::Draw : ClashUtil::CheckRoundVictory(own, other);
    local.clashResult->hc = true;
    remote.clashResult->hc = true;
    local.clashResult->rr = outcome;
    remote.clashResult->rr = Mirrored(outcome);

    const int grade = ClashUtil::SuccessRatio(tables.ClashRules(), ClashUtil::SuccessVariation(own, other));
    if (outcome == ResolutionMatch::Win)
    {
        Award(local, remote, GetLocalVictoryData(grade));
    }
    else if (outcome == ResolutionMatch::Lose)
    {
        Award(remote, local, GetRemoteVictoryData(grade));
    }
}

std::shared_ptr<CardResolutionData> Clash::VictoryData(const MatchSide& winner, int successRate)
{
    // A margin below every threshold still wins, with the poorest row.
    const std::vector<CardResolutionData>& rows = winner.card->content.rs;
    // With four rows, a rate of -1 picks index 3 and a rate of 0 picks index 0. An index outside
    // the rows makes `at` throw.
    const std::size_t index = successRate < 0 ? rows.size() - 1 : static_cast<std::size_t>(successRate);
    // The copy lets sr be set and ch be cleared later without altering the card's own rows.
    const auto row = std::make_shared<CardResolutionData>(rows.at(index));
    row->sr = static_cast<int>(index);
    return row;
}

// One row serves both sides: np, ga and av are the winner's new position, points and advantages,
// and na, ap and aa are the loser's. The winner also notes ap and aa, but they are added to the
// loser's score only.
void Clash::Award(MatchSide& winner, MatchSide& loser, const std::shared_ptr<CardResolutionData>& row)
{
    winner.cardResolution = row;
    loser.cardResolution = row;
    Move(winner, *row, row->np);
    Move(loser, *row, row->na);

    MatchManagerModel& won = *winner.clashResult;
    won.wn = true;
    won.pt += row->ga;
    won.av += row->av;
    won.wp = won.pt > 0;
    won.na = won.av > 0;
    won.ap = row->ap;
    won.aa = row->aa;
    loser.clashResult->pt += row->ap;
    loser.clashResult->av += row->aa;
}

StateMatch Clash::UpdateEnd()
{
    // Without a winner there is no row, so the round simply ends.
    const bool opensChance = local.cardResolution && local.cardResolution->ch == 1;
    local.clashResult->ic = opensChance;
    remote.clashResult->ic = opensChance;
    return opensChance ? StateMatch::StartChance : StateMatch::EndRound;
}
}
