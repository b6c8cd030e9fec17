#pragma once

#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
/// The bar with both fighters, the score and the clock. It slides in once and calls nothing back.
class CombatHeaderUI : public UIBase
{
private:
    void InitializeAnimation() override { GetWidget().SetY(GetWidget().Height()); }
    void ShowAnimation(Action completeCallback) override;
};

/// The bar with the skip and surrender buttons, which work only while it is in place. It calls nothing back.
class CombatFooterUI : public UIBase
{
public:
    void OnSkipedAction();
    void OnSurrendedAction();

    void Describe(Fields& fields) override;

private:
    void InitializeAnimation() override;
    void ShowAnimation(Action completeCallback) override;
    void HideAnimation(Action completeCallback) override;
};
}
