/*
 * Draws badge cards, the category tabs and the titled groups that hold the cards. A card counts as
 * held exactly while its infoButton is active, so the Setup overloads and ClearAction decide what
 * IsUser answers. LayOutSlots fills rows of slots, and BadgeGroupUI fills the collection. Buttons
 * only raise events that carry the card or category, so the host decides what a tap changes and
 * then sets the look through Normal, Swap or Edit.
 */
#include "game/screens/badges/BadgeWidgets.hpp"

#include "base/Strings.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/localization/LanguageManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float dimmedAlpha = 0.5f;
constexpr float swingSeconds = 0.1f;
constexpr float leastSwingDegrees = 2.5f;
constexpr float mostSwingDegrees = 5;

std::string CategoryToken(BadgeCategory category)
{
    // Legend, for example, gives badges_info.legend_category_token.
    return fmt::format("badges_info.{}_category_token", Strings::Lower(EnumName(category)));
}
}

std::string BadgeTitle(const std::string& id)
{
    return LanguageManager::Instance()->GetTranslation("badges", "title_" + id);
}

std::string BadgeDescription(const std::string& id)
{
    return LanguageManager::Instance()->GetTranslation("badges", "description_" + id);
}

void ShowBadgePicture(const std::string& id, const Ref<Image>& image)
{
    // The image may be gone by the time loading ends, hence the test inside the callback. If no
    // texture came, the image is hidden.
    TextureUtil::LoadBadgeSprite(id, image, [image] {
        if (image)
            image->SetActive(image->GetTexture() != nullptr);
    });
}

DODU_COMPONENT(BadgeCardUI);

void BadgeCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, lockedGroup, lockedImage, nameText, descriptionText, badgeImage, countText, emptyIcon, infoButton,
              swapButton, removeButton, cancelButton, slotButton);
    DODU_HANDLERS(fields, SelectAction, SlotAction, SwapAction, RemoveAction, CancelAction);
}

// Leaves infoButton as it was, so it does not turn a held card back into a locked one for IsUser.
// BadgeGroupUI calls it once, on a card just made.
void BadgeCardUI::Setup(std::string badgeId)
{
    id = std::move(badgeId);
    emptyIcon->SetActive(false);
    lockedGroup->SetActive(true);
    nameText->SetText(BadgeTitle(id));
    descriptionText->SetText(BadgeDescription(id));
    ShowBadgePicture(id, lockedImage);
}

void BadgeCardUI::Setup(const BadgeData& badge)
{
    id = badge.n;
    emptyIcon->SetActive(false);
    lockedGroup->SetActive(false);
    // This is what makes IsUser true from here on.
    infoButton->SetActive(true);
    ShowBadgePicture(id, badgeImage);

    // A conquest is won once and for all.
    countText->SetActive(!Strings::Contains(Strings::Lower(id), "conquest"));
    countText->SetText(fmt::format("x{}", badge.x));
}

void BadgeCardUI::ClearAction()
{
    // With the id gone and infoButton off, the card no longer counts as held, so ShowLook gives it
    // no swap or remove button.
    id.clear();
    emptyIcon->SetActive(true);
    infoButton->SetActive(false);
    badgeImage->SetTexture(nullptr);
}

void BadgeCardUI::Swap(bool enable, bool remove)
{
    SetLook(enable, {.swap = enable, .remove = remove});
}

void BadgeCardUI::Edit(bool enable, bool cancel)
{
    // Cancel takes precedence over slot: (true, true) shows only cancel, (true, false) only the
    // slot button, and (false, false) a dimmed card with neither.
    SetLook(enable, {.cancel = cancel, .slot = enable && !cancel});
}

void BadgeCardUI::SetLook(bool enable, Buttons buttons)
{
    GetWidget().SetAlpha(enable ? 1 : dimmedAlpha);
    swapButton->SetActive(buttons.swap);
    removeButton->SetActive(buttons.remove);
    cancelButton->SetActive(buttons.cancel);
    slotButton->SetActive(buttons.slot);

    // The old routine is stopped before its tween is killed, so it cannot start another turn. A
    // card that is no longer a target then turns back upright from whatever angle it had reached.
    wobble.Stop();
    Tween::Kill(GetWidget());
    if (buttons.slot)
        wobble = StartTask(WobbleCR());
    else
        Tween::Rotate(GetWidget(), Vec3(0), swingSeconds).SetEase(Ease::Linear);
}

Routine BadgeCardUI::WobbleCR()
{
    // Has no end of its own and runs until SetLook stops it. The sign flips on each pass while the
    // size is random, so a card may go to 3, then -4.2, then 2.6 degrees.
    for (float side = 1;; side = -side)
    {
        const float angle = side * Rng().Range(leastSwingDegrees, mostSwingDegrees);
        co_await Tween::Rotate(GetWidget(), {0, 0, angle}, swingSeconds).SetEase(Ease::Linear);
    }
}

void BadgeCardUI::SelectAction()
{
    PlayEffect(Sound::AvatarStatsOpen);
    EventUtil::Badge::BadgeCardSelected.Raise(this);
}

void BadgeCardUI::SlotAction()
{
    EventUtil::Badge::BadgeSlotSelected.Raise(this);
}

void BadgeCardUI::SwapAction()
{
    EventUtil::Badge::BadgeSwapSelected.Raise(this);
}

void BadgeCardUI::RemoveAction()
{
    EventUtil::Badge::BadgeRemoveSelected.Raise(this);
}

void BadgeCardUI::CancelAction()
{
    EventUtil::Badge::BadgeCancelSelected.Raise(this);
}

void LayOutSlots(const PlayerBadges& badges, const std::vector<Ref<BadgeCardUI>>& slots)
{
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
    {
        // The installed list supplies only the id; the full record, with its count, is looked up
        // among the held badges. With three slots and one installed badge, the last two get
        // `none`, find no record and are cleared.
        const std::string id = slot < badges.bis.size() ? badges.bis[slot].n : BadgeData::none;
        const auto held = std::ranges::find(badges.all, id, &BadgeData::n);
        if (held != badges.all.end())
            slots[slot]->Setup(*held);
        else
            slots[slot]->ClearAction();
    }
}

DODU_COMPONENT(BadgeFilterUI);

void BadgeFilterUI::Describe(Fields& fields)
{
    // Tabs placed in the layout, such as the owner tab, take their category from this field, as
    // BuildGroups calls Setup only on the tabs it creates.
    fields.Choice("category", category, {"None", "Legend", "Conquest", "All", "Owner"});
    DODU_HANDLERS(fields, SelectAction);
}

void BadgeFilterUI::Setup(BadgeCategory value)
{
    category = value;
    GetComponent<Toggle>()->Label()->SetToken(CategoryToken(category));
}

void BadgeFilterUI::SelectAction()
{
    EventUtil::Badge::BadgeFilterSelected.Raise(category);
}

DODU_COMPONENT(BadgeGroupUI);

void BadgeGroupUI::Describe(Fields& fields)
{
    DODU_BIND(fields, titleText, titleLeftImage, titleRightImage, contentHolder);
    DODU_SETTINGS(fields, conquestBackgroundColor, conquestTitleColor);
}

void BadgeGroupUI::Setup(std::vector<BadgeInfoData> catalogue, BadgeCategory value)
{
    category = value;
    titleText->SetToken(CategoryToken(category));
    if (category == BadgeCategory::Conquest)
    {
        titleLeftImage->SetColor(conquestBackgroundColor);
        titleRightImage->SetColor(conquestBackgroundColor);
        titleText->SetColor(conquestTitleColor);
    }

    // The catalogue came by value, so filtering and sorting leave the caller's list alone. Entries
    // of equal Order keep their catalogue order: orders 2, 1, 1 put the second entry first, then
    // the third, then the first.
    std::erase_if(catalogue, [this](const BadgeInfoData& entry) { return entry.Category != category; });
    std::ranges::stable_sort(catalogue, {}, &BadgeInfoData::Order);
    for (const BadgeInfoData& entry : catalogue)
    {
        badgeCards.push_back(ContentUtil::Instantiate<BadgeCardUI>(BadgeCardUI::templateAddress, contentHolder));
        badgeCards.back()->GetObject().SetName(entry.Id);
        badgeCards.back()->Setup(entry.Id);
    }
}

void BadgeGroupUI::Verify(const BadgeData& badge)
{
    // Turns a locked card into a held one. Run again after a save, it refreshes the count; badges
    // of other categories match no card and are ignored.
    for (const Ref<BadgeCardUI>& card : badgeCards)
        if (card->Id() == badge.n)
            card->Setup(badge);
}

bool BadgeGroupUI::ShowCards(bool all)
{
    bool any = false;
    for (const Ref<BadgeCardUI>& card : badgeCards)
    {
        card->SetActive(all || card->IsUser());
        any = any || card->IsActive();
    }
    // False tells ApplyFilter to hide the whole group, so a category with four cards and none held
    // shows no bare title when only held badges are wanted.
    return any;
}
}
