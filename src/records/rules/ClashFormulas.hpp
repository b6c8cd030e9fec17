#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/RuleData.hpp"

/// The arithmetic of a clash. Both games of an online fight must arrive at the same bits, so everything is in
/// 32-bit floats and the order of operations is part of the rules.
namespace Ferrowind::ClashUtil
{
/// Lowers the card's level to what the lesser of two avatar levels allows, keeping the true level in `cp`.
/// Capping again starts from the true level.
void CapCardLevel(const RuleGameClashData& clash, CardData& card, int avatarLevel);

/// The bonus of a card level; 0 for a level outside the table.
float LevelBonus(const RuleGameClashData& clash, int cardLevel);

/// `base` holds the attributes that avatars of that body start with.
float Attack(const RuleGameClashData& clash, const CardAttributeData& card, const AvatarAttributeData& avatar,
             const AvatarAttributeData& base);
float ResistanceSum(const RuleGameClashData& clash, const AvatarAttributeData& avatar, const AvatarAttributeData& base);

/// The build with the bonus of a winning stance, and that bonus alone.
float AttackBonus(const RuleGameClashData& clash, float cardBuild, Resolution stance);
float ClashBonus(const RuleGameClashData& clash, float cardBuild, Resolution stance);

/// The share of the start energy that is left after both cards' costs. Either card may be null.
float EnergyFactor(const RuleGameClashData& clash, const CardData* localCard, const CardData* remoteCard, float energy);
float EnergyModifier(const RuleGameData& game, float cardBuild, float clashBonus, float energyFactory);
float FinalPerformance(const RuleGameData& game, float attackBonus, float energyFactory);

/// What every round costs at this value of the energy attribute.
float ConsumedEnergyBase(const RuleGameClashData& clash, int energyAttribute);
/// Takes the round's cost off the avatar's energy and returns it. Either card may be null.
float RefreshEnergy(const RuleGameClashData& clash, AvatarData& avatar, const CardData* cardPlayer,
                    const CardData* cardAdversary);

/// The margin between two performances, in percent.
float SuccessVariation(float localFinalPerformance, float remoteFinalPerformance);
/// The grade of a margin, 0 being the best; -1 when no threshold lies below it.
int SuccessRatio(const RuleGameClashData& clash, float margin);
/// How the round went for the first side.
ResolutionMatch CheckRoundVictory(float localFinalPerfomance, float opponentFinalPerfomance);
}
