/*
 * Slides the header and footer bars into place and turns the footer's buttons into combat events.
 * Both bars share one slide helper, and the footer takes input only between the end of its way in
 * and the start of its way out.
 */
#include "game/combat/hud/CombatBars.hpp"

#include "game/core/EventUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.25f;

Tween Slide(Widget& bar, float y)
{
    // Ends a slide still under way, so that two tweens never pull the bar to different heights.
    Tween::Kill(bar);
    return Tween::MoveY(bar, y, slideSeconds).Snap();
}
}

DODU_COMPONENT(CombatHeaderUI);
DODU_COMPONENT(CombatFooterUI);

void CombatHeaderUI::ShowAnimation(Action)
{
    Slide(GetWidget(), 0);
}

void CombatFooterUI::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, OnSkipedAction, OnSurrendedAction);
}

void CombatFooterUI::OnSkipedAction()
{
    EventUtil::Combat::OnCardSkiped.Raise();
}

void CombatFooterUI::OnSurrendedAction()
{
    EventUtil::Combat::OnSurrenderSelected.Raise();
}

void CombatFooterUI::InitializeAnimation()
{
    GetWidget().SetY(-GetWidget().Height());
    GetWidget().SetInteractable(false);
}

void CombatFooterUI::ShowAnimation(Action)
{
    Slide(GetWidget(), 0).OnComplete(this, [this] { GetWidget().SetInteractable(true); });
}

void CombatFooterUI::HideAnimation(Action)
{
    GetWidget().SetInteractable(false);
    Slide(GetWidget(), -GetWidget().Height());
}
}
