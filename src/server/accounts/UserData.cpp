/*
 * Stores one text per account and key, with each function bound to `call.account`, so that no key
 * reaches into another account's rows.
 */
#include "server/accounts/UserData.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::UserData
{
namespace
{
const RegisterSchema schema("user data", {R"(
    CREATE TABLE user_data (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        key TEXT NOT NULL,
        value TEXT NOT NULL,
        PRIMARY KEY (account_id, key)) STRICT, WITHOUT ROWID)"});
}

std::optional<std::string> Get(Call& call, std::string_view key)
{
    return call.db.One<std::string>("SELECT value FROM user_data WHERE account_id = ? AND key = ?", call.account, key);
}

void Set(Call& call, std::string_view key, std::string_view value)
{
    // The primary key of account and key makes this an overwrite when the key exists. The values
    // follow the column order of the table.
    call.db.Run("REPLACE INTO user_data VALUES (?, ?, ?)", call.account, key, value);
}

Json All(Call& call)
{
    // Starts as an object, so that an account without entries gets an empty object and not null.
    Json all = Json::object();
    for (const auto& [key, value] : call.db.All<std::tuple<std::string, std::string>>(
             "SELECT key, value FROM user_data WHERE account_id = ?", call.account))
    {
        all[key] = value;
    }
    return all;
}
}
