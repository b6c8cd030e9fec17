// What an avatar wears, and the emotes and texts that it takes into fights.

#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "records/rules/Palette.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"

#include <set>

namespace Ferrowind::Server
{
namespace
{
using Ids = std::vector<std::string>;

// An empty text passes and stands for no colour. Case is ignored in the comparison, but the colour
// is returned as it was sent.
std::string CheckedColor(const std::string& color)
{
    const auto isIt = [&](std::string_view known) { return Strings::EqualsIgnoringCase(known, color); };
    Require(color.empty() || std::ranges::any_of(CustomizeUtil::Constants::Colors, isIt), "invalid_color");
    return color;
}

int ReadRotation(const Call& call)
{
    const int degrees = call.Arg<int>("Rotate");
    Require(degrees >= 0 && degrees < 360 && degrees % 90 == 0, "invalid_rotation");
    return degrees;
}

// Works on the current avatar, whatever the request names, and answers with the whole outfit. A
// check that fails inside `change` prevents the save.
Json ChangeOutfit(Call& call, const std::function<void(AvatarContentData&)>& change)
{
    AvatarData avatar = Avatars::LoadCurrent(call);
    change(avatar.content);
    Avatars::Save(call, avatar);
    return {{"customizes", avatar.content.iv}, {"gi", avatar.content.gi}};
}

// The pointer leads to the entry in `iv` itself. The colour and rotation functions rely on this to
// change the outfit through it, and UnequipCustomize to erase that very entry.
ProductPtr WornItem(const Call& call, const AvatarContentData& avatar)
{
    ProductPtr worn = ProductUtil::Find(avatar.iv, call.Text("ItemId"));
    Require(worn != nullptr, "item_not_worn");
    return worn;
}

Json EquipCustomize(Call& call)
{
    return ChangeOutfit(call, [&](AvatarContentData& avatar) {
        const auto product = call.data.FindProduct(call.Text("ItemId"));
        Require(product && !product->content.at.gp.empty(), "unknown_item");
        Require(Inventory::Uses(call, product->itemId) > 0, "you_dont_have_item");
        Require(ProductUtil::FitsGender(*product, avatar.gd), "wrong_gender");
        // The item is put on before its rotation and colour are checked. That leaves no half-made
        // change behind, as ChangeOutfit saves only once all of this has passed. The colour may be
        // left out here, unlike in SetCustomizeColor.
        ProductContentData& worn = Avatars::Wear(avatar, *product).content;
        worn.rt = ReadRotation(call);
        worn.cl = CheckedColor(call.OptionalArg<std::string>("Color").value_or(""));
    });
}

Json UnequipCustomize(Call& call)
{
    return ChangeOutfit(call, [&](AvatarContentData& avatar) { std::erase(avatar.iv, WornItem(call, avatar)); });
}

Json SetCustomizeColor(Call& call)
{
    return ChangeOutfit(call, [&](AvatarContentData& avatar) {
        WornItem(call, avatar)->content.cl = CheckedColor(call.Text("Color"));
    });
}

Json SetCustomizeRotate(Call& call)
{
    return ChangeOutfit(call,
                        [&](AvatarContentData& avatar) { WornItem(call, avatar)->content.rt = ReadRotation(call); });
}

Json SetGI(Call& call)
{
    return ChangeOutfit(call, [&](AvatarContentData& avatar) { avatar.gi = call.Arg<bool>("GI"); });
}

/// A list of ids that travels as JSON inside a text.
Ids ReadChoice(const Call& call, std::string_view argument, int most,
               const std::function<bool(const std::string&)>& exists)
{
    const auto ids = FromJson<Ids>(ParseJson(call.Text(argument, 4096)));
    // A set drops repeats, so the sizes differ when an id occurs twice: a, b, a gives 2 against 3.
    const bool distinct = std::set(ids.begin(), ids.end()).size() == ids.size();
    // The order matters: `exists` can be costly and runs only for a list that is short enough and
    // has no repeats. An empty list passes and clears the choice.
    Require(std::ssize(ids) <= most && distinct && std::ranges::all_of(ids, exists), "invalid_emote");
    return ids;
}

Json SaveEmotes(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    avatar.content.em = ReadChoice(call, "Emotes", call.rules.avatarRules->maxEmote, [&](const std::string& id) {
        const auto product = call.data.FindProduct(id);
        return product && ProductUtil::GetFilter(*product) == ProductFilter::EMOTES;
    });
    Avatars::Save(call, avatar);
    return {{"em", *avatar.content.em}};
}

Json SaveEText(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    avatar.content.tm = ReadChoice(call, "ETexts", call.rules.avatarRules->maxEText, [&](const std::string& id) {
        // The file is read again for each id, at most `maxEText` times in a request, so a changed
        // file counts without a restart. The ids under `en_US` decide for every language.
        const Json texts = ParseJson(Files::Read(call.server.contentFolder / "Emojis/texts.json"));
        return std::ranges::any_of(JsonAt(texts, "en_US"), [&](const Json& text) { return JsonAt(text, "id") == id; });
    });
    Avatars::Save(call, avatar);
    return {{"tm", *avatar.content.tm}};
}

const RegisterFunctions functions({
    {"equipCustomize", EquipCustomize},
    {"unequipCustomize", UnequipCustomize},
    {"setCustomizeColor", SetCustomizeColor},
    {"setCustomizeRotate", SetCustomizeRotate},
    {"setGI", SetGI},
    {"saveEmotes", SaveEmotes},
    {"saveEText", SaveEText},
});
}
}
