/*
 * Shows `max` pips and blackens the first `max - left` of them: with 3 uses and 1 left, the first
 * two turn black.
 */
#include "game/combat/cards/CardUsesUI.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CardUsesUI);

void CardUsesUI::Setup(bool infinity, int max, int left)
{
    counterHolder->SetActive(infinity || max >= 2);
    infinityImage->SetActive(infinity);
    for (int index = 0; const Ref<Widget>& pip : counterImageList)
    {
        pip->SetActive(!infinity && index < max);
        if (index++ < max - left)
            pip->SetColor(Color::Black());
    }
}
}
