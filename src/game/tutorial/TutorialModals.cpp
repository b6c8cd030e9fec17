#include "game/tutorial/TutorialModals.hpp"

#include "game/core/EventUtil.hpp"
#include "game/popups/PopupManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;

/// The mask's soft edge takes up the rest of a spotlight.
constexpr float clearShare = 0.8f;
}

DODU_COMPONENT(TutorialOverlay);
DODU_COMPONENT(TutorialTapModal);
DODU_COMPONENT(TutorialSpotlightModal);

void TutorialBaseModal::Show()
{
    if (std::exchange(showing, true))
        return;
    // Not quite transparent, so that it keeps touches from the scene from the first frame on.
    GetWidget().SetAlpha(0.001f);
    Tween::Fade(GetWidget(), 1, fadeSeconds).Delay(fadeSeconds);
}

void TutorialBaseModal::Hide()
{
    if (!std::exchange(showing, false))
        return;
    Tween::Kill(GetWidget(), Tween::Channel::Opacity);
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this] {
        tutorialBaseModalHide.Raise(this);
        DestroyObject();
    });
}

void TutorialOverlay::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, size1, size2);
}

void TutorialOverlay::Follow(int index, Ref<Widget> target)
{
    targets.at(index) = std::move(target);
    OnLateUpdate();
}

void TutorialOverlay::OnLateUpdate()
{
    for (const int index : {0, 1})
        if (const Ref<Widget>& target = targets[index])
            Place(index, target->WorldRect().Centre(), glm::length(target->WorldRect().Size()) / clearShare);
}

void TutorialOverlay::Place(int index, Vec2 centre, float leastSize)
{
    Spotlight& light = GetComponent<Dimmer>()->Light(index);
    light.centre = centre;
    light.size = std::max(index == 0 ? size1 : size2, leastSize);
}

Ref<TutorialTapModal> TutorialTapModal::Setup(Action complete)
{
    completeCallback = std::move(complete);
    EventUtil::Tutorial::OnStartTutorial.Raise();
    active = true;
    return this;
}

void TutorialTapModal::CloseAction()
{
    active = false;
    Hide();
}

void TutorialTapModal::OnUpdate()
{
    if (active && Input::IsDown() && PopupManager::Instance()->GetOpenModal().empty())
        CloseAction();
}

void TutorialTapModal::OnDestroy()
{
    EventUtil::Tutorial::OnStopTutorial.Raise();
    if (!active)
        Invoke(completeCallback);
}

void TutorialSpotlightModal::Describe(Fields& fields)
{
    TutorialTapModal::Describe(fields);
    DODU_BIND(fields, overlay);
}

Ref<TutorialSpotlightModal> TutorialSpotlightModal::Setup(Ref<Widget> contentHolder, Action complete)
{
    overlay->Follow(0, std::move(contentHolder));
    TutorialTapModal::Setup(std::move(complete));
    return this;
}
}
