/*
 * Stores avatars as a JSON document plus separate columns for what fights change, and puts the two
 * together again on reading. `Load` and `Save` handle the whole avatar, while `LoadProgress` and
 * `SaveProgress` leave the document alone. Rest is stored as it stood at `saved_at`: loading
 * advances it by the time since then, and saving writes the current time with it, so that no time
 * counts twice. Statements on the caller's avatars also name the account, which makes another
 * account's id look like one that does not exist.
 */
#include "server/avatars/Avatars.hpp"

#include "records/rules/Palette.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/avatars/Rest.hpp"
#include "server/store/Schema.hpp"

#include <array>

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
    CREATE INDEX avatars_current ON avatars (account_id, is_current DESC, id))",
                                        // What every fight changes has columns of its own, so that a settlement
                                        // neither reads nor rewrites the document.
                                        R"(
    ALTER TABLE avatars ADD COLUMN xp INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE avatars ADD COLUMN lv INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE avatars ADD COLUMN xc TEXT;
    ALTER TABLE avatars ADD COLUMN xr INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE avatars ADD COLUMN ef TEXT NOT NULL DEFAULT '{}';
    UPDATE avatars SET
        xp = coalesce(CAST(content ->> 'xp' AS INTEGER), 0),
        lv = coalesce(CAST(content ->> 'lv' AS INTEGER), 0),
        xc = nullif(content -> 'xc', 'null'),
        xr = coalesce(CAST(content ->> 'xr' AS INTEGER), 0),
        ef = coalesce(nullif(content -> 'ef', 'null'), '{}'),
        content = json_remove(content, '$.xp', '$.lv', '$.xc', '$.xr', '$.ef')
    WHERE json_valid(content))"});

/// The members of the content that have columns of their own, and are left out of the stored document.
constexpr std::array progressMembers = {"xp", "lv", "xc", "xr", "ef"};

/// The avatar's content without the members that have columns.
Json Document(const AvatarContentData& content)
{
    Json document = ToJson(content);
    for (const char* member : progressMembers)
        document.erase(member);
    return document;
}

using ProgressColumns = std::tuple<int, int, std::optional<AvatarPackData>, int, AvatarEffectData>;

// The columns are matched by position: `xp`, `lv`, `xc`, `xr`, `ef`. Three of them are plain
// `int`, so a swapped pair would still compile.
void TakeProgress(AvatarContentData& content, ProgressColumns columns)
{
    std::tie(content.xp, content.lv, content.xc, content.xr, content.ef) = std::move(columns);
}

/// Later avatars get greater ids, by which the game sorts them.
std::string NewId(Call& call)
{
    const auto earlier = call.db.One<std::int64_t>("SELECT max(rowid) FROM avatars").value_or(0);
    // The padding to eight digits makes the order of the texts follow that of the numbers: after
    // row 41 the id starts with 0000002A. The random characters behind it keep ids from being
    // guessed by counting.
    return fmt::format("{:08X}{}", earlier + 1, call.Draws().Token().substr(0, 8));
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
    // Rest and hair are changed before the insert, as the row is written from this same content
    // and the caller gets it back without another read.
    Rest::Refill(call.rules, avatar.content.ef.rest);
    GrowHair(call, avatar.content);

    const AvatarContentData& content = avatar.content;
    call.db.Run("INSERT INTO avatars (id, account_id, name, content, hand, saved_at, xp, lv, xc, xr, ef) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                avatar.characterId, call.account, avatar.characterName, Document(content), call.data.starter.cards,
                call.now, content.xp, content.lv, content.xc, content.xr, content.ef);
    // Has to follow the insert, because `MakeCurrent` looks up the avatar's owner in the table. It
    // also takes the mark from the avatar played until now.
    MakeCurrent(call, avatar.characterId);
    return avatar;
}

std::optional<std::string> CurrentId(Call& call)
{
    // When no avatar is marked as current, the order by id falls back to the oldest one.
    return call.db.One<std::string>("SELECT id FROM avatars WHERE account_id = ? ORDER BY is_current DESC, id LIMIT 1",
                                    call.account);
}

AvatarData Load(Call& call, std::string_view characterId)
{
    auto row = call.db.One<std::tuple<std::string, AvatarContentData, DateTime, int, int, std::optional<AvatarPackData>,
                                      int, AvatarEffectData>>(
        "SELECT name, content, saved_at, xp, lv, xc, xr, ef FROM avatars WHERE id = ? AND account_id = ?", characterId,
        call.account);
    Require(row.has_value(), "invalid_avatar");

    AvatarData avatar;
    avatar.characterId = characterId;
    auto& [name, content, savedAt, xp, lv, xc, xr, ef] = *row;
    avatar.characterName = std::move(name);
    avatar.content = std::move(content);
    // The stored document lacks these members, so until this step the content does not hold the
    // avatar's real level, experience or rest.
    TakeProgress(avatar.content, {xp, lv, std::move(xc), xr, std::move(ef)});
    // Needs the effects from the columns, so it comes after `TakeProgress`. An avatar saved two
    // hours ago gets two hours of rest here.
    Rest::Advance(call.rules, avatar.content.ef.rest, call.now - savedAt);
    return avatar;
}

void Save(Call& call, const AvatarData& avatar)
{
    const AvatarContentData& content = avatar.content;
    // The name, the hand and the current mark are not written, so a change of `characterName` is
    // not stored by this.
    call.db.Run("UPDATE avatars SET content = ?, xp = ?, lv = ?, xc = ?, xr = ?, ef = ?, saved_at = ? "
                "WHERE id = ? AND account_id = ?",
                Document(content), content.xp, content.lv, content.xc, content.xr, content.ef, call.now,
                avatar.characterId, call.account);
}

Progress LoadProgress(Call& call, std::string_view characterId)
{
    auto row = call.db.One<std::tuple<int, int, std::optional<AvatarPackData>, int, std::string, DateTime>>(
        "SELECT xp, lv, xc, xr, ef, saved_at FROM avatars WHERE id = ? AND account_id = ?", characterId, call.account);
    Require(row.has_value(), "invalid_avatar");

    auto& [xp, lv, xc, xr, ef, savedAt] = *row;
    Progress progress{.characterId = std::string(characterId)};
    // The effects are read as text here, unlike in `Load`, because `avatarEffects` takes the
    // stored text together with the avatar's id.
    TakeProgress(progress.content,
                 {xp, lv, std::move(xc), xr, call.server.avatarEffects.Read(progress.characterId, std::move(ef))});
    Rest::Advance(call.rules, progress.content.ef.rest, call.now - savedAt);
    return progress;
}

void SaveProgress(Call& call, const Progress& progress)
{
    const AvatarContentData& content = progress.content;
    std::string effects = ToJsonText(content.ef);
    // `saved_at` has to move along with `ef`, whose rest `LoadProgress` has already brought up to
    // now. With the old time, the next load would add the same stretch again.
    call.db.Run(
        "UPDATE avatars SET xp = ?, lv = ?, xc = ?, xr = ?, ef = ?, saved_at = ? WHERE id = ? AND account_id = ?",
        content.xp, content.lv, content.xc, content.xr, effects, call.now, progress.characterId, call.account);
    // Effects hold whole numbers and flags only, which read back as they were written.
    call.server.avatarEffects.Keep(progress.characterId, std::move(effects), content.ef);
}

AvatarData LoadCurrent(Call& call)
{
    // Without any avatar, the id passed on matches no row, and `Load` refuses it as
    // `invalid_avatar`.
    return Load(call, CurrentId(call).value_or(""));
}

void MakeCurrent(Call& call, std::string_view characterId)
{
    // Checked first, as the update below would otherwise clear the mark on all of the account's
    // avatars when given a foreign id. An id that no avatar has yields no owner, which equals no
    // account.
    Require(Owner(call.db, characterId) == call.account, "invalid_avatar");
    // Sets and clears the mark in one statement, so that an account never has two current avatars.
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
    // An id that is not one of the caller's avatars matches no row and changes nothing, where
    // `Hand` would refuse it.
    call.db.Run("UPDATE avatars SET hand = ? WHERE id = ? AND account_id = ?", cardIds, characterId, call.account);
}

ProductData& Wear(AvatarContentData& avatar, const ProductData& product)
{
    // Everything worn of the group goes, not just the first piece, so one piece of it is left
    // after the addition.
    std::erase_if(avatar.iv, [&](const ProductPtr& worn) { return worn->content.at.gp == product.content.at.gp; });
    // Wears a copy, so that changes through the returned reference, such as the colour in
    // `GrowHair`, stay with this avatar and leave the given product as it was.
    return *avatar.iv.emplace_back(std::make_shared<ProductData>(product));
}

void GrowHair(Call& call, AvatarContentData& avatar)
{
    const auto isHair = [](const ProductPtr& worn) { return ProductUtil::GetFilter(*worn) == ProductFilter::HAIR; };
    const auto hair = call.data.FindProduct(avatar.gd == 0 ? "hairmale1" : "hairfemale1");
    // When the catalogue lacks the style, the avatar stays as it is.
    if (hair && std::ranges::none_of(avatar.iv, isHair))
        Wear(avatar, *hair).content.cl = CustomizeUtil::Constants::Colors.front();
}
}
