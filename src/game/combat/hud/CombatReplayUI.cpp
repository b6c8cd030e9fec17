/*
 * Closes a logo wipe over the screen, then leaves two routines running: one opens the wipe again,
 * the other pulses the caption. `Show` returns between closing and opening, which gives its caller
 * a moment to start the replay unseen.
 */
#include "game/combat/hud/CombatReplayUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
constexpr float pulseHoldSeconds = 1;
constexpr float coveredSeconds = 0.5f;
constexpr float headStartSeconds = 0.25f;
}

DODU_COMPONENT(CombatReplayUI);

void CombatReplayUI::Describe(Fields& fields)
{
    DODU_BIND(fields, skipButton, replayText, logoAnimator);
    DODU_HANDLERS(fields, SkipReplay);
}

void CombatReplayUI::OnCreate()
{
    skipButton->SetActive(false);
    replayText->SetActive(false);
    SetActive(false);
}

Routine CombatReplayUI::Show()
{
    SoundManager::Instance()->StopEffect();
    SoundManager::Instance()->StopAllSources();
    SoundManager::Instance()->PlayEffect(Sound::FightSubmissionReplayTransition, false);
    SetActive(true);
    co_await PlayLogo("SplitCut_Start");

    skipButton->SetActive(true);
    replayText->SetActive(true);
    // Not awaited, since the pulse loops without end and `Show` would never return.
    StartRoutine(PulseCR());
    co_await RealSeconds(coveredSeconds);
    StartRoutine(OpenCR());
}

// The name is taken by value, so the suspended routine owns its copy.
Routine CombatReplayUI::PlayLogo(std::string state)
{
    logoAnimator->Play(state);
    co_await Seconds(logoAnimator->Length());
}

Routine CombatReplayUI::OpenCR()
{
    // Opening starts 0.5 + 0.25 = 0.75 seconds after the logo has closed, the last 0.25 of them
    // after `Show` has returned.
    co_await RealSeconds(headStartSeconds);
    co_await PlayLogo("SplitCut_End");
    logoAnimator->SetActive(false);
}

Routine CombatReplayUI::PulseCR()
{
    while (true)
    {
        co_await Tween::Fade(replayText, 1, fadeSeconds);
        co_await Tween::Fade(replayText, 0, fadeSeconds).Delay(pulseHoldSeconds);
    }
}

void CombatReplayUI::Hide()
{
    Tween::Kill(GetWidget());
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this] { SetActive(false); });
}

void CombatReplayUI::SkipReplay()
{
    // Only raises the event; the frame stays up until `Hide` is called.
    EventUtil::Combat::OnReplaySkip.Raise();
}
}
