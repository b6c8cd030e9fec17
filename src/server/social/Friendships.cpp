/*
 * Stores a friendship as two mirrored rows, added and deleted in single statements so that neither
 * side is left alone, which lets a check look at one row.
 */
#include "server/social/Friendships.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Friendships
{
namespace
{
// Each friendship has two rows, one from either side.
const RegisterSchema schema("friendships", {R"(
    CREATE TABLE friendships (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        friend_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE CHECK (friend_id != account_id),
        PRIMARY KEY (account_id, friend_id)) STRICT, WITHOUT ROWID)"});
}

bool Exists(Database& db, const AccountId& one, const AccountId& other)
{
    return db.Exists("SELECT 1 FROM friendships WHERE account_id = ? AND friend_id = ?", one, other);
}

void Add(Database& db, const AccountId& one, const AccountId& other)
{
    // `?1` and `?2` are reused, so two values make both rows. Repeats are skipped, but befriending
    // oneself still breaks the CHECK.
    db.Run("INSERT INTO friendships VALUES (?1, ?2), (?2, ?1) ON CONFLICT DO NOTHING", one, other);
}

void Remove(Database& db, const AccountId& one, const AccountId& other)
{
    // Matches both directions, and deletes nothing when the two are not friends.
    db.Run("DELETE FROM friendships WHERE (account_id, friend_id) IN (VALUES (?1, ?2), (?2, ?1))", one, other);
}
}
