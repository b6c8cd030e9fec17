/*
 * Shows a player's badge collection, lets its owner rearrange the installed slots, and presents
 * single badges in dialogs of their own. Loading builds the locked cards first, then marks the
 * held ones, then filters. Edits touch only `edited`, while `saved` keeps the last state known
 * from the server; TakeBadges brings the two back in line. Cards never call the dialog: they raise
 * events, whose handlers here change `edited` and end in Choose, which redraws everything.
 */
#include "game/screens/badges/BadgeModals.hpp"

#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/social/BadgeManager.hpp"
#include "texts/badges_info.hpp"

namespace Ferrowind
{
namespace
{
/// The share of the height that the collection keeps under the open editor.
constexpr float collectionShare = 0.6f;
/// The categories' tabs follow "All" and "Mine".
constexpr int fixedTabs = 2;
}

DODU_COMPONENT(PopupBadge1Modal);

void PopupBadge1Modal::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, manageOpenButton, manageCloseButton, manageHolder, scrollHolder, contentHolder, emptyNote,
              filterHolder, ownerFilter, badgeFilters, badgeManageCards);
    DODU_HANDLERS(fields, ManagerAction);
}

// BadgeCardSelected is left out on purpose of this list's scope: BadgeUI listens for it and opens
// the single badge's dialog.
void PopupBadge1Modal::OnCreate()
{
    EventUtil::Badge::BadgeFilterSelected.Subscribe(this, &PopupBadge1Modal::OnFilterSelected);
    EventUtil::Badge::BadgeSwapSelected.Subscribe(this, &PopupBadge1Modal::Choose);
    EventUtil::Badge::BadgeSlotSelected.Subscribe(this, &PopupBadge1Modal::OnSlotSelected);
    EventUtil::Badge::BadgeRemoveSelected.Subscribe(this, &PopupBadge1Modal::OnRemoveSelected);
    EventUtil::Badge::BadgeCancelSelected.Subscribe(this, [this] { Choose(nullptr); });
}

void PopupBadge1Modal::Setup(std::string userId, std::function<void(const PlayerBadges&)> update)
{
    updateCallback = std::move(update);
    StartTask(LoadCR(std::move(userId)));
}

Routine PopupBadge1Modal::LoadCR(std::string userId)
{
    const BusyDialog busy;
    const bool own = userId == AuthManager::Instance()->BackendId();
    ownerFilter->SetActive(own);
    // On someone else's profile only held badges show, and without the owner tab the visitor
    // cannot switch that.
    all = own;

    const std::optional<PlayerBadges> badges = co_await BadgeManager::GetAvaliableBadges(userId);
    // The groups must exist before TakeBadges, which can mark only cards that have been made.
    // After a failed load it gets an empty record, so every card stays locked.
    BuildGroups();
    TakeBadges(badges.value_or(PlayerBadges()));
    ApplyFilter();

    // Saving slots that were never read would empty them.
    manageOpenButton->SetActive(own && badges);
}

void PopupBadge1Modal::BuildGroups()
{
    const std::vector<BadgeInfoData>& catalogue = BadgeManager::Instance()->InfoData();
    for (const BadgeInfoData& entry : catalogue)
    {
        // One tab and one group are made per distinct category, in order of first appearance:
        // entries of Legend, Legend, Conquest give two of each.
        if (std::ranges::any_of(badgeGroups, [&](const auto& group) { return group->Category() == entry.Category; }))
            continue;
        const auto filter = ContentUtil::Instantiate<BadgeFilterUI>(BadgeFilterUI::templateAddress, filterHolder);
        filter->Setup(entry.Category);
        // Each new tab goes in at index 2 and pushes the earlier ones along, so the tabs stand in
        // the reverse order of the groups.
        filter->GetObject().SetSiblingIndex(fixedTabs);
        badgeFilters.push_back(filter);
        badgeGroups.push_back(ContentUtil::Instantiate<BadgeGroupUI>(BadgeGroupUI::templateAddress, contentHolder));
        badgeGroups.back()->Setup(catalogue, entry.Category);
    }
    if (!badgeGroups.empty())
        category = badgeGroups.front()->Category();
}

void PopupBadge1Modal::TakeBadges(PlayerBadges badges)
{
    // Gives every slot card an entry, which SlotOf depends on: three cards and one installed badge
    // add two entries of `none`. A longer list is not cut, so entries beyond the cards survive a
    // save.
    if (badges.bis.size() < badgeManageCards.size())
        badges.bis.resize(badgeManageCards.size(), {.n = BadgeData::none});
    saved = badges;
    edited = std::move(badges);
    for (const Ref<BadgeGroupUI>& group : badgeGroups)
        for (const BadgeData& badge : saved.all)
            group->Verify(badge);
}

void PopupBadge1Modal::OnFilterSelected(BadgeCategory chosen)
{
    // The owner tab is a switch that combines with the chosen category; the other tabs replace one
    // another.
    if (chosen == BadgeCategory::Owner)
        all = !all;
    else
        category = chosen;
    ApplyFilter();
}

void PopupBadge1Modal::ApplyFilter()
{
    ownerFilter->SetSelected(!all);
    for (const Ref<BadgeFilterUI>& filter : badgeFilters)
        filter->SetSelected(filter->Category() == category);

    bool any = false;
    for (const Ref<BadgeGroupUI>& group : badgeGroups)
    {
        // ShowCards runs only for wanted groups. The others keep stale cards while hidden, which
        // is harmless because each change of filter comes through here again.
        const bool wanted = category == BadgeCategory::All || category == group->Category();
        group->SetActive(wanted && group->ShowCards(all));
        any = any || group->IsActive();
    }
    emptyNote->SetActive(!any);
    scrollHolder->SetOffset(0);
}

void PopupBadge1Modal::ManagerAction()
{
    // Both states of the editor share this handler: when it is open, the tap saves, and SaveCR
    // closes it.
    if (manager)
        StartTask(SaveCR());
    else
        SetEditorOpen(true);
}

void PopupBadge1Modal::SetEditorOpen(bool open)
{
    // Must be set before Choose at the end, since ShowLook reads it for every card.
    manager = open;
    manageOpenButton->SetActive(!open);
    manageCloseButton->SetActive(open);

    // The border is where the two areas meet. Open, the collection spans 0 to 0.6 and the editor
    // 0.6 to 1; closed, the border of 1 leaves the editor no height and the collection all of it.
    const float border = open ? collectionShare : 1;
    Tween::Kill(manageHolder);
    Tween::Kill(scrollHolder);
    Tween::MoveAnchors(manageHolder, {0, border}, {1, 1}, animationSeconds);
    Tween::MoveAnchors(scrollHolder, {0, 0}, {1, border}, animationSeconds);
    Tween::Fade(manageHolder, open ? 1 : 0, animationSeconds);
    Choose(nullptr);
}

Routine PopupBadge1Modal::SaveCR()
{
    const BusyDialog busy;
    const std::optional<PlayerBadges> badges = co_await BadgeManager::InstallBadges(edited.bis);
    if (!badges)
        Popups::ShowError(Texts::badges_info::save_fail_token());
    // After a failure this falls back to `saved`, which discards the edits. It has to precede
    // SetEditorOpen, whose call to Choose draws the slots from `edited`.
    TakeBadges(badges.value_or(saved));
    SetEditorOpen(false);
    Invoke(updateCallback, saved);
}

void PopupBadge1Modal::Choose(Ref<BadgeCardUI> card)
{
    swapCard = card;
    // Slots are filled before the looks are chosen, because ShowLook asks each card for its id and
    // whether it is held, and both may change here.
    LayOutSlots(edited, badgeManageCards);
    for (const Ref<BadgeCardUI>& each : GetObject().GetComponentsInChildren<BadgeCardUI>())
        ShowLook(each);
}

void PopupBadge1Modal::ShowLook(const Ref<BadgeCardUI>& card) const
{
    // Spare means held but in no slot. With nothing chosen, filled slots offer swap and remove,
    // spares offer swap, and the rest are dimmed. With a spare chosen, the slots become targets;
    // with a slot chosen, the other slots and the spares do.
    const bool isSpare = card->IsUser() && std::ranges::count(edited.bis, card->Id(), &BadgeData::n) == 0;
    if (!manager)
        card->Normal();
    else if (!swapCard && IsSlot(card))
        card->Swap(card->IsUser(), card->IsUser());
    else if (!swapCard)
        card->Swap(isSpare, false);
    else if (card == swapCard)
        card->Edit(true, true);
    else
        card->Edit(IsSlot(card) || (isSpare && IsSlot(swapCard)), false);
}

void PopupBadge1Modal::OnSlotSelected(Ref<BadgeCardUI> target)
{
    // A target with the same id would change nothing, so the choice simply stays.
    if (!swapCard || target->Id() == swapCard->Id())
        return;
    // With slots A and B, choosing A and tapping B writes B to the first and A to the second. A
    // chosen spare has no slot, so only the target is written; a spare as target fills only the
    // chosen slot. Card ids do not change until Choose redraws, so the second write still reads
    // the old one.
    if (BadgeData* from = SlotOf(swapCard))
        from->n = target->IsUser() ? target->Id() : BadgeData::none;
    if (BadgeData* to = SlotOf(target))
        to->n = swapCard->Id();
    PlayEffect(Sound::PackageOk);
    Choose(nullptr);
}

void PopupBadge1Modal::OnRemoveSelected(Ref<BadgeCardUI> card)
{
    if (BadgeData* slot = SlotOf(card))
        slot->n = BadgeData::none;
    Choose(nullptr);
}

BadgeData* PopupBadge1Modal::SlotOf(const Ref<BadgeCardUI>& card)
{
    // A card's position in the row is also its index in `edited.bis`. The pointer leads into that
    // vector, so it must not be kept past a call to TakeBadges.
    const auto slot = std::ranges::find(badgeManageCards, card);
    return slot == badgeManageCards.end() ? nullptr : &edited.bis.at(slot - badgeManageCards.begin());
}

DODU_COMPONENT(PopupBadge2Modal);

void PopupBadge2Modal::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, nameText, descriptionText, badgeImage);
}

void PopupBadge2Modal::Setup(const std::string& id)
{
    nameText->SetText(BadgeTitle(id));
    descriptionText->SetText(BadgeDescription(id));
    ShowBadgePicture(id, badgeImage);
}

DODU_COMPONENT(PopupRankBadge1Modal);

void PopupRankBadge1Modal::Describe(Fields& fields)
{
    PopupBadge2Modal::Describe(fields);
    DODU_HANDLERS(fields, CloseAction);
}

// Hides the base's one-argument Setup, so callers of this type have to supply a close action,
// which CloseAction hands to CloseWith.
void PopupRankBadge1Modal::Setup(const std::string& id, Action close)
{
    PopupBadge2Modal::Setup(id);
    closeCallback = std::move(close);
    PlayEffect(Sound::PreFightVS);
}
}
