#pragma once

#include "game/match/entities/MatchManagerEntity.hpp"

namespace Ferrowind
{
/// Owns a fight's two entities, and the messages that wait for them.
class MatchManagerClient : public Component
{
public:
    /// Null until that side is there.
    Ref<MatchManagerEntity> Entity(bool local) const { return local ? localEntity : remoteEntity; }

    /// Keeps a message until its side asks for it. One that says what a waiting one says is dropped.
    void Add(MatchManagerSyncModel message);
    std::optional<MatchManagerSyncModel> Take(StateMatch state, std::string_view userId);

    /// Forgets the fight.
    virtual void Clear();

protected:
    template <class Kind, class Client>
    Kind& CreateEntity(Client& self, bool local)
    {
        const Ref<Object> object = Object::Create(local ? "LocalEntity" : "RemoteEntity", GetObject());
        const Ref<Kind> entity = object->AddComponent<Kind>(self);
        (local ? localEntity : remoteEntity) = entity;
        return *entity;
    }

private:
    std::vector<MatchManagerSyncModel>::iterator FindWaiting(StateMatch state, std::string_view userId);

    std::vector<MatchManagerSyncModel> sync;
    Ref<MatchManagerEntity> localEntity;
    Ref<MatchManagerEntity> remoteEntity;
};

/// The client of fights against the computer: what is sent has arrived at once.
class MatchManagerOfflineClient final : public MatchManagerClient
{
public:
    /// Creates both entities. See `MatchManagerOfflineEntity::StartRemoteEntity` for the levels.
    void Connect(int minLv = 0, int maxLv = 0);

    /// Puts up the computer's fighter again, from the fight's dice. Nothing before `Connect`.
    void PutUpComputer();
};
}
