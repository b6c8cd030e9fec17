/*
 * Builds hands from a deck and decides how long cards last. Draw filters the deck by stance and
 * passes the result to SetUses, which works on the hand as a whole because a card's uses depend on
 * the others beside it. Cards are handled through pointers, so uses and levels are written on the
 * cards themselves.
 */
#include "fight/rules/Hands.hpp"

#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"
#include "records/rules/RuleUtil.hpp"

namespace Ferrowind::Hands
{
namespace
{
constexpr int largestHand = 5;
constexpr int mostUses = 20;

bool IsOfType(const CardData& card, std::string_view typeName)
{
    return EnumName(card.content.at->tp) == typeName;
}
}

CardList Draw(const RuleData& rules, const CardList& deck, Situation situation, Position position)
{
    CardList hand;
    std::ranges::copy_if(deck, std::back_inserter(hand), [&](const CardPtr& card) {
        return card->content.at->st == situation && card->content.at->ps == position;
    });
    SetUses(rules, hand, position);
    return hand;
}

void SetUses(const RuleData& rules, CardList& hand, Position position)
{
    CardList playable;
    for (const CardPtr& card : hand)
    {
        const RuleCardHandData* rule =
            RuleUtil::FindHandRule(rules, card->content.at->st, position, card->content.at->tp);
        if (!rule)
        {
            continue;
        }
        card->infinity = rule->repeat == 0;
        if (!card->infinity)
        {
            // The count runs over the full hand, including cards that are dropped, so the order of
            // the cards does not matter. A repeat of 4 with two cards of the named type leaves 2
            // uses; with four of them the card is dropped.
            const auto rivals =
                std::ranges::count_if(hand, [&](const CardPtr& each) { return IsOfType(*each, rule->max); });
            card->max = rule->repeat - static_cast<int>(rivals);
            card->repeat = card->max;
        }
        if (card->infinity || card->repeat > 0)
        {
            playable.push_back(card);
        }
    }
    hand = std::move(playable);
}

void MarkLevelCaps(const RuleData& rules, const CardList& hand, int avatarLevel)
{
    for (const CardPtr& card : hand)
    {
        ClashUtil::CapCardLevel(rules.gameRules->clash, *card, avatarLevel);
        if (card->cp)
        {
            // Puts the first value of cp back as the level; PlayedCard applies the cap again when
            // the card is played.
            card->content.lv = card->cp->front();
        }
    }
}

bool IsSoundHand(const CardList& catalogue, const CardList& hand, Situation situation, Position position)
{
    const auto isSound = [&](const CardPtr& card) {
        // The listed card decides the stance, so a hand cannot claim another one for a known id.
        // An empty hand passes.
        const CardPtr listed = CardUtil::Find(catalogue, card->itemId);
        return listed && listed->content.at->st == situation && listed->content.at->ps == position &&
               card->content.rs.size() == listed->content.rs.size() && card->max >= 0 && card->max <= mostUses;
    };
    return std::ssize(hand) <= largestHand && std::ranges::all_of(hand, isSound);
}

bool IsDestroyed(const RuleData& rules, const CardData& played, const CardData* other)
{
    const RuleCardHandData* rule = RuleUtil::GetRuleCardHandRule(rules, played);
    // The rule's destroy is either "OnPlay" or the name of a card type that the other side must
    // have played.
    return rule && (rule->destroy == "OnPlay" || (other && IsOfType(*other, rule->destroy)));
}
}
