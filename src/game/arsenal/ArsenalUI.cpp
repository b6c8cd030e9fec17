/*
 * Turns the arsenal's events into changes of one screen state: the chosen situation and position,
 * the mode, and the panels that are open. Filter events store the choice and set the list up again
 * from it. Card actions run as tasks, and only a successful one closes the menu and refreshes the
 * badges, list, filter and swap panel. The panel references may be null and are tested before use.
 */
#include "game/arsenal/ArsenalUI.hpp"

#include "game/arsenal/ArsenalCardActions.hpp"
#include "game/arsenal/list/ArsenalFilterUI.hpp"
#include "game/arsenal/list/ArsenalListUI.hpp"
#include "game/arsenal/panels/ArsenalCardMenuUI.hpp"
#include "game/arsenal/panels/ArsenalInfoUI.hpp"
#include "game/arsenal/panels/ArsenalSwapUI.hpp"
#include "game/arsenal/panels/CardAnimationPreviewHelper.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/popups/Popups.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
namespace
{
// Both the filter tabs and the list of the whole collection are built from this array, so a
// situation left out here would be missing from both.
constexpr std::array situations = {Situation::Standing,      Situation::OpenGuard, Situation::ClosedGuard,
                                   Situation::HalfGuardDeep, Situation::HalfGuard, Situation::FourStand,
                                   Situation::HundredKg,     Situation::Mounted,   Situation::Back};

template <class Overlay>
Ref<Overlay> Open(const Ref<Object>& parent)
{
    return ContentUtil::Instantiate<Overlay>(Overlay::templateAddress, parent);
}
}

DODU_COMPONENT(ArsenalUI);

void ArsenalUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, arsenalListUI, arsenalFilterUI, allBadges, contentHolder, listTitle, menuHolder, allButtonUI);
    DODU_HANDLERS(fields, CloseAction, AllAction, OnArsenalListUIValueChange);
}

void ArsenalUI::OnStart()
{
    // Subscribing comes first, so that no event raised while the filter is being set up is missed.
    // ShowHands comes last and settles the mode, the title and the list.
    AddListeners();
    arsenalFilterUI->Setup(situations);
    Refresh();
    ShowHands();
}

void ArsenalUI::AddListeners()
{
    namespace Events = EventUtil::Arsenal;
    Events::OnSituationSelected.Subscribe(this, &ArsenalUI::OnSituationSelected);
    Events::OnPositionSelected.Subscribe(this, &ArsenalUI::OnPositionSelected);
    Events::OnAllSelected.Subscribe(this, &ArsenalUI::OnAllSelected);
    Events::OnCardSelected.Subscribe(this, &ArsenalUI::OnCardSelected);
    Events::OnGroupSelected.Subscribe(this, &ArsenalUI::DismissMenu);
    Events::OnListSelected.Subscribe(this, &ArsenalUI::DismissMenu);

    Events::OnInfoSelected.Subscribe(this, &ArsenalUI::OpenInfo);
    Events::OnSwapSelected.Subscribe(this, [this](const Tile& tile) { OpenSwap(*tile->Card()); });
    Events::OnInfoSwapSelected.Subscribe(this, [this](const Tile&, const CardPtr& tier) { OpenSwap(*tier); });
    Events::OnAnimationSelected.Subscribe(this, [this](const Tile& tile) { StartTask(PreviewCR(tile->Card())); });

    const auto offer = [this](Events::HolderEvent& request, Task<bool> (*action)(CardPtr)) {
        // The handler outlives this function, so it copies the function pointer instead of
        // referring to the local parameter. The task is created on the event, with the card that
        // the tile holds then.
        request.Subscribe(this, [this, action](const Tile& tile) { StartTask(ActCR(action(tile->Card()))); });
    };
    offer(Events::OnUpdateCardLevel, ArsenalCardActions::LevelUp);
    offer(Events::OnBuyCard, ArsenalCardActions::Unlock);
    offer(Events::OnBuyUpgradeSelected, ArsenalCardActions::BuyLevel);
    offer(Events::OnMakePremiumSelected, ArsenalCardActions::MakePremium);

    Events::OnFinishBuyTier.Subscribe(this, &ArsenalUI::Refresh);
    Events::OnSwapCard.Subscribe(this, [this] {
        // A swap changes which cards the hand holds, so the list is rebuilt before the refresh;
        // the other actions need only the refresh.
        arsenalListUI->Rebuild();
        Refresh();
    });
}

void ArsenalUI::CloseAction()
{
    CloseMenu();
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}

void ArsenalUI::AllAction()
{
    // The button is a toggle: from the collection it leads back to the hands, which start again at
    // Standing.
    if (!normalMode)
    {
        ShowHands();
        return;
    }
    normalMode = false;
    listTitle->SetText(Texts::arsenal::list_all_deck_title_token());
    arsenalFilterUI->FilterMode();
    OnAllSelected();
}

void ArsenalUI::ShowHands()
{
    // Mode, situation and position must be set before SituationCards, which reads all three.
    normalMode = true;
    situation = Situation::Standing;
    position = Position::All;
    listTitle->SetText(Texts::arsenal::list_user_deck_title_token());
    arsenalFilterUI->NormalMode();
    SituationCards();
}

void ArsenalUI::SituationCards()
{
    CloseMenu();
    // The collection ignores the position: with HalfGuard and Top selected, the hands show only
    // Top, while the collection shows HalfGuard with Position::All.
    arsenalListUI->Setup({situation}, normalMode ? position : Position::All, !normalMode);
}

void ArsenalUI::OnSituationSelected(Situation selected)
{
    PlayEffect(Sound::UIButtonShop);
    situation = selected;
    position = situation == Situation::Standing ? Position::All : Position::Top;
    SituationCards();
}

void ArsenalUI::OnPositionSelected(Position selected)
{
    position = selected;
    SituationCards();
}

void ArsenalUI::OnAllSelected()
{
    CloseMenu();
    arsenalListUI->Setup({situations.begin(), situations.end()}, Position::All, true);
}

void ArsenalUI::OnCardSelected(Tile tile)
{
    // Must be worked out before CloseMenu, which empties the field. A second click on the same
    // tile thus closes its menu instead of opening it again.
    const bool wasItsMenu = arsenalCardMenuUI && arsenalCardMenuUI->Tile() == tile;
    CloseMenu();
    if (wasItsMenu || arsenalSwapUI || arsenalInfoUI)
        return;
    PlayEffect(Sound::AvatarStatsOpen);
    arsenalCardMenuUI = Open<ArsenalCardMenuUI>(contentHolder);
    if (arsenalCardMenuUI)
        arsenalCardMenuUI->Setup(tile);
}

void ArsenalUI::CloseMenu()
{
    // The field is emptied before the menu is told to close, so a call that leads back here finds
    // no menu and does nothing.
    if (const Ref<ArsenalCardMenuUI> menu = std::exchange(arsenalCardMenuUI, nullptr))
        menu->CloseAction();
}

void ArsenalUI::DismissMenu()
{
    // The sound plays only if a menu was open, since this also runs after every successful action
    // and on each group or list selection.
    if (arsenalCardMenuUI)
        PlayEffect(Sound::AvatarStatsClose);
    CloseMenu();
}

void ArsenalUI::OpenInfo(Tile tile)
{
    CloseMenu();
    arsenalInfoUI = Open<ArsenalInfoUI>(contentHolder);
    // The flag tells the info panel whether a swap panel is open at the same time.
    if (arsenalInfoUI)
        arsenalInfoUI->Setup(tile, bool(arsenalSwapUI));
}

void ArsenalUI::OpenSwap(const CardData& card)
{
    CloseMenu();
    PlayEffect(Sound::ArsenalGenericButton);
    arsenalSwapUI = Open<ArsenalSwapUI>(contentHolder);
    if (arsenalSwapUI)
        arsenalSwapUI->Setup(card);
}

Routine ArsenalUI::PreviewCR(CardPtr card)
{
    CloseMenu();
    const BusyDialog busy;
    // Created without a parent, not under contentHolder, because contentHolder is switched off
    // while the preview is shown.
    const auto preview = Open<CardAnimationPreviewHelper>(nullptr);
    if (!preview)
        co_return;
    // The content is hidden only once the setup has succeeded, and the callback given to the
    // preview shows it again. On failure the content was never hidden, so closing the preview is
    // enough.
    if (co_await preview->Setup(card, Guard([this] { contentHolder->SetActive(true); })))
        contentHolder->SetActive(false);
    else
        preview->CloseAction();
}

Routine ArsenalUI::ActCR(Task<bool> action)
{
    // When the action is refused or fails, the open menu and the screen stay as they were.
    if (!co_await action)
        co_return;
    DismissMenu();
    Refresh();
}

void ArsenalUI::Refresh()
{
    SetAllButton();
    arsenalListUI->Refresh();
    arsenalFilterUI->ValidateCards();
    if (arsenalSwapUI)
        arsenalSwapUI->Refresh();
}

void ArsenalUI::SetAllButton()
{
    CardList owned = LocalPlayer::OwnedCards();
    // The order decides the badge below, so the cards are sorted by number first; the stable sort
    // keeps cards with equal numbers in their given order.
    std::ranges::stable_sort(owned, {}, [](const CardPtr& card) { return CardUtil::GetNumber(card->itemId); });

    // Only the first card that can be levelled up decides: the tabs speak for those in the hand.
    std::optional<bool> upgrade;
    bool tierUpgrade = false;
    for (const CardPtr& held : owned)
    {
        const CardPtr card = ArsenalCards::Look(held->itemId);
        tierUpgrade |= ArsenalCards::CanPromote(*card);
        // `!upgrade` asks whether a card has decided yet, not what it decided. If card 3 can level
        // up and is in the hand, the value becomes false and card 7 outside the hand no longer
        // counts; without card 3, card 7 would make it true. The loop still runs to the end,
        // because a tier upgrade on any card counts.
        if (card->upgrade && !upgrade)
            upgrade = !card->hand;
    }
    allBadges->Show({.upgrade = upgrade.value_or(false), .tierUpgrade = tierUpgrade});
}
}
