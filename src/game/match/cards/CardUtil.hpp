#pragma once

#include "engine/Math.hpp"
#include "records/JsonFwd.hpp"
#include "records/rules/CardRules.hpp"

/// What screens and fights ask about cards, answered from the loaded rules, the catalogue and what the player holds.
/// The rules that the server shares are in records/rules/CardRules.hpp.
namespace Ferrowind::CardUtil
{
// Reading what the server sends. Each takes a list of cards and throws `JsonError` for anything else.

std::vector<std::string> GetIds(const Json& cards);
/// Owned cards, with their statistics.
CardList GetInventory(const Json& cards);

// The catalogue.

/// The catalogue's card with this id, or null.
CardPtr Find(std::string_view itemId);
CardGroup GetCardGroup(const CardData& card);

/// Sets the card's `fix` flag and returns it.
bool FixedCard(CardData& card);

/// Gives the card its family's level, experience, premium state and statistics, which the lowest owned tier keeps.
CardData& GetInfoCard(CardData& card);

/// Notes on each card of the player's hand the level that it will count for in this fight.
CardList UpdateLocalCappedCard(CardList cards);

/// Gives each card its uses in a hand, and drops those that get none.
CardList UpdateMaxRepeatCard(CardList cards, Position position);

/// The families that may take the card's place and that the avatar does not hold; without `itsAvatarCard`, those that
/// it holds. Families of the card's own slot come first.
std::vector<CardGroup> GetValidCardsGroups(const std::vector<CardGroup>& groups, const CardData& card,
                                           bool itsAvatarCard);

float GetXPPercent(const CardData& card);
int GetXP(const CardData& card);
OrderedMap<CardCategory, Resolution> GetResolutionTable(const CardData& card);

// Orders.

/// The hand's families, then other owned ones, then the rest.
void OrderSwapCards(std::vector<CardGroup>& groups);
/// The hand's families, then those with a tier still to unlock. Others are dropped.
void OrderAllCards(std::vector<CardGroup>& groups);
/// Defences first and finishes last.
void OrderHandCards(CardList& cards);

// Labels.

std::string GetCardTypeLabel(const CardData& card);
std::string GetCardLevelLabel(const CardData& card);
/// The level that it counts for.
std::string GetCardLevelCapedLabel(const CardData& card);
std::string GetCardPriceLabel(const CardData& card);
std::string GetReqAttributeLabel(const CardData& card);
std::string GetReqAttributeLabel(AttributeRequirement requirement);
std::string GetSituationLabel(Situation situation);
/// Empty for `All`.
std::string GetPositionLabel(Position position);
Color GetColorAttribute(AttributeRequirement requirement);

/// A card build on the scale that players see.
int ToBase1000(float value);
std::string GetBase1000CardBuild(float cardBuild, int extra = 0);
}
