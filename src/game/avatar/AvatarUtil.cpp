/*
 * Derives belts, points and progress from an avatar's content and the rule tables, and looks up
 * emotes, quick-chat texts and pictures. It keeps no state of its own: rules, catalogue and
 * current avatar are fetched from their managers when needed, so these must be loaded first. A
 * level leads to its belt through one sorted table and to its points through its row in the rules.
 * GetEmotes and GetETexts do more than read, as they also fill in em or tm of a current avatar
 * that has none.
 */
#include "game/avatar/AvatarUtil.hpp"

#include "engine/render/Camera.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/ProductManager.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "records/rules/RuleUtil.hpp"

namespace Ferrowind::AvatarUtil
{
namespace
{
using Constants::Belt;

struct BeltColour
{
    Belt first;
    const char* miniLabel;
    const char* bar; ///< The colour of the sleeve on which its stripes lie.
};

// Must stay sorted by first, because ColourOf does a binary search. A row's position is also the
// index in the belt picture's name.
constexpr BeltColour BeltColours[] = {{Belt::White0, "MiniWhite", "Black"},   {Belt::Blue0, "MiniBlue", "Black"},
                                      {Belt::Purple0, "MiniPurple", "Black"}, {Belt::Brown0, "MiniBrown", "Black"},
                                      {Belt::Black0, "MiniBlack", "Red"},     {Belt::Red0, "MiniCoral", ""},
                                      {Belt::Red1, "MiniRedWhite", ""},       {Belt::Red2, "MiniRed", ""}};

const BeltColour& ColourOf(int level)
{
    // Finds the first colour that begins above the level and steps back one: level 8 stops at
    // Purple0 (11) and gives blue. Below level 1 it would step before the table, so both callers
    // rule that out first.
    return *(std::ranges::upper_bound(BeltColours, static_cast<Belt>(level), {}, &BeltColour::first) - 1);
}

AvatarPtr CurrentAvatar()
{
    return AvatarManager::Instance()->CurrentAvatar();
}

const RuleProgressionAvatarData& RowOf(int level)
{
    const RuleProgressionAvatarData* row = RuleUtil::FindAvatarLevel(RuleManager::RulesData(), level);
    if (!row)
        throw std::out_of_range(fmt::format("The rules have no avatar level {}", level));
    return *row;
}

float Share(float part, int whole)
{
    return whole == 0 ? 0 : part / static_cast<float>(whole);
}

// With 100 xp in this level's row and 300 in the next, 150 xp gives 50 / 200 = 0.25. It is 0 if
// either row is missing or both hold the same xp.
float ShareOfLevel(int level, float xp)
{
    const RuleProgressionAvatarData* reached = RuleUtil::FindAvatarLevel(RuleManager::RulesData(), level);
    const RuleProgressionAvatarData* next = RuleUtil::FindAvatarLevel(RuleManager::RulesData(), level + 1);
    return reached && next ? Share(xp - static_cast<float>(reached->xp), next->xp - reached->xp) : 0;
}

/// So many of the ids, picked at random and left in their order.
std::vector<std::string> Deal(std::vector<std::string> ids, int most)
{
    // Taking ids out, rather than picking them, keeps the order. A negative limit counts as 0 and
    // empties the list.
    while (std::ssize(ids) > std::max(most, 0))
        ids.erase(ids.begin() + Rng().Range(0, static_cast<int>(ids.size())));
    return ids;
}

Json QuickChatTexts()
{
    const std::optional<std::string> text = ContentUtil::ReadText("Emojis/texts.json");
    return text ? ParseJson(*text).at(LanguageManager::Instance()->Language()) : Json::array();
}
}

BeltPictures GetPosMatchBelt(int level)
{
    if (level < 1 || level > Constants::TopLevel)
        throw std::out_of_range(fmt::format("There is no belt for level {}", level));
    const BeltColour& colour = ColourOf(level);
    // Level 24 lies 3 above Black0 (21), which gives index "4" and grade "Red_G3"; level 21 has no
    // grade. The red belts last one level each, so their empty bar never gets into a name.
    const int stripes = level - static_cast<int>(colour.first);
    return {std::to_string(&colour - BeltColours),
            stripes > 0 ? std::optional(fmt::format("{}_G{}", colour.bar, stripes)) : std::nullopt};
}

std::string GetMiniBeltLabel(int level)
{
    return level > Constants::TopLevel ? "" : ColourOf(std::max(level, 1)).miniLabel;
}

int SumAvatarAttributes(const AvatarData& avatar)
{
    return avatar.content.at.Sum();
}

int GetCurrentFreePoints(const AvatarData& avatar)
{
    // The row's skp is the total for the level, from which the spent points are taken: 40 less 34
    // leaves 6. Spending beyond the total gives 0.
    return std::max(0, RowOf(avatar.content.lv).skp - SumAvatarAttributes(avatar));
}

int GetMaxAttribute(int level)
{
    return RuleUtil::MaxAttribute(RuleManager::RulesData(), RowOf(level).level);
}

bool CheckCardAttributeRequirement(AttributeRequirement attribute, int value, const AvatarData* avatar)
{
    // The comparison is strict: an attribute of 10 against a value of 10 is false. A missing
    // avatar or None gives false before the attribute is read.
    return avatar && attribute != AttributeRequirement::None &&
           CardUtil::GetAttributeRequirementValue(*avatar, attribute) > value;
}

float GetNextLevelPercent()
{
    const AvatarPtr avatar = CurrentAvatar();
    if (!avatar)
        return 0;
    const AvatarContentData& content = avatar->content;
    // At the top level the pack's own count replaces xp; without pack data a default
    // AvatarPackData supplies it.
    const int xp = content.lv < Constants::TopLevel ? content.xp : content.xc.value_or(AvatarPackData()).current;
    return GetNextLevelPercent(content.lv, static_cast<float>(xp), content.xr);
}

float GetNextLevelPercent(int level)
{
    const AvatarPtr avatar = CurrentAvatar();
    // The given level need not be the avatar's own, so the share can leave the range 0 to 1: with
    // rows at 100 and 300, 350 xp gives 1.25.
    return avatar ? ShareOfLevel(level, static_cast<float>(avatar->content.xp)) : 0;
}

float GetNextLevelPercent(int level, float xp, int packRow)
{
    if (level < Constants::TopLevel)
        return ShareOfLevel(level, xp);
    const auto& packs = RuleManager::RulesData().progressionRules->avatarPackProgression;
    // Nothing is subtracted here, as xp counts from 0 within a pack. A row outside the list gives
    // 0.
    return packRow >= 0 && packRow < std::ssize(packs) ? Share(xp, packs[packRow].xp) : 0;
}

const std::string& AvatarName(const AvatarData& avatar)
{
    // The reference points into the avatar, so it must not outlive it, and a change of name alters
    // the text behind it.
    return avatar.content.dn ? *avatar.content.dn : avatar.characterName;
}

bool HasAvatarCreated()
{
    return !AvatarManager::Instance()->Avatars().empty();
}

AvatarList GetAvatarsCatalogByType(int body)
{
    AvatarList avatars = ProductManager::Instance()->avatarCatalog;
    std::erase_if(avatars, [body](const AvatarPtr& avatar) { return avatar->content.tp != body; });
    return avatars;
}

std::vector<std::string> GetEmotes()
{
    std::vector<std::string> ids;
    for (const ProductPtr& product : ProductManager::Instance()->productCatalog)
        if (ProductUtil::GetFilter(*product) == ProductFilter::EMOTES && product->content.at.ps)
            ids.push_back(product->itemId);

    if (const AvatarPtr avatar = CurrentAvatar(); avatar && !avatar->content.em)
    {
        // An emote's second letter says which gender it shows.
        const char gender = avatar->content.gd == 0 ? 'm' : 'f';
        std::vector<std::string> fitting = ids;
        std::erase_if(fitting, [gender](const std::string& id) { return id.size() < 2 || id[1] != gender; });
        // Only the deal is narrowed by gender; the returned ids are not. Even an empty deal sets
        // em, so later calls do not deal again.
        avatar->content.em = Deal(std::move(fitting), RuleManager::RulesData().avatarRules->maxEmote);
    }
    return ids;
}

std::vector<std::string> GetETexts()
{
    std::vector<std::string> ids;
    for (const Json& entry : QuickChatTexts())
        ids.push_back(JsonText(entry.at("id")));
    if (const AvatarPtr avatar = CurrentAvatar(); avatar && !avatar->content.tm)
        avatar->content.tm = Deal(ids, RuleManager::RulesData().avatarRules->maxEText);
    return ids;
}

std::string GetEText(std::string_view id)
{
    for (const Json& entry : QuickChatTexts())
        if (JsonText(entry.at("id")) == id)
            return JsonText(entry.at("text"));
    return {};
}

TexturePtr GetSnapShotAvatar(const Ref<Object>& head)
{
    const Ref<Object> stand = Object::Create("CameraHead", head);
    // For an unscaled head the camera sits 1.2 units along its z axis and looks back, so farClip
    // ends the view 0.8 behind the head's position.
    stand->SetLocalPosition({0, 0, 1.2f});
    stand->LookAt(head->Position());
    const Ref<Camera> camera = stand->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 0.18f;
    camera->farClip = 2;
    camera->layers = {"Avatar"};
    camera->background = Color::Hex(0x00FF00);

    // The middle half of a picture a quarter as large as the screen.
    const glm::ivec2 size = camera->PixelSize() / 4;
    // From 1920 by 1080 pixels it captures 480 by 270 and keeps 240 by 270, starting at x = 120.
    Bitmap picture = camera->Capture(size.x, size.y).Crop(size.x / 4, 0, size.x / 2, size.y);
    // The camera is needed only until the capture; left in place it would stay attached to the
    // head.
    stand->Destroy();
    return Texture::FromBitmap(std::move(picture));
}

const char* DebugStringBiotype(int body)
{
    return body == 1 ? "HEAVY" : body == 2 ? "STRONG" : "LEAN";
}

const char* DebugStringGender(int gender)
{
    return gender == 0 ? "MALE" : "FEMALE";
}
}
