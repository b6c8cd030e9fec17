/*
 * Works out what the current avatar may do with its cards by writing ownership and verification
 * results onto shared catalogue cards, then handing out copies or groups of them. Look refreshes a
 * whole family before it copies one card of it, and CanPromote and NoticesOf rely on the flags
 * this leaves behind. The badge components below only display the resulting notices.
 */
#include "game/arsenal/cards/ArsenalCards.hpp"

#include "game/core/startup/InitializerManager.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/match/cards/CardVerification.hpp"
#include "game/player/ProductManager.hpp"

namespace Ferrowind
{
namespace ArsenalCards
{
namespace
{
void MarkHoldings(const CardGroup& family)
{
    for (const CardPtr& tier : family)
    {
        // Recomputed on every call, so a card that is no longer owned loses the mark an earlier
        // call gave it.
        tier->inventory = CardUtil::Find(LocalPlayer::OwnedCards(), tier->itemId) != nullptr;
        tier->tierUnlockble = false;
        MatchUtil::VerifyCardInHand(*tier);
        CardUtil::FixedCard(*tier);
    }
}
}

CardPtr Look(std::string_view itemId)
{
    // The id has to name a catalogue card, since the result is dereferenced at once.
    const CardPtr listed = CardUtil::Find(itemId);
    MarkHoldings(CardUtil::GetCardGroup(*listed));
    // Copied only after the family is marked, so the copy starts from fresh flags.
    const CardPtr card = CardUtil::Clone(*listed);
    MatchUtil::GetCardToUseInMatch(*card);
    ClashUtil::ClashCardLevelCaped(*card, LocalPlayer::Avatar(), LocalPlayer::Avatar());
    MatchUtil::VerifyUpgradeInHandTierAndInvalidCard(*card);
    // Taken from the catalogue card last, which overrides whatever the copy held after the steps
    // above.
    card->tierUnlockble = listed->tierUnlockble;
    return card;
}

std::vector<CardGroup> Families(Situation situation)
{
    CardList cards;
    std::ranges::copy_if(ProductManager::Instance()->cardCatalog, std::back_inserter(cards),
                         [&](const CardPtr& card) { return card->content.at->st == situation; });
    MarkHoldings(cards);
    return CardUtil::GetCardsGroup(cards);
}

// The family must not be empty. With tiers T0, T1 and T2 it gives T1 if that one is in the hand,
// and T0 if none is.
const std::string& ShownTier(const CardGroup& family)
{
    const auto held = std::ranges::find_if(family, &CardData::hand);
    return (held != family.end() ? *held : family.front())->itemId;
}

int OwnLevel(const CardData& card)
{
    return card.cp ? card.cp->front() : card.content.lv;
}

bool IsAtTopLevel(const CardData& card)
{
    // With ten entries in the progression, level 10 is at the top and level 9 is not.
    return OwnLevel(card) >= std::ssize(RuleManager::RulesData().progressionRules->cardProgression);
}

bool CanPromote(const CardData& card)
{
    return std::ranges::any_of(CardUtil::GetCardGroup(card), &CardData::tierUpgrade);
}

CardList Hand(Situation situation, Position position)
{
    // A veteran holds most of the catalogue, so each held card is looked for among the cards of the place alone.
    CardList placed;
    std::ranges::copy_if(ProductManager::Instance()->cardCatalog, std::back_inserter(placed), [&](const CardPtr& card) {
        return card->content.at->st == situation && (position == Position::All || card->content.at->ps == position);
    });
    CardList hand;
    for (const CardPtr& held : LocalPlayer::HandCards())
        if (CardPtr card = CardUtil::Find(placed, held->itemId))
            hand.push_back(std::move(card));
    // The cards keep the order of the hand, but they are the catalogue's own entries.
    return hand;
}

// Only the ids of the list matter, as each card is looked at anew. An empty list gives no notices.
CardNotices NoticesOf(const CardList& cards)
{
    CardNotices notices;
    for (const CardPtr& each : cards)
    {
        const CardPtr card = Look(each->itemId);
        notices.invalid |= card->hand && card->invalid;
        notices.upgrade |= card->upgrade;
        notices.tierUpgrade |= CanPromote(*card);
    }
    return notices;
}
}

DODU_COMPONENT(ArsenalBadgesUI);
DODU_COMPONENT(ArsenalHomeButtonUI);

void ArsenalBadgesUI::Show(const CardNotices& notices)
{
    invalidIcon->SetActive(notices.invalid);
    upgradeIcon->SetActive(notices.upgrade);
    tierUpgradeIcon->SetActive(notices.tierUpgrade);
}

Routine ArsenalHomeButtonUI::VerifyCurrentAvatarCards()
{
    // The owned cards are read only once start-up has finished.
    co_await StartUp();
    GetComponent<ArsenalBadgesUI>()->Show(ArsenalCards::NoticesOf(LocalPlayer::OwnedCards()));
}
}
