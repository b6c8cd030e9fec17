/*
 * Keeps messages until the fight asks for them by phase and user, and ends the life of both
 * entities. The offline client creates its two entities directly, without a connection.
 */
#include "game/match/clients/MatchManagerClient.hpp"

#include "game/match/entities/MatchManagerOfflineEntity.hpp"

namespace Ferrowind
{
void MatchManagerClient::Add(MatchManagerSyncModel message)
{
    // The first message for a phase and user stays and later ones are dropped, until `Take`
    // removes it and makes room for another.
    if (FindWaiting(message.state, message.data.userId) == sync.end())
    {
        sync.push_back(std::move(message));
    }
}

std::optional<MatchManagerSyncModel> MatchManagerClient::Take(StateMatch state, std::string_view userId)
{
    const auto waiting = FindWaiting(state, userId);
    if (waiting == sync.end())
    {
        return std::nullopt;
    }
    // Moved out first, since erasing ends the element and the iterator.
    MatchManagerSyncModel message = std::move(*waiting);
    sync.erase(waiting);
    return message;
}

void MatchManagerClient::Clear()
{
    sync.clear();
    for (Ref<MatchManagerEntity>* held : {&localEntity, &remoteEntity})
    {
        // The member is emptied before the entity is torn down, so `Entity` already answers null
        // for that side during the teardown.
        if (const Ref<MatchManagerEntity> entity = std::exchange(*held, nullptr))
        {
            entity->SetEnabled(false);
            entity->DestroyObject();
        }
    }
}

std::vector<MatchManagerSyncModel>::iterator MatchManagerClient::FindWaiting(StateMatch state, std::string_view userId)
{
    return std::ranges::find_if(sync,
                                [&](const auto& each) { return each.state == state && each.data.userId == userId; });
}

void MatchManagerOfflineClient::Connect(int minLv, int maxLv)
{
    CreateEntity<MatchManagerOfflineEntity>(*this, true).StartLocalEntity();
    CreateEntity<MatchManagerOfflineEntity>(*this, false).StartRemoteEntity(minLv, maxLv);
}

void MatchManagerOfflineClient::PutUpComputer()
{
    if (const Ref<MatchManagerEntity> remote = Entity(false))
    {
        // The cast holds because `Connect` creates only offline entities.
        static_cast<MatchManagerOfflineEntity&>(*remote).PutUpComputer();
    }
}
}
