#pragma once

#include "game/combat/arena/RefereeHelper.hpp"

namespace Ferrowind
{
/// Has the referee signal what a round gave. A fight goes on without one who could not be loaded.
class CombatRefereeView : public Component
{
public:
    using Signals = std::vector<CharacterRefereeHelper::Type>;

    /// Brings the arena's referee in.
    Routine Load();

    /// The gesture that starts the fight.
    void PlayRefereeCombatAnimation();

    /// Signals these sides' penalties, and what they gave the other side.
    void SignalPenalties(const std::vector<bool>& penalised);

    /// Signals the clash's score. It ends after a pause, not with the signals.
    Routine PlayRefereeAnimation();

    /// There are signs for 2, 3 and 4 points, so a larger score takes two.
    static Signals ScoreSignals(bool local, int points, int advantages);

private:
    void Signal(Signals signals);
    Routine PlayPointAdvantageRefereeCR(Signals signals);

    Ref<CharacterRefereeHelper> characterRefereeHelper;
    RoutineHandle signalling;
};
}
