#pragma once

#include "engine/Api.hpp"
#include "engine/animation/WidgetAnimator.hpp"

namespace Ferrowind
{
/// Frames the replay of a submission: a wipe with the logo, a caption and a skip button. A fight shows it once.
class CombatReplayUI : public Component
{
public:
    /// Ends while the logo covers the screen, when the replay may start behind it.
    Routine Show();
    void Hide();
    void SkipReplay();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Routine PlayLogo(std::string state);
    Routine OpenCR();
    Routine PulseCR();

    Ref<Widget> skipButton;
    Ref<Widget> replayText;
    Ref<WidgetAnimator> logoAnimator;
};
}
