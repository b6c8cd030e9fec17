/*
 * Answers whether a tutorial is finished and whether a step may appear now, from the tutorial
 * manager's record and the present match. It also reports a finished tutorial and attaches the
 * pointing hand.
 */
#include "game/tutorial/TutorialUtil.hpp"

#include "game/core/content/ContentUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/popups/Popups.hpp"

namespace Ferrowind::TutorialUtil
{
bool TutorialFinished(Tutorial key)
{
    const Ref<TutorialManager> manager = TutorialManager::Instance();
    // Without a manager, only `None` counts as finished, as it does with one.
    return manager ? manager->IsFinished(key) : key == Tutorial::None;
}

Routine Finish(Tutorial key)
{
    if (TutorialFinished(key))
        co_return;
    // Lives until the coroutine ends, and so covers the whole wait for the server.
    const BusyDialog busy;
    co_await TutorialManager::Instance()->FinishTutorial(key);
}

bool TutorialCanShow(Tutorial tutorial)
{
    const Ref<MatchManager> match = MatchManager::Instance();
    return match->Type() == TypeMatch::PVT && match->GetTutorial() == tutorial && TutorialFinished(match->Dependency());
}

bool TutorialCanShow(const std::string& dialogName, Tutorial tutorial)
{
    // `TutorialSeeing` must stay last, because asking it marks the dialog as seen. Asked earlier,
    // it would use up the dialog's one showing while the step cannot appear yet.
    return TutorialCanShow(tutorial) && !TutorialFinished(tutorial) && !TutorialSeeing(dialogName);
}

bool TutorialSeeing(const std::string& dialogName)
{
    return TutorialManager::Instance()->MarkSeen(dialogName);
}

Ref<TooltipPointingHandUI> CreatePointingHand(const Ref<Widget>& target, PointFrom side)
{
    const auto hand = ContentUtil::Instantiate<TooltipPointingHandUI>("UI/Tooltip/TooltipPointingHandUI.xml", target);
    if (hand)
        hand->ShowAction(side);
    return hand;
}
}
