#include "support/Pupil.hpp"

#include "game/core/routing/RouteManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
namespace
{
/// Null while a popup lies over it.
Ref<TutorialBaseModal> TopDialog()
{
    const Ref<TutorialManager> manager = TutorialManager::Instance();
    if (!manager || manager->OpenModals().empty() || !PopupManager::Instance()->GetOpenModal().empty())
        return nullptr;
    return manager->OpenModals().back();
}

Ref<Widget> Shown(const Object& root, std::string_view name)
{
    const Ref<Object> found = root.Find(name);
    return found && found->IsActiveInHierarchy() ? found.As<Widget>() : nullptr;
}
}

std::vector<std::string> PlacementFaults()
{
    const TutorialManager& manager = *TutorialManager::Instance();
    const Object& dialog = manager.OpenModals().back()->GetObject();
    std::vector<std::string> faults;
    if (manager.OpenModals().size() > 1)
        faults.push_back("lies over " + manager.OpenModals().front()->GetObject().Name());

    const Rect box = dialog.Find("box").As<Widget>()->WorldRect();
    if (box.Intersection(Display::SafeArea()) != box)
        faults.emplace_back("leaves the screen");

    std::vector<Ref<Object>> subjects = manager.OverHolder().GetObject().Children();
    std::ranges::copy(manager.UnderHolder().GetObject().Children(), std::back_inserter(subjects));
    subjects.push_back(dialog.Find("subject"));
    for (const Ref<Object>& subject : subjects)
    {
        if (!box.Intersection(subject.As<Widget>()->WorldRect()).IsEmpty())
            faults.push_back("covers " + subject->Name());
    }
    return faults;
}

std::function<void()> Pupil::Request()
{
    const Ref<TutorialBaseModal> dialog = TopDialog();
    if (!dialog || !dialog->IsShowing() || dialog->GetWidget().Alpha() < 1 || RouteManager::Instance()->IsLoading())
        return {};
    const Object& lifted = TutorialManager::Instance()->OverHolder().GetObject();
    if (Shown(dialog->GetObject(), "tapHint"))
        return [this] { game.Tap(Display::Size() / 2.f); };
    if (game.Find("GuideButton"))
        return [this] { game.Tap("GuideButton"); };
    if (const Ref<Widget> finger = Shown(lifted, "DragHint"))
        return [this, finger] { game.Drag(finger->CanvasPosition(), Display::Size() * Vec2(0.5f, 0.7f)); };
    if (const Ref<Widget> hand = Shown(lifted, "TooltipPointingHandUI"))
        return [this, hand] { game.Tap(hand->ParentWidget()->CanvasPosition()); };
    return {};
}

void Pupil::FollowUntil(const std::function<bool()>& condition, double timeout)
{
    while (true)
    {
        if (!game.WaitUntil([&] { return TopDialog() ? bool(Request()) : condition(); }, timeout))
            throw std::runtime_error(fmt::format("Stuck in {} after {}\ntexts: {}\nerrors: {}", game.SceneName(),
                                                 fmt::join(seen, ", "), fmt::join(game.Texts(), " | "),
                                                 fmt::join(game.TakeErrors(), " | ")));
        const Ref<TutorialBaseModal> dialog = TopDialog();
        if (!dialog)
            return;
        seen.push_back(dialog->GetObject().Name());
        if (onDialog)
            onDialog(seen.back());
        // The test may have done what the dialog asked.
        if (const std::function<void()> request = Request())
            request();
        if (!game.WaitUntil([&] { return !dialog; }, timeout))
            throw std::runtime_error(seen.back() + " did not close");

        // The next dialog of a chain opens a frame later.
        game.Wait(0.05);
    }
}
}
