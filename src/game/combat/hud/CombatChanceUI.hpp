#pragma once

#include "engine/Api.hpp"
#include "engine/audio/AudioSource.hpp"

namespace Ferrowind
{
class MatchManagerEntity;

/// One side's bar in the chance game. Its slider sweeps faster the more tired that fighter is.
class CombatChanceBarUI : public Component
{
public:
    /// Sizes the zone for the round's result and starts the sweep.
    void Setup(Ref<MatchManagerEntity> side);

    /// 1 in the middle of the zone, 0 at its edges, and negative outside it.
    float Chance() const;
    void Stop() { running = false; }

    /// Sweeps on until the slider heads for the value that this side reported, and glides there.
    Routine SettleCR();
    void WinLose(bool win);

    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    float ZoneReach() const { return zone->Width() / 2; }

    Ref<Text> avatarNameText;
    Ref<Widget> sliderImage;
    Ref<Widget> track;
    Ref<Widget> zone;
    Color winColor;
    Color loseColor;

    Ref<MatchManagerEntity> entity;
    bool running = false;
    float sweepsPerSecond = 0;
    float direction = 1;
    double sweepStart = 0;
};

/// The game that decides a submission: each player stops a slider as near the middle as they can. A press anywhere
/// raises `OnChanceSelected`; the match works out who won, and this panel shows it.
class CombatChanceUI : public Component, public TapListener
{
public:
    /// Ends when the panel is open and the countdown begins.
    Routine ShowChance();

    /// Call it when both values are in. Ends when the outcome has been shown and the panel has gone.
    Routine HideChance();

    void ChanceAction();

    const Ref<CombatChanceBarUI>& LocalBar() const { return combatChanceBarLocalUI; }
    const Ref<CombatChanceBarUI>& RemoteBar() const { return combatChanceBarRemoteUI; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    // The slider stops when the finger comes down, not when it lifts.
    void OnPress(const Touch&) override { ChanceAction(); }
    void OnTap(const Touch&) override {}

    Routine CountdownCR();

    Ref<Widget> iconImage;
    Ref<Widget> chanceHolder;
    Ref<CombatChanceBarUI> combatChanceBarLocalUI;
    Ref<CombatChanceBarUI> combatChanceBarRemoteUI;
    Ref<Text> chanceTimeText;
    Ref<AudioSource> audioSource;
    bool pause = false;
};
}
