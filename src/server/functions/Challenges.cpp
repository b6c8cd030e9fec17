// Challenging a friend to a fight. The game takes any result for a success here, so these say no by script error.

#include "server/social/Challenges.hpp"
#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/push/Pushes.hpp"
#include "server/social/Friendships.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
struct Notice
{
    const char* type;
    Wording title;
    Wording message; ///< "%s1" is the sender's name.
};

const Notice invitation{PushType::inviteChallengeFriend,
                        {"Challenge!", "Desafio!"},
                        {"%s1 is calling you to the mat. Are you in?", "%s1 está chamando você para o tatame. Topa?"}};
const Notice refusal{PushType::refuseChallengeFriend,
                     {"Challenge refused", "Desafio recusado"},
                     {"%s1 can't fight right now.", "%s1 não pode lutar agora."}};
const Notice cancellation{PushType::cancelChallengeFriend,
                          {"Challenge cancelled", "Desafio cancelado"},
                          {"%s1 has called the fight off.", "%s1 cancelou a luta."}};

// One challenge from one friend to another waits at a time, until it is taken up, refused or called off, or the
// challenger has long stopped waiting in its room.
const RegisterSchema schema("challenges", {R"(
    CREATE TABLE challenges (
        challenger_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        invited_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        room_id TEXT NOT NULL,
        PRIMARY KEY (challenger_id, invited_id)) STRICT, WITHOUT ROWID)",
                                           "ALTER TABLE challenges ADD COLUMN sent_at INTEGER NOT NULL DEFAULT 0"});

/// Ends the challenge, and says whether it was waiting.
bool End(Call& call, const AccountId& challenger, const AccountId& invited)
{
    return call.db.Changed("DELETE FROM challenges WHERE challenger_id = ? AND invited_id = ? AND sent_at > ?",
                           challenger, invited, DateTime(call.now - Challenges::lifetime)) == 1;
}

AccountId Friend(Call& call)
{
    AccountId id = call.Text("FriendBackendId");
    if (!Friendships::Exists(call.db, call.account, id))
        throw ScriptError("not_a_friend");
    return id;
}

void Notify(Call& call, const AccountId& to, const Notice& notice, Json data = Json::object())
{
    const std::string language = Accounts::Language(call.db, to);
    const std::string sender = AccountRules::WithoutCountry(Accounts::DisplayName(call.db, call.account));
    data["Title"] = notice.title.In(language);
    data["Message"] = Strings::Replace(notice.message.In(language), "%s1", sender);
    Pushes::Send(call, to, notice.type, data);
}

Json ChallengeFriend(Call& call)
{
    const AccountId other = Friend(call);
    const std::string room = call.Text("RoomId");
    const bool accepting =
        call.db.Exists("SELECT 1 FROM challenges WHERE challenger_id = ? AND invited_id = ? AND room_id = ?", other,
                       call.account, room);
    if (accepting)
        return Json::object();

    const std::string avatar = call.Text("FriendCharacterId");
    if (Avatars::Owner(call.db, avatar) != other)
        throw ScriptError("not_the_friends_avatar");
    if (call.db.Exists("SELECT 1 FROM challenges WHERE challenger_id = ? AND invited_id = ? AND sent_at > ?",
                       call.account, other, DateTime(call.now - Challenges::lifetime)))
        throw ScriptError("challenge_waiting");
    call.db.Run("REPLACE INTO challenges VALUES (?, ?, ?, ?)", call.account, other, room, call.now);
    Notify(call, other, invitation, {{"RoomId", room}, {"PlayerId", call.account}, {"CharacterId", avatar}});
    return Json::object();
}

// Each says so only to a friend whose challenge waits, and only once.
Json RefuseChallengeFriend(Call& call)
{
    const AccountId other = Friend(call);
    if (End(call, other, call.account))
        Notify(call, other, refusal);
    return Json::object();
}

Json CancelChallengeFriend(Call& call)
{
    const AccountId other = Friend(call);
    // Either side calls it off, the challenger before the fight or the friend who took it up.
    if (End(call, call.account, other) || End(call, other, call.account))
        Notify(call, other, cancellation);
    return Json::object();
}

const RegisterFunctions functions({
    {"challengeFriend", ChallengeFriend},
    {"refuseChallengeFriend", RefuseChallengeFriend},
    {"cancelChallengeFriend", CancelChallengeFriend},
});
}
}
