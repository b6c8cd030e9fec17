#pragma once

#include "fight/opponent/LessonRounds.hpp"
#include "game/combat/CombatView.hpp"
#include "game/popups/Popups.hpp"
#include "records/CardData.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
class CombatCardHolderUI;
class FirstFightCoach;
class LessonCoach;

/// Runs a fight from the opening to the result. One routine takes turns between the match's barriers and the view's
/// steps; beside it, five watchers wait for the five ways in which a fight can end.
class CombatController : public ControllerBase<CombatView, CombatModel>
{
public:
    /// Leaves for the scene that follows this kind of fight. `tutorial` is the lesson that has just been finished.
    void GoToEndAction(Tutorial tutorial);

    /// The result is on the screen.
    bool HasEnded() const { return end; }

private:
    void OnStart() override;
    void OnDestroy() override;
    Routine BeginCR();

    // The round sequence.
    Routine StateCR();
    Task<bool> SetStage();
    Routine OpenFight();
    Routine DealFirstHand();
    Routine AwaitCards();
    /// False when that was the last round.
    Task<bool> PlayRound();
    Routine ShowClash();
    Routine PlayChance();
    Routine ShowOutcome();
    Routine DealNextHand();
    Routine WaitingEndCR();
    Routine RecordCard();
    /// Ends the fight as lost, when this game cannot go on with it, and has the result say why.
    void GiveUp(std::string cause);
    bool IsOwnLineWell() const;
    /// Never ends when the lesson does: the scene changes instead.
    Routine TeachLesson(LessonRound::Moment moment);

    // The player's input.
    void AddListeners();
    void OnCardSelected(Ref<CombatCardHolderUI> card);
    void ReadyAction(Ref<CombatCardHolderUI> card);
    void OnRoundTimeEnd();
    Routine RemindOfTheClock();
    void OnRoundOpponentTimeEnd();
    void OnSurrenderSelected();
    void CloseSurrenderModal();

    // The end.
    Routine WatchEnd(Routine barrier);
    void End();
    Routine EndGame();

    Ref<FirstFightCoach> coach;
    Ref<LessonCoach> lessonCoach;
    std::optional<BusyDialog> loadModal;
    Ref<PopupAccept1Modal> surrenderModal;
    Ref<CombatCardHolderUI> combatCardHolderUI; ///< The card that is raised or dragged.
    RoutineHandle stateCR;
    RoutineHandle waitingEndCR;
    RoutineHandle reminder; ///< The coach's word on the clock.
    RoutineHandle upload;
    bool uploadFailed = false;
    bool roundPending = false;           ///< A clash has been worked out whose round the match has yet to take in.
    std::optional<std::string> endCause; ///< Why this game gave the fight up.
    bool end = false;
};
}
