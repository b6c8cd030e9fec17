#pragma once

#include "game/player/widgets/PlayerProfileComponentUI.hpp"

namespace Ferrowind
{
/// One fighter's plate over a fight. Its bar grows with the energy that has been spent.
class PlayerProfileClashUI : public Component
{
public:
    /// Starts with a rested fighter. A `fatigueValue` that is not negative shows on the label.
    void SetProperties(std::string name, const std::string& level, TexturePtr picture, float fatigueValue);
    void SetPicture(TexturePtr picture) { profileComponent->SetPicture(std::move(picture)); }

    /// Adds a round's effort to the bar, and shows it on the label for a while.
    void UpdateEnergy(float energyConsumed);

    /// Shows one round of a past fight: what it cost, and what had been spent by its end.
    void UpdateEnergyMatchAnalytics(float energyConsumed, float energyTotal);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnSurrendedAction();
    void ShowLabel(float energy);
    void ShowSpent(float energy);

    Ref<PlayerProfileComponentUI> profileComponent;
    Ref<Gauge> fatigueMask;
    Ref<Widget> avatarFatigueGroup;
    Ref<Text> avatarFatigueValue;
    /// Only the local fighter's plate in a fight has one.
    Ref<Button> surrenderButton;
    float fatigueBarXInit = 0;
    float fatigueBarXEnd = 0;
    float spent = 0;
};
}
