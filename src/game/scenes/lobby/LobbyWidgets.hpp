#pragma once

#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
class WarningWaitOpponentUI;

/// Counts down the time in which to get ready.
class LobbyTimerUI : public Component
{
public:
    /// At zero it calls back, and says that the opponent is awaited.
    void StartCountdown(Action callback) { StartRoutine(CountdownCR(std::move(callback))); }
    void Describe(Fields& fields) override;

private:
    void OnStart() override { ShowTime(); }
    void ShowTime() const;
    Routine CountdownCR(Action callback);

    Ref<Text> timerText;
    Ref<WarningWaitOpponentUI> warningWaitOpponentUI;
    float timeToStart = 15;
};

/// One of the header's three panels, which drops in from above.
class LobbyHeaderPanelUI : public UIBase
{
private:
    void InitializeAnimation() override;
    void ShowAnimation(Action) override;
};

class LobbyHeaderUI : public Component
{
public:
    void ShowLeft() const { lobbyHeaderLeftUI->Show(); }
    void ShowMiddle() const { lobbyHeaderMiddleUI->Show(); }
    void ShowRight() const { lobbyHeaderRightUI->Show(); }
    void Describe(Fields& fields) override;

private:
    Ref<LobbyHeaderPanelUI> lobbyHeaderLeftUI;
    Ref<LobbyHeaderPanelUI> lobbyHeaderMiddleUI;
    Ref<LobbyHeaderPanelUI> lobbyHeaderRightUI;
};

/// The buttons, and the banner of a tough opponent's bonus.
class LobbyFooterUI : public UIBase
{
public:
    void ReadyButton(bool enable) const { readyToPlayButtonNormal->SetActive(enable); }
    void ReadyButtonPressed(bool pressed) const;
    void CancelButton(bool enable) const { cancelButton->SetActive(enable); }
    void ShowHardOpponentAnimation(float multiplier) const;
    void Describe(Fields& fields) override;

private:
    void InitializeAnimation() override;
    void ShowAnimation(Action) override;

    Ref<Widget> readyToPlayButtonNormal;
    Ref<Widget> readyToPlayButtonPressed;
    Ref<Widget> cancelButton;
    Ref<Widget> hardOpponentContainer;
    Ref<Text> hardOpponentText;
    float animationDistSafeArea = 500;
};
}
