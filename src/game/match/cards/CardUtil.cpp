/*
 * Binds the shared card rules to the loaded rules, the server's catalogue and the player's cards.
 * Cards with the same display name form a family of tiers, and a family's progress is read from
 * its first tier, both in the catalogue and among the owned cards. Lookups hand out the
 * catalogue's own cards, so a flag set on one is seen by later lookups. The orderings turn each
 * family or card into a rank and sort by it, keeping the given order for equal ranks.
 */
#include "game/match/cards/CardUtil.hpp"

#include "fight/rules/Hands.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/ProductManager.hpp"
#include "records/Json.hpp"

namespace Ferrowind::CardUtil
{
namespace
{
const CardList& Catalogue()
{
    return ProductManager::Instance()->cardCatalog;
}

// `lv`, `xp` and `pm` can only rise, so a card at level 3 merged with one at 5 ends at 5, and the
// reverse leaves 5 as it is. `st` is replaced outright, by blank statistics if need be, so the
// last merge decides it and it is set afterwards in every case.
void MergeProgress(const CardData& from, CardData& card)
{
    if (!from.itemInstanceId.empty())
    {
        card.itemInstanceId = from.itemInstanceId;
    }
    card.content.lv = std::max(card.content.lv, from.content.lv);
    card.content.xp = std::max(card.content.xp, from.content.xp);
    card.content.pm = std::max(card.content.pm, from.content.pm);
    card.content.st = from.content.st.value_or(CardStatisticData());
}

CardType TypeOf(const CardGroup& family)
{
    // Needs a family with at least one card, whose first card has its attributes.
    return family.front()->content.at->tp;
}

/// Families are sorted by this: their set first, then what orders that set.
using Rank = std::array<int, 3>;

Rank RankInHand(const CardGroup& family, bool isFixed)
{
    // False sorts before true, so the flags are negated to put defences and fixed cards first: a
    // fixed defence ranks {0, 0, 0}, a free attack {0, 1, 1}.
    return {0, !IsDefense(TypeOf(family)), !isFixed};
}

Rank RankToAcquire(const CardGroup& family)
{
    // The minus sign puts the higher normalized type first, as -3 sorts before -1. Equal types go
    // by ascending `lr`.
    return {2, -static_cast<int>(GetTypeNormalized(TypeOf(family))), family.front()->content.at->lr};
}

bool IsInHand(const CardGroup& family)
{
    return std::ranges::any_of(family, &CardData::hand);
}

int PlaceInHand(const CardPtr& card)
{
    constexpr std::array openers = {CardType::GoBack, CardType::Counter, CardType::PullToGuard, CardType::Fall};
    const CardType type = card->content.at->tp;
    if (IsDefense(type))
    {
        return -2;
    }
    if (card->fix)
    {
        return -1;
    }
    // The listed types take 0 to 3 in the order of the list. Any other type isn't found and gets
    // 4, and a finish one more, hence 5. Defences at -2 and fixed cards at -1 come before them
    // all.
    return static_cast<int>(std::ranges::find(openers, type) - openers.begin()) + (IsFinish(type) ? 1 : 0);
}
}

std::vector<std::string> GetIds(const Json& cards)
{
    std::vector<std::string> ids;
    for (const BaseData& card : FromJson<std::vector<BaseData>>(cards))
    {
        ids.push_back(card.itemId);
    }
    return ids;
}

CardList GetInventory(const Json& cards)
{
    const auto inventory = FromJson<CardList>(cards);
    for (std::size_t index = 0; index < inventory.size(); ++index)
    {
        // The statistics are read from the raw JSON at the same index, so the list must still be
        // in the order in which it was parsed.
        inventory[index]->content.st = JsonFind<CardStatisticData>(JsonAt(cards[index], "content"), "st");
    }
    return inventory;
}

CardPtr Find(std::string_view itemId)
{
    return Find(Catalogue(), itemId);
}

CardGroup GetCardGroup(const CardData& card)
{
    return GetCardGroup(Catalogue(), card.displayName);
}

bool FixedCard(CardData& card)
{
    // A card without attributes counts as not fixed, and `IsFixed` isn't asked about it.
    card.fix = card.content.at && IsFixed(card);
    return card.fix;
}

CardData& GetInfoCard(CardData& card)
{
    FixedCard(card);
    const CardGroup listed = GetTiers(Catalogue(), card.displayName);
    if (listed.empty())
    {
        return card;
    }
    // The catalogue goes first and the owned tier second, so that the player's own statistics
    // replace the listed ones. The level ends as the highest of the three: 1 on the card, 1 listed
    // and 4 owned give 4.
    MergeProgress(*listed.front(), card);
    if (const CardGroup owned = GetTiers(LocalPlayer::OwnedCards(), card.displayName); !owned.empty())
    {
        // Owning another tier of the family brings its progress but doesn't make this card owned;
        // that takes its exact id.
        card.inventory = Find(owned, card.itemId) != nullptr;
        MergeProgress(*owned.front(), card);
    }
    return card;
}

CardList UpdateLocalCappedCard(CardList cards)
{
    if (const std::optional<int> level = MatchManager::Instance()->CappingLevel())
    {
        // The list is a copy, but its entries point to the caller's cards, so the marks show there
        // too. Without a capping level nothing is marked.
        Hands::MarkLevelCaps(RuleManager::RulesData(), cards, *level);
    }
    return cards;
}

CardList UpdateMaxRepeatCard(CardList cards, Position position)
{
    Hands::SetUses(RuleManager::RulesData(), cards, position);
    return cards;
}

std::vector<CardGroup> GetValidCardsGroups(const std::vector<CardGroup>& groups, const CardData& card,
                                           bool itsAvatarCard)
{
    const CardList hand = LocalPlayer::HandCards();
    std::vector<CardGroup> valid;
    std::ranges::copy_if(groups, std::back_inserter(valid), [&](const CardGroup& family) {
        const bool isHeld = !GetCardGroup(hand, family.front()->displayName).empty();
        // With `itsAvatarCard` set, a family passes only if it is not held; without it, only if it
        // is.
        return isHeld != itsAvatarCard && CanReplace(RuleManager::RulesData(), *family.front(), card);
    });
    // Type and position together make the slot. The partition is stable, so both halves keep the
    // order of `groups`.
    std::ranges::stable_partition(valid, [&](const CardGroup& family) {
        return TypeOf(family) == card.content.at->tp && family.front()->content.at->ps == card.content.at->ps;
    });
    return valid;
}

float GetXPPercent(const CardData& card)
{
    return GetXPPercent(RuleManager::RulesData(), card);
}

int GetXP(const CardData& card)
{
    return GetXP(RuleManager::RulesData(), card);
}

OrderedMap<CardCategory, Resolution> GetResolutionTable(const CardData& card)
{
    return GetResolutionTable(RuleManager::RulesData(), card);
}

void OrderSwapCards(std::vector<CardGroup>& groups)
{
    std::ranges::stable_sort(groups, {}, [](const CardGroup& family) {
        if (IsInHand(family))
        {
            return RankInHand(family, IsFixed(*family.front()));
        }
        const bool isOwned = std::ranges::any_of(family, &CardData::inventory);
        // The leading number separates the sets: 0 for the hand, 1 for owned, 2 for the rest. The
        // later numbers only matter within a set.
        return isOwned ? Rank{1, 0, family.front()->content.at->lr} : RankToAcquire(family);
    });
}

void OrderAllCards(std::vector<CardGroup>& groups)
{
    std::erase_if(groups, [](const CardGroup& family) {
        return !IsInHand(family) && std::ranges::all_of(family, &CardData::inventory);
    });
    // This reads the `fix` flags as they stand, where `OrderSwapCards` works them out, so they
    // must have been set before.
    std::ranges::stable_sort(groups, {}, [](const CardGroup& family) {
        return IsInHand(family) ? RankInHand(family, std::ranges::any_of(family, &CardData::fix))
                                : RankToAcquire(family);
    });
}

void OrderHandCards(CardList& cards)
{
    std::ranges::stable_sort(cards, {}, PlaceInHand);
}
}
