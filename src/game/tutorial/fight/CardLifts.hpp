#pragma once

#include "game/combat/hand/CombatCardHolderUI.hpp"

namespace Ferrowind
{
class HolderLayer;

using HeldCards = std::vector<Ref<CombatCardHolderUI>>;

/// Takes cards of a fight out of their places and shows them above the coach's dimming, until they are put back or
/// played. Cards that are still lifted when the scene ends go with it.
class CardLifts : public Component
{
public:
    enum class Pose
    {
        AsTheyAre,
        Raised
    };

    /// Fades them out, and in again on `layer`.
    Routine Lift(HeldCards cards, Ref<HolderLayer> layer, Pose pose = Pose::AsTheyAre);

    /// Whether a card that goes back shows its frame again.
    enum class Frame
    {
        Shown,
        Hidden
    };

    /// Lowers all that are lifted and fades them back into the hand. A lesson's card comes back without its frame.
    Routine Return();
    /// Fades them out, and in again where they came from, as they are.
    Routine PutBack(Frame frame = Frame::Shown);
    /// Gives them back at once, as they are.
    void Release(Frame frame = Frame::Shown);
    /// For a lifted card that has been played, and so has been taken back by its hand.
    void Forget(Frame frame = Frame::Shown);

    const HeldCards& Lifted() const { return lifted; }

    /// Rings a part of a card's face. The ring is a child of that face.
    static Ref<Widget> Mark(const CombatCardHolderUI& card, const Widget& part);

private:
    void OnDestroy() override;
    static Routine Fade(HeldCards cards, float alpha, float seconds);

    HeldCards lifted;
    Ref<HolderLayer> holderLayer;
};

/// The widgets of the cards that still exist, for a dialog to point at.
std::vector<Ref<Widget>> WidgetsOf(const HeldCards& cards);
}
