#pragma once

#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
/// The 3-2-1 that opens a fight.
class CombatStartTimerUI : public Component
{
public:
    /// Calls `fightCallback` at zero, and ends when the referee's word has faded.
    Routine Show(Action fightCallback = {});

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void Pop(std::string text);

    Ref<Text> timerText;
    Ref<Gauge> ring;
};

/// The clock of a round. When it runs out it raises `OnRoundTimeEnd` if the player has yet to act, and
/// `OnRoundOpponentTimeEnd` otherwise. A tutorial dialog stops it, and gives the whole round back. Against the computer
/// any other dialog holds it, and it goes on where it stood.
class CombatClashTimerUI : public Component
{
public:
    void StartTimer(int round);

    /// The player has acted. Without `stopCounter` the clock runs on for the opponent.
    void StopTimer(bool stopCounter);

    const Ref<Text>& RoundTimeText() const { return roundTimeText; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    Routine StartTimerCR(int round);
    void ShowSeconds(double left, double roundTime);

    Ref<Text> totalTimeText;
    Ref<Text> roundTimeText;
    Ref<Gauge> ring;
    Color calmColor;
    Color urgentColor;
    RoutineHandle startTimerCR;
    bool pause = false;
    bool started = false;
};

/// A banner that pulses while the player waits for the opponent.
class WarningWaitOpponentUI : public Component
{
public:
    void Show();
    void Hide();

private:
    void OnCreate() override;
    Routine PulseCR();

    RoutineHandle pulse;
};
}
