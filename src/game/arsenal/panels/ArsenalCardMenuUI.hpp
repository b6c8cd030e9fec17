#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"
#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
/// The menu beside a tapped card. It offers what applies to that card, and raises the choice for the screen.
class ArsenalCardMenuUI : public ScreenBase
{
public:
    static constexpr auto templateAddress = "UI/_Screen/Arsenal/ArsenalCardMenuUI.xml";

    void Setup(Ref<ArsenalCardHolderUI> tile);
    void CloseAction() override;

    const Ref<ArsenalCardHolderUI>& Tile() const { return arsenalCardHolderUI; }
    const Ref<Button>& SwapButton() const { return swapButton; }

    void Describe(Fields& fields) override;

private:
    void PlaceBeside(const Rect& card);

    void InfoAction();
    void SwapAction();
    void BuyUpgradeAction();
    void MakePremiumAction();
    void AnimationAction();

    Ref<Widget> arrowImage;
    Ref<Button> swapButton;
    Ref<Button> premiumButton;
    Ref<Button> buyUpgradeButton;
    Ref<ArsenalCardHolderUI> arsenalCardHolderUI;
};
}
