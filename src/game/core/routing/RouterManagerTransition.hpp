#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
class WidgetAnimator;

/// What hides a scene change. It lives across the load, and the router destroys it afterwards.
class RouterManagerBaseTransition : public Component
{
public:
    /// Ends when the old scene is hidden.
    virtual Routine AnimationIn() = 0;
    /// Ends when the new scene is in view.
    virtual Routine AnimationOut() = 0;

protected:
    void OnCreate() override { GetObject().KeepAcrossScenes(); }
};

/// The wipe: two halves close over the logo, and part again once the new scene has set itself up.
class RouterManagerFadeTransition : public RouterManagerBaseTransition
{
public:
    Routine AnimationIn() override;
    Routine AnimationOut() override;
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Routine PlayCR(std::string state);

    Ref<WidgetAnimator> logoAnimator;
    bool complete = false;
};
}
