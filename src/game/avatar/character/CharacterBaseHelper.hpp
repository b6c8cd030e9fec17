#pragma once

#include "engine/Api.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "records/AvatarData.hpp"

namespace Ferrowind
{
/// The sign that spins over a fighter whose connection is poor.
class ConnectionHelper : public Component
{
public:
    void SetLow();
    void SetVeryLow();

    void Describe(Fields& fields) override;

private:
    Ref<MeshRenderer> connectionRender;
};

/// What the characters of the menus and of the fights share: their head, their middle, and the connection sign.
class CharacterBaseHelper : public Component
{
public:
    const Ref<Object>& Head() const { return head; }
    /// The hips, which move with the clips while the character's own object stands still.
    const Ref<Object>& Root() const { return root; }
    const Ref<ConnectionHelper>& ConnectionModel() const { return connectionHelper; }
    const Ref<Object>& HeadContainer() const { return headContainer; }

    /// The head as it looked when `Setup` ended, on green: see `AvatarUtil::GetSnapShotAvatar`.
    const TexturePtr& Picture() const { return picture; }
    const AvatarPtr& GetAvatarData() const { return avatarData; }

    void Describe(Fields& fields) override;

protected:
    void OnUpdate() override;

    Ref<Object> head;
    TexturePtr picture;
    AvatarPtr avatarData;
    bool local = false;

private:
    void UpdateConnection();

    Ref<Object> root;
    Ref<Object> headContainer;
    Ref<ConnectionHelper> connectionHelper;
    Vec3 rot{0}; ///< The sign's rotation, in degrees.
};
}
