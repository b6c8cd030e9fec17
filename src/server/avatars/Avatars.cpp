#include "server/avatars/Avatars.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Avatars
{
namespace
{
const RegisterSchema schema("avatars", {R"(
    CREATE TABLE avatars (
        id TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE) STRICT;
    CREATE INDEX avatars_by_account ON avatars (account_id))"});
}

std::optional<AccountId> Owner(Database& db, std::string_view characterId)
{
    return db.One<AccountId>("SELECT account_id FROM avatars WHERE id = ?", characterId);
}
}
