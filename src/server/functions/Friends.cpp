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
/// Invitations that wait for one player. More would only bury the real ones, so the oldest gives way to a new one:
/// strangers can never keep an invitation from arriving.
constexpr int maxWaitingInvitations = 100;
/// Of those, the places that invitations from accounts made lately may take. They give way to each other, so that
/// strangers who make accounts by the hundred push out no invitation from an account that has been around.
constexpr int maxWaitingFromNewAccounts = 20;
constexpr std::chrono::days newAccountAge(1);
/// Invitations that one player's own wait for others, so that one account cannot sweep everybody's lists.
constexpr int maxSentInvitations = 100;
/// An invitation that has waited so long is forgotten. One that gave way is kept as long, waiting for nothing, so that
/// its sender cannot send it again to push out another and reach the player once more.
constexpr std::chrono::days invitationLifetime(14);

const RegisterSchema schema("friends", {R"(
    CREATE TABLE friend_invitations (
        inviter_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        invited_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        PRIMARY KEY (inviter_id, invited_id)) STRICT, WITHOUT ROWID)",
                                        "CREATE INDEX friend_invitations_by_invited ON friend_invitations (invited_id)",
                                        R"(
    ALTER TABLE friend_invitations ADD COLUMN sent_at INTEGER NOT NULL DEFAULT 0;
    UPDATE friend_invitations SET sent_at = CAST(strftime('%s', 'now') AS INTEGER) * 1000;
    CREATE INDEX friend_invitations_by_inviter ON friend_invitations (inviter_id))",
                                        R"(
    ALTER TABLE friend_invitations ADD COLUMN from_new_account INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE friend_invitations ADD COLUMN gave_way INTEGER NOT NULL DEFAULT 0)"});

void DropKeptMessage(Call& call, const AccountId& inviter, const AccountId& invited)
{
    call.db.Run("DELETE FROM kept_pushes WHERE account_id = ? AND type = ? AND data ->> 'PlayerId' = ?", invited,
                PushType::inviteFriend, inviter);
}

/// Drops the invitation, and its message if that still waits.
void Forget(Call& call, const AccountId& inviter, const AccountId& invited)
{
    call.db.Run("DELETE FROM friend_invitations WHERE inviter_id = ? AND invited_id = ?", inviter, invited);
    DropKeptMessage(call, inviter, invited);
}

/// Makes room in the player's list: the oldest invitation of those given gives way, with its message.
void GiveWay(Call& call, const AccountId& invited, bool fromNewAccountsOnly)
{
    const auto oldest =
        call.db.One<AccountId>(fromNewAccountsOnly ? Sql("SELECT inviter_id FROM friend_invitations WHERE invited_id = "
                                                         "? AND NOT gave_way AND from_new_account ORDER BY sent_at, "
                                                         "inviter_id LIMIT 1")
                                                   : Sql("SELECT inviter_id FROM friend_invitations WHERE invited_id = "
                                                         "? AND NOT gave_way ORDER BY from_new_account DESC, sent_at, "
                                                         "inviter_id LIMIT 1"),
                               invited);
    if (!oldest)
        return;
    call.db.Run("UPDATE friend_invitations SET gave_way = 1 WHERE inviter_id = ? AND invited_id = ?", *oldest, invited);
    DropKeptMessage(call, *oldest, invited);
}

void ForgetOld(Call& call, std::string_view side, const AccountId& account)
{
    const DateTime before(call.now - invitationLifetime);
    const auto old = call.db.All<std::tuple<AccountId, AccountId>>(
        side == "inviter" ? Sql("SELECT inviter_id, invited_id FROM friend_invitations WHERE inviter_id = ? AND "
                                "sent_at <= ?")
                          : Sql("SELECT inviter_id, invited_id FROM friend_invitations WHERE invited_id = ? AND "
                                "sent_at <= ?"),
        account, before);
    for (const auto& [inviter, invited] : old)
        Forget(call, inviter, invited);
}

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
    ForgetOld(call, "inviter", call.account);
    ForgetOld(call, "invited", other);
    // A repeat tells the other player nothing new, nor does one that gave way.
    if (call.db.Exists("SELECT 1 FROM friend_invitations WHERE inviter_id = ? AND invited_id = ?", call.account, other))
        return Json::object();
    if (*call.db.One<int>("SELECT count(*) FROM friend_invitations WHERE inviter_id = ?", call.account) >=
        maxSentInvitations)
        return {{"Error", "too_many_invitations"}};
    const bool fromNewAccount = call.db.Exists("SELECT 1 FROM accounts WHERE id = ? AND created_at > ?", call.account,
                                               DateTime(call.now - newAccountAge));
    const auto [waiting, fromNewAccounts] = *call.db.One<std::tuple<int, int>>(
        "SELECT count(*), coalesce(sum(from_new_account), 0) FROM friend_invitations WHERE invited_id = ? AND NOT "
        "gave_way",
        other);
    if (fromNewAccount && fromNewAccounts >= maxWaitingFromNewAccounts)
        GiveWay(call, other, true);
    else if (waiting >= maxWaitingInvitations)
        GiveWay(call, other, false);
    call.db.Run(
        "INSERT INTO friend_invitations (inviter_id, invited_id, sent_at, from_new_account) VALUES (?, ?, ?, ?)",
        call.account, other, call.now, fromNewAccount);
    Notify(call, other, PushType::inviteFriend);
    return Json::object();
}

Json AddFriend(Call& call)
{
    const AccountId other = Other(call);
    if (Friendships::Exists(call.db, call.account, other))
        return {{"Added", true}};
    ForgetOld(call, "invited", call.account);
    if (!call.db.Exists("SELECT 1 FROM friend_invitations WHERE inviter_id = ? AND invited_id = ? AND NOT gave_way",
                        other, call.account))
        return {{"Added", false}};
    // Neither invitation waits any more, nor its message.
    Forget(call, other, call.account);
    Forget(call, call.account, other);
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
