#pragma once

#include "engine/Api.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/combat/cards/CardUsesUI.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"

namespace Ferrowind
{
/// Shows a copy of the catalogue card `card` on the face below it, and its uses and outcomes where the template has a
/// place for them. Without `build` the face has the power that the card would have in the player's hand.
class ExampleCard : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<CardUI> face;
    Ref<CardUsesUI> usesUI;
    Ref<CombatCardInfoTableUI> outcomes;
    std::string card;
    std::optional<float> build;
    int uses = 0; ///< 0 for endless ones.
};
}
