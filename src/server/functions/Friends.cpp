// Becoming friends takes an invitation and its acceptance; either side ends it alone.

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/push/Pushes.hpp"
#include "server/social/Friendships.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Invitations that wait for one player. More would only bury the real ones.
constexpr int maxWaitingInvitations = 100;

const RegisterSchema schema("friends",
                            {R"(
    CREATE TABLE friend_invitations (
        inviter_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        invited_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        PRIMARY KEY (inviter_id, invited_id)) STRICT, WITHOUT ROWID)",
                             "CREATE INDEX friend_invitations_by_invited ON friend_invitations (invited_id)"});

/// Players type these ids by hand.
AccountId Other(Call& call)
{
    return Strings::Upper(Strings::Trim(call.Text("FriendBackendId")));
}

/// The name is the stored one: the one that the game sends could be anybody's.
void Notify(Call& call, const AccountId& to, const char* type)
{
    const std::string name = AccountRules::WithoutCountry(Accounts::DisplayName(call.db, call.account));
    Pushes::SendOrKeep(call, to, type, {{"PlayerId", call.account}, {"DisplayName", name}});
}

Json InviteFriend(Call& call)
{
    const AccountId other = Other(call);
    if (other == call.account || !Accounts::IsActive(call.db, other))
        return {{"Error", "unknown_player"}};
    if (Friendships::Exists(call.db, call.account, other))
        return {{"Error", "already_friends"}};
    const bool waits =
        call.db.Exists("SELECT 1 FROM friend_invitations WHERE inviter_id = ? AND invited_id = ?", call.account, other);
    if (!waits && *call.db.One<int>("SELECT count(*) FROM friend_invitations WHERE invited_id = ?", other) >=
                      maxWaitingInvitations)
        return {{"Error", "too_many_invitations"}};
    call.db.Run("INSERT OR IGNORE INTO friend_invitations VALUES (?, ?)", call.account, other);
    Notify(call, other, PushType::inviteFriend);
    return Json::object();
}

Json AddFriend(Call& call)
{
    const AccountId other = Other(call);
    if (Friendships::Exists(call.db, call.account, other))
        return {{"Added", true}};
    if (!call.db.Exists("SELECT 1 FROM friend_invitations WHERE inviter_id = ? AND invited_id = ?", other,
                        call.account))
        return {{"Added", false}};
    call.db.Run("DELETE FROM friend_invitations WHERE (inviter_id, invited_id) IN (VALUES (?1, ?2), (?2, ?1))", other,
                call.account);
    Friendships::Add(call.db, call.account, other);
    Notify(call, other, PushType::friendAdded);
    Pushes::SendKept(call);
    return {{"Added", true}};
}

Json RemoveFriend(Call& call)
{
    Friendships::Remove(call.db, call.account, Other(call));
    return Json::object();
}

const RegisterFunctions functions({
    {"inviteFriend", InviteFriend},
    {"addFriend", AddFriend},
    {"RemoveFriend", RemoveFriend},
});
}
}
