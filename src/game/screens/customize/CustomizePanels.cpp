/*
 * Slides the panels for the selected wardrobe tile in and out, and carries out what their buttons
 * ask for. The base class listens to the selection events, stores the tile and lets the derived
 * panel's Offer fill itself and decide whether to show. The tile holds the colour and rotation
 * being tried on, which the panels change and announce through EventUtil::Customize. For an item
 * that is worn, a new colour or rotation is also saved through AvatarManager.
 */
#include "game/screens/customize/CustomizePanels.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "texts/customize.hpp"

namespace Ferrowind
{
namespace
{
using CustomizeUtil::Constants::Colors;

constexpr float SlideSeconds = 0.25f;
constexpr float SlideDistance = 1200;
constexpr int QuarterTurn = 90;
}

DODU_COMPONENT(CustomizeInfoHolderUI);
DODU_COMPONENT(CustomizeColorHolderUI);

void CustomizePanel::OnCreate()
{
    GetWidget().SetX(SlideDistance);
    GetWidget().SetAlpha(0);
    EventUtil::Customize::OnItemSelected.Subscribe(this, &CustomizePanel::Select);
    EventUtil::Customize::OnItemUnselected.Subscribe(this, [this] { Select(nullptr); });
    EventUtil::Customize::OnFilterSelected.Subscribe(this, [this] { Select(nullptr); });
}

// The tile is stored before Offer runs, because Offer reads it. With a null tile Offer is not
// called at all, and the panel slides out.
void CustomizePanel::Select(Tile selected)
{
    tile = selected;
    const bool shown = tile && Offer();
    const Ref<Widget> panel = GetWidget();
    panel->SetTouchable(shown);
    // A slide still under way is ended first, so that quick selections do not leave two tweens
    // pulling the same panel.
    Tween::Kill(panel);
    Tween::MoveX(panel, shown ? 0 : SlideDistance, SlideSeconds);
    Tween::Fade(panel, shown ? 1 : 0, SlideSeconds);
}

void CustomizeInfoHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, productImage, infoText, buyButton, equipButton, rotationButton);
    DODU_HANDLERS(fields, SelectAction, RotationAction);
}

bool CustomizeInfoHolderUI::Offer()
{
    const ProductData& product = *tile->GetProductData();
    productImage->SetTexture(tile->LoadPicture());
    infoText->SetToken("customize_products_names." + product.itemId);
    rotationButton->SetActive(ProductUtil::GetFilter(product) == ProductFilter::HATS);
    // Only hats can be turned. Announcing the tile's present rotation lets listeners start from it
    // before the first turn.
    if (rotationButton->IsActive())
        EventUtil::Customize::OnRotationSelected.Raise(tile, tile->rotation);
    SetBuyEquipButton();
    return true;
}

// Both buttons follow IsMine, so exactly one of them is active. It is called again after a
// purchase or a change of clothes, since the answer may differ by then.
void CustomizeInfoHolderUI::SetBuyEquipButton()
{
    buyButton->SetActive(!tile->IsMine());
    buyButton->Label()->SetText(Texts::customize::buy_product_token(ProductUtil::GetValue(*tile->GetProductData())));
    equipButton->SetActive(tile->IsMine());
    equipButton->Label()->SetText(tile->WornCopy() ? Texts::customize::unequipe_token()
                                                   : Texts::customize::equipe_token());
}

// One press does one thing: it buys an item that is not owned, takes off one that is worn, or puts
// on one that is owned. Buying does not put the item on; that takes another press.
Routine CustomizeInfoHolderUI::SelectCR(Tile item)
{
    const Ref<AvatarManager> avatars = AvatarManager::Instance();
    const ProductPtr product = item->GetProductData();
    const int price = static_cast<int>(ProductUtil::GetValueNumber(*product));
    if (!item->IsMine() && !Purchases::RequireFunds(ProductUtil::GetCurrency(*product), price))
        co_return;

    const BusyDialog busy;
    if (!item->IsMine())
    {
        if (co_await Purchases::BuyProduct(product->itemId))
            PlayEffect(Sound::AvatarClickBuy);
    }
    else if (item->WornCopy())
    {
        PlayEffect(Sound::UIClickGift);
        co_await avatars->UnequipCustomize(product->itemId);
        EventUtil::Customize::OnItemUnselected.Raise(item);
    }
    else
    {
        PlayEffect(Sound::AvatarQuimono);
        // An empty colour means that none was chosen, and is passed on as no value rather than as
        // an empty string.
        const auto color = item->color.empty() ? std::nullopt : std::optional(item->color);
        if (co_await avatars->EquipCustomize(product->itemId, item->rotation, color))
            Analytics::Report("EquipCustomize",
                              {{"CharacterID", avatars->CurrentAvatar()->characterId}, {"ItemID", product->itemId}});
    }
    // The selection may have been cleared or moved during the waits. What is refreshed is
    // therefore the tile selected now, not the item the press was for.
    if (!tile)
        co_return;
    tile->SetMineAction();
    SetBuyEquipButton();
}

Routine CustomizeInfoHolderUI::RotateCR(Tile item)
{
    // Quarter turns wrap around: from 270 the next is 360 % 360, which is 0.
    const int rotation = (item->rotation + QuarterTurn) % 360;
    // A worn item is saved first, and the tile keeps its old rotation if that fails. An item not
    // worn is turned on the tile alone, and the rotation goes along when it is put on.
    if (item->WornCopy())
    {
        const BusyDialog busy;
        if (!co_await AvatarManager::Instance()->SetRotate(item->GetProductData()->itemId, rotation) || !item)
            co_return;
    }
    item->rotation = rotation;
    EventUtil::Customize::OnRotationSelected.Raise(item, rotation);
}

void CustomizeColorHolderUI::OnCreate()
{
    // The base class places the panel and subscribes to the selection, so it has to be called.
    CustomizePanel::OnCreate();
    for (const char* color : Colors)
    {
        const Ref<Toggle> button = swatches.emplace_back(swatch.Instantiate<Toggle>(contentHolder));
        button->SetName(color);
        button->Find("Color")->AsWidget()->SetColor(*Color::Parse(color));
        // The tile is read at the click, so one subscription serves whichever tile is selected
        // then.
        button->clicked.Subscribe(this, [this, color] { StartTask(SelectColorCR(tile, color)); });
    }
}

bool CustomizeColorHolderUI::Offer()
{
    const ProductFilter filter = ProductUtil::GetFilter(*tile->GetProductData());
    if (filter != ProductFilter::HAIR && filter != ProductFilter::BEARD)
        return false;
    StartTask(SelectColorCR(tile, tile->color.empty() ? Colors.front() : tile->color));
    return true;
}

// Swatches and palette are matched by index, which holds because OnCreate adds one swatch per
// colour in order. A colour outside the palette leaves every swatch off.
void CustomizeColorHolderUI::ShowColor(const Tile& item, const std::string& color)
{
    item->color = color;
    for (std::size_t index = 0; index < swatches.size(); ++index)
        swatches[index]->SetOnQuietly(Colors.at(index) == color);
    EventUtil::Customize::OnColorSelected.Raise(item, color);
}

// The colour is shown before it is saved, so the player sees it at once. If saving fails, the
// colour of the worn record is shown again. An item not worn, or one already saved in this colour,
// needs no request.
Routine CustomizeColorHolderUI::SelectColorCR(Tile item, std::string color)
{
    ShowColor(item, color);
    const ProductPtr worn = item->WornCopy();
    if (!worn || worn->content.cl == color)
        co_return;
    const BusyDialog busy;
    if (!co_await AvatarManager::Instance()->SetColor(worn->itemId, color) && item)
        ShowColor(item, worn->content.cl);
}
}
