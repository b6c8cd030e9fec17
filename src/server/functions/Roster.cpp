// Making, listing, choosing, renaming and deleting avatars.

#include "base/Strings.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Slots.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr std::size_t maxNameLength = 32;

/// The game asks for another name when a refusal mentions "CharacterName".
std::string ReadName(const Call& call, std::string_view argument)
{
    // Trimming comes before the checks, so "  Ana " is kept as "Ana", a name of spaces alone
    // counts as empty, and outer spaces do not use up the 32 characters.
    std::string name(Strings::Trim(call.Text(argument)));
    Require(!name.empty() && Strings::Length(name) <= maxNameLength && Accounts::ShowsAsTyped(name),
            "invalid CharacterName");
    return name;
}

Json GetUserInventory(Call& call)
{
    // Only "pt" gets the Portuguese text; every other language gets the English one.
    const bool portuguese = Accounts::Language(call.db, call.account) == "pt";
    Json slots = Json::array();
    // Lists slots that are paid for but not yet used, in the shape of inventory items. ItemClass
    // carries the sentence for the player rather than a class.
    for (const std::string& id : Slots::All(call))
        slots.push_back({{"ItemId", id},
                         {"CatalogVersion", "Avatars"},
                         {"RemainingUses", 1},
                         {"ItemClass", portuguese ? "Dê um nome ao avatar que você comprou."
                                                  : "Give the avatar that you bought a name."}});
    return {{"Inventory", slots}};
}

Json GrantCharacterToUser(Call& call)
{
    const std::string id = call.Text("ItemId");
    // Uses up a slot that a purchase added, so one slot yields one avatar. AddFreeAvatar is the
    // way that needs no slot.
    Slots::Consume(call, id);
    return {{"CharacterId", Avatars::Add(call, id, ReadName(call, "CharacterName")).characterId}};
}

Json AddFreeAvatar(Call& call)
{
    // The test is whether the account has an avatar now, not whether it ever had one. After
    // DeleteAvatar has removed the last one, a free avatar can be had again.
    Require(!Avatars::CurrentId(call), "already_have_avatar");
    return {{"CharacterId", Avatars::Add(call, call.Text("itemId"), ReadName(call, "name")).characterId}};
}

/// Anyone's avatars may be listed, as the profile and the challenge dialog show them.
Json GetAllUsersCharacters(Call& call)
{
    Json characters = Json::array();
    for (const auto& [id, name] : call.db.All<std::tuple<std::string, std::string>>(
             "SELECT id, name FROM avatars WHERE account_id = ? ORDER BY id", call.Text("BackendId")))
        characters.push_back({{"CharacterId", id}, {"CharacterName", name}});
    return {{"Characters", characters}};
}

/// What anyone may know of an avatar: its looks, its level and its name.
Json GetCharacterData(Call& call)
{
    // Level and experience live in columns of their own. They are written over whatever the stored
    // content says, so the columns decide.
    auto row = call.db.One<std::tuple<Json, int, int>>("SELECT content, lv, xp FROM avatars WHERE id = ?",
                                                       call.Text("CharacterId"));
    Require(row.has_value(), "invalid_avatar");
    auto& [content, level, experience] = *row;
    content["lv"] = level;
    content["xp"] = experience;
    Json data;
    // Only these keys leave the server for anyone who asks. A new field in the content stays
    // private until it is added here, while GetAvatarAttributes returns the content whole.
    for (const char* key : {"iv", "lv", "xp", "tp", "gd", "dn", "id"})
        data[key] = JsonAt(content, key);
    return {{"Data", data}};
}

Json GetAvatarAttributes(Call& call)
{
    return Avatars::Load(call, call.Text("CharacterId")).content;
}

Json GetCurrentAvatar(Call& call)
{
    // An account without avatars gets null, not a refusal.
    return ToJson(Avatars::CurrentId(call));
}

Json GetAvatarInventory(Call& call)
{
    const AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    Json cards = Json::array();
    // The cards are the avatar's hand, kept apart from its content; the products come from the
    // content itself.
    for (const std::string& id : Avatars::Hand(call, avatar.characterId))
        cards.push_back({{"itemId", id}});
    return {{"cards", cards}, {"products", avatar.content.iv}};
}

Json ChangeCurrentAvatar(Call& call)
{
    std::string id = call.Text("CharacterId");
    // An empty id stands for the avatar that is current already. If the account has none, the id
    // stays empty and goes to MakeCurrent like that.
    if (id.empty())
        id = Avatars::CurrentId(call).value_or("");
    Avatars::MakeCurrent(call, id);
    return {{"CharacterId", id}};
}

Json ChangeAvatarName(Call& call)
{
    AvatarData avatar = Avatars::LoadCurrent(call);
    // The name is read before the product is consumed, so a refused name costs nothing. The change
    // is saved last, once the rename has been paid for.
    avatar.content.dn = ReadName(call, "CharacterName");
    Inventory::Consume(call, ProductId::renameAvatar);
    Avatars::Save(call, avatar);
    return {{"dn", *avatar.content.dn}};
}

/// Another body and name for the current avatar, which keeps its level and experience.
Json ResetAvatarAll(Call& call)
{
    const auto listed = call.data.FindAvatar(call.Text("CharacterId"));
    // The type and gender in the call must agree with the listed avatar. They serve only as a
    // check: the values stored below come from the list, not from the call.
    Require(listed && listed->content.tp == call.Arg<int>("CharacterType") &&
                listed->content.gd == call.Arg<int>("CharacterGender"),
            "unknown_item");
    Inventory::Consume(call, ProductId::resetAvatar);

    AvatarData avatar = Avatars::LoadCurrent(call);
    AvatarContentData& content = avatar.content;
    content.dn = ReadName(call, "CharacterName");
    content.id = listed->content.id;
    content.at = listed->content.at;
    content.tp = listed->content.tp;
    // The exchange stores the new gender and returns the old one in a single step. Going from 0 to
    // 1, it returns 0, which differs from 1, so the block runs; with the same gender, clothes,
    // hair and "em" stay as they were.
    if (std::exchange(content.gd, listed->content.gd) != listed->content.gd)
    {
        // The content already has the new gender here, so products are judged against the new
        // body. This comes before GrowHair, which then sees only what is still worn.
        std::erase_if(content.iv, [&](const ProductPtr& worn) { return !ProductUtil::FitsGender(*worn, content.gd); });
        Avatars::GrowHair(call, content);
        content.em.reset();
    }
    Avatars::Save(call, avatar);
    return {{"at", content.at}, {"tp", content.tp}, {"gd", content.gd}, {"dn", *content.dn},
            {"id", content.id}, {"iv", content.iv}, {"gi", content.gi}, {"em", ToJson(content.em)}};
}

Json DeleteAvatar(Call& call)
{
    // Loading first means that the deletions use the id of an avatar that was found, not the bare
    // argument.
    const std::string id = Avatars::Load(call, call.Text("CharacterId")).characterId;
    call.db.Run("DELETE FROM pictures WHERE id = ?", id);
    call.db.Run("DELETE FROM avatars WHERE id = ?", id);
    // Asked only after the deletion, so the answer names an avatar that remains. Having none left
    // is a normal answer with an "error" field, not a failed call, and the deletion stands.
    const auto next = Avatars::CurrentId(call);
    return next ? Json{{"avatar", *next}} : Json{{"error", "dont_have_any_avatar"}};
}

const RegisterFunctions functions({
    {"GetUserInventory", GetUserInventory},
    {"GrantCharacterToUser", GrantCharacterToUser},
    {"GetAllUsersCharacters", GetAllUsersCharacters},
    {"GetCharacterData", GetCharacterData},
    {"addFreeAvatar", AddFreeAvatar},
    {"getAvatarAttributes", GetAvatarAttributes},
    {"getCurrentAvatar", GetCurrentAvatar},
    {"getAvatarInventory", GetAvatarInventory},
    {"changeCurrentAvatar", ChangeCurrentAvatar},
    {"changeAvatarName", ChangeAvatarName},
    {"resetAvatarAll", ResetAvatarAll},
    {"deleteAvatar", DeleteAvatar},
});
}
}
