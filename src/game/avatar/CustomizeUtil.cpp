/*
 * Turns the text fields of products, and two text files on belts and skins, into the names and
 * numbers with which an avatar is dressed. SetTextures, SetMeshes and SetTillings work out their
 * results once and store them in the product; GetTextureName and GetMeshName merely look them up,
 * so they rely on the first two having run. Belts and skins share one record reader and throw on
 * malformed records, while unreadable tiling numbers become 0. IsMine and IsEquiped match item ids
 * against the player's inventory and the current avatar's outfit.
 */
#include "game/avatar/CustomizeUtil.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind::CustomizeUtil
{
namespace
{
// A token's position is the value of gd, and in the next table of tp, so reordering either would
// give avatars the names of another figure.
constexpr std::array<std::string_view, 2> GenderTokens = {"MA", "FM"};
constexpr std::array<std::string_view, 3> BodyTokens = {"Lean", "Fat", "Strong"};

/// How the names of textures and meshes spell one gender, body and detail.
struct Tokens
{
    std::string_view gender;
    std::string_view body;
    std::string_view detail;
};

// Asks for 12 names: 2 genders by 3 bodies, each once with "HR" for mid and once with "IN" for
// low.
void FillNames(FigureNames& mid, FigureNames& low, const std::function<std::string(const Tokens&)>& nameFor)
{
    for (int gender = 0; gender < std::ssize(GenderTokens); ++gender)
    {
        for (int body = 0; body < std::ssize(BodyTokens); ++body)
        {
            mid.For(gender, body) = nameFor({GenderTokens[gender], BodyTokens[body], "HR"});
            low.For(gender, body) = nameFor({GenderTokens[gender], BodyTokens[body], "IN"});
        }
    }
}

std::optional<std::string> NameFor(const AvatarContentData& avatar, const FigureNames& names)
{
    const bool isKnown =
        avatar.gd >= 0 && avatar.gd < std::ssize(GenderTokens) && avatar.tp >= 0 && avatar.tp < std::ssize(BodyTokens);
    // The range is tested first, so For is never reached with a gender or body outside the tables.
    // An empty name is reported as no name.
    if (!isKnown || names.For(avatar.gd, avatar.tp).empty())
        return std::nullopt;
    return names.For(avatar.gd, avatar.tp);
}

std::string GetTexture(const std::vector<std::string>& names, const Tokens& tokens)
{
    const std::string gender = fmt::format("{}_", tokens.gender);
    const std::string body = fmt::format("{}_", tokens.body);
    const std::string detail = fmt::format("{}_", tokens.detail);
    // Tried from the closest fit to the loosest; the last pair accepts any name, so the result is
    // empty only for an empty list. Detail outweighs an exact figure: for MA, Fat and HR,
    // "T_MA_HR_a" meets the second pair and beats "T_MA_Fat_a", which meets only the fourth.
    const std::pair<std::string, std::string> bestFirst[] = {
        {gender + body, detail}, {gender, detail}, {body, detail}, {gender + body, ""}, {gender, ""}, {body, ""}, {}};
    for (const auto& [figure, quality] : bestFirst)
        for (const std::string& name : names)
            if (Strings::Contains(name, figure) && Strings::Contains(name, quality))
                return name;
    return {};
}

std::string GetMesh(const ProductData& product, const Tokens& tokens)
{
    const std::string& stem = product.content.at.ms;
    switch (ProductUtil::GetFilter(product))
    {
    case ProductFilter::HAIR:
    case ProductFilter::BEARD: return fmt::format("ST_CP_{}_{}_{}", tokens.detail, tokens.gender, stem);
    case ProductFilter::UPPER_BODY:
        return fmt::format("SK_CP_{}_{}_{}_{}", tokens.detail, tokens.gender, tokens.body, stem);
    // Other products have one mesh for every figure, and mid and low get the same name.
    default: return "ST_CP_HR_" + stem;
    }
}

/// The fields of each record of a list; `;` ends a record and `|` a field, and empty ones do not count.
std::vector<std::vector<std::string>> ReadRecords(std::string_view text, std::size_t leastFields)
{
    std::vector<std::vector<std::string>> records;
    for (std::string record : Strings::Split(text, ';'))
    {
        if (record.empty())
            continue;
        // Stripping comes after the test for an empty record, so a line break behind the last `;`
        // still yields a record, one without fields. The callers skip those.
        std::erase_if(record, [](char letter) { return letter == '\r' || letter == '\n' || letter == '\t'; });
        std::vector<std::string>& fields = records.emplace_back();
        // Since empty fields are dropped, later ones move up: "3||x" reads as "3" and "x".
        for (const std::string& field : Strings::Split(record, '|'))
            if (!field.empty())
                fields.emplace_back(Strings::Trim(field));
        if (!fields.empty() && fields.size() < leastFields)
            throw std::runtime_error(fmt::format("The record \"{}\" has fewer than {} fields", record, leastFields));
    }
    return records;
}

/// Takes from `text` all from `word` on, and gives what followed the word, without blanks and equals signs.
std::optional<std::string> TakeAfter(std::string& text, std::string_view word)
{
    const std::size_t start = text.find(word);
    if (start == std::string::npos)
        return std::nullopt;
    // Cutting "X=2 Offset X=1" at "Offset" leaves "X=2 " in the text and returns "X1".
    std::string rest = text.substr(start + word.size());
    text.erase(start);
    std::erase_if(rest, [](char letter) { return letter == ' ' || letter == '='; });
    return rest;
}

void ReadPair(std::string text, float& x, float& y)
{
    // Y goes first because TakeAfter takes all up to the end: "X=2 Y=3" yields 3 and leaves "X=2
    // ", whereas X first would swallow the Y. A missing letter leaves its value untouched; an
    // unreadable number sets 0.
    for (const auto& [letter, value] : {std::pair("Y", &y), std::pair("X", &x)})
        if (const auto number = TakeAfter(text, letter))
            *value = static_cast<float>(Numbers::ParseDecimal(*number).value_or(0));
}

char GenderLetter(const AvatarData& avatar)
{
    return avatar.content.gd == 0 ? 'm' : 'f';
}

char DetailLetter(bool isMidPoly)
{
    return isMidPoly ? 'm' : 'l';
}

bool Holds(const ProductList& products, std::string_view itemId)
{
    return std::ranges::any_of(products, [&](const ProductPtr& product) { return product->itemId == itemId; });
}
}

std::vector<Color> GetColors()
{
    std::vector<Color> colors;
    colors.reserve(std::size(Constants::Colors));
    for (const char* html : Constants::Colors)
        colors.push_back(Color::Parse(html).value());
    return colors;
}

std::optional<std::vector<CustomizeBeltData>> GetBelts()
{
    const auto text = ContentUtil::ReadText("Textures/Customize(Props)/Belts/belts.txt");
    // No value means that the text could not be read; a readable text without records gives an
    // empty list.
    return text ? std::optional(ParseBelts(*text)) : std::nullopt;
}

std::optional<std::vector<CustomizeSkinData>> GetSkins()
{
    const auto text = ContentUtil::ReadText("Textures/Customize(Props)/Skins/skins.txt");
    return text ? std::optional(ParseSkins(*text)) : std::nullopt;
}

std::vector<CustomizeBeltData> ParseBelts(std::string_view text)
{
    const auto records = ReadRecords(text, 7);
    std::map<int, CustomizeBeltData> byLevel;
    for (const std::vector<std::string>& fields : records)
    {
        if (fields.empty())
            continue;
        const auto level = Numbers::ParseInteger(fields[0]);
        // The record count, fieldless ones included, is the upper limit: among 30 records, level
        // 31 throws.
        if (!level || *level < 0 || *level > std::ssize(records))
            throw std::runtime_error(fmt::format("\"{}\" is no level of a belt", fields[0]));
        // A later record of the same level replaces the earlier one, and the map puts the belts in
        // rising order whatever the order in the text. Fields 1 to 3 must be present but are not
        // read.
        byLevel[static_cast<int>(*level)] = {{Strings::Lower(fields[4]), fields[5], fields[6]},
                                             static_cast<int>(*level)};
    }
    std::vector<CustomizeBeltData> belts;
    belts.reserve(byLevel.size());
    for (const auto& [level, belt] : byLevel)
        belts.push_back(belt);
    return belts;
}

std::vector<CustomizeSkinData> ParseSkins(std::string_view text)
{
    std::vector<CustomizeSkinData> skins;
    for (const std::vector<std::string>& fields : ReadRecords(text, 2))
        if (!fields.empty())
            skins.push_back({.id = Strings::Lower(fields[0]), .textures = fields[1]});
    return skins;
}

void SetTextures(ProductData& product)
{
    const std::vector<std::string> names = Strings::Words(product.content.at.tn);
    FillNames(product.textureMid, product.textureLow, [&](const Tokens& tokens) { return GetTexture(names, tokens); });
}

void SetMeshes(ProductData& product)
{
    FillNames(product.meshMid, product.meshLow, [&](const Tokens& tokens) { return GetMesh(product, tokens); });
}

void SetTillings(ProductData& product)
{
    std::string text = product.content.at.ti;
    // Read from the back, since each step cuts the text to its end: "X=2 Y=3 Offset X=0.5 Y=0
    // Selector=4" gives selector 4, then offset 0.5 and 0, then tiling 2 and 3. Taking Offset
    // first would swallow the selector.
    if (const auto selector = TakeAfter(text, "Selector"); selector && !selector->empty())
        product.selector = static_cast<int>(Numbers::ParseInteger(*selector).value_or(0));
    if (const auto offset = TakeAfter(text, "Offset"))
        ReadPair(*offset, product.offsetX, product.offsetY);
    ReadPair(text, product.tilingX, product.tilingY);
}

std::optional<std::string> GetTextureName(const AvatarData& avatar, const ProductData& product, bool isMidPoly)
{
    return NameFor(avatar.content, isMidPoly ? product.textureMid : product.textureLow);
}

std::optional<std::string> GetMeshName(const AvatarData& avatar, const ProductData& product, bool isMidPoly)
{
    return NameFor(avatar.content, isMidPoly ? product.meshMid : product.meshLow);
}

std::string GetNameTextureGBQ(const AvatarData& avatar, const ProductData& product, bool isMidPoly)
{
    const char body = avatar.content.tp == 0 ? 'l' : avatar.content.tp == 1 ? 'f' : 's';
    // For item "belt" on a female avatar with body 2, the low version is "belt_fsl".
    return fmt::format("{}_{}{}{}", product.itemId, GenderLetter(avatar), body, DetailLetter(isMidPoly));
}

std::string GetNameTextureGQ(const AvatarData& avatar, const ProductData& product, bool isMidPoly)
{
    return fmt::format("{}_{}{}", product.itemId, GenderLetter(avatar), DetailLetter(isMidPoly));
}

std::optional<std::string> GetAvatarColor(const AvatarData& avatar)
{
    // Without an underscore rfind gives npos, and adding 1 wraps to 0, so the whole id is tested.
    // "a_m_l_3" gives "3", while "a_m_l_x" gives nothing.
    const std::string last = avatar.content.id.substr(avatar.content.id.rfind('_') + 1);
    return Numbers::ParseInteger(last) ? std::optional(last) : std::nullopt;
}

std::string GetAvatarType(int body, int gender, std::string_view skin)
{
    const auto letter = [](std::string_view letters, int index) {
        // An index outside the letters becomes '1': gender 0, body 5 and skin "3" give "a_m_1_3".
        return index >= 0 && index < std::ssize(letters) ? letters[index] : '1';
    };
    return fmt::format("a_{}_{}_{}", letter("mf", gender), letter("lhs", body), skin);
}

bool IsMine(std::string_view itemId)
{
    return Holds(PlayerManager::Instance()->ProductsInPlayerInventory(), itemId);
}

bool IsMine(const ProductData& product)
{
    return IsMine(product.itemId);
}

bool IsEquiped(std::string_view itemId)
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // Without a current avatar nothing counts as equipped. Ids are compared, not pointers, so
    // another object for the same item matches too.
    return avatar && Holds(avatar->content.iv, itemId);
}

bool IsEquiped(const ProductData& product)
{
    return IsEquiped(product.itemId);
}
}
