/*
 * Lets the player pair a card of the hand with one of the collection and exchange them. A card's
 * `hand` flag chooses its slot, whether it comes from `Setup`, a tap, a tier picked in the info
 * panel or a finished swap. The slots hold the whole selection: after each change
 * `VerifyValidSwap` reads both to set the button, its label and the highlights in the strip.
 * `Setup` has to run first, since it fills the strip and subscribes to the events.
 */
#include "game/arsenal/panels/ArsenalSwapUI.hpp"

#include "game/arsenal/ArsenalCardActions.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
using enum ArsenalCardHolderUI::CardLayoutType;

DODU_COMPONENT(ArsenalSwapSlotUI);
DODU_COMPONENT(ArsenalCardListUI);
DODU_COMPONENT(ArsenalSwapUI);

void ArsenalSwapSlotUI::Describe(Fields& fields)
{
    DODU_BIND(fields, tile, infos, emptyImage, infoButton);
    DODU_HANDLERS(fields, InfoAction);
}

void ArsenalSwapSlotUI::Show(const std::string& itemId)
{
    // `Id` relies on this flag, because an emptied slot's tile is hidden but still keeps its
    // former card.
    filled = !itemId.empty();
    tile->SetActive(filled);
    infos->SetActive(filled);
    infoButton->SetInteractable(filled);
    emptyImage->SetActive(!filled);
    if (!filled)
        return;
    tile->Setup(itemId, ArsenalSwap);
    // The table takes its card from the tile, so the tile has to be set up first.
    infos->Setup(*tile->Card());
}

void ArsenalSwapSlotUI::InfoAction()
{
    EventUtil::Arsenal::OnInfoSelected.Raise(tile);
}

void ArsenalCardListUI::Setup(std::vector<CardGroup> families)
{
    CardUtil::OrderSwapCards(families);
    for (const CardGroup& family : families)
        list.emplace_back(cell.Instantiate(contentHolder)->GetComponentInChildren<ArsenalCardHolderUI>())
            ->Setup(ArsenalCards::ShownTier(family), ArsenalSwapList);
    emptyText->SetActive(list.empty());
}

void ArsenalCardListUI::Refresh()
{
    for (const Ref<ArsenalCardHolderUI>& tile : list)
    {
        // Another tier of a family may have gone into the hand.
        const CardPtr card = ArsenalCards::Look(tile->Id());
        // This can change the tile's id, so `FindTile` matches the tier shown now, not the one
        // listed at first.
        tile->Setup(ArsenalCards::ShownTier(CardUtil::GetCardGroup(*card)), ArsenalSwapList);
    }
}

void ArsenalCardListUI::Mark(const std::string& firstId, const std::string& secondId)
{
    for (const Ref<ArsenalCardHolderUI>& tile : list)
    {
        const int family = CardUtil::GetNumber(tile->Id());
        // Families are compared, not ids, so a tile stays lit when its slot holds another tier of
        // the same card.
        tile->Highlight(family == CardUtil::GetNumber(firstId) || family == CardUtil::GetNumber(secondId));
    }
}

Ref<ArsenalCardHolderUI> ArsenalCardListUI::FindTile(std::string_view itemId) const
{
    const auto found = std::ranges::find_if(list, [&](const auto& tile) { return tile->Id() == itemId; });
    return found != list.end() ? *found : nullptr;
}

void ArsenalSwapUI::Describe(Fields& fields)
{
    ScreenFade1Animation::Describe(fields);
    DODU_BIND(fields, avatarSlot, candidateSlot, arsenalCardListUI, swapButton);
    DODU_HANDLERS(fields, SwapAction);
}

void ArsenalSwapUI::Setup(const CardData& card)
{
    arsenalCardListUI->Setup(
        CardUtil::GetValidCardsGroups(ArsenalCards::Families(card.content.at->st), card, card.hand));
    avatarSlot->Show({});
    candidateSlot->Show({});
    Place(card);
    // A tap on the opened card would otherwise empty its slot through `OnCardSelected`.
    SlotFor(card).Tile()->DisableSelectAction();

    using namespace EventUtil;
    Arsenal::OnCardSelected.Subscribe(this, &ArsenalSwapUI::OnCardSelected);
    Arsenal::OnInfoSelect.Subscribe(this, [this](const CardPtr& tier) { Place(*tier); });
    // The front is the card that came into the hand. The list is empty after a failed swap, so
    // this event may follow only a successful one.
    Arsenal::OnSwapCard.Subscribe(this, [this] { Place(*AvatarManager::Instance()->LastCardsSwapResult().front()); });
}

void ArsenalSwapUI::Refresh()
{
    arsenalCardListUI->Refresh();
    avatarSlot->Refresh();
    candidateSlot->Refresh();
    VerifyValidSwap();
}

void ArsenalSwapUI::OnCardSelected(Ref<ArsenalCardHolderUI> tile)
{
    const CardPtr card = tile->Card();
    PlayEffect(Sound::ArsenalGenericButton);
    ArsenalSwapSlotUI& slot = SlotFor(*card);
    // A second tap takes the card out: with "a" in the slot, tapping "a" empties it and tapping
    // "b" replaces it.
    slot.Show(slot.Id() == card->itemId ? "" : card->itemId);
    VerifyValidSwap();
}

void ArsenalSwapUI::Place(const CardData& card)
{
    SlotFor(card).Show(card.itemId);
    VerifyValidSwap();
}

void ArsenalSwapUI::VerifyValidSwap()
{
    const bool filled = !avatarSlot->Id().empty() && !candidateSlot->Id().empty();
    // `filled` is tested first, so the card of an empty candidate slot is not consulted.
    const bool valid = filled && !candidateSlot->Tile()->Card()->invalid;
    swapButton->SetInteractable(valid);
    swapButton->Label()->SetText(valid ? Texts::arsenal::card_swap_token() : Texts::arsenal::card_locked_token());
    arsenalCardListUI->Mark(avatarSlot->Id(), candidateSlot->Id());
}

Routine ArsenalSwapUI::SwapCR()
{
    co_await ArsenalCardActions::Swap(avatarSlot->Tile()->Card(), candidateSlot->Tile()->Card());
    CloseAction();
}
}
