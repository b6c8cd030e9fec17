#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The scoreboard. Each setter adds what the round gave to the fight's totals in `MatchManagerProgression`, so it is
/// called once a round, and returns what it then shows.
class CombatPointsAdvantagePenaltyUI : public Component
{
public:
    /// A side's penalties, and the score of the other side, which gains from them.
    struct PenaltyTotals
    {
        int penalties = 0;
        int otherAdvantages = 0;
        int otherPoints = 0;
    };

    int SetPoints(bool local);
    int SetAdvantages(bool local);

    /// These two add nothing for a side without that kind of penalty.
    PenaltyTotals SetSkipPenalties(bool local);
    PenaltyTotals SetDefensePenalties(bool local);

    /// Brings a side's totals up to the fight's own, when its end cut the showing of a round short.
    void CatchUp(bool local, int points, int advantages, int penalties);

    const Ref<Text>& PointsText(bool local) const { return local ? localPointsText : remotePointsText; }
    const Ref<Text>& AdvantagesText(bool local) const { return local ? localAdvantagesText : remoteAdvantagesText; }
    const Ref<Text>& PenaltiesText(bool local) const { return local ? localPenaltiesText : remotePenaltiesText; }

    void Describe(Fields& fields) override;

private:
    int AddPoints(bool local, int gain);
    int AddAdvantages(bool local, int gain);
    PenaltyTotals AddPenalties(bool local, int penalties);

    Ref<Text> localPointsText;
    Ref<Text> localAdvantagesText;
    Ref<Text> localPenaltiesText;
    Ref<Text> remotePointsText;
    Ref<Text> remoteAdvantagesText;
    Ref<Text> remotePenaltiesText;
};
}
