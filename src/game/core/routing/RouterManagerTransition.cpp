#include "game/core/routing/RouterManagerTransition.hpp"

#include "engine/animation/WidgetAnimator.hpp"
#include "game/core/EventUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(RouterManagerFadeTransition);

void RouterManagerFadeTransition::Describe(Fields& fields)
{
    DODU_BIND(fields, logoAnimator);
}

void RouterManagerFadeTransition::OnCreate()
{
    RouterManagerBaseTransition::OnCreate();
    EventUtil::Scene::OnSceneLoaded.Subscribe(this, [this] { complete = true; });
}

Routine RouterManagerFadeTransition::AnimationIn()
{
    GetWidget().SetTouchable(true);
    co_await PlayCR("SplitCut_Start");
}

Routine RouterManagerFadeTransition::AnimationOut()
{
    co_await Until([this] { return complete; });
    // It takes a second at the least to open onto the new scene, however short its clip; what shows between the
    // parting halves is ready, and takes its taps.
    GetWidget().SetTouchable(false);
    logoAnimator->Play("SplitCut_End");
    co_await Seconds(1);
    co_await Until([this] { return logoAnimator->NormalizedTime() >= 1; });
}

Routine RouterManagerFadeTransition::PlayCR(std::string state)
{
    logoAnimator->Play(state);
    co_await Until([this] { return logoAnimator->NormalizedTime() >= 1; });
}
}
