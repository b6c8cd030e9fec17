/*
 * Slides the lobby's header panels and footer into view and runs the countdown to the fight. For
 * both kinds of panel, InitializeAnimation parks the widget off its resting place and
 * ShowAnimation moves it back to offset 0, so the first must have run before the second. The timer
 * keeps its remaining seconds in timeToStart, which CountdownCR lowers and ShowTime prints.
 */
#include "game/scenes/lobby/LobbyWidgets.hpp"

#include "base/Numbers.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "texts/pre_fight.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.25f;
}

DODU_COMPONENT(LobbyTimerUI);
DODU_COMPONENT(LobbyHeaderPanelUI);
DODU_COMPONENT(LobbyHeaderUI);
DODU_COMPONENT(LobbyFooterUI);

void LobbyTimerUI::Describe(Fields& fields)
{
    DODU_BIND(fields, timerText, warningWaitOpponentUI);
    DODU_SETTINGS(fields, timeToStart);
}

void LobbyTimerUI::ShowTime() const
{
    timerText->SetText(std::to_string(Numbers::Round(timeToStart)));
}

Routine LobbyTimerUI::CountdownCR(Action callback)
{
    // In real time, so that the two players' clocks agree although one game was paused.
    while (timeToStart > 0)
    {
        // Subtracts the time that really passed, not a flat second: 15 less a wait of 1.02 s
        // leaves 13.98, shown as 14. A 20 s stall is clamped to 0 and ends the loop.
        const double since = Time::Real();
        co_await Seconds(1);
        timeToStart = std::max(0.f, timeToStart - static_cast<float>(Time::Real() - since));
        ShowTime();
    }
    callback();
    warningWaitOpponentUI->Show();
}

void LobbyHeaderPanelUI::InitializeAnimation()
{
    GetWidget().SetY(GetWidget().Height());
}

void LobbyHeaderPanelUI::ShowAnimation(Action)
{
    Tween::MoveY(GetWidget(), 0, slideSeconds).Snap();
}

void LobbyHeaderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, lobbyHeaderLeftUI, lobbyHeaderMiddleUI, lobbyHeaderRightUI);
}

void LobbyFooterUI::Describe(Fields& fields)
{
    DODU_BIND(fields, readyToPlayButtonNormal, readyToPlayButtonPressed, cancelButton);
    DODU_BIND(fields, hardOpponentContainer, hardOpponentText);
    DODU_SETTINGS(fields, animationDistSafeArea);
}

void LobbyFooterUI::InitializeAnimation()
{
    // The margin is added to the height: a footer 200 high with the default 500 starts at -700.
    GetWidget().SetY(-GetWidget().Height() - animationDistSafeArea);
    GetWidget().SetInteractable(false);
}

void LobbyFooterUI::ShowAnimation(Action)
{
    // Input comes back only once the slide has completed, so no button reacts while it is moving.
    Tween::MoveY(GetWidget(), 0, slideSeconds).Snap().OnComplete(this, [this] { GetWidget().SetInteractable(true); });
}

void LobbyFooterUI::ReadyButtonPressed(bool pressed) const
{
    readyToPlayButtonNormal->SetActive(!pressed);
    readyToPlayButtonPressed->SetActive(pressed);
}

void LobbyFooterUI::ShowHardOpponentAnimation(float multiplier) const
{
    // The multiplier includes the base amount, so 1.25 is announced as 25.
    hardOpponentText->SetText(Texts::pre_fight::hardopponent_xp_text(Numbers::Round((multiplier - 1) * 100)));
    hardOpponentContainer->SetActive(true);
    hardOpponentContainer->SetX(-hardOpponentContainer->Width() - animationDistSafeArea);
    Tween::MoveX(hardOpponentContainer, 0, slideSeconds).Snap();
}
}
