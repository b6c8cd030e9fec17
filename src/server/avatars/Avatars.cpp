#include "server/avatars/Avatars.hpp"

#include "records/rules/Palette.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/avatars/Rest.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Avatars
{
namespace
{
const RegisterSchema schema("avatars", {R"(
    CREATE TABLE avatars (
        id TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        name TEXT NOT NULL DEFAULT '',
        is_current INTEGER NOT NULL DEFAULT 0,
        content TEXT NOT NULL DEFAULT '{}',
        hand TEXT NOT NULL DEFAULT '[]',
        saved_at INTEGER NOT NULL DEFAULT 0) STRICT;
    CREATE INDEX avatars_by_account ON avatars (account_id))",
                                        // Finds the avatar that an account plays without reading its avatars.
                                        R"(
    CREATE INDEX avatars_current ON avatars (account_id, is_current DESC, id))"});

/// Later avatars get greater ids, by which the game sorts them.
std::string NewId(Call& call)
{
    const auto earlier = call.db.One<std::int64_t>("SELECT max(rowid) FROM avatars").value_or(0);
    return fmt::format("{:08X}{}", earlier + 1, call.random.Token().substr(0, 8));
}
}

std::optional<AccountId> Owner(Database& db, std::string_view characterId)
{
    return db.One<AccountId>("SELECT account_id FROM avatars WHERE id = ?", characterId);
}

AvatarData Add(Call& call, std::string_view catalogId, std::string name)
{
    const auto listed = call.data.FindAvatar(catalogId);
    Require(listed != nullptr, "unknown_item");
    AvatarData avatar;
    avatar.characterId = NewId(call);
    avatar.characterName = std::move(name);
    avatar.content = listed->content;
    Rest::Refill(call.rules, avatar.content.ef.rest);
    GrowHair(call, avatar.content);

    call.db.Run("INSERT INTO avatars (id, account_id, name, content, hand, saved_at) VALUES (?, ?, ?, ?, ?, ?)",
                avatar.characterId, call.account, avatar.characterName, avatar.content, call.data.starter.cards,
                call.now);
    MakeCurrent(call, avatar.characterId);
    return avatar;
}

std::optional<std::string> CurrentId(Call& call)
{
    return call.db.One<std::string>("SELECT id FROM avatars WHERE account_id = ? ORDER BY is_current DESC, id LIMIT 1",
                                    call.account);
}

AvatarData Load(Call& call, std::string_view characterId)
{
    auto row = call.db.One<std::tuple<std::string, AvatarContentData, DateTime>>(
        "SELECT name, content, saved_at FROM avatars WHERE id = ? AND account_id = ?", characterId, call.account);
    Require(row.has_value(), "invalid_avatar");

    AvatarData avatar;
    DateTime savedAt;
    avatar.characterId = characterId;
    std::tie(avatar.characterName, avatar.content, savedAt) = std::move(*row);
    Rest::Advance(call.rules, avatar.content.ef.rest, call.now - savedAt);
    return avatar;
}

void Save(Call& call, const AvatarData& avatar)
{
    call.db.Run("UPDATE avatars SET content = ?, saved_at = ? WHERE id = ? AND account_id = ?", avatar.content,
                call.now, avatar.characterId, call.account);
}

Progress LoadProgress(Call& call, std::string_view characterId)
{
    // As a list, which takes SQLite a single reading of the avatar.
    const auto row = call.db.One<std::tuple<Json, DateTime>>(
        "SELECT json_extract(content, '$.xp', '$.lv', '$.xc', '$.xr', '$.ef'), saved_at FROM avatars "
        "WHERE id = ? AND account_id = ?",
        characterId, call.account);
    Require(row.has_value(), "invalid_avatar");

    const auto& [members, savedAt] = *row;
    Progress progress{.characterId = std::string(characterId)};
    AvatarContentData& content = progress.content;
    content.xp = FromJson<int>(members.at(0));
    content.lv = FromJson<int>(members.at(1));
    content.xc = FromJson<std::optional<AvatarPackData>>(members.at(2));
    content.xr = FromJson<int>(members.at(3));
    content.ef = FromJson<AvatarEffectData>(members.at(4));
    Rest::Advance(call.rules, content.ef.rest, call.now - savedAt);
    return progress;
}

void SaveProgress(Call& call, const Progress& progress)
{
    const AvatarContentData& content = progress.content;
    call.db.Run("UPDATE avatars SET content = json_set(content, '$.xp', ?, '$.lv', ?, '$.xc', json(?), '$.xr', ?, "
                "'$.ef', json(?)), saved_at = ? WHERE id = ? AND account_id = ?",
                content.xp, content.lv, content.xc, content.xr, content.ef, call.now, progress.characterId,
                call.account);
}

AvatarData LoadCurrent(Call& call)
{
    return Load(call, CurrentId(call).value_or(""));
}

void MakeCurrent(Call& call, std::string_view characterId)
{
    Require(Owner(call.db, characterId) == call.account, "invalid_avatar");
    call.db.Run("UPDATE avatars SET is_current = (id = ?) WHERE account_id = ?", characterId, call.account);
}

std::vector<std::string> IdsOf(Database& db, const AccountId& account)
{
    return db.All<std::string>("SELECT id FROM avatars WHERE account_id = ? ORDER BY id", account);
}

std::vector<std::string> Hand(Call& call, std::string_view characterId)
{
    auto hand = call.db.One<std::vector<std::string>>("SELECT hand FROM avatars WHERE id = ? AND account_id = ?",
                                                      characterId, call.account);
    Require(hand.has_value(), "invalid_avatar");
    return std::move(*hand);
}

void SetHand(Call& call, std::string_view characterId, const std::vector<std::string>& cardIds)
{
    call.db.Run("UPDATE avatars SET hand = ? WHERE id = ? AND account_id = ?", cardIds, characterId, call.account);
}

ProductData& Wear(AvatarContentData& avatar, const ProductData& product)
{
    std::erase_if(avatar.iv, [&](const ProductPtr& worn) { return worn->content.at.gp == product.content.at.gp; });
    return *avatar.iv.emplace_back(std::make_shared<ProductData>(product));
}

void GrowHair(Call& call, AvatarContentData& avatar)
{
    const auto isHair = [](const ProductPtr& worn) { return ProductUtil::GetFilter(*worn) == ProductFilter::HAIR; };
    const auto hair = call.data.FindProduct(avatar.gd == 0 ? "hairmale1" : "hairfemale1");
    if (hair && std::ranges::none_of(avatar.iv, isHair))
        Wear(avatar, *hair).content.cl = CustomizeUtil::Constants::Colors.front();
}
}
