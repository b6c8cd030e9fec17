#pragma once

#include "game/avatar/character/CharacterBaseHelper.hpp"

namespace Ferrowind
{
class CharacterMPCustomizeHelper;

/// An avatar as the menus show it. A press on the widget named "CharacterInteraction" becomes a click or a turn, both
/// reported through `EventUtil::Avatar`.
class CharacterMPHelper : public CharacterBaseHelper
{
public:
    /// How far a press must move to become a turn.
    static constexpr float TurnFromDistance = 20;
    /// The degrees by which the finger turns a character in this frame.
    static float Turn();

    /// Dresses it at once, then waits for the upload of `SetCustomize` and takes its picture.
    Routine Setup(bool isLocal, AvatarPtr avatar);

    /// Dresses it again from its avatar's record, and uploads its picture if the avatar has an id.
    Routine SetCustomize();

    /// Ends when the upload of a new head picture has ended, well or not.
    Routine SetPictureServer(std::string avatarId);

    const Ref<Object>& UpperBodyContainer() const { return upperBodyContainer; }
    const std::vector<Ref<MeshRenderer>>& BodyRenderer() const { return bodyRenderer; }
    const Ref<MeshRenderer>& BeltRenderer() const { return beltRenderer; }
    const Ref<MeshRenderer>& BeltPointRenderer() const { return beltPointRenderer; }
    const Ref<MeshRenderer>& GiRenderer() const { return giRenderer; }
    const Ref<MeshRenderer>& PantsRenderer() const { return pantsRenderer; }

    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void UpdatePress();
    void UpdateTurn();

    Ref<Object> upperBodyContainer;
    std::vector<Ref<MeshRenderer>> bodyRenderer;
    Ref<MeshRenderer> beltRenderer;
    Ref<MeshRenderer> beltPointRenderer;
    Ref<MeshRenderer> giRenderer;
    Ref<MeshRenderer> pantsRenderer;
    Ref<CharacterMPCustomizeHelper> characterMPCustomizeHelper;

    Vec2 point{0}; ///< Where the press began.
    bool pressed = false;
    bool rotate = false; ///< The press has become a turn.
};
}
