#pragma once

#include "game/combat/CombatModel.hpp"

namespace Ferrowind
{
class CombatClashView;
class CombatController;
class CombatFightersView;
class CombatRefereeView;
class CombatVoices;

/// Presents a fight, of which it keeps no state of its own. It switches the widgets around the mat itself, and leaves
/// the rest to its four parts.
class CombatView : public ViewBase<CombatController, CombatModel>
{
public:
    CombatFightersView& Fighters() const;
    CombatClashView& Clash() const;
    CombatRefereeView& Referee() const;
    CombatVoices& Voices() const;

    /// Loads the arena of this kind of fight with its referee, and places the camera.
    Routine SetGym();

    /// The 3-2-1, at whose end the referee starts the fight.
    Routine StartTimerUI();

    /// Slides the header in. In a quick lesson a hint comes with it, which the player has to tap away.
    void HeaderUI();
    bool ViewedQuickMatchStance() const { return viewedQuickMatchStance; }

    void FooterUI(bool enable);
    void HandLocalUI(bool enable, Action completeCallback = {});
    /// Deals the hand, and ends when it is in place.
    Routine HandLocalUICR();
    void ShowRemoteStances();

    /// Starts the round's clock and says where the fighters are.
    void StartRoundUI();
    /// Says where the fighters lie once the clash's move has landed them there.
    void ShowLandedSituation();
    /// Without `stopCounter` the clock runs on for the opponent.
    void StopRoundUI(bool stopCounter);

    /// The slow replay of the submission between its two wipes; the player may cut it short.
    Routine ShowReplayUI();
    void SkipReplay() { replaySkiped = true; }

    /// Clears the screen and shows the result, and what caused it when that was more than the ending says. The
    /// callback runs when the player touches it.
    void EndUI(Action completeCallback, const std::optional<std::string>& cause = std::nullopt);

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(SetContent()); }
    void OnUpdate() override;

    Routine SetContent();
    void SituationPositionUI(const std::string& situation, const std::string& position);
    Routine PlayAudioFinalizeReplay();

    bool viewedQuickMatchStance = false;
    bool replaySkiped = false;
    RoutineHandle replayAudio;
};

/// Base of the view's parts, which sit on the scene's root beside it.
class CombatViewPart : public ControllerBase<CombatView, CombatModel>
{
};
}
