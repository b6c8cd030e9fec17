/*
 * Looks up a recent challenge between two accounts in either direction, and asks about their
 * friendship only once one is found.
 */
#include "server/social/Challenges.hpp"

#include "server/social/Friendships.hpp"

namespace Ferrowind::Server::Challenges
{
bool IsWaiting(Database& db, const AccountId& one, const AccountId& other, std::string_view room, DateTime now)
{
    // One sent exactly 90 seconds ago no longer counts.
    return db.Exists("SELECT 1 FROM challenges WHERE ((challenger_id = ? AND invited_id = ?) OR (challenger_id = ? AND "
                     "invited_id = ?)) AND room_id = ? AND sent_at > ?",
                     one, other, other, one, room, DateTime(now - lifetime)) &&
           Friendships::Exists(db, one, other);
}
}
