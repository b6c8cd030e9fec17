/*
 * Pins down how CustomizeUtil reads the packed texts in product, belt and avatar data. Each test
 * builds its input by hand, so neither an engine nor a catalogue is needed.
 */
#include "game/avatar/CustomizeUtil.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
AvatarData Figure(int gender, int body)
{
    AvatarData avatar;
    avatar.content.gd = gender;
    avatar.content.tp = body;
    return avatar;
}

TEST(CustomizeUtilTest, PicksTheTextureThatFitsBest)
{
    ProductData product;
    product.content.at.tn = "TX_HR_FM_Lean_Gi  TX_IN_MA_Gi TX_HR_Fat_Gi";
    // Splits the list of names, double spaces included, and has to run before GetTextureName.
    CustomizeUtil::SetTextures(product);

    EXPECT_EQ(CustomizeUtil::GetTextureName(Figure(1, 0), product, true), "TX_HR_FM_Lean_Gi");
    EXPECT_EQ(CustomizeUtil::GetTextureName(Figure(0, 2), product, false), "TX_IN_MA_Gi");
    EXPECT_EQ(CustomizeUtil::GetTextureName(Figure(0, 1), product, true), "TX_HR_Fat_Gi");
    // No name fits both gender and body here, and the one for the gender wins over TX_HR_Fat_Gi,
    // which fits the body.
    EXPECT_EQ(CustomizeUtil::GetTextureName(Figure(1, 1), product, false), "TX_HR_FM_Lean_Gi");
    EXPECT_EQ(CustomizeUtil::GetTextureName(Figure(0, 3), product, true), std::nullopt);
}

TEST(CustomizeUtilTest, ReadsTilingsAndKeepsWhatTheyLeaveOut)
{
    using Values = std::tuple<float, float, float, float, int>;
    // The values are tiling X and Y, offset X and Y, then the selector. Unreadable numbers become
    // 0, and a missing selector stays -1.
    const std::pair<const char*, Values> cases[] = {
        {"Tiling X=2 Y=3", {2, 3, 0, 0, -1}},
        {"Tiling X = 1 Y=0.5 Offset X=-0.25 Y= 5e-1 Selector=2", {1, 0.5f, -0.25f, 0.5f, 2}},
        {"Tiling X=wide Y=0.5 Selector=", {0, 0.5f, 0, 0, -1}},
        {"", {0, 0, 0, 0, -1}},
    };
    for (const auto& [text, expected] : cases)
    {
        ProductData product;
        product.content.at.ti = text;
        CustomizeUtil::SetTillings(product);
        EXPECT_EQ(Values(product.tilingX, product.tilingY, product.offsetX, product.offsetY, product.selector),
                  expected)
            << text;
    }
}

TEST(CustomizeUtilTest, ReadsBeltsInLevelOrderAndRefusesBrokenLists)
{
    // The second line has an extra empty field, which is dropped, and a padded id, which is
    // trimmed and lowercased.
    const std::string two = "2|a|b|c|BlueBelt|TX_C|Tiling X=1 Y=1;\r\n1|a||b|c| WhiteBelt |TX_A TX_B|Tiling X=1 Y=1;";
    const auto belts = CustomizeUtil::ParseBelts(two + "\n");
    ASSERT_EQ(belts.size(), 2u);
    EXPECT_EQ(std::tuple(belts[0].level, belts[0].id, belts[0].textures), std::tuple(1, "whitebelt", "TX_A TX_B"));

    // In turn: a blank entry, a level that skips ahead, a negative one, one that is no number, and
    // a field too few.
    for (const char* tail : {" ", "5|a|b|c|d|e|f", "-1|a|b|c|d|e|f", "x|a|b|c|d|e|f", "3|a|b|c|d|e"})
        EXPECT_THROW(CustomizeUtil::ParseBelts(two + tail), std::runtime_error) << tail;
}

TEST(CustomizeUtilTest, ACatalogueIdEndsInItsSkin)
{
    AvatarData avatar;
    // The body comes first here, unlike in Figure.
    avatar.content.id = CustomizeUtil::GetAvatarType(1, 1, "3");
    EXPECT_EQ(avatar.content.id, "a_f_h_3");
    EXPECT_EQ(CustomizeUtil::GetAvatarColor(avatar), "3");
    avatar.content.id = "a_f_h";
    EXPECT_EQ(CustomizeUtil::GetAvatarColor(avatar), std::nullopt);
}
}
}
