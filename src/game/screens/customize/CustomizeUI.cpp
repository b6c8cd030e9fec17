/*
 * Lists the wardrobe's items by category and ownership and keeps each tile's look in step with
 * selection and inventory. A category button raises OnFilterSelected, on which the screen throws
 * away its tiles and builds new ones from the catalogue. A tile raises the selection events and
 * also listens to them, so that the selected tile is marked without a central record. The screen
 * subscribes in OnCreate because the first category is chosen from an OnStart.
 */
#include "game/screens/customize/CustomizeUI.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/customize.hpp"

namespace Ferrowind
{
namespace
{
using EventUtil::Customize::Tile;

/// How far beyond the screen a tile still holds its picture.
constexpr float PictureBand = 200;

// Looked up on each call, so the tiles and the list go by whichever avatar is current then.
const AvatarContentData& Wearer()
{
    return AvatarManager::Instance()->CurrentAvatar()->content;
}
}

DODU_COMPONENT(CustomizeFilterUI);
DODU_COMPONENT(CustomizeFilterHolderUI);
DODU_COMPONENT(CustomizeProductPictureHolderUI);
DODU_COMPONENT(CustomizeUI);

void CustomizeFilterUI::Describe(Fields& fields)
{
    // The setting must be present and spell a ProductFilter; there is no default to fall back on.
    filter = ParseEnum<ProductFilter>(fields.Read<std::string>("filter").value()).value();
    DODU_HANDLERS(fields, SelectAction);
}

void CustomizeFilterUI::SelectAction()
{
    // The toggle is set here as well because the category row calls this from code at the start,
    // without a press.
    GetComponent<Toggle>()->SetOnQuietly(true);
    EventUtil::Customize::OnFilterSelected.Raise(*this);
}

void CustomizeFilterHolderUI::OnStart()
{
    for (const Ref<CustomizeFilterUI>& button : customizeFilterUIs)
        button->SetActive(button->Filter() != ProductFilter::BEARD || Wearer().gd != 1);
    // This gives the screen its first list and its remembered category, so the row must hold at
    // least one button.
    customizeFilterUIs.front()->SelectAction();
}

void CustomizeProductPictureHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, pictureImage, selectImage, mineImage, valueText);
    DODU_SETTINGS(fields, equipedColor, unequipedColor, equipedTextColor, unequipedTextColor);
    DODU_HANDLERS(fields, SelectAction);
}

void CustomizeProductPictureHolderUI::OnCreate()
{
    // Every tile hears of each selection and compares it with itself, so marking one tile unmarks
    // the one before.
    EventUtil::Customize::OnItemSelected.Subscribe(
        this, [this](const Tile& selected) { selectImage->SetActive(selected.Get() == this); });
    EventUtil::Customize::OnItemUnselected.Subscribe(this, [this] { selectImage->SetActive(false); });
    EventUtil::Avatar::OnAvatarInventoryUpdate.Subscribe(this, [this] { SetMineAction(); });
}

void CustomizeProductPictureHolderUI::Setup(ProductPtr product)
{
    productData = std::move(product);
    GetObject().SetName(productData->itemId);
    // An item already worn starts with its saved colour and rotation, so trying it on does not
    // alter it. Others start with an empty colour and rotation 0.
    if (const ProductPtr worn = WornCopy())
    {
        color = worn->content.cl;
        rotation = worn->content.rt;
    }
    SetMineAction();
}

bool CustomizeProductPictureHolderUI::IsMine() const
{
    return CustomizeUtil::IsMine(*productData);
}

ProductPtr CustomizeProductPictureHolderUI::WornCopy() const
{
    return ProductUtil::Find(Wearer().iv, productData->itemId);
}

TexturePtr CustomizeProductPictureHolderUI::LoadPicture() const
{
    return ContentUtil::ReadTexture("Textures/Customize/" + productData->content.at.pm + ".png");
}

void CustomizeProductPictureHolderUI::OnLateUpdate()
{
    const float y = GetWidget().CanvasPosition().y;
    // The band reaches past both ends of the screen. With a height of 1000, a tile at 1199 or -199
    // holds its picture, while one at 1200 or -200 does not.
    const bool near = y > -PictureBand && y < Display::Size().y + PictureBand;
    // Acts only when the state changes, so a picture is loaded once on coming near and dropped
    // once on leaving, not on every update.
    if (std::exchange(visible, near) != near)
        pictureImage->SetTexture(near ? LoadPicture() : nullptr);
}

void CustomizeProductPictureHolderUI::SelectAction()
{
    // The selection mark doubles as the tile's state: pressing a marked tile lets go of it.
    if (selectImage->IsActive())
        return EventUtil::Customize::OnItemUnselected.Raise(*this);
    PlayEffect(Sound::AvatarChangeClothes);
    EventUtil::Customize::OnItemSelected.Raise(*this);
}

// An item not owned shows its price. An owned one shows whether it is worn, in both text and
// colours. Setup, the inventory event and the info panel call this, and the product must be set by
// then.
void CustomizeProductPictureHolderUI::SetMineAction()
{
    mineImage->SetActive(IsMine());
    if (!IsMine())
        return valueText->SetText(Texts::customize::value_token(ProductUtil::GetValue(*productData)));
    const bool worn = WornCopy() != nullptr;
    mineImage->SetColor(worn ? equipedColor : unequipedColor);
    valueText->SetColor(worn ? equipedTextColor : unequipedTextColor);
    valueText->SetText(worn ? Texts::customize::equiped_token() : Texts::customize::unequiped_token());
}

void CustomizeUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, listFilterText, contentScrollView, contentHolder, emptyText, tile);
    DODU_HANDLERS(fields, FilterAction, CloseAction);
}

void CustomizeUI::OnCreate()
{
    ProfileTemplate::OnCreate();
    EventUtil::Customize::OnFilterSelected.Subscribe(this, &CustomizeUI::OnFilterSelected);
}

void CustomizeUI::OnStart()
{
    StartRoutine(TutorialUtil::Finish(Tutorial::CustomizeFinger));
}

void CustomizeUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}

// A challenge or a change of avatar closes the wardrobe too, and must also end the fitting.
void CustomizeUI::Hide(Action completeCallback)
{
    EventUtil::Customize::OnCloseSelected.Raise();
    ProfileTemplate::Hide(std::move(completeCallback));
}

// Changes the ownership filter and lists the same category again. The selection is dropped first,
// because the tile it refers to is about to be destroyed.
void CustomizeUI::FilterAction(std::string ownership)
{
    filter = std::move(ownership);
    EventUtil::Customize::OnItemUnselected.Raise(nullptr);
    OnFilterSelected(customizeFilterUI);
}

void CustomizeUI::OnFilterSelected(Ref<CustomizeFilterUI> button)
{
    customizeFilterUI = button;
    // The key comes from the category's name in lower case: HATS gives "customize.hats_token".
    listFilterText->SetToken(fmt::format("customize.{}_token", Strings::Lower(EnumName(button->Filter()))));
    // The old tiles are switched off before they are destroyed, so they do not show beside the new
    // ones however long the destruction takes.
    for (const Ref<Object>& old : contentHolder->Children())
        old->SetActive(false);
    contentHolder->DestroyChildren();
    const ProductList products = Products();
    for (const ProductPtr& product : products)
        tile.Instantiate<CustomizeProductPictureHolderUI>(contentHolder)->Setup(product);
    emptyText->SetActive(products.empty());
    contentScrollView->SetOffset(0);
}

// Works on its own copy, so the catalogue keeps its contents and order.
ProductList CustomizeUI::Products() const
{
    ProductList products = ProductManager::Instance()->productCatalog;
    // With "owned" an item stays if it is owned; with "notowned" the comparison turns round, and
    // an owned item gives true != false and is removed.
    std::erase_if(products, [this](const ProductPtr& product) {
        return ProductUtil::GetFilter(*product) != customizeFilterUI->Filter() ||
               !ProductUtil::FitsGender(*product, Wearer().gd) ||
               (filter != "all" && CustomizeUtil::IsMine(*product) != (filter == "owned"));
    });
    // False sorts before true, so owned items come first, worn ones ahead among them, then cheaper
    // before dearer. A worn item priced 50 thus precedes an unowned one priced 5. Equal items keep
    // the catalogue's order.
    std::ranges::stable_sort(products, {}, [](const ProductPtr& product) {
        return std::tuple(!CustomizeUtil::IsMine(*product), !CustomizeUtil::IsEquiped(*product),
                          ProductUtil::GetValueNumber(*product));
    });
    return products;
}
}
