/*
 * Parses the rule documents and answers questions about them. Every loader goes through `Read`,
 * which turns a document into a shared rule object or null, and `ReadAll` gathers the results. The
 * lookups dereference the rule objects they need without testing them, so `MissingDocuments`
 * should come back empty before they are used. Tables are scanned in their stored order, and
 * several lookups depend on that order being ascending.
 */
#include "records/rules/RuleUtil.hpp"

#include "base/Log.hpp"
#include "base/Strings.hpp"
#include "records/Json.hpp"

#include <cmath>

namespace Ferrowind::RuleUtil
{
namespace
{
template <class Rules>
std::optional<Rules> ReadByFieldName(const Json& document)
{
    return FromJson<std::optional<Rules>>(document);
}

// Null has three causes: the key is absent, the reader returns nothing, or a `JsonError` is
// thrown. Only the last logs a warning, and other exceptions pass through to the caller.
template <class Rules>
std::shared_ptr<Rules> Read(const Documents& data, const std::string& key,
                            std::optional<Rules> (*read)(const Json&) = ReadByFieldName<Rules>)
{
    const auto document = data.find(key);
    if (document == data.end())
    {
        return nullptr;
    }
    try
    {
        // Parsing happens inside the `try` too, so malformed text and badly shaped fields end the
        // same way.
        std::optional<Rules> rules = read(ParseJson(document->second));
        return rules ? std::make_shared<Rules>(std::move(*rules)) : nullptr;
    }
    catch (const JsonError& error)
    {
        Log::Warning("RuleUtil: {} cannot be read: {}", key, error.what());
        return nullptr;
    }
}

std::optional<RuleWinLoseData> ReadWinLose(const Json& document)
{
    // A null `Rules` counts as no document at all, which gives null without a warning.
    if (JsonAt(document, "Rules").is_null())
    {
        return std::nullopt;
    }
    return FromJson<RuleWinLoseData>(document);
}

/// The object's members apart from one.
Json Without(Json object, const std::string& key)
{
    // A `JsonError` is what `Read` catches, so a value of the wrong shape becomes a warning and a
    // null result.
    if (!object.is_object())
    {
        throw JsonError("expected an object");
    }
    object.erase(key);
    return object;
}

std::optional<RuleCardsData> ReadCardHands(const Json& document)
{
    RuleCardsData result;
    result.vs = JsonGet<int>(document, "vs");
    // `vs` lies beside the situations, and `Max` beside the positions. Each is read by itself and
    // then removed, because what remains is read as a map whose keys must all be enum names.
    for (const auto& [situation, positions] : FromJson<OrderedMap<Situation, Json>>(Without(document, "vs")))
    {
        RuleCardsHandData& hands = result.rules[situation];
        hands.max = JsonGet<decltype(hands.max)>(positions, "Max");
        hands.rules = FromJson<decltype(hands.rules)>(Without(positions, "Max"));
    }
    return result;
}

// The pointer leads into `rows`, so it holds only as long as that vector is neither changed nor
// destroyed.
template <class Row, class Test>
const Row* FirstRow(const std::vector<Row>& rows, Test test)
{
    const auto row = std::ranges::find_if(rows, test);
    return row == rows.end() ? nullptr : &*row;
}

/// The `value` of the last row whose `threshold` the amount reaches; zero when it reaches none.
template <class Row, class Value>
Value LastReached(const std::vector<Row>& rows, int amount, int Row::* threshold, Value Row::* value)
{
    // The scan does not stop at the first miss, so the last row that matches wins and rows must
    // ascend by threshold. With thresholds 0, 100, 250 and values 1, 2, 3, an amount of 120 gives
    // 2.
    Value reached{};
    for (const Row& row : rows)
    {
        if (amount >= row.*threshold)
        {
            reached = row.*value;
        }
    }
    return reached;
}
}

std::shared_ptr<RuleWinLoseData> WinLoseRules(const Documents& data)
{
    // The rule type is deduced from the reader here; loaders without a special reader have to name
    // it.
    return Read(data, "WinLoseRules", ReadWinLose);
}

std::shared_ptr<RuleCardsData> CardHandRules(const Documents& data)
{
    return Read(data, "CardHandRules", ReadCardHands);
}

std::shared_ptr<RuleGameData> GameRules(const Documents& data)
{
    return Read<RuleGameData>(data, "GameRules");
}

std::shared_ptr<RuleProgressionData> ProgressionRules(const Documents& data)
{
    return Read<RuleProgressionData>(data, "ProgressionRules");
}

std::shared_ptr<RuleAvatarData> AvatarRules(const Documents& data)
{
    return Read<RuleAvatarData>(data, "AvatarRules");
}

std::shared_ptr<RulePackData> PackRules(const Documents& data)
{
    return Read<RulePackData>(data, "PackRules");
}

std::shared_ptr<RuleDailyGiftsData> DailyGiftRules(const Documents& data)
{
    return Read<RuleDailyGiftsData>(data, "DailyGiftRules");
}

std::shared_ptr<RuleNewSeasonData> NewSeasonRules(const Documents& data)
{
    return Read<RuleNewSeasonData>(data, "NewSeasonRules");
}

RuleData ReadAll(const Documents& data)
{
    // A document that fails leaves its own member null and does not stop the others.
    return {.winLoseRules = WinLoseRules(data),
            .cardHandRules = CardHandRules(data),
            .gameRules = GameRules(data),
            .progressionRules = ProgressionRules(data),
            .avatarRules = AvatarRules(data),
            .packRules = PackRules(data),
            .dailyGiftRules = DailyGiftRules(data),
            .newSeasonRules = NewSeasonRules(data)};
}

std::vector<std::string> MissingDocuments(const RuleData& rules)
{
    // In the order of `documentKeys`.
    const std::array<const void*, 7> needed = {
        rules.winLoseRules.get(), rules.cardHandRules.get(), rules.gameRules.get(),     rules.progressionRules.get(),
        rules.avatarRules.get(),  rules.packRules.get(),     rules.dailyGiftRules.get()};
    std::vector<std::string> missing;
    // The position in `needed` is also the index into `documentKeys`, so the two orders must
    // change together. The season key comes last there and can be left out without shifting the
    // rest.
    for (std::size_t index = 0; index < needed.size(); ++index)
    {
        if (!needed[index])
        {
            missing.emplace_back(documentKeys[index]);
        }
    }
    return missing;
}

std::vector<std::string> WinLoseFaults(const RuleWinLoseData& table)
{
    // Either side ends the round without a contest, or both go on to compare their performances.
    const auto settles = [](Resolution resolution) {
        // `Win` and `Lose` both become empty and so compare equal: `Win` facing `Win` is no fault
        // here, but `None` facing `Tie` is.
        return resolution == Resolution::None || resolution == Resolution::Tie ? std::optional(resolution)
                                                                               : std::nullopt;
    };
    std::vector<std::string> faults;
    for (const auto& [situation, rows] : table.rules)
    {
        for (const auto& [own, cells] : rows)
        {
            for (const auto& [other, there] : cells)
            {
                // The reverse cell is sought within the same situation. Both directions get
                // visited, so two cells that disagree are reported twice, once from each side, and
                // a missing reverse once.
                const auto* row = rows.Find(other);
                const Resolution* back = row ? row->Find(own) : nullptr;
                if (!back || settles(*back) != settles(there))
                {
                    faults.push_back(fmt::format("{}: {} against {} is {}, but {} against {} is {}",
                                                 EnumName(situation), EnumName(own), EnumName(other), EnumName(there),
                                                 EnumName(other), EnumName(own), back ? EnumName(*back) : "missing"));
                }
            }
        }
    }
    return faults;
}

const RuleCardHandData* FindHandRule(const RuleData& rules, Situation situation, Position position, CardType type)
{
    // A miss at any step passes null on to the next, so an unknown situation, position or type all
    // end in null.
    const RuleCardsHandData* hands = rules.cardHandRules->rules.Find(situation);
    const auto* types = hands ? hands->rules.Find(position) : nullptr;
    return types ? types->Find(type) : nullptr;
}

const RuleCardHandData* GetRuleCardHandRule(const RuleData& rules, const CardData& card)
{
    const RuleCardsHandData* hands = rules.cardHandRules->rules.Find(card.content.at->st);
    if (!hands)
    {
        return nullptr;
    }
    // The card does not say which position it is for, so the stored order decides when several
    // positions list its type.
    for (const auto& [position, types] : hands->rules)
    {
        if (const RuleCardHandData* rule = types.Find(card.content.at->tp))
        {
            return rule;
        }
    }
    return nullptr;
}

Resolution GetWinLoseResolution(const RuleData& rules, const CardData& cardLocal, const CardData& cardRemote)
{
    const CardAttributeData& local = *cardLocal.content.at;
    // The situation comes from the local card alone; the remote card contributes only its type.
    return rules.winLoseRules->rules.at(local.st).at(local.tp).at(cardRemote.content.at->tp);
}

const RuleProgressionAvatarData* FindAvatarLevel(const RuleData& rules, int level)
{
    // Needs an exact match, unlike `FindVideoReward`, where a row also serves the levels below it.
    return FirstRow(rules.progressionRules->avatarProgression, [&](const auto& row) { return row.level == level; });
}

int AvatarLevelAt(const RuleData& rules, int xp)
{
    using Row = RuleProgressionAvatarData;
    // Experience below the first row gives 0, which need not be a level that `FindAvatarLevel`
    // knows.
    return LastReached(rules.progressionRules->avatarProgression, xp, &Row::xp, &Row::level);
}

int CardLevelAt(const RuleData& rules, int xp)
{
    using Row = RuleProgressionCardData;
    return LastReached(rules.progressionRules->cardProgression, xp, &Row::xp, &Row::cardLevel);
}

const RuleGameClashLevelCapData* FindLevelCap(const RuleData& rules, int avatarLevel)
{
    // Each row holds up to and including its `AvatarLevel`, so rows must ascend. With rows for 10
    // and 20, level 10 takes the first, 11 the second, and 21 gets null.
    return FirstRow(rules.gameRules->clash.levelCapByAvatar,
                    [&](const auto& row) { return row.AvatarLevel >= avatarLevel; });
}

bool CardMayGrow(const RuleData& rules, int avatarLevel, int cardLevel)
{
    const RuleGameClashLevelCapData* cap = FindLevelCap(rules, avatarLevel);
    // The comparison is strict because the question is about the next level: under a cap of 5 a
    // card at 4 may grow, and one at 5 may not.
    return !cap || cap->CardLevel > cardLevel;
}

int MaxAttribute(const RuleData& rules, int level)
{
    const RuleProgressionAvatarData* row = FindAvatarLevel(rules, level);
    if (!row)
    {
        return 0;
    }
    const float share = rules.avatarRules->maxSkp * static_cast<float>(row->skp);
    // The share is rounded up before the overall limit applies. With `maxSkp` 0.4 and `skp` 12,
    // 4.8 becomes 5, unless `avatarMaxAttValue` is lower.
    return std::min(static_cast<int>(std::ceil(share)), rules.avatarRules->avatarMaxAttValue);
}

float HardOpponentMultiplier(const RuleData& rules, int levelGap)
{
    using Row = RuleProgressionHardOpponentBoost;
    // A gap below the first `DifLevel` gives 0, not 1, so a caller must tell that case apart
    // before multiplying. Gaps beyond the last row keep its multiplier.
    return LastReached(rules.progressionRules->hardOpponentBoostValues, levelGap, &Row::DifLevel, &Row::Multiplier);
}

const RuleProgressionAdsData* FindVideoReward(const RuleData& rules, int level)
{
    // Takes the first row at or above the level, so rows must ascend; a level past the last row
    // gets null.
    return FirstRow(rules.progressionRules->adsProgression, [&](const auto& row) { return row.level >= level; });
}

const RulePackTypeData* FindPack(const RuleData& rules, std::string_view type)
{
    // If two packs differ only in letter case, the earlier one is found.
    return FirstRow(rules.packRules->packs,
                    [&](const auto& pack) { return Strings::EqualsIgnoringCase(pack.type, type); });
}
}
