#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"
#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
class CombatCardInfoTableUI;

/// One of the two cards of a swap, with what it leads to.
class ArsenalSwapSlotUI : public Component
{
public:
    /// An empty id empties it.
    void Show(const std::string& itemId);
    void Refresh() { Show(Id()); }

    /// Empty while the slot is.
    std::string Id() const { return filled ? tile->Id() : ""; }
    const Ref<ArsenalCardHolderUI>& Tile() const { return tile; }

    void Describe(Fields& fields) override;

private:
    void InfoAction();

    Ref<ArsenalCardHolderUI> tile;
    Ref<CombatCardInfoTableUI> infos;
    Ref<Widget> emptyImage;
    Ref<Button> infoButton;
    bool filled = false;
};

/// The strip of cards that could take part in a swap.
class ArsenalCardListUI : public Component
{
public:
    void Setup(std::vector<CardGroup> families);
    void Refresh();

    /// Highlights the families of these two cards.
    void Mark(const std::string& firstId, const std::string& secondId);

    /// Null when no tile shows that card.
    Ref<ArsenalCardHolderUI> FindTile(std::string_view itemId) const;

    void Describe(Fields& fields) override { DODU_BIND(fields, contentHolder, cell, emptyText); }

private:
    Ref<Widget> contentHolder;
    Ref<Widget> emptyText;
    Template cell;
    std::vector<Ref<ArsenalCardHolderUI>> list;
};

/// Exchanges a card of the hand, on the left, for one of the collection, on the right.
class ArsenalSwapUI : public ScreenFade1Animation
{
public:
    static constexpr auto templateAddress = "UI/_Screen/Arsenal/ArsenalSwapUI.xml";

    /// The card stays in its slot, and the strip lists what fits the other.
    void Setup(const CardData& card);
    /// After a card has changed.
    void Refresh();

    const ArsenalSwapSlotUI& AvatarSlot() const { return *avatarSlot; }
    const ArsenalSwapSlotUI& CandidateSlot() const { return *candidateSlot; }
    const ArsenalCardListUI& List() const { return *arsenalCardListUI; }
    const Ref<Button>& SwapButton() const { return swapButton; }

    void Describe(Fields& fields) override;

private:
    ArsenalSwapSlotUI& SlotFor(const CardData& card) const { return card.hand ? *avatarSlot : *candidateSlot; }
    void OnCardSelected(Ref<ArsenalCardHolderUI> tile);
    void Place(const CardData& card);
    void VerifyValidSwap();
    void SwapAction() { StartTask(SwapCR()); }
    Routine SwapCR();

    Ref<ArsenalSwapSlotUI> avatarSlot;
    Ref<ArsenalSwapSlotUI> candidateSlot;
    Ref<ArsenalCardListUI> arsenalCardListUI;
    Ref<Button> swapButton;
};
}
