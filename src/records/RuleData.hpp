#pragma once

#include "records/Enums.hpp"
#include "records/OrderedMap.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The rule documents. In all of them `vs` is the document's version, and 64-bit times are milliseconds.
namespace Ferrowind
{
/// How two cards meet: by situation, own type and the other's type.
struct RuleWinLoseData
{
    OrderedMap<Situation, OrderedMap<CardType, OrderedMap<CardType, Resolution>>> rules;
    int vs = 0;

    JSON_FIELDS(rules, vs)
};

/// The rule for the cards of one type in a hand.
struct RuleCardHandData
{
    int count = 0;       ///< Cards dealt into a generated hand.
    int repeat = 0;      ///< Uses of one card in a fight; 0 for no limit.
    std::string max;     ///< A type's name: each card of that type in the hand takes one use away.
    std::string destroy; ///< "OnPlay", or the name of the type whose play by the other side uses the card up.

    JSON_FIELDS(count, repeat, max, destroy)
};

struct RuleCardHandRulesMaxData
{
    CardType type{};
    Position position{};

    JSON_FIELDS(type, position)
};

/// The hands of one situation.
struct RuleCardsHandData
{
    OrderedMap<Position, OrderedMap<CardType, RuleCardHandData>> rules;
    std::vector<std::vector<RuleCardHandRulesMaxData>> max; ///< Groups that share one maximum.

    JSON_FIELDS(rules, max)
};

struct RuleCardsData
{
    OrderedMap<Situation, RuleCardsHandData> rules;
    int vs = 0;

    JSON_FIELDS(rules, vs)
};

struct RuleGamePenaltyData
{
    int adv = 0; ///< Advantages to the opponent.
    int ptn = 0; ///< Points to the opponent.

    JSON_FIELDS(adv, ptn)
};

/// An avatar of level `lv` meets opponents from level `min` to `max`.
struct RuleGameMatchData
{
    int lv = 0;
    int min = 0;
    int max = 0;

    JSON_FIELDS(lv, min, max)
};

/// From this avatar level on, cards count at most this level.
struct RuleGameClashLevelCapData
{
    int AvatarLevel = 0;
    int CardLevel = 0;

    JSON_FIELDS(AvatarLevel, CardLevel)
};

/// The coefficients of the clash.
struct RuleGameClashData
{
    float eQUm = 0;     ///< Weight of the difference in attributes.
    float kNerfSKP = 0; ///< Scales the attack.
    float kNerfDef = 0; ///< Scales the defence.
    float attributeWinMultiplier = 0;
    float defenseFlexibilityCoeficient = 0;
    float defenseTechniqueCoeficient = 0;
    float defenseResistanceCoeficient = 0;
    float defenseExplosionCoeficient = 0;
    std::vector<float> lvl; ///< A factor for each card level, from level 1.
    std::vector<RuleGameClashLevelCapData> levelCapByAvatar;
    float startEnergy = 0;
    std::vector<float> successRatios;

    // The curve of consumed energy.
    float baseGasCost = 0;
    float atribGasCost = 0;
    float gg = 0;
    float eQ = 0;
    float flatCurveCoef1 = 0;
    float flatCurveCoef2 = 0;
    float flatCurveCoef3 = 0;
    float b = 0;

    JSON_FIELDS(eQUm, kNerfSKP, kNerfDef, attributeWinMultiplier, defenseFlexibilityCoeficient,
                defenseTechniqueCoeficient, defenseResistanceCoeficient, defenseExplosionCoeficient, lvl,
                levelCapByAvatar, startEnergy, successRatios, baseGasCost, atribGasCost, gg, eQ, flatCurveCoef1,
                flatCurveCoef2, flatCurveCoef3, b)
};

/// The settings of a fight. Its times are seconds.
struct RuleGameData
{
    int timeSearch = 0;
    int timeEventSearch = 0;
    int maxRounds = 0;
    int timeRound = 0;
    int timeDisconnection = 0; ///< How long the game may be paused during a fight.
    int policy = 0;            ///< The version of the terms that players must have accepted.
    std::vector<RuleGamePenaltyData> penalties;
    RuleGameClashData clash;
    std::vector<RuleGameMatchData> match;
    float factorNerf = 0; ///< How much fatigue weighs.
    int vs = 0;

    JSON_FIELDS(timeSearch, timeEventSearch, maxRounds, timeRound, timeDisconnection, policy, penalties, clash, match,
                factorNerf, vs)
};

struct RuleProgressionEffectData
{
    std::int64_t time = 0;
    std::int64_t normalTime = 0;   ///< Until the next stack is earned.
    std::int64_t extendedTime = 0; ///< The same while the effect is not `normal`.
    int max = 0;                   ///< Stacks.

    JSON_FIELDS(time, normalTime, extendedTime, max)
};

/// More experience against an opponent this many levels above.
struct RuleProgressionHardOpponentBoost
{
    int DifLevel = 0;
    float Multiplier = 0;

    JSON_FIELDS(DifLevel, Multiplier)
};

struct RuleProgressionAvatarData
{
    int level = 0;
    int xp = 0;  ///< Experience that the level needs.
    int skp = 0; ///< Skill points at that level.

    JSON_FIELDS(level, xp, skp)
};

struct RuleProgressionCardData
{
    int cardLevel = 0;
    int xp = 0; ///< Experience that the level needs.
    int ck = 0; ///< Its price in checks.

    JSON_FIELDS(cardLevel, xp, ck)
};

/// The experience and checks for the video after a fight, up to an avatar level.
struct RuleProgressionAdsData
{
    int level = 0;
    int xp = 0;
    int ck = 0;

    JSON_FIELDS(level, xp, ck)
};

/// An accomplishment pack and the progress that it needs.
struct RuleProgressionAccompData
{
    std::string type;
    int count = 0;

    JSON_FIELDS(type, count)
};

/// A lesson's reward: its kind and its amount or pack type.
struct RuleProgressionTutorialData
{
    std::string name;
    std::string reward;
    std::string value;

    JSON_FIELDS(name, reward, value)
};

/// A top-level pack and the experience that it needs.
struct RuleProgressionAvatarPackData
{
    int xp = 0;
    std::string type;

    JSON_FIELDS(xp, type)
};

/// Rank score by result.
struct RuleProgressionScoreData
{
    int winf = 0; ///< A win by submission.
    int wins = 0; ///< A win by surrender.
    int winp = 0; ///< A win on points.
    int draw = 0;
    int lose = 0;

    JSON_FIELDS(winf, wins, winp, draw, lose)
};

struct RuleProgressionData
{
    std::vector<RuleProgressionHardOpponentBoost> hardOpponentBoostValues;
    int maxAds = 0; ///< Token videos in a cycle.
    std::int64_t adsTime = 0;
    int maxPacks = 0;
    RuleProgressionEffectData xpRestSettings;
    RuleProgressionEffectData xpBoostSettings;
    RuleProgressionEffectData xpCardBoostSettings;
    std::vector<RuleProgressionAvatarData> avatarProgression;
    std::vector<RuleProgressionCardData> cardProgression;
    std::vector<RuleProgressionAdsData> adsProgression;
    std::vector<RuleProgressionAccompData> accompProgression;
    std::vector<RuleProgressionTutorialData> tutorialProgression;
    std::vector<RuleProgressionAvatarPackData> avatarPackProgression; ///< Indexed by an avatar's `xr`.
    RuleProgressionScoreData scoresProgression;
    std::vector<std::string> packProgression;
    int vs = 0;
    std::vector<int> bonus2XPLevelUp;
    std::int64_t noAdsTime = 0;

    JSON_FIELDS(hardOpponentBoostValues, maxAds, adsTime, maxPacks, xpRestSettings, xpBoostSettings,
                xpCardBoostSettings, avatarProgression, cardProgression, adsProgression, accompProgression,
                tutorialProgression, avatarPackProgression, scoresProgression, packProgression, vs, bonus2XPLevelUp,
                noAdsTime)
};

/// An avatar's limits.
struct RuleAvatarData
{
    float maxSkp = 0;
    int avatarMaxAttValue = 0;
    int maxFlushSkpLevel = 0; ///< With `flushSkp`, caps generated opponents.
    int flushSkp = 0;
    int maxEmote = 0;
    int maxEText = 0;
    std::string ResetAttributesVersion; ///< A decimal number; raising it resets every player's attributes.
    int vs = 0;

    JSON_FIELDS(maxSkp, avatarMaxAttValue, maxFlushSkpLevel, flushSkp, maxEmote, maxEText, ResetAttributesVersion, vs)
};

/// One kind of pack. Its fractional fields are the chances of an item.
struct RulePackTypeData
{
    std::string type;
    std::int64_t openTime = 0;
    int tokenToOpen = 0;
    int tokenReduceByTime = 0;
    int tokenReduceTime = 0;
    int token = 0;
    int xpCard = 0;
    int quantityCards = 0;
    float xpRecovery = 0;
    float xpBoost = 0;
    int pdd = 0;
    float premium = 0;
    int check = 0;
    float xpCardBoost = 0;
    float resetSkp = 0;
    int videoAds = 0; ///< Videos that may shorten the timer.
    std::int64_t videoAdsTime = 0;

    JSON_FIELDS(type, openTime, tokenToOpen, tokenReduceByTime, tokenReduceTime, token, xpCard, quantityCards,
                xpRecovery, xpBoost, pdd, premium, check, xpCardBoost, resetSkp, videoAds, videoAdsTime)
};

struct RulePackData
{
    std::vector<RulePackTypeData> packs;
    int vs = 0;

    JSON_FIELDS(packs, vs)
};

struct RuleDailyGiftsItemsData
{
    std::string item; ///< An item id or a currency.
    float quantity = 0;

    JSON_FIELDS(item, quantity)
};

struct RuleDailyGiftsData
{
    int NumFree = 0;
    std::int64_t TimeToOpen = 0;  ///< Between two gifts.
    std::int64_t TimeToReset = 0; ///< Until the run starts again.
    std::vector<RuleDailyGiftsItemsData> DailyGifts;
    int vs = 0;

    JSON_FIELDS(NumFree, TimeToOpen, TimeToReset, DailyGifts, vs)
};

/// The notice of a new season, shown once for each version.
struct RuleNewSeasonData
{
    bool show = false;
    std::string version;

    JSON_FIELDS(show, version)
};

/// All rule documents. One that is absent or unreadable is null.
struct RuleData
{
    std::shared_ptr<RuleWinLoseData> winLoseRules;
    std::shared_ptr<RuleCardsData> cardHandRules;
    std::shared_ptr<RuleGameData> gameRules;
    std::shared_ptr<RuleProgressionData> progressionRules;
    std::shared_ptr<RuleAvatarData> avatarRules;
    std::shared_ptr<RulePackData> packRules;
    std::shared_ptr<RuleDailyGiftsData> dailyGiftRules;
    std::shared_ptr<RuleNewSeasonData> newSeasonRules;

    JSON_FIELDS(winLoseRules, cardHandRules, gameRules, progressionRules, avatarRules, packRules, dailyGiftRules,
                newSeasonRules)
};
} // namespace Ferrowind
