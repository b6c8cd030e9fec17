#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
class Camera;
class CharacterLPHelper;

/// Two fighters who drill a card's move over and over, on a mat that a drag turns.
class CardAnimationPreviewHelper : public Component
{
public:
    static constexpr auto templateAddress = "Helpers/Cards/CardAnimationPreviewHelper.xml";

    /// Ends when the drill is running, or with false when a fighter could not be loaded. The callback runs on closing.
    Task<bool> Setup(CardPtr card, Action closed);
    void CloseAction();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Task<Ref<CharacterLPHelper>> CreateAvatar(bool local);
    Routine MoveCR(CardPtr card, Ref<CharacterLPHelper> attacker, Ref<CharacterLPHelper> partner);

    Ref<Camera> cameraAvatars;
    Ref<Object> contentContainer;
    Ref<Image> avatarImage;
    Ref<Text> nameText;
    Ref<Text> situationText;
    Ref<ArsenalCardHolderUI> arsenalCardHolderUI;
    Action completeCallback;
};
}
