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

    /// What one side's penalty gives the other.
    struct Award
    {
        int points = 0;
        int advantages = 0;
    };

    /// Signals these sides' penalties, and what they gave the other side.
    void SignalPenalties(const std::vector<bool>& penalised);
    /// The penalised sides, then what each gives, the local side's first; `given` holds the local and the remote
    /// side's.
    static Signals PenaltySignals(const std::vector<bool>& penalised, const std::array<Award, 2>& given);

    /// Signals the clash's score. It ends after a pause, not with the signals.
    Routine PlayRefereeAnimation();

    /// There are signs for 2, 3 and 4 points, so a larger score takes two.
    static Signals ScoreSignals(bool local, int points, int advantages);

private:
    void Signal(Signals signals);
    Routine PlayPointAdvantageRefereeCR(Signals signals);

    Ref<CharacterRefereeHelper> characterRefereeHelper;
    /// The signs of the latest penalty, which the next penalty or score stops.
    RoutineHandle penalties;
};
}
