/*
 * Fills the shop's tabs, highlights and product rows from the catalogue, and takes a chosen
 * product through a question to its purchase. The buttons do not know the screen: they raise their
 * filter or product as an event in `EventUtil::Shop`, and the screen listens. A chosen filter
 * reaches the tabs as well, which mark themselves by it, and makes the screen build its rows anew.
 * A chosen product starts a routine that waits for the player's answer before it buys.
 */
#include "game/shop/ShopUI.hpp"

#include "base/Strings.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/OfferModals.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/popups/Popups.hpp"
#include "records/rules/RuleUtil.hpp"
#include "texts/popup_pack.hpp"
#include "texts/shop.hpp"

namespace Ferrowind
{
namespace
{
constexpr int mostHighlights = 2;
constexpr float leastProductWidth = 240;
constexpr std::int64_t millisecondsPerDay = 86'400'000;

// The tabs in the order in which they are shown. The first is also the one to open with when the
// screen's parameter holds no filter.
const std::pair<ProductFilter, TextToken> filters[] = {{ProductFilter::MONEY, Texts::shop::money_token},
                                                       {ProductFilter::PACKS, Texts::shop::pack_token},
                                                       {ProductFilter::XP, Texts::shop::xp_token}};

// An item without a text has an empty key, which gives an empty text and is not looked up.
std::string ShopText(const std::string& key)
{
    return key.empty() ? "" : LanguageManager::Instance()->GetTranslation("shop", key);
}

std::string CurrencyLabel(const ProductData& product)
{
    return ShopText(Strings::Lower(ProductUtil::GetCurrency(product)));
}

/// What a product is, in full: "1000 checks" for one that the catalogue names by its amount.
std::string TitleOf(const ProductData& product)
{
    const std::string title = ProductUtil::GetItemTitleTokenForShop(product);
    return title.empty() ? ProductUtil::GetName(product) : title;
}

/// Only that of the no-ads item has a place for a value: the days that it lasts.
std::string DescriptionOf(const ProductData& product)
{
    // The division drops a part of a day: 259,200,000 milliseconds give 3, and 300,000,000 give 3
    // as well.
    const std::int64_t days = RuleManager::RulesData().progressionRules->noAdsTime / millisecondsPerDay;
    return FillPlaceholders(ShopText(ProductUtil::GetItemTokenInfoForShop(product)), {std::to_string(days)});
}

/// Whether the player wants to buy it. A pack that the rules do not know is offered like any other product.
Future<bool> Offer(const ProductData& product)
{
    // The dialog gets one resolver for yes and one for no, and the caller waits on the future
    // until one of them is used.
    Future<bool> answer;
    const std::string price = ProductUtil::GetValue(product);
    const RulePackTypeData* pack =
        RuleUtil::FindPack(RuleManager::RulesData(), ProductUtil::GetPackType(product.itemId));
    // The pack is tested first because the pack dialog takes it by reference, and the search may
    // have found none.
    if (pack && ProductUtil::GetFilter(product) == ProductFilter::PACKS)
        ShowModal<PopupPackTime5Modal>()->Setup(Texts::popup_pack::buy_now_token(price), *pack, answer.Resolver(true),
                                                answer.Resolver(false));
    else
        ShowModal<PopupShopItemBuyConfirmation>()->Setup(TitleOf(product), product, DescriptionOf(product),
                                                         Texts::shop::buy_text_token(CurrencyLabel(product), price),
                                                         answer.Resolver(true), answer.Resolver(false));
    return answer;
}
}

DODU_COMPONENT(ShopFilterButtonUI);
DODU_COMPONENT(ShopProductButtonUI);
DODU_COMPONENT(ShopHighlightProductButtonUI);
DODU_COMPONENT(ShopUI);

void ShopFilterButtonUI::Describe(Fields& fields)
{
    DODU_BIND(fields, btn);
    DODU_HANDLERS(fields, SelectAction);
}

void ShopFilterButtonUI::Setup(ProductFilter value, const std::string& label)
{
    filter = value;
    btn->Label()->SetText(label);
    // Each tab compares the shown filter with its own, so choosing one tab switches the others off
    // without their knowing of each other.
    EventUtil::Shop::OnSelectedFilter.Subscribe(this,
                                                [this](ProductFilter shown) { btn->SetOnQuietly(shown == filter); });
}

void ShopFilterButtonUI::SelectAction()
{
    EventUtil::Shop::OnSelectedFilter.Raise(filter);
}

void ShopProductButtonUI::Describe(Fields& fields)
{
    DODU_BIND(fields, quantityText, iconImage, valueText);
    DODU_HANDLERS(fields, SelectAction);
}

// The product is stored first, since the texts and the picture below are read from the member, and
// `SelectAction` raises it later. The price follows the currency's label without a space, so a
// label that needs one must bring it.
void ShopProductButtonUI::Setup(ProductPtr product)
{
    productData = std::move(product);
    GetObject().SetName("Product " + productData->itemId);
    quantityText->SetText(TitleOf(*productData));
    valueText->SetText(CurrencyLabel(*productData) + ProductUtil::GetValue(*productData));
    ProductUtil::GetProductIcon(*productData, iconImage, {}, PictureSuffix());
}

void ShopProductButtonUI::SelectAction()
{
    EventUtil::Shop::OnSelectedProduct.Raise(productData);
}

// With the language "en" the suffix is "hlen". `Setup` of the base class asks for it through the
// virtual call.
std::string ShopHighlightProductButtonUI::PictureSuffix() const
{
    return "hl" + LanguageManager::Instance()->Language();
}

void ShopUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, filterHolder, producHighlighttHolder, productHolderContent, productHolder);
    DODU_BIND(fields, filterButton, productButton, highlightButton);
    DODU_HANDLERS(fields, CloseAction);
}

// The order matters: the screen and its tabs must have subscribed before the filter is raised at
// the end, because that event fills the rows and marks the open tab.
void ShopUI::SetParameter(const Value& parameter)
{
    EventUtil::Shop::OnSelectedFilter.Subscribe(this, &ShopUI::OnSelectedFilter);
    EventUtil::Shop::OnSelectedProduct.Subscribe(
        this, [this](const ProductPtr& product) { StartTask(OnSelectedProduct(product)); });
    SetFilters();
    SetHighlights();
    EventUtil::Shop::OnSelectedFilter.Raise(parameter.As<ProductFilter>().value_or(filters[0].first));
}

void ShopUI::SetFilters()
{
    for (const auto& [filter, label] : filters)
        filterButton.Instantiate<ShopFilterButtonUI>(filterHolder)->Setup(filter, label());
}

void ShopUI::OnSelectedFilter(ProductFilter filter)
{
    for (const Ref<Widget>& row : productHolder)
        row->DestroyChildren();
    // This is a copy, so that dropping the products of other tabs leaves the manager's catalogue
    // whole.
    ProductList products = ProductManager::Instance()->productCatalog;
    std::erase_if(products, [filter](const ProductPtr& product) {
        return !product->content.at.ps || ProductUtil::GetFilter(*product) != filter;
    });

    // A few products share the whole width; many keep their least width, and scroll.
    const std::size_t rows = productHolder.size();
    // Rounds up: 7 products in 2 rows need 4 columns. There must be at least one row. Without
    // products there are 0 columns, but then the loop that divides by them does not run.
    const std::size_t columns = (products.size() + rows - 1) / rows;
    for (std::size_t index = 0; index < products.size(); ++index)
    {
        // With 2 rows, products 0, 2 and 4 go to the first and 1, 3 and 5 to the second, so the
        // catalogue's order runs down the columns.
        const Ref<Widget>& row = productHolder[index % rows];
        const auto button = productButton.Instantiate<ShopProductButtonUI>(row);
        button->Setup(products[index]);
        // At a width of 1200 and a gap of 20, 4 columns give 280 for each button. 6 columns would
        // give 180, which is raised to 240, and the row grows wider than the view.
        const float share = productHolderContent->Width() / static_cast<float>(columns) - row->GetLayout().gap;
        button->GetWidget().SetWidth(std::max(share, leastProductWidth));
    }
    // Without this a new tab would open at the place to which the last one was scrolled.
    productHolderContent->SetOffset(0);
}

void ShopUI::SetHighlights()
{
    // Takes the first two marked products in catalogue order. The holder's children are the count,
    // so another call would not add a third.
    for (const ProductPtr& product : ProductManager::Instance()->productCatalog)
        if (product->content.hg == 1 && producHighlighttHolder->ChildCount() < mostHighlights)
            highlightButton.Instantiate<ShopHighlightProductButtonUI>(producHighlighttHolder)->Setup(product);
}

// The product is taken by value, so that the routine keeps its own pointer while it waits for the
// answer and the purchase.
Routine ShopUI::OnSelectedProduct(ProductPtr product)
{
    PlayEffect(Sound::AvatarClickBuy);
    if (!co_await Offer(*product))
        co_return PlayEffect(Sound::AvatarClose);
    // Made after the answer, so that it does not cover the question, and kept in a variable so
    // that it lasts until the purchase has ended.
    const BusyDialog busy;
    co_await Purchases::BuyFromShop(product);
}

void ShopUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
