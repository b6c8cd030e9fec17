/*
 * Follows the tutorial as a player who does what each dialog asks, and checks how dialogs and
 * pointing hands are laid out. FollowUntil takes the top dialog, notes its name, lets the test's
 * callback look at it, carries out the action that Request reads from the screen, and waits for
 * the dialog to go. PlacementFaults and HandFaults change nothing: they compare rectangles and
 * picture points and return a line for each fault, so an empty list means that none was found.
 */
#include "support/Pupil.hpp"

#include "engine/input/Pointer.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/tutorial/tooltips/Tooltips.hpp"
#include "support/Sight.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
namespace
{
/// Null while a popup lies over it.
Ref<TutorialBaseModal> TopDialog()
{
    const Ref<TutorialManager> manager = TutorialManager::Instance();
    // An open popup hides the dialog from the pupil, so FollowUntil goes by its caller's condition
    // until the popup is closed.
    if (!manager || manager->OpenModals().empty() || !PopupManager::Instance()->GetOpenModal().empty())
        return nullptr;
    return manager->OpenModals().back();
}

/// The control that a finger meets first on the way out of the fingertip, past the one that the hand lies on, if it is
/// none of the target's own. The picture points left.
std::string PointedAt(const Widget& hand, const std::vector<Vec2>& ink, const std::function<bool(const Rect&)>& isOwn)
{
    constexpr float step = 4;
    constexpr float reach = 90;
    // The difference of two converted points drops the hand's position and leaves its direction,
    // so a turned or mirrored hand is followed the right way.
    const Vec2 way = glm::normalize(Vec2(hand.ToWorld(Vec3(-1, 0, 0)) - hand.ToWorld(Vec3(0))));
    if (ink.empty())
        return {};
    // The tip is the point farthest along that direction. For a hand pointing left, (3, 8) beats
    // (10, 5), as -3 is greater than -10.
    const Vec2 tip = *std::ranges::max_element(ink, {}, [&](Vec2 point) { return glm::dot(point, way); });
    const float screen = Display::Size().x * Display::Size().y;
    const Ref<Widget> under = Pointer::TargetAt(tip);
    // Looks every 4 units from 4 to 88. A control narrower than a step can fall between two looks.
    for (float along = step; along <= reach; along += step)
    {
        const Ref<Widget> met = Pointer::TargetAt(tip + way * along);
        const Rect place = met ? met->WorldRect() : Rect{};
        // A layer that takes taps over the whole screen is no control that one points at.
        if (!met || met == under || place.Width() * place.Height() >= 0.9f * screen)
            continue;
        // The first control met settles it. If it is the target's own, nothing beyond it is looked
        // at.
        return isOwn(place) ? "" : met->Name();
    }
    return {};
}

Ref<Widget> Shown(const Object& root, std::string_view name)
{
    const Ref<Object> found = root.Find(name);
    return found && found->IsActiveInHierarchy() ? found.As<Widget>() : nullptr;
}
}

// Call it only while a tutorial dialog is open, as it reads the last one in the list without
// asking. The faults are gathered rather than stopping at the first, except that the figures need
// a subject with an area.
std::vector<std::string> PlacementFaults()
{
    const TutorialManager& manager = *TutorialManager::Instance();
    const Object& dialog = manager.OpenModals().back()->GetObject();
    std::vector<std::string> faults;
    if (manager.OpenModals().size() > 1)
        faults.push_back("lies over " + manager.OpenModals().front()->GetObject().Name());

    const Rect box = dialog.Find("box").As<Widget>()->WorldRect();
    // The two are equal only when the box lies wholly inside the safe area; one edge over it makes
    // the intersection smaller.
    if (box.Intersection(Display::SafeArea()) != box)
        faults.emplace_back("leaves the screen");

    // What the box must leave free comes from three places: both holders of the manager, and the
    // subject that the dialog itself marks out.
    std::vector<Ref<Object>> subjects = manager.OverHolder().GetObject().Children();
    std::ranges::copy(manager.UnderHolder().GetObject().Children(), std::back_inserter(subjects));
    subjects.push_back(dialog.Find("subject"));
    for (const Ref<Object>& subject : subjects)
    {
        if (!box.Intersection(subject.As<Widget>()->WorldRect()).IsEmpty())
            faults.push_back("covers " + subject->Name());
    }

    // The step speaks of what the panel round its subject shows.
    constexpr float tolerance = 2;
    const Rect subject = dialog.Find("subject").As<Widget>()->WorldRect();
    if (subject.IsEmpty())
        return faults;
    // The box is shrunk by the tolerance, so edges that merely meet don't count: an overlap 1 deep
    // passes, one 3 deep is a fault.
    for (const auto& [figure, place] : FiguresOfPanelAround(subject, manager.OpenModals().back()->GetWidget()))
        if (!box.Grown(-tolerance).Intersection(place).IsEmpty())
            faults.push_back("covers " + figure + " beside its subject");
    return faults;
}

std::vector<std::string> HandFaults()
{
    constexpr float tolerance = 2;
    std::vector<std::string> faults;
    for (const Ref<TooltipPointingHandUI>& hand : Scene::Current().FindAll<TooltipPointingHandUI>())
    {
        const Widget* target = hand->GetWidget().ParentWidget();
        const Ref<Image> picture = hand->GetObject().GetComponentInChildren<Image>();
        // A hand that is hidden, has no picture or is less than half faded in can't mislead anyone
        // yet, so it is passed over.
        if (!target || !picture || !picture->GetTexture() || hand->GetWidget().Alpha() < 0.5f ||
            !hand->GetWidget().IsActiveInHierarchy())
            continue;
        const std::vector<Vec2> ink = InkOf(*picture);
        const Rect aim = target->WorldRect();
        const std::string name = "the hand at " + target->Name();
        const auto touches = [&](const Rect& place) {
            // Single points of the picture are tested, not its rectangle, whose empty corners may
            // lie over anything. A place that the margin shrinks to nothing counts as untouched.
            const Rect inside = place.Grown(-tolerance);
            return std::ranges::any_of(ink, [&](Vec2 point) { return !inside.IsEmpty() && inside.Contains(point); });
        };
        // What lies on, in or round the target is the target's own.
        const auto isOwn = [&](const Rect& place) {
            // True when the place holds the whole target or lies wholly within it. A neighbour
            // that overlaps only one edge of the target is not its own, and can be reported.
            const Rect overlap = place.Intersection(aim);
            return overlap == aim || overlap == place;
        };
        if (touches(aim))
            faults.push_back(name + " covers it");
        if (const std::string other = PointedAt(hand->GetWidget(), ink, isOwn); !other.empty())
            faults.push_back(fmt::format("{} points at {}", name, other));
        const Rect screen = Display::SafeArea().Grown(tolerance);
        if (!std::ranges::all_of(ink, [&](Vec2 point) { return screen.Contains(point); }))
            faults.push_back(name + " leaves the screen");
        for (const auto& [label, place] : DrawnLabels())
            if (!isOwn(place) && touches(place))
                faults.push_back(fmt::format("{} covers \"{}\"", name, label));
        // Hands are also checked when there is no tutorial manager; only the subjects are left out
        // then.
        if (const Ref<TutorialManager> manager = TutorialManager::Instance())
        {
            std::vector<Ref<Object>> subjects = manager->OverHolder().GetObject().Children();
            std::ranges::copy(manager->UnderHolder().GetObject().Children(), std::back_inserter(subjects));
            for (const Ref<TutorialBaseModal>& dialog : manager->OpenModals())
                subjects.push_back(dialog->GetObject().Find("subject"));
            for (const Ref<Object>& subject : subjects)
                if (const Ref<Widget> widget = subject.As<Widget>(); widget && widget->IsActiveInHierarchy() &&
                                                                     !isOwn(widget->WorldRect()) &&
                                                                     touches(widget->WorldRect()))
                    faults.push_back(name + " covers the subject " + subject->Name());
        }
    }
    return faults;
}

// Works out the next action without doing it, so that FollowUntil can ask on every frame whether
// there is one. Empty means not yet: no dialog, one still fading in, a scene loading, or no hint
// shown. The order decides when several hints are up: the tap hint comes first, then the guide
// button, the drag and the hand.
std::function<void()> Pupil::Request()
{
    const Ref<TutorialBaseModal> dialog = TopDialog();
    if (!dialog || !dialog->IsShowing() || dialog->GetWidget().Alpha() < 1 || RouteManager::Instance()->IsLoading())
        return {};
    // TopDialog has returned a dialog by now, so the manager is known to exist.
    const Object& lifted = TutorialManager::Instance()->OverHolder().GetObject();
    if (Shown(dialog->GetObject(), "tapHint"))
        return [this] { game.Tap(Display::Size() / 2.f); };
    if (game.Find("GuideButton"))
        return [this] { game.Tap("GuideButton"); };
    if (const Ref<Widget> finger = Shown(lifted, "DragHint"))
        return [this, finger] { game.Drag(finger->CanvasPosition(), Display::Size() * Vec2(0.5f, 0.7f)); };
    // The hand hangs below the control it points at, so the tap goes to the parent and not to the
    // hand.
    if (const Ref<Widget> hand = Shown(lifted, "TooltipPointingHandUI"))
        return [this, hand] { game.Tap(hand->ParentWidget()->CanvasPosition()); };
    return {};
}

void Pupil::FollowUntil(const std::function<bool()>& condition, double timeout)
{
    while (true)
    {
        // While a dialog is up only its request counts, and the caller's condition is not looked
        // at until it has gone. The timeout holds for each wait, not for the whole chain.
        if (!game.WaitUntil([&] { return TopDialog() ? bool(Request()) : condition(); }, timeout))
            throw std::runtime_error(fmt::format("Stuck in {} after {}\ntexts: {}\nerrors: {}", game.SceneName(),
                                                 fmt::join(seen, ", "), fmt::join(game.Texts(), " | "),
                                                 fmt::join(game.TakeErrors(), " | ")));
        const Ref<TutorialBaseModal> dialog = TopDialog();
        // Without a dialog the wait can only have ended because the condition held, so the work is
        // done.
        if (!dialog)
            return;
        // Noted before anything is done, so that the errors thrown further on name the dialog that
        // was being answered.
        seen.push_back(dialog->GetObject().Name());
        if (onDialog)
            onDialog(seen.back());
        // The test may have done what the dialog asked.
        if (const std::function<void()> request = Request())
            request();
        // `dialog` is not assigned again: the wait ends when the reference turns null because its
        // object is gone.
        if (!game.WaitUntil([&] { return !dialog; }, timeout))
            throw std::runtime_error(seen.back() + " did not close");

        // The next dialog of a chain opens a frame later.
        game.Wait(0.05);
    }
}
}
