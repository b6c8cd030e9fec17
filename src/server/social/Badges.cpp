/*
 * Keeps one row per account and badge, with how often it was granted and the slot that shows it,
 * NULL for none. Installing rewrites those slots, and reading lays them out again.
 */
#include "server/social/Badges.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Badges
{
namespace
{
const RegisterSchema schema("badges", {R"(
    CREATE TABLE badges (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        badge_id TEXT NOT NULL,
        count INTEGER NOT NULL DEFAULT 1,
        slot INTEGER,
        PRIMARY KEY (account_id, badge_id)) STRICT, WITHOUT ROWID)"});
}

BadgeData Grant(Call& call, std::string_view badgeId)
{
    // A first grant takes the default count of 1, a second updates it to 2; either way one row
    // comes back.
    const auto count = call.db.One<int>("INSERT INTO badges (account_id, badge_id) VALUES (?, ?) "
                                        "ON CONFLICT DO UPDATE SET count = count + 1 RETURNING count",
                                        call.account, badgeId);
    return {std::string(badgeId), *count};
}

PlayerBadges Of(Database& db, const AccountId& account)
{
    PlayerBadges badges;
    // Placeholders keep each position filled where no row has a slot.
    for (int slot = 0; slot < PlayerBadges::slotCount; ++slot)
        badges.bis.push_back({BadgeData::none, 0, slot});
    for (const auto& [id, count, slot] : db.All<std::tuple<std::string, int, std::optional<int>>>(
             "SELECT badge_id, count, slot FROM badges WHERE account_id = ?", account))
    {
        badges.all.push_back({id, count, slot.value_or(0)});
        if (slot)
            badges.bis.at(static_cast<std::size_t>(*slot)) = badges.all.back();
    }
    return badges;
}

void Install(Call& call, const std::vector<BadgeData>& slots)
{
    // Clearing first lets `slot IS NULL` below stop repeats: with a, b, a the third update matches
    // nothing and a stays in slot 0.
    call.db.Run("UPDATE badges SET slot = NULL WHERE account_id = ?", call.account);
    for (std::size_t slot = 0; slot < std::min<std::size_t>(slots.size(), PlayerBadges::slotCount); ++slot)
        call.db.Run("UPDATE badges SET slot = ? WHERE account_id = ? AND badge_id = ? AND slot IS NULL", slot,
                    call.account, slots[slot].n);
}
}
