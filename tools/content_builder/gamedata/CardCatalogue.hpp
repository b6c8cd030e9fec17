#pragma once

#include "content_builder/gamedata/CardSources.hpp"
#include "records/CardData.hpp"
#include "records/JsonFwd.hpp"

namespace Ferrowind::Builder
{
/// Every tier of every card, slot by slot.
CardList MakeCardCatalogue(const CardSources& sources);

/// The ids of the starter hand.
std::vector<std::string> MakeStarterCards(const CardSources& sources);

/// The two rule documents that follow from the cards.
Json MakeCardHandRules(const CardSources& sources);
Json MakeWinLoseRules(const CardSources& sources);
}
