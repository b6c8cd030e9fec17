/*
 * Gives the tests of the social screens a veteran at home and the means to add other players,
 * friendships and past fights on the embedded server. AddPlayer returns the ids that Fight puts
 * into a history record, and Save sends that record through the game's own server call. Objects
 * are reached by a path of names, since lists of players repeat the same names in every row.
 */
#pragma once

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/popups/PopupManager.hpp"
#include "records/MatchHistoryData.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/social/Friendships.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
/// A veteran at home, and other players on the embedded server.
class SocialScreenTest : public GameTest
{
protected:
    struct Other
    {
        std::string id;
        std::vector<std::string> avatars;
    };

    void SetUp() override { StartAsVeteran(); }

    // Creates the account and its avatars in one server call; the avatar ids keep the order of the
    // names given.
    Other AddPlayer(const std::string& name, const std::vector<std::string>& avatarNames, bool isFriend)
    {
        Other other;
        OnServer([&](Server::Call& call) {
            // The player's own id is kept before the call turns to the new account, as the
            // friendship needs both.
            const std::string self = call.account;
            call.account = other.id = Server::Accounts::Create(call);
            Server::Accounts::TrySetDisplayName(call, name);
            for (const std::string& avatarName : avatarNames)
                other.avatars.push_back(Server::Avatars::Add(call, "a_f_l_3", avatarName).characterId);
            if (isFriend)
                Server::Friendships::Add(call.db, self, other.id);
        });
        return other;
    }

    /// Keeps a fight in the current avatar's history.
    static Routine Save(MatchHistoryData fight)
    {
        // Overwrites whatever pAId the caller set. The fight itself goes as JSON text inside the
        // JSON arguments.
        fight.pAId = AvatarManager::Instance()->CurrentAvatar()->characterId;
        const Json arguments = {{"CharacterId", fight.pAId}, {"MatchHistory", DumpJson(ToJson(fight))}};
        co_await ServerCall("saveMatchHistory", arguments);
    }

    // The opponent needs at least one avatar, because at(0) throws for a player without any.
    static MatchHistoryData Fight(const Other& opponent, StateMatch end, ResolutionMatch result)
    {
        return {.pLvl = 3,
                .oName = "Bia",
                .oId = opponent.id,
                .oAId = opponent.avatars.at(0),
                .oAName = "Tigresa",
                .oLvl = 12,
                .oCountry = "br",
                .dt = "01/02/2026",
                .st = end,
                .rs = result};
    }

    void Open(Screen screen, const Value& parameter = {})
    {
        EventUtil::Screen::OnSelected.Raise(screen, parameter);
        Settle();
    }

    /// Lets replies arrive and animations end.
    void Settle() { game->Wait(2); }

    static std::size_t OpenDialogs() { return PopupManager::Instance()->GetOpenModal().size(); }

    /// The object at the end of a path of names, each somewhere below the one before.
    template <class T = Object>
    static Ref<T> At(std::initializer_list<std::string_view> path)
    {
        // Each name is searched for below the object found last, so the first name picks the row
        // and the next ones stay within it.
        Ref<Object> object = Scene::Current().Root();
        for (const std::string_view name : path)
        {
            object = object->Find(name);
            if (!object)
                throw std::runtime_error(fmt::format("there is no {}", name));
        }
        return object->GetComponent<T>();
    }

    static std::string TextAt(std::initializer_list<std::string_view> path) { return At<Text>(path)->GetText(); }
    // Taps the place and not the object, so the tap goes to whatever is on top there.
    void TapAt(std::initializer_list<std::string_view> path)
    {
        game->Tap(At<Widget>(path)->CanvasPosition());
        game->Wait(0.5);
    }
};
}
