/*
 * Builds the card catalogue, the starter card ids and two rule documents from the card sources.
 * The catalogue walks situations, slots and cards, and a Family computes each tier of a card from
 * the card, its slot, its move and the balance figures. MakeStarterCards walks the same lists, and
 * both take the first cards of a slot, up to its count, as starters. MakeWinLoseRules writes out
 * the tables that MakeClashTable derives for each situation.
 */
#include "content_builder/gamedata/CardCatalogue.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind::Builder
{
namespace
{
// Caps the sum of a card's level and the levels its tier adds.
constexpr int topLevel = 30;
constexpr int mainWeight = 4;
constexpr int wideCamera = 1;

// Rows converts the words of the balance's outcome ladders to these names. No code below tests for
// position: it is the outcome that adds nothing to the move.
NAMED_ENUM(Outcome, tap, chance, bonus, points, advantage, position)

/// What the coach says to the winner and to the loser, by grade.
using Remark = SuccessRateAnimation;
constexpr std::array<std::pair<Remark, Remark>, 5> remarks = {{{Remark::Monster, Remark::Smashed},
                                                               {Remark::Impressive, Remark::Dominated},
                                                               {Remark::Great, Remark::Damn},
                                                               {Remark::Good, Remark::Comeon},
                                                               {Remark::Ok, Remark::Humpf}}};

// The outcome is looked at before the card type, so a defence card gets the special remarks for
// tap and chance too.
std::pair<Remark, Remark> RemarksOn(Outcome outcome, CardType type, std::size_t grade)
{
    if (outcome == Outcome::tap)
    {
        return {Remark::Monster, Remark::Owned};
    }
    if (outcome == Outcome::chance)
    {
        return {Remark::Well_Done, Remark::Attention};
    }
    // A defence card does not use the table. For the others, grade is the row's index, and at
    // throws std::out_of_range from the sixth row on.
    return CardUtil::IsDefense(type) ? std::pair(Remark::Defended, Remark::Recoveryourself) : remarks.at(grade);
}

// Fills everything but the remarks, which Rows adds. A bonus gives both the move's points and av =
// 1, points only the former, advantage only the latter; chance sets av and ch.
CardResolutionData MakeRow(const MoveSource& move, Outcome outcome)
{
    CardResolutionData row;
    row.ns = outcome == Outcome::tap ? Situation::Fim : move.to.situation;
    row.np = move.to.position;
    row.na = Opposite(move.to.position);
    row.ga = outcome == Outcome::bonus || outcome == Outcome::points ? move.points : 0;
    row.av = outcome == Outcome::bonus || outcome == Outcome::advantage || outcome == Outcome::chance ? 1 : 0;
    row.ch = outcome == Outcome::chance ? 1 : 0;
    return row;
}

/// Works out the tiers of one card. `step` counts from the card's own first tier.
class Family
{
public:
    // An unknown move name makes the lookup throw, before any tier is made.
    Family(const CardSources& sources, const SlotSource& slot, const CardSource& card, bool isStarter)
        : balance(sources.balance), move(sources.moves.at(card.move)), slot(slot), card(card), isStarter(isStarter)
    {
    }

    CardPtr Tier(std::size_t step) const
    {
        auto tier = std::make_shared<CardData>();
        // The id counts from the card's own tier, but the balance figures are looked up by step: a
        // card of tier 2 at step 1 gets the id of tier 3 and the figures of balance.tiers[1].
        tier->itemId = CardUtil::MakeId(card.number, card.tier + static_cast<int>(step));
        tier->displayName = std::to_string(card.number);
        tier->content.id = tier->itemId;
        tier->content.lv = 1;
        // Only the first tier of a premium card is premium. The currency below follows from this,
        // so the later tiers are priced in pdd.
        tier->content.pm = card.premium && step == 0 ? 1 : 0;
        tier->content.at = std::make_shared<CardAttributeData>(Attributes(step));
        tier->content.rs = Rows(step);

        const char* currency = tier->content.pm == 1 ? CurrencyCode::token : CurrencyCode::pdd;
        tier->virtualCurrencyPrices[currency] = Price(step);
        tier->content.prices[currency] = static_cast<float>(Price(step));
        return tier;
    }

private:
    CardAttributeData Attributes(std::size_t step) const
    {
        const BalanceSource::Tier& tier = balance.tiers[step];
        const BalanceSource::Force& type = balance.types.at(slot.type);
        const BalanceSource::Force style = balance.styles.ValueOr(card.style);
        const auto weightOf = [&](AttributeRequirement attribute) { return attribute == card.main ? mainWeight : 1; };

        CardAttributeData at;
        at.st = move.from.situation;
        at.ps = move.from.position;
        at.tp = slot.type;
        // Level 1 adds nothing and level 4 adds powerPerLevel three times, unlike AtLevel, which
        // multiplies by the level itself.
        at.ca = type.power + style.power + tier.power + balance.powerPerLevel * static_cast<float>(card.level - 1);
        at.ec = type.cost + style.cost;
        at.ed = type.drain + style.drain;
        at.at = card.main;
        // The card's main attribute weighs 4 and each other one 1.
        at.fl = weightOf(AttributeRequirement::Flexibility);
        at.tc = weightOf(AttributeRequirement::Technique);
        at.sg = weightOf(AttributeRequirement::Strength);
        at.cw = move.to == move.from ? 0 : wideCamera;
        at.cl = at.cw;
        // A card of level 28 in a tier that adds 5 gets 30, not 33. The requirement below is
        // worked out from this capped level.
        at.lr = std::min(card.level + tier.levels, topLevel);
        at.ml = tier.cardLevel;
        at.mu = tier.uses;
        if (at.lr > 1)
        {
            at.ar = card.main;
            // The card's own need is a lower bound: a need of 12 stands where the growth gives
            // only 9.
            at.av = std::max(card.needs, AtLevel(balance.attribute, at.lr));
        }
        return at;
    }

    std::vector<CardResolutionData> Rows(std::size_t step) const
    {
        const std::vector<std::string>& ladder = balance.outcomes.at(move.outcome);
        std::vector<CardResolutionData> rows;
        // Steps past the end reuse the last rung, so with two rungs step 4 reads rung 1. With an
        // empty ladder the subtraction wraps round, min yields step, and at throws.
        for (const std::string& word : Strings::Words(ladder.at(std::min(step, ladder.size() - 1))))
        {
            const auto outcome = FromJson<Outcome>(word);
            CardResolutionData row = MakeRow(move, outcome);
            // The row is not yet in the list, so the size is its index. Rows of any outcome count:
            // points after a chance gets grade 1, not 0.
            std::tie(row.va, row.la) = RemarksOn(outcome, slot.type, rows.size());
            rows.push_back(row);
        }
        return rows;
    }

    // The first rule that fits decides: later tiers take the tier's price, a premium card costs
    // tokens even as a starter, other starters are free, and the rest use their own price or the
    // growth by level.
    int Price(std::size_t step) const
    {
        if (step > 0)
        {
            return balance.tiers[step].price;
        }
        if (card.premium)
        {
            return balance.price.premiumTokens;
        }
        return isStarter ? 0 : card.price.value_or(AtLevel(balance.price, card.level));
    }

    // With base 100 and 50 per level, level 3 gives 250.
    static int AtLevel(const BalanceSource::Growth& growth, int level)
    {
        return Numbers::Round(growth.base + growth.perLevel * static_cast<float>(level));
    }

    // These refer into the CardSources given to the constructor, so a Family must not outlive
    // them.
    const BalanceSource& balance;
    const MoveSource& move;
    const SlotSource& slot;
    const CardSource& card;
    bool isStarter;
};

// Builds the results by own type and opposing type. "against" names the columns, and each slot
// type has a row of results in the same order.
OrderedMap<CardType, OrderedMap<CardType, Resolution>> MakeClashTable(const SituationSource& situation)
{
    const auto others = FromJson<std::vector<CardType>>(situation.clashes.at("against"));
    OrderedMap<CardType, OrderedMap<CardType, Resolution>> table;
    for (const SlotSource& slot : situation.slots)
    {
        if (slot.position == Position::Bottom)
        {
            continue;
        }
        const auto results = FromJson<std::vector<Resolution>>(situation.clashes.ValueOr(EnumName(slot.type)));
        // Results are matched to opponents by index alone, so a row of another length is refused.
        if (results.size() != others.size())
        {
            throw std::runtime_error(fmt::format("the clashes of {} lack a whole row for {}",
                                                 EnumName(situation.situation), EnumName(slot.type)));
        }
        for (std::size_t index = 0; index < others.size(); ++index)
        {
            table[slot.type][others[index]] = results[index];
            if (slot.position == Position::Top)
            {
                // A Top slot also fills in the opponent's view, so the opposing types get rows
                // without having slots of their own here.
                table[others[index]][slot.type] = Mirrored(results[index]);
            }
        }
    }
    return table;
}
}

CardList MakeCardCatalogue(const CardSources& sources)
{
    CardList catalogue;
    for (const SituationSource& situation : sources.situations)
    {
        for (const SlotSource& slot : situation.slots)
        {
            for (int place = 0; const CardSource& card : slot.cards)
            {
                // The place advances once per card, not per tier. With a count of 2, places 0 and
                // 1 are starters; MakeStarterCards must pick the same cards, or a starter would
                // carry a price.
                const Family family(sources, slot, card, place++ < slot.count);
                for (std::size_t step = 0; step < sources.balance.tiers.size(); ++step)
                {
                    catalogue.push_back(family.Tier(step));
                }
            }
        }
    }
    return catalogue;
}

std::vector<std::string> MakeStarterCards(const CardSources& sources)
{
    std::vector<std::string> ids;
    for (const SituationSource& situation : sources.situations)
    {
        for (const SlotSource& slot : situation.slots)
        {
            // A count larger than the list stops at the last card.
            for (int place = 0; place < slot.count && place < std::ssize(slot.cards); ++place)
            {
                // This is the id that Family::Tier gives at step 0.
                ids.push_back(CardUtil::MakeId(slot.cards[place].number, slot.cards[place].tier));
            }
        }
    }
    return ids;
}

Json MakeCardHandRules(const CardSources& sources)
{
    OrderedMap<Situation, decltype(RuleCardsHandData::rules)> hands;
    for (const SituationSource& situation : sources.situations)
    {
        for (const SlotSource& slot : situation.slots)
        {
            // A second slot with the same position and type in a situation replaces the first.
            hands[situation.situation][slot.position][slot.type] = slot;
        }
    }
    Json document = ToJson(hands);
    document["vs"] = sources.balance.version;
    return document;
}

Json MakeWinLoseRules(const CardSources& sources)
{
    Json document = {{"vs", sources.balance.version}};
    for (const SituationSource& situation : sources.situations)
    {
        for (const auto& [own, row] : MakeClashTable(situation))
        {
            for (const auto& [other, result] : row)
            {
                // Nested as situation, own type, opposing type. A situation whose table is empty
                // does not appear at all.
                document["Rules"][EnumName(situation.situation)][EnumName(own)][EnumName(other)] = EnumName(result);
            }
        }
    }
    return document;
}
}
