#pragma once

#include "records/CardData.hpp"
#include "records/RuleData.hpp"

#include <array>
#include <map>

/// Reads the rule documents and looks things up in them.
namespace Ferrowind::RuleUtil
{
/// Documents by title-data key.
using Documents = std::map<std::string, std::string>;

inline constexpr std::array<const char*, 8> documentKeys = {"WinLoseRules",     "CardHandRules", "GameRules",
                                                            "ProgressionRules", "AvatarRules",   "PackRules",
                                                            "DailyGiftRules",   "NewSeasonRules"};

// Each gives null when its document is absent, and also, with a warning, when it cannot be read.
std::shared_ptr<RuleWinLoseData> WinLoseRules(const Documents& data);
std::shared_ptr<RuleCardsData> CardHandRules(const Documents& data);
std::shared_ptr<RuleGameData> GameRules(const Documents& data);
std::shared_ptr<RuleProgressionData> ProgressionRules(const Documents& data);
std::shared_ptr<RuleAvatarData> AvatarRules(const Documents& data);
std::shared_ptr<RulePackData> PackRules(const Documents& data);
std::shared_ptr<RuleDailyGiftsData> DailyGiftRules(const Documents& data);
std::shared_ptr<RuleNewSeasonData> NewSeasonRules(const Documents& data);

RuleData ReadAll(const Documents& data);

/// The keys of the documents that are needed and missing. Only the season notice is optional.
std::vector<std::string> MissingDocuments(const RuleData& rules);

/// What makes the two games of one fight disagree: a pair whose other direction is missing, or a `None` or a `Tie`
/// that the other direction does not repeat. Each game resolves a round from its own side of the table.
std::vector<std::string> WinLoseFaults(const RuleWinLoseData& table);

/// The rule of one place in a hand, or null.
const RuleCardHandData* FindHandRule(const RuleData& rules, Situation situation, Position position, CardType type);

/// The rule of the first position in the card's situation that lists its type, or null.
const RuleCardHandData* GetRuleCardHandRule(const RuleData& rules, const CardData& card);

/// How the first card fares against the second. Throws `std::out_of_range` for a pair that the table lacks.
Resolution GetWinLoseResolution(const RuleData& rules, const CardData& cardLocal, const CardData& cardRemote);

/// The progression row of an avatar level, or null.
const RuleProgressionAvatarData* FindAvatarLevel(const RuleData& rules, int level);

/// The highest avatar level that this much experience reaches.
int AvatarLevelAt(const RuleData& rules, int xp);

/// The highest card level that this much experience reaches; 0 when it reaches none.
int CardLevelAt(const RuleData& rules, int xp);

/// The row of the card level cap that holds for an avatar of this level; null when its cards may grow freely.
const RuleGameClashLevelCapData* FindLevelCap(const RuleData& rules, int avatarLevel);

/// Whether an avatar of this level may take a card of this level one level higher.
bool CardMayGrow(const RuleData& rules, int avatarLevel, int cardLevel);

/// The most that one attribute may hold at an avatar level; 0 for a level that does not exist.
int MaxAttribute(const RuleData& rules, int level);

/// The experience multiplier against an opponent this many levels above; 0 when none applies.
float HardOpponentMultiplier(const RuleData& rules, int levelGap);

/// The reward for the video after a fight at an avatar level, or null.
const RuleProgressionAdsData* FindVideoReward(const RuleData& rules, int level);

/// The pack of a type in any letter case, or null.
const RulePackTypeData* FindPack(const RuleData& rules, std::string_view type);
}
