/*
 * Shows the player's prizes one after another as routines that pause for a tap. The Popups
 * functions open a dialog and wait on a future, whose resolver the dialog keeps as its completion
 * callback. Setup passes a RevealCR to Begin; for each prize shown, that routine makes an item on
 * the stage, fills it, plays a sound and awaits PresentCR, which NextAction releases. The pack
 * dialog also collects a tile per prize and ends on a summary that stays until closed, while the
 * gift dialog closes itself.
 */
#include "game/packs/PackReveal.hpp"

#include "base/Strings.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/core/widgets/UIAnimations.hpp"
#include "game/match/cards/CardVerification.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/popup_pack.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.5f;
constexpr float growSeconds = 1.5f;
constexpr float pulseSeconds = 2;
constexpr float scrollDelaySeconds = 1;
constexpr float scrollSeconds = 2;

// Alpha and scale go to zero before the tweens start, so the widget is not seen at full size
// first. The fade is over after 0.5 s of the 1.5 s growth, which leaves the elastic swing visible.
void SpringIn(const Ref<Widget>& widget)
{
    widget->SetAlpha(0);
    widget->SetLocalScale(0);
    Tween::Fade(widget, 1, fadeSeconds);
    Tween::Scale(widget, 1, growSeconds).SetEase(Ease::OutElastic);
}

Sound SoundOf(std::string_view name)
{
    // Rest recovery must match the whole id, while a boost is found anywhere in the name, so
    // longer ids that contain it match too. Everything else, currencies included, gets the
    // unpacking sound.
    if (name == ProductId::restRecovery)
        return Sound::UIUseXP;
    return Strings::Contains(name, ProductId::xpBoost) ? Sound::UIUse2XP : Sound::PackageItenUnpacking;
}

/// A copy, ready to be shown, of the held card that a reward speaks of; null when there is none.
CardPtr FindHeldCard(const Json& entry)
{
    const CardList& held = PlayerManager::Instance()->CardsInPlayerInventory();
    // The instance id finds the exact card among several of the same kind; the item id is tried
    // only when no held card has that instance.
    const auto same = std::ranges::find(held, JsonGet<std::string>(entry, "ItemInstanceId"), &CardData::itemInstanceId);
    const CardPtr card = same != held.end() ? *same : CardUtil::Find(held, JsonGet<std::string>(entry, "ItemId"));
    return card ? std::make_shared<CardData>(MatchUtil::GetCardToUseInMatch(*card)) : nullptr;
}

/// What to show of one value of "itemsAdded": an id, an amount or the uses of an item.
std::optional<std::string> ShownValue(std::string_view name, const Json& value)
{
    // An object stands for an item and is shown by its uses: {"UsesIncrementedBy": 3} gives "3".
    // Other values are shown as they are.
    const std::string text = JsonText(value.is_object() ? JsonAt(value, "UsesIncrementedBy") : value);
    // Ids of badges and packs pass as any text, but other names need a whole number: "abc" is kept
    // under "bd" and dropped under "token".
    return name == "bd" || name == "pack" || Numbers::ParseInteger(text) ? std::optional(text) : std::nullopt;
}

// Owns its copy of the record, as it stays suspended while the dialog is open. An empty record
// returns before a dialog is made, so the caller does not wait for a tap on nothing.
template <class Modal>
Routine Reveal(Json record)
{
    if (record.empty())
        co_return;
    Future<> closed;
    ShowModal<Modal>()->Setup(record, closed.Resolver());
    co_await closed;
}
}

Routine Popups::RevealPack(Json rewards)
{
    return Reveal<PopupPackTime4Modal>(std::move(rewards));
}

Routine Popups::RevealItems(Json itemsAdded)
{
    return Reveal<PopupDailyGiftOpened1Modal>(std::move(itemsAdded));
}

DODU_COMPONENT(PopupPackTime4Modal);
DODU_COMPONENT(PopupDailyGiftOpened1Modal);
DODU_COMPONENT(PopupNewLevelPackModal);

void PopupRevealModal::Describe(Fields& fields)
{
    DODU_BIND(fields, stage, itemGainedContent, pulseAnimation, sparks, popupPackItemGained);
    DODU_HANDLERS(fields, NextAction, CloseAction);
}

// The stage covers the screen from the first frame on, rather than letting the dialog under it show through while it
// waits for the dim.
void PopupRevealModal::ShowAction()
{
    GetWidget().SetAlpha(0);
    // Both RevealCR routines wait for this same time before their first prize; a different length
    // here would let the two drift apart.
    Tween::Fade(GetWidget(), 1, stageSeconds);
}

void PopupRevealModal::Begin(Routine reveal, Action complete)
{
    // Stored before the routine starts, because a reveal may close the dialog by itself and
    // CloseAction needs the callback then.
    completeCallback = std::move(complete);
    pulseAnimation->StartAnimation(pulseSeconds);
    StartRoutine(std::move(reveal));
}

void PopupRevealModal::CloseAction()
{
    CloseWith(completeCallback);
    // Ends a reveal that is still waiting for a tap, so no further prize comes after closing. The
    // gift dialog calls this from inside the routine being stopped, so the call has to stay that
    // routine's last step.
    StopAllRoutines();
}

// The parent decides the role of the item: the stage for a prize in turn, the grid for a summary
// tile.
Ref<PopupPackItemGainedUI> PopupRevealModal::CreateItem(const std::string& name, const Ref<Object>& parent) const
{
    const auto item = popupPackItemGained.Instantiate<PopupPackItemGainedUI>(parent);
    item->GetObject().SetName(name);
    return item;
}

Routine PopupRevealModal::PresentCR(Ref<PopupPackItemGainedUI> item)
{
    SpringIn(item->GetWidget());
    sparks->SetActive(true);
    // Forgets taps made before this prize came, such as one during the opening wait, which would
    // otherwise skip it unseen.
    tapped = false;
    co_await Until([this] { return tapped; });
    sparks->SetActive(false);
    // Destroying the item also stops its counting sound, so a tap may come while the experience
    // bar is still growing.
    item->DestroyObject();
}

void PopupPackTime4Modal::Describe(Fields& fields)
{
    PopupRevealModal::Describe(fields);
    DODU_BIND(fields, packImage, allItemsContent, allItemGainedContent, scroll);
}

Ref<PopupPackTime4Modal> PopupPackTime4Modal::Setup(const Json& packageOpen, Action complete)
{
    PlayEffect(Sound::UIClickPack);
    if (const auto type = JsonFind<std::string>(packageOpen, "Type"))
        PackUtil::LoadPicture(*type, packImage);
    // RevealCR takes the record by value, since it runs on after Setup has returned and the
    // reference may no longer hold.
    Begin(RevealCR(packageOpen), std::move(complete));
    return this;
}

Routine PopupPackTime4Modal::RevealCR(Json packageOpen)
{
    co_await Seconds(stageSeconds);
    // The lid springs open as the first prize comes out.
    if (const auto type = JsonFind<std::string>(packageOpen, "Type"))
    {
        PackUtil::LoadPicture(*type, packImage, true);
        SpringIn(packImage);
    }
    // The record's keys and the picture names differ in case: "PDD" is read from the record, and
    // "pdd" is what names the item.
    for (const char* currency : {"Token", "Check", "PDD"})
        co_await ShowAmountCR(Strings::Lower(currency), JsonGet<int>(packageOpen, currency));
    // XpCard is one figure for the whole pack, so all its trained cards are given the same amount.
    for (const Json& entry : JsonAt(packageOpen, "cards"))
        co_await ShowTrainedCardCR(entry, JsonGet<int>(packageOpen, "XpCard"));
    for (const Json& entry : JsonAt(packageOpen, "premiumToAdd"))
        co_await ShowPremiumCardCR(entry);
    for (const ProductData& product : JsonGet<std::vector<ProductData>>(packageOpen, "itemsToAdd"))
        co_await ShowAmountCR(product.itemId, product.usesIncrementedBy);
    co_await ShowSummaryCR();
}

Routine PopupPackTime4Modal::ShowAmountCR(std::string name, int amount)
{
    // An amount of zero or less leaves no trace, neither on the stage nor in the summary.
    if (amount <= 0)
        co_return;
    // The summary gets a tile of its own, because PresentCR destroys the one on the stage after
    // the tap.
    CreateItem(name, allItemGainedContent)->SetupBasic(name, std::to_string(amount));
    const auto item = CreateItem(name, itemGainedContent);
    item->SetupBasic(name, std::to_string(amount));
    PlayEffect(SoundOf(name));
    co_await PresentCR(item);
}

Routine PopupPackTime4Modal::ShowTrainedCardCR(Json entry, int xpCard)
{
    const CardPtr card = FindHeldCard(entry);
    // A card that is not held is passed over without a tile or a tap.
    if (!card)
        co_return;
    const CardGain gain{JsonGet<int>(entry, "oldXp"), JsonGet<int>(entry, "xp"), JsonGet<int>(entry, "check")};
    // Checks take precedence: with check at 20 the text speaks of 20 checks, and with 0 it gives
    // the pack's xpCard, not the difference between xp and oldXp.
    const std::string won = gain.check > 0 ? Texts::popup_pack::pack_unlocked_max_xp_check(gain.check)
                                           : Texts::popup_pack::pack_unlocked_xp_value(xpCard);
    CreateItem("xpCard", allItemGainedContent)->SetupCardPremiumBasicGroup("xpCard", *card, won);
    const auto item = CreateItem("cards", itemGainedContent);
    item->SetupCard(card, gain, won);
    PlayEffect(Sound::PackageItenUnpacking);
    co_await PresentCR(item);
}

Routine PopupPackTime4Modal::ShowPremiumCardCR(Json entry)
{
    const CardPtr card = FindHeldCard(entry);
    if (!card)
        co_return;
    CreateItem("CardXPPremium", allItemGainedContent)->SetupCardPremiumBasicGroup("CardXPPremium", *card, "");
    const auto item = CreateItem("premium", itemGainedContent);
    // No gain and no text mean the card is new: the stage shows the new-card label instead of a
    // bar, and the tile says so too.
    item->SetupCard(card, std::nullopt, "");
    PlayEffect(Sound::PackageItenUnpacking);
    co_await PresentCR(item);
}

// The tiles share their rows evenly, and the dialog is as wide as they are: six make two rows of three, not a row of
// five over one.
void PopupPackTime4Modal::BalanceSummary() const
{
    constexpr int mostColumns = 5;
    constexpr float minimumWidth = 760;
    // Counts an empty grid as one tile, which keeps rows at 1 or more and the division below
    // valid.
    const int count = std::max<int>(allItemGainedContent->ChildCount(), 1);
    const int rows = (count + mostColumns - 1) / mostColumns;
    Layout grid = allItemGainedContent->GetLayout();
    // Both divisions round up. Seven tiles give 11 / 5 = 2 rows and 8 / 2 = 4 columns, so 4 and 3;
    // eleven give 3 rows of at most 4.
    grid.columns = (count + rows - 1) / rows;
    allItemGainedContent->SetLayout(grid);
    // There is one gap fewer than there are columns: three cells of 100 with gaps of 10 take 3 *
    // 110 - 10 = 320.
    const float tiles = static_cast<float>(grid.columns) * (grid.cell.x + grid.gap) - grid.gap;
    const Layout& dialog = allItemsContent->GetLayout();
    allItemsContent->SetWidth(std::max(minimumWidth, tiles + dialog.padding.left + dialog.padding.right));
}

Routine PopupPackTime4Modal::ShowSummaryCR()
{
    // Has to wait until the last tile is in, as the grid is sized by their number.
    BalanceSummary();
    PlayEffect(Sound::PackageUnlocked);
    stage->SetActive(false);
    allItemsContent->SetActive(true);
    SpringIn(allItemsContent);
    // Presses during the prizes have cleared this flag in OnUpdate, so it is raised again here. A
    // press from now on lowers it, and the scroll then leaves the offset to the player.
    inAnimation = true;
    co_await Seconds(scrollDelaySeconds);
    AnimationUtil::LerpBetweenValues(this, 0, scroll->MaxOffset(), scrollSeconds, [this](float offset) {
        if (inAnimation)
            scroll->SetOffset(offset);
    });
}

Ref<PopupDailyGiftOpened1Modal> PopupDailyGiftOpened1Modal::Setup(const Json& itemsAdded, Action complete)
{
    Begin(RevealCR(itemsAdded), std::move(complete));
    return this;
}

Routine PopupDailyGiftOpened1Modal::RevealCR(Json itemsAdded)
{
    co_await Seconds(stageSeconds);
    for (const auto& member : itemsAdded.items())
    {
        // Keys may carry underscores that the names do not: "b_d" becomes "bd".
        const std::string name = Strings::Replace(member.key(), "_", "");
        // A single value is wrapped in a list, so the loop below handles both shapes.
        const Json values = member.value().is_array() ? member.value() : Json::array({member.value()});
        for (const Json& value : values)
        {
            const std::optional<std::string> shown = ShownValue(name, value);
            if (!shown)
                continue;
            const auto item = CreateItem(name, itemGainedContent);
            item->SetupBasic(name, *shown);
            PlayEffect(Sound::PackageItenUnpacking);
            co_await PresentCR(item);
        }
    }
    // Reached even when no value could be shown, so whoever waits in RevealItems is released in
    // that case too.
    CloseAction();
}

void PopupNewLevelPackModal::Describe(Fields& fields)
{
    DODU_BIND(fields, packImage);
    DODU_HANDLERS(fields, CloseAction);
}

Ref<PopupNewLevelPackModal> PopupNewLevelPackModal::Setup(const std::string& packName, Action close)
{
    PackUtil::LoadPicture(packName, packImage);
    // Only kept here; it is handed to CloseWith when the player closes the dialog.
    closeCallback = std::move(close);
    return this;
}
}
