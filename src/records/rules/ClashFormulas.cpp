/*
 * Turns card and avatar attributes, levels and energy into the numbers that decide a round.
 * `Attack` and `ResistanceSum` weigh the base attributes and add trained points on top;
 * `EnergyFactor` gives the share of energy that `EnergyModifier` and `FinalPerformance` scale by.
 * `SuccessVariation` turns two performances into a margin, which `SuccessRatio` grades. Only
 * `CapCardLevel` and `RefreshEnergy` change what they are given.
 */
#include "records/rules/ClashFormulas.hpp"

#include <cmath>

namespace Ferrowind::ClashUtil
{
namespace
{
// Compared for equality, so a weight of 5 does not mark a main attribute either.
constexpr int mainWeight = 4;
constexpr int neverCappedLevel = 50;

float F(int value)
{
    return static_cast<float>(value);
}

float Cost(const CardData* card)
{
    return card ? card->content.at->ec : 0;
}

float Drain(const CardData* card)
{
    return card ? card->content.at->ed : 0;
}

// The first attribute with the main weight wins, in the order `fl`, `tc`, `sg`; a card without one
// gives 0. The card's `sg` pairs with the avatar's `st`.
int MainAttribute(const CardAttributeData& card, const AvatarAttributeData& points)
{
    if (card.fl == mainWeight)
    {
        return points.fl;
    }
    if (card.tc == mainWeight)
    {
        return points.tc;
    }
    return card.sg == mainWeight ? points.st : 0;
}
}

void CapCardLevel(const RuleGameClashData& clash, CardData& card, int avatarLevel)
{
    // After an earlier cap `content.lv` holds the lowered level, so the true one must come from
    // the front of `cp`.
    const int level = card.cp ? card.cp->front() : card.content.lv;
    card.content.lv = level;
    card.cp.reset();
    for (const RuleGameClashLevelCapData& cap : clash.levelCapByAvatar)
    {
        // Rows must ascend for the first match to be the right cap. With rows (10, 5) and (20, 8),
        // avatar level 12 and card level 9, the second row matches: the level becomes 8 and `cp`
        // {9, 8}.
        if (cap.AvatarLevel >= avatarLevel && cap.CardLevel < level && level >= 1 && level < neverCappedLevel)
        {
            card.cp = {level, cap.CardLevel};
            card.content.lv = cap.CardLevel;
            return;
        }
    }
}

float LevelBonus(const RuleGameClashData& clash, int cardLevel)
{
    return cardLevel >= 1 && cardLevel <= std::ssize(clash.lvl) ? clash.lvl[cardLevel - 1] : 0;
}

float Attack(const RuleGameClashData& clash, const CardAttributeData& card, const AvatarAttributeData& avatar,
             const AvatarAttributeData& base)
{
    // The weights must not all be 0, as their sum divides below. Weights 4, 1, 1 on base values
    // 10, 20, 30 give 90 / 6 = 15.
    const float weighted = F(card.fl * base.fl) + F(card.tc * base.tc) + F(card.sg * base.st);
    // Only points trained in the main attribute count; without one, both calls give 0.
    const float trained = F(MainAttribute(card, avatar) - MainAttribute(card, base));
    return (weighted / F(card.fl + card.tc + card.sg) + trained * clash.eQUm) * clash.kNerfSKP * card.ca;
}

float ResistanceSum(const RuleGameClashData& clash, const AvatarAttributeData& avatar, const AvatarAttributeData& base)
{
    const float flexibility = clash.defenseFlexibilityCoeficient;
    const float technique = clash.defenseTechniqueCoeficient;
    const float resistance = clash.defenseResistanceCoeficient;
    const float explosion = clash.defenseExplosionCoeficient;
    const float weighted =
        flexibility * F(base.fl) + technique * F(base.tc) + resistance * F(base.rs) + explosion * F(base.st);
    // The terms are added in another order than in `weighted`. Reordering either sum may change
    // the last bit.
    const float mean = weighted / (flexibility + technique + explosion + resistance);
    return (mean + clash.eQUm * F(avatar.rs - base.rs)) * (clash.kNerfDef * clash.kNerfSKP);
}

float AttackBonus(const RuleGameClashData& clash, float cardBuild, Resolution stance)
{
    return stance == Resolution::Win ? cardBuild * clash.attributeWinMultiplier : cardBuild;
}

float ClashBonus(const RuleGameClashData& clash, float cardBuild, Resolution stance)
{
    return stance == Resolution::Win ? cardBuild * (clash.attributeWinMultiplier - 1) : 0;
}

float EnergyFactor(const RuleGameClashData& clash, const CardData* localCard, const CardData* remoteCard, float energy)
{
    // Not clamped: energy 80, cost 6 and drain 4 over a start of 100 give 0.7, and costs above the
    // energy give a negative share.
    return (energy - Cost(localCard) - Drain(remoteCard)) / clash.startEnergy;
}

float EnergyModifier(const RuleGameData& game, float cardBuild, float clashBonus, float energyFactory)
{
    return (cardBuild + clashBonus) * (energyFactory - 1) * game.factorNerf;
}

float FinalPerformance(const RuleGameData& game, float attackBonus, float energyFactory)
{
    // With a bonus of 150, a factor of 0.7 and a nerf of 0.5 this is 150 * 0.85 = 127.5.
    return attackBonus * (1 + (energyFactory - 1) * game.factorNerf);
}

float ConsumedEnergyBase(const RuleGameClashData& clash, int energyAttribute)
{
    const float en = F(energyAttribute);
    // In doubles, so that maths libraries that differ in a float's last bit still agree.
    const auto power = static_cast<float>(std::pow(static_cast<double>(en), static_cast<double>(clash.gg)));
    const float flattening = (en * en - clash.flatCurveCoef1 * en + clash.flatCurveCoef2) /
                             (clash.eQ - (clash.b / clash.flatCurveCoef3) * en + clash.b);
    // The curve is the divisor, so a greater sum means a cheaper round.
    return (clash.atribGasCost * clash.baseGasCost) / (power + flattening);
}

float RefreshEnergy(const RuleGameClashData& clash, AvatarData& avatar, const CardData* cardPlayer,
                    const CardData* cardAdversary)
{
    // The adversary's card adds its drain, not its cost. `EnergyFactor` subtracts the same two
    // amounts itself, so energy taken after this call would count them twice there.
    const float cost = ConsumedEnergyBase(clash, avatar.content.at.en) + Cost(cardPlayer) + Drain(cardAdversary);
    avatar.energy -= cost;
    return cost;
}

float SuccessVariation(float localFinalPerformance, float remoteFinalPerformance)
{
    const float sum = localFinalPerformance + remoteFinalPerformance;
    // Performances of 30 and 10 give 20 / 40, so 50 percent. The test keeps two zeros from
    // dividing by zero.
    return sum == 0 ? 0 : std::abs((localFinalPerformance - remoteFinalPerformance) / sum) * 100;
}

int SuccessRatio(const RuleGameClashData& clash, float margin)
{
    const auto& ratios = clash.successRatios;
    // Thresholds must descend. With 60, 30, 10 a margin of 45 gets grade 1, and exactly 30 gets
    // grade 2, since the comparison is strict.
    const auto grade = std::ranges::find_if(ratios, [&](float ratio) { return ratio < margin; });
    return grade == ratios.end() ? -1 : static_cast<int>(grade - ratios.begin());
}

ResolutionMatch CheckRoundVictory(float localFinalPerfomance, float opponentFinalPerfomance)
{
    if (localFinalPerfomance > opponentFinalPerfomance)
    {
        return ResolutionMatch::Win;
    }
    return localFinalPerfomance < opponentFinalPerfomance ? ResolutionMatch::Lose : ResolutionMatch::Draw;
}
}
