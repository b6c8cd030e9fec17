#pragma once

#include "engine/Api.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
/// How often a card can still be played in a fight: a pip for each use, or the sign for endless ones.
class CardUsesUI : public Component
{
public:
    /// A card of a single use shows nothing.
    void Setup(bool infinity, int max, int left);
    void Setup(const CardData& card) { Setup(card.infinity, card.max, card.repeat); }

    void Describe(Fields& fields) override { DODU_BIND(fields, counterHolder, counterImageList, infinityImage); }

private:
    Ref<Widget> counterHolder;
    std::vector<Ref<Widget>> counterImageList;
    Ref<Widget> infinityImage;
};
}
