#pragma once

#include "engine/Api.hpp"

// The parts of the wardrobe screen that manage the avatars themselves.

namespace Ferrowind
{
/// One avatar's tab, which switches to it. The current avatar's sticks out further.
class CustomizeAvatarPictureUI : public Component
{
public:
    void Setup(std::string characterId);
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void ChangeAction();

    Ref<Image> pictureImage;
    Color selectedColor;
    std::string id;
};

/// The player's avatars, and the offer of another while there is room.
class CustomizeAvatarListHolderUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void NewAction() { StartTask(NewCR()); }
    Routine NewCR();

    Ref<Widget> contentHolder;
    Ref<Widget> newHolder;
    Template avatarTab;
};

/// Sells and uses the three services for an avatar, shows how many of each the player holds, and deletes an avatar.
class CustomizeConsumerHolderUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(HomeResetSkpLevel6CR()); }
    void OnUpdate() override;

    void ChangeNameAction() { StartTask(ChangeNameCR()); }
    void ResetSkpAction() { StartTask(ResetSkpCR()); }
    void ResetAvatarAction() { StartTask(ResetAvatarCR()); }
    void DeleteAction() { StartTask(DeleteCR()); }

    /// Asks, buys the item unless one is held, and tells whether the service is to go ahead.
    static Task<bool> Obtain(std::string itemId, std::string question);
    Routine ChangeNameCR();
    Routine ResetSkpCR();
    Routine ResetAvatarCR();
    Routine DeleteCR();
    Routine HomeResetSkpLevel6CR();

    Ref<Text> counterNameText;
    Ref<Text> counterResetText;
    Ref<Text> counterSkpText;
    Ref<Widget> resetSkpButton;
};
}
