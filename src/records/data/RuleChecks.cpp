// The six plain rule documents.

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "records/data/Checks.hpp"
#include "records/rules/ClashFormulas.hpp"

#include <cmath>

namespace Ferrowind::Checks
{
namespace
{
// The messages further down spell these limits out in words and figures, such as "30 avatar
// levels" or "0 to 4 points", so a changed constant needs its texts changed as well.
constexpr int topLevel = 30;
constexpr std::size_t cardLevels = 8;
constexpr std::size_t grades = 5;
constexpr int shortestSearch = 20; // The lobby counts down 15 seconds within this time.
constexpr int mostPointsALevel = 4;
// In milliseconds, like the pack, gift and ad times that are compared with it.
constexpr std::int64_t hour = 3'600'000;
constexpr std::int64_t day = 24 * hour;

// Strictly rising: the search stops at the first neighbours where the left is greater than or
// equal to the right, so 5, 5 fails like 5, 4. An empty list fails too, which lets callers read
// front() or back() after this call in the same && chain.
template <class Rows, class Column>
bool Rises(const Rows& rows, Column column)
{
    return !rows.empty() && std::ranges::adjacent_find(rows, std::greater_equal(), column) == rows.end();
}

/// Whether the column counts 1, 2, 3 up to `last`.
template <class Rows, class Column>
bool CountsTo(const Rows& rows, Column column, std::size_t last)
{
    // With exactly `last` whole numbers that strictly rise from 1 to `last`, there is no room for
    // a gap. For 3 rows, 1, 2, 3 passes, while 1, 3, 4 has the right size and start but the wrong
    // end.
    return rows.size() == last && Rises(rows, column) && std::invoke(column, rows.front()) == 1 &&
           std::cmp_equal(std::invoke(column, rows.back()), last);
}

void CheckGame(const RuleData& rules, const Subject& subject)
{
    const RuleGameData& game = *rules.gameRules;
    subject.Must(game.timeSearch >= shortestSearch, "give timeSearch 20 seconds or more");
    subject.Must(game.timeRound >= 3, "give timeRound 3 seconds or more");
    subject.Must(game.maxRounds > 0 && game.policy > 0, "give maxRounds and policy values above 0");
    subject.Must(CountsTo(game.match, &RuleGameMatchData::lv, topLevel), "have a match row for each level");
    for (const RuleGameMatchData& row : game.match)
    {
        // The range of opponents must include the row's own level, so that two players of the same
        // level can be matched.
        subject.Must(row.min <= row.lv && row.lv <= row.max, fmt::format("let level {} meet its own level", row.lv));
    }

    const RuleGameClashData& clash = game.clash;
    subject.Must(clash.startEnergy > 0, "give startEnergy a value above 0");
    // More entries than card levels are allowed, fewer are not.
    subject.Must(clash.lvl.size() >= cardLevels, "have a lvl entry for each card level");
    // Negating the ratios turns "falls strictly" into "rises strictly": 0.9, 0.5 becomes -0.9,
    // -0.5.
    subject.Must(clash.successRatios.size() == grades && Rises(clash.successRatios, std::negate()) &&
                     clash.successRatios.back() < 0,
                 "have five falling successRatios, the last negative");
    // Gaps are fine here. Rows for 10, 20 and 30 would pass, as long as the last one is the top
    // level.
    subject.Must(Rises(clash.levelCapByAvatar, &RuleGameClashLevelCapData::AvatarLevel) &&
                     clash.levelCapByAvatar.back().AvatarLevel == topLevel,
                 "have levelCapByAvatar rise to the top level");
    // Tries the cost formula at each whole energy an avatar can reach, from 1 up to and including
    // the attribute maximum. An infinite cost would pass the test against 0, hence the separate
    // test that it is finite.
    for (int energy = 1; energy <= rules.avatarRules->avatarMaxAttValue; ++energy)
    {
        const float cost = ClashUtil::ConsumedEnergyBase(clash, energy);
        subject.Must(std::isfinite(cost) && cost > 0, fmt::format("give a round a cost at an energy of {}", energy));
    }
}

void CheckLevels(const RuleData& rules, const Subject& subject)
{
    const auto& levels = rules.progressionRules->avatarProgression;
    subject.Must(CountsTo(levels, &RuleProgressionAvatarData::level, topLevel) &&
                     Rises(levels, &RuleProgressionAvatarData::xp) && levels.front().xp == 0,
                 "list the 30 avatar levels with xp rising from 0");
    // Starts at the second row because each level is compared with the one before it.
    for (std::size_t index = 1; index < levels.size(); ++index)
    {
        const auto& [level, xp, skp] = levels[index];
        // skp is a running total, so the difference is what the level itself brings. Going from 10
        // to 14 gives 4 points and passes; going to 15 gives 5 and fails.
        const int newPoints = skp - levels[index - 1].skp;
        subject.Must(newPoints >= 0 && newPoints <= mostPointsALevel,
                     fmt::format("give level {} 0 to 4 points", level));
        // Generated opponents stop short of the cap.
        subject.Must(5 * (RuleUtil::MaxAttribute(rules, level) - 1) >= skp,
                     fmt::format("give level {} no more points than the attribute caps hold", level));
    }

    const auto& cardSteps = rules.progressionRules->cardProgression;
    // CardUtil::GetXPPercent divides by the xp between two neighbouring rows, and the strict rise
    // keeps that difference above 0.
    subject.Must(CountsTo(cardSteps, &RuleProgressionCardData::cardLevel, cardLevels) &&
                     Rises(cardSteps, &RuleProgressionCardData::xp) && cardSteps.front().xp == 0,
                 "list the 8 card levels with xp rising from 0");
}

void CheckProgression(const RuleData& rules, const Subject& subject)
{
    const RuleProgressionData& progression = *rules.progressionRules;
    subject.Must(progression.maxAds > 0 && progression.xpRestSettings.max > 0, "give maxAds and the rest a maximum");
    subject.Must(progression.noAdsTime > 0 && progression.noAdsTime % day == 0, "give noAdsTime in whole days");
    subject.Must(Rises(progression.hardOpponentBoostValues, &RuleProgressionHardOpponentBoost::DifLevel),
                 "have hardOpponentBoostValues rise");
    subject.Must(Rises(progression.adsProgression, &RuleProgressionAdsData::level) &&
                     progression.adsProgression.back().level == topLevel,
                 "have adsProgression rise to the top level");
    subject.Must(progression.avatarPackProgression.size() == topLevel, "have 30 avatarPackProgression rows");
    subject.Must(!progression.accompProgression.empty() && !progression.packProgression.empty(),
                 "list accomplishment and victory packs");

    // Shared by the three pack lists below. The cost is whatever the player must reach to earn the
    // pack, in xp or in a count.
    const auto mustBePack = [&](const std::string& type, int cost) {
        subject.Must(RuleUtil::FindPack(rules, type) && cost > 0, fmt::format("name a real, earnable pack: {}", type));
    };
    for (const auto& row : progression.avatarPackProgression)
    {
        mustBePack(row.type, row.xp);
    }
    for (const auto& row : progression.accompProgression)
    {
        mustBePack(row.type, row.count);
    }
    for (const std::string& type : progression.packProgression)
    {
        // These entries are bare names without a cost, so a 1 is passed to satisfy the cost test
        // and only the name is judged.
        mustBePack(type, 1);
    }
    for (const auto& [lesson, reward, value] : progression.tutorialProgression)
    {
        const bool isMoney =
            reward == CurrencyCode::token || reward == CurrencyCode::check || reward == CurrencyCode::pdd;
        // The value column has two meanings: a sum when the reward is a currency, a pack name when
        // it is "Pack". Text that is no number parses to an empty optional, which compares as less
        // than 0 and fails.
        subject.Must(isMoney ? Numbers::ParseInteger(value) > 0 : reward == "Pack" && RuleUtil::FindPack(rules, value),
                     fmt::format("reward {} with a sum of money or a real pack", lesson));
    }
}

void CheckPacks(const RulePackData& rules, std::vector<std::string>& faults)
{
    for (auto pack = rules.packs.begin(); pack != rules.packs.end(); ++pack)
    {
        const Subject subject(faults, "PackRules: " + pack->type);
        // Being a multiple of an hour, above 0 and below a day leaves 1 to 23 hours.
        subject.Must(pack->openTime > 0 && pack->openTime < day && pack->openTime % hour == 0,
                     "open in 1 to 23 whole hours");
        // Only packs listed before this one are searched, so the order of the rows matters. "Gold"
        // after "Big Gold" is a fault, while "Gold" before "Big Gold" passes. A name listed twice
        // fails as well, since a text contains itself.
        const auto holdsItsName = [&](const auto& earlier) { return Strings::Contains(earlier.type, pack->type); };
        subject.Must(std::none_of(rules.packs.begin(), pack, holdsItsName), "not be part of an earlier pack's name");
    }
}

void CheckDailyGifts(const GameData& data, const Subject& subject)
{
    const RuleDailyGiftsData& gifts = *data.rules.dailyGiftRules;
    subject.Must(gifts.TimeToOpen > 0 && gifts.TimeToOpen <= day, "give TimeToOpen at most a day");
    // The gifts open one after another, and the reset must come later than the last of them. Seven
    // gifts at one hour each need more than 25'200'000 milliseconds.
    subject.Must(gifts.TimeToReset > gifts.TimeToOpen * std::ssize(gifts.DailyGifts), "leave time for every gift");
    for (const auto& [item, quantity] : gifts.DailyGifts)
    {
        const bool exists = item == "token" || item == "check" || item == "pdd" || data.FindProduct(item);
        subject.Must(exists && quantity >= 1, fmt::format("give something real: {}", item));
    }
}
}

// CheckPacks takes the bare list of faults because it names a subject for each pack; the others
// report under the one subject given here.
void CheckRules(const GameData& data, std::vector<std::string>& faults)
{
    CheckGame(data.rules, {faults, "GameRules"});
    CheckLevels(data.rules, {faults, "ProgressionRules"});
    CheckProgression(data.rules, {faults, "ProgressionRules"});
    CheckPacks(*data.rules.packRules, faults);
    CheckDailyGifts(data, {faults, "DailyGiftRules"});

    Subject(faults, "FightRewards").Must(data.rewards.fullRounds > 0, "give fullRounds a value above 0");

    const RuleAvatarData& avatar = *data.rules.avatarRules;
    Subject(faults, "AvatarRules").Must(avatar.maxEmote > 0 && avatar.maxEText > 0, "allow emotes and quick texts");
}
}
