/*
 * Adds the gains of a round to the totals in the match's progression and writes each new total on
 * its label. Every change goes through `Add`, which takes the total by reference, so that number
 * and label move together. A penalty also feeds the advantages and points of the other side.
 */
#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"

#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float popScale = 1.6f;
constexpr float popSeconds = 0.5f;

MatchManagerProgression& Totals()
{
    return MatchManager::Instance()->GetProgression();
}

// With a total of 2 and a gain of 2 it stores, shows and returns 4. A gain of 0 rewrites the label
// without the pop.
int Add(int& total, int gain, const Ref<Text>& label)
{
    total += gain;
    label->SetText(std::to_string(total));
    if (gain > 0)
    {
        const Ref<Object> tile = label->Parent();
        // A pop still running would go on setting the scale against the new one.
        Tween::Kill(tile);
        tile->SetLocalScale(popScale);
        Tween::Scale(tile, 1, popSeconds).SetEase(Ease::OutBack);
    }
    return total;
}
}

DODU_COMPONENT(CombatPointsAdvantagePenaltyUI);

void CombatPointsAdvantagePenaltyUI::Describe(Fields& fields)
{
    DODU_BIND(fields, localPointsText, localAdvantagesText, localPenaltiesText, remotePointsText, remoteAdvantagesText,
              remotePenaltiesText);
}

int CombatPointsAdvantagePenaltyUI::SetPoints(bool local)
{
    return AddPoints(local, MatchUtil::GetPoints(local));
}

int CombatPointsAdvantagePenaltyUI::SetAdvantages(bool local)
{
    return AddAdvantages(local, MatchUtil::GetAdvantages(local));
}

auto CombatPointsAdvantagePenaltyUI::SetSkipPenalties(bool local) -> PenaltyTotals
{
    return AddPenalties(local, MatchUtil::GetPenaltySkiped(local));
}

auto CombatPointsAdvantagePenaltyUI::SetDefensePenalties(bool local) -> PenaltyTotals
{
    return AddPenalties(local, MatchUtil::GetPenaltyDefense(local));
}

void CombatPointsAdvantagePenaltyUI::CatchUp(bool local, int points, int advantages, int penalties)
{
    const MatchManagerProgression& totals = Totals();
    // Only the shortfall is added: 2 shown and 4 wanted adds 2, and a second call adds 0. A total
    // is never lowered.
    AddPoints(local, std::max(points - (local ? totals.localPoints : totals.remotePoints), 0));
    AddAdvantages(local, std::max(advantages - (local ? totals.localAdvantages : totals.remoteAdvantages), 0));
    int& shown = local ? Totals().localPenalties : Totals().remotePenalties;
    // `AddPenalties` would credit the other side once more for these penalties.
    Add(shown, std::max(penalties - shown, 0), PenaltiesText(local));
}

int CombatPointsAdvantagePenaltyUI::AddPoints(bool local, int gain)
{
    return Add(local ? Totals().localPoints : Totals().remotePoints, gain, PointsText(local));
}

int CombatPointsAdvantagePenaltyUI::AddAdvantages(bool local, int gain)
{
    return Add(local ? Totals().localAdvantages : Totals().remoteAdvantages, gain, AdvantagesText(local));
}

auto CombatPointsAdvantagePenaltyUI::AddPenalties(bool local, int penalties) -> PenaltyTotals
{
    // The gains looked up below do not depend on the kind of penalty, so a count of 0 must not
    // fetch them.
    const bool penalised = penalties > 0;
    return {Add(local ? Totals().localPenalties : Totals().remotePenalties, penalties, PenaltiesText(local)),
            AddAdvantages(!local, penalised ? MatchUtil::GetPenaltyAdvantages(local) : 0),
            AddPoints(!local, penalised ? MatchUtil::GetPenaltyPoints(local) : 0)};
}
}
