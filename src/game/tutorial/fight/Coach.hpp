#pragma once

#include "game/tutorial/dialogs/TutorialStepModal.hpp"
#include "game/tutorial/fight/CardLifts.hpp"

namespace Ferrowind
{
class CombatHandLocalUI;
class CombatModel;

/// What the two kinds of teaching inside a fight share. A coach sits on the scene's root, beside its model.
class Coach : public Component
{
public:
    /// For a fight that ends while it is speaking: gives the cards back and closes the dialog.
    void Dismiss();

protected:
    void OnCreate() override;

    const CombatModel& Model() const { return *model; }
    CombatHandLocalUI& Hand() const;

    /// The hand's cards of a type, from left to right. The top side's defences and finishes count as the bottom side's.
    HeldCards CardsOfType(CardType type) const;
    void AllowInput(bool allow) const;

    /// Lifts cards that the player is to play. It ends as soon as they are on the layer, so that a card takes a drag
    /// while it is still fading in.
    Routine LiftToPlay(HeldCards cards, Ref<HolderLayer> layer, CardLifts::Pose pose = CardLifts::Pose::AsTheyAre);
    /// Lets the player drag the lifted card, and ends when it is played. Without one it frees the hand instead.
    Routine AwaitPlay(Ref<TutorialStepModal> dialog);

    Ref<CardLifts> lifts;
    /// The lift of `LiftToPlay`, which may still be fading the cards in.
    RoutineHandle lifting;

private:
    Ref<CombatModel> model;
};
}
