/*
 * Completes bare cards from the catalogue and works out their display flags against the player's
 * avatar and owned cards. The checks on a card build on each other: the one for invalid cards
 * marks the next tier in the catalogue, and the tier check then reads that mark. Results therefore
 * land partly on the card passed in and partly on catalogue cards that others share.
 */
#include "game/match/cards/CardVerification.hpp"

#include "game/match/LocalPlayer.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"

namespace Ferrowind::MatchUtil
{
namespace
{
void MarkNextTier(const CardData& card, const AvatarData& avatar)
{
    const CardGroup owned = CardUtil::GetTiers(LocalPlayer::OwnedCards(), card.displayName);
    if (owned.empty())
    {
        return;
    }
    const std::string& highest = owned.back()->itemId;
    // The next tier has the same number and a tier one higher: with tiers 1 and 2 owned, this
    // looks for 3. Past the last tier nothing is found and nothing is marked.
    const CardPtr next = CardUtil::Find(CardUtil::MakeId(CardUtil::GetNumber(highest), CardUtil::GetTier(highest) + 1));
    if (next)
    {
        // Completing it gives it the family's level, so this also tests the level of the tier before.
        next->tierUnlockble = IsValidToUnlockble(GetCardToUseInMatch(*next), avatar);
    }
}
}

CardData& GetCardToUseInMatch(CardData& card)
{
    const CardPtr listed = CardUtil::Find(card.itemId);
    if (!listed)
    {
        throw std::out_of_range("the catalogue has no card " + card.itemId);
    }
    // The name must be set before `GetInfoCard`, which finds the family by it.
    card.displayName = listed->displayName;
    card.content.at = listed->content.at;
    card.content.rs = listed->content.rs;
    return CardUtil::GetInfoCard(card);
}

CardList GetCardsToUseInMatch(CardList cards)
{
    for (const CardPtr& card : cards)
    {
        GetCardToUseInMatch(*card);
    }
    return cards;
}

void VerifyUpgradeInHandTierAndInvalidCards(const CardList& cards)
{
    for (const CardPtr& card : cards)
    {
        VerifyUpgradeInHandTierAndInvalidCard(*card);
    }
}

void VerifyUpgradeInHandTierAndInvalidCard(CardData& card)
{
    VerifyCardInHand(card);
    VerifyUpgradeCard(card);
    VerifyInvalidCard(card);
    VerifyTier(card);
}

void VerifyCardInHand(CardData& card)
{
    card.hand = LocalPlayer::HasInHand(card.itemId);
}

void VerifyUpgradeCard(CardData& card)
{
    // A card with a level cap shows no upgrade, whatever its experience.
    card.upgrade = !card.cp && card.content.lv < RuleUtil::CardLevelAt(RuleManager::RulesData(), card.content.xp);
}

void VerifyInvalidCard(CardData& card)
{
    const AvatarPtr avatar = LocalPlayer::Avatar();
    const bool isUsable = avatar && CardUtil::Find(card.itemId) && IsValidToUnlockble(card, *avatar);
    // Cleared before `MarkNextTier`, because the card may itself be the catalogue's next tier and
    // must then keep the mark set there.
    card.tierUnlockble = false;
    card.invalid = !isUsable || !CardUtil::Find(LocalPlayer::OwnedCards(), card.itemId);
    if (isUsable)
    {
        MarkNextTier(card, *avatar);
    }
}

void VerifyTier(const CardData& card)
{
    const CardGroup family = CardUtil::GetCardGroup(card);
    for (const CardPtr& tier : family)
    {
        // The first tier is never an upgrade, and neither is one already owned.
        tier->tierUpgrade = tier != family.front() && !tier->inventory && tier->tierUnlockble;
    }
}

bool IsValidToUnlockble(CardData& card, const AvatarData& avatar)
{
    // Missing statistics or attributes mark a card that hasn't been completed yet. Completing it
    // changes the caller's card.
    if (!card.content.st || !card.content.at)
    {
        GetCardToUseInMatch(card);
    }
    return CardUtil::MeetsRequirements(avatar, card);
}
}
