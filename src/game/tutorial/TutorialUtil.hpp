#pragma once

#include "game/tutorial/TutorialManager.hpp"
#include "game/tutorial/tooltips/Tooltips.hpp"

/// The two questions of every tutorial: is it finished, and may this step be shown now?
namespace Ferrowind::TutorialUtil
{
namespace Constants
{
inline constexpr const char* arsenalTutorialCardToSwapId = "9_T0";
inline constexpr const char* arsenalTutorialCardToUnlockId = "6_T0";
}

bool TutorialFinished(Tutorial key);

/// Reports it under the busy dialog, unless it is finished already.
Routine Finish(Tutorial key);

/// Whether the present fight is this tutorial's, with its prerequisite finished.
bool TutorialCanShow(Tutorial tutorial);

/// The same, if the tutorial is unfinished too, and only once for each dialog.
bool TutorialCanShow(const std::string& dialogName, Tutorial tutorial);

/// Whether that dialog has been shown in this run; from now on it has.
bool TutorialSeeing(const std::string& dialogName);

/// Lets a hand nudge at a widget from one side until its `HideAction`, or until the widget is gone.
Ref<TooltipPointingHandUI> CreatePointingHand(const Ref<Widget>& target, PointFrom side = PointFrom::Right);
}
