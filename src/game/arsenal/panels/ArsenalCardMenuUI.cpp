/*
 * Opens a small menu next to a card's tile, with the buttons that its state allows. Setup
 * highlights the tile, chooses the buttons, places the menu and then plays its opening. The
 * handlers pass that same tile to the arsenal events and close nothing themselves, while
 * CloseAction takes the highlight off again.
 */
#include "game/arsenal/panels/ArsenalCardMenuUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/player/ProductUtil.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind
{
namespace
{
constexpr float gapToCard = 32;
constexpr float screenMargin = 24;
constexpr float arrowInset = 48;
constexpr float openingScale = 0.85f;
constexpr float openingSeconds = 0.15f;
}

DODU_COMPONENT(ArsenalCardMenuUI);

void ArsenalCardMenuUI::Describe(Fields& fields)
{
    ScreenBase::Describe(fields);
    DODU_BIND(fields, arrowImage, swapButton, premiumButton, buyUpgradeButton);
    DODU_HANDLERS(fields, InfoAction, SwapAction, BuyUpgradeAction, MakePremiumAction, AnimationAction);
}

void ArsenalCardMenuUI::Setup(Ref<ArsenalCardHolderUI> tile)
{
    arsenalCardHolderUI = tile;
    tile->Highlight(true);
    const CardData& card = *tile->Card();
    const bool usable = card.inventory && !card.invalid;
    // A fixed card cannot be swapped while it is valid, but an invalid card in the hand can be,
    // fixed or not, so that it can be replaced.
    swapButton->SetActive((usable && !card.fix) || (card.hand && card.invalid));
    premiumButton->SetActive(usable && card.content.pm == 0);
    premiumButton->Label()->SetText(Texts::arsenal::make_premium_token(ProductUtil::GetValueToMakePremiumCard()));
    // Buying a level is offered only below the top level, and not while the card already has an
    // upgrade waiting.
    buyUpgradeButton->SetActive(usable && !card.upgrade && !ArsenalCards::IsAtTopLevel(card));
    // The price is asked for only when the button is shown.
    if (buyUpgradeButton->IsActive())
        buyUpgradeButton->Label()->SetText(
            fmt::format("{} +1  {}", Texts::arsenal::lvl_token(),
                        Texts::arsenal::buy_upgrade_token(ProductUtil::GetValueToBuyUpgradeCard(card))));

    PlaceBeside(tile->CardHolder()->WorldRect());
    workContainer->SetLocalScale(openingScale);
    Tween::Scale(workContainer, 1, openingSeconds).SetEase(Ease::OutBack);
}

// On a 1920 by 1080 screen, take a menu of 400 by 600 and a card 300 wide centred at (1500, 100).
// The card is right of the middle, so side is -1 and x is 1500 - (150 + 32 + 200) = 1118. y is
// raised from 100 to 324.
void ArsenalCardMenuUI::PlaceBeside(const Rect& card)
{
    // It opens towards the middle, and stays on the screen when the card is half off it.
    const Vec2 half = workContainer->Size() / 2.f;
    const float side = card.Centre().x > Display::Size().x / 2 ? -1 : 1;
    // The menu and both margins must fit the screen's height, as clamp needs its lower bound not
    // to exceed the upper.
    const float y = std::clamp(card.Centre().y, half.y + screenMargin, Display::Size().y - half.y - screenMargin);
    workContainer->SetCanvasPosition({card.Centre().x + side * (card.Size().x / 2 + gapToCard + half.x), y});
    const float reach = half.y - arrowInset;
    // The arrow sits on the edge that faces the card and follows its height, stopping short of the
    // corners. In the example above it lies at (200, -224), within a reach of 252.
    arrowImage->SetAnchoredPosition({-side * half.x, std::clamp(card.Centre().y - y, -reach, reach)});
}

void ArsenalCardMenuUI::CloseAction()
{
    // The menu may be closed without a tile, and then there is no highlight to remove.
    if (arsenalCardHolderUI)
        arsenalCardHolderUI->Highlight(false);
    ScreenBase::CloseAction();
}

void ArsenalCardMenuUI::InfoAction()
{
    EventUtil::Arsenal::OnInfoSelected.Raise(arsenalCardHolderUI);
}

void ArsenalCardMenuUI::SwapAction()
{
    EventUtil::Arsenal::OnSwapSelected.Raise(arsenalCardHolderUI);
}

void ArsenalCardMenuUI::BuyUpgradeAction()
{
    EventUtil::Arsenal::OnBuyUpgradeSelected.Raise(arsenalCardHolderUI);
}

void ArsenalCardMenuUI::MakePremiumAction()
{
    EventUtil::Arsenal::OnMakePremiumSelected.Raise(arsenalCardHolderUI);
}

void ArsenalCardMenuUI::AnimationAction()
{
    EventUtil::Arsenal::OnAnimationSelected.Raise(arsenalCardHolderUI);
}
}
