#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind
{
/// The tiers of one card, which share a `displayName`. The first counts as the base tier.
using CardGroup = CardList;
}

/// What game and server both need to know about cards. Unless a comment says otherwise, a card must be complete:
/// it must have its attributes.
namespace Ferrowind::CardUtil
{
// Identity. These also take bare cards.

/// The number in an id such as "12_T3"; 0 when there is none.
int GetNumber(std::string_view itemId);
/// The tier in an id such as "12_T3"; 0 when there is none.
int GetTier(std::string_view itemId);
std::string MakeId(int number, int tier);

/// The card with this id, or null.
CardPtr Find(const CardList& cards, std::string_view itemId);

/// A copy that shares nothing with the original and starts without its working flags and statistics.
CardPtr Clone(const CardData& card);
CardList Clone(const CardList& cards);

CardGroup GetCardGroup(const CardList& cards, std::string_view displayName);
/// The same, lowest tier first whatever the order of the list.
CardGroup GetTiers(const CardList& cards, std::string_view displayName);
/// The families in the order in which they first appear.
std::vector<CardGroup> GetCardsGroup(const CardList& cards);

// Types.

/// The top side's finishes and defences count as the bottom side's.
CardType GetTypeNormalized(CardType type);
bool IsDefense(CardType type);
bool IsFinish(CardType type);
std::optional<CardCategory> GetCategory(CardType type);

/// A fixed card cannot be swapped for another family.
bool IsFixed(const CardData& card);

/// How the card fares against each category that it can meet; the first type of a category decides.
OrderedMap<CardCategory, Resolution> GetResolutionTable(const RuleData& rules, const CardData& card);

// Requirements.

int GetAttributeRequirementValue(const AvatarData& avatar, AttributeRequirement attribute);
/// Tests the attribute that colours the card, as generated decks do.
bool AttributeRequirementPass(const AvatarData& avatar, const CardData& card);
bool LevelRequirementPass(const AvatarData& avatar, const CardData& card);

/// Whether the avatar's level and attribute, and the family's level and uses as the card carries them, all reach
/// what this tier asks for.
bool MeetsRequirements(const AvatarData& avatar, const CardData& card);

/// Whether a family may take the card's place in a hand: it is of the same slot, or shares a maximum with it.
bool CanReplace(const RuleData& rules, const CardData& candidate, const CardData& card);

// Experience.

/// The progress within the card's level; -1 at the last.
float GetXPPercent(const RuleData& rules, const CardData& card);
/// The experience of the next level; 0 at the last.
int GetXP(const RuleData& rules, const CardData& card);
}
