/*
 * Keeps bought places for avatars as rows, one for each, until `Consume` takes them.
 */
#include "server/avatars/Slots.hpp"

#include "server/avatars/Avatars.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Slots
{
namespace
{
constexpr std::size_t maxAvatars = 3;

const RegisterSchema schema("avatar_slots", {R"(
    CREATE TABLE avatar_slots (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        item_id TEXT NOT NULL) STRICT;
    CREATE INDEX avatar_slots_by_account ON avatar_slots (account_id))"});
}

void Add(Call& call, std::string_view catalogId)
{
    // Avatars and unused slots share the limit: with two avatars and one slot, another slot is
    // refused.
    Require(Avatars::IdsOf(call.db, call.account).size() + All(call).size() < maxAvatars, "too_many_avatars");
    call.db.Run("INSERT INTO avatar_slots VALUES (?, ?)", call.account, catalogId);
}

void Consume(Call& call, std::string_view catalogId)
{
    // Takes only the oldest of several equal slots. Without any, `min` is null and matches no row,
    // so nothing is deleted and the call is refused.
    const int taken = call.db.Changed("DELETE FROM avatar_slots WHERE rowid = "
                                      "(SELECT min(rowid) FROM avatar_slots WHERE account_id = ? AND item_id = ?)",
                                      call.account, catalogId);
    Require(taken == 1, "you_dont_have_item");
}

std::vector<std::string> All(Call& call)
{
    return call.db.All<std::string>("SELECT item_id FROM avatar_slots WHERE account_id = ? ORDER BY rowid",
                                    call.account);
}
}
