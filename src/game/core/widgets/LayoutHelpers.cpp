/*
 * Three components that fit widgets to their surroundings. Two recompute on update, one from its
 * descendants and one from the display's safe area, while the drop-down helper acts only when its
 * list opens.
 */
#include "game/core/widgets/LayoutHelpers.hpp"

namespace Ferrowind
{
namespace
{
// An offset counts the same in either direction: position (-10, 20) with size (100, 50) reaches
// (110, 70).
Vec2 Reach(const Widget& widget)
{
    return glm::abs(widget.AnchoredPosition()) + widget.Size();
}
}

DODU_COMPONENT(ObjectOverflowAutosizeUISupport);
DODU_COMPONENT(UIDropdownAutoScrollHelper);
DODU_COMPONENT(UISafeAreaHelper);

void ObjectOverflowAutosizeUISupport::OnUpdate()
{
    Widget& own = GetWidget();
    Vec2 content(0);
    for (const Ref<Widget>& widget : own.GetComponentsInChildren<Widget>())
    {
        if (widget.Get() == &own)
            continue;
        content.y = checkAllWhoIsTaller ? std::max(content.y, Reach(*widget).y) : Reach(*widget).y;
        if (widget->ParentWidget() == &own)
            content.x = std::max(content.x, Reach(*widget).x);
    }
    own.SetHeight(content.y + heightOffset);
    if (autosizeX)
        own.SetWidth(content.x);
}

void UIDropdownAutoScrollHelper::OnCreate()
{
    const Ref<Dropdown> dropdown = GetObject().GetComponentInChildren<Dropdown>();
    dropdown->opened.Subscribe(this, [dropdown] {
        const Ref<ScrollView> list = dropdown->OpenList()->GetComponentInChildren<ScrollView>();
        // Shifting by the gap between the two centres aims to bring the chosen option to the
        // middle: centres at 300 and 120 add 180 to the offset. With no such child, the list stays
        // where it is.
        if (const Ref<Widget> chosen = list->GetContent()->Child(dropdown->Value()).As<Widget>())
            list->SetOffset(list->Offset() + list->WorldRect().Centre().y - chosen->WorldRect().Centre().y);
    });
}

void UISafeAreaHelper::OnUpdate()
{
    const glm::bvec2 conforms(conformX, conformY);
    // An axis that does not conform keeps the full 0 to 1. Otherwise a safe area from 50 to 950 on
    // a 1000-wide display gives 0.05 and 0.95.
    const Vec2 min = glm::mix(Vec2(0), Display::SafeArea().min / Display::Size(), conforms);
    const Vec2 max = glm::mix(Vec2(1), Display::SafeArea().max / Display::Size(), conforms);
    if (GetWidget().AnchorMin() != min || GetWidget().AnchorMax() != max)
        GetWidget().SetAnchors(min, max);
}
}
