/*
 * Checks the rules that turn an avatar's level, points and gender into belts, progress and emotes.
 * The belts need no game, while the other two tests start one and overwrite its live rules with
 * small numbers, so that the results can be worked out by hand.
 */
#include "game/avatar/AvatarUtil.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/match/RuleManager.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
using AvatarUtilTest = GameTest;

TEST(AvatarBeltTest, EachLevelHasItsColourAndStripes)
{
    // Level 1 is a plain belt and level 5 the same with four stripes. Level 21 starts black, so
    // level 27 has 27 - 21 = 6 stripes.
    const std::tuple<int, AvatarUtil::BeltPictures, const char*> cases[] = {
        {1, {"0"}, "MiniWhite"},  {5, {"0", "Black_G4"}, "MiniWhite"}, {6, {"1"}, "MiniBlue"},
        {21, {"4"}, "MiniBlack"}, {27, {"4", "Red_G6"}, "MiniBlack"},  {28, {"5"}, "MiniCoral"},
        {30, {"7"}, "MiniRed"}};
    for (const auto& [level, pictures, mini] : cases)
    {
        EXPECT_EQ(AvatarUtil::GetPosMatchBelt(level), pictures) << level;
        EXPECT_EQ(AvatarUtil::GetMiniBeltLabel(level), mini) << level;
    }
    EXPECT_EQ(AvatarUtil::GetMiniBeltLabel(0), "MiniWhite");
    // Past the last level the label is empty while the pictures throw. Level 0 still gets the
    // lowest label.
    EXPECT_EQ(AvatarUtil::GetMiniBeltLabel(31), "");
    EXPECT_THROW(AvatarUtil::GetPosMatchBelt(31), std::out_of_range);
}

TEST_F(AvatarUtilTest, PointsAndProgressFollowTheRules)
{
    Start();
    Await("the rules", [] { return RuleManager::Instance() && RuleManager::RulesData().progressionRules; });
    RuleProgressionData& rules = *RuleManager::RulesData().progressionRules;
    rules.avatarProgression = {{.level = 3, .xp = 100, .skp = 7}, {.level = 4, .xp = 300, .skp = 9}};
    rules.avatarPackProgression = {{.xp = 200}};

    AvatarData avatar;
    avatar.content = {.at = {.tc = 2, .st = 3}, .lv = 3};
    // Level 3 grants 7 points and 2 + 3 are spent, which leaves 2. With 9 more spent the sum would
    // be -7, and 0 is given instead.
    EXPECT_EQ(AvatarUtil::GetCurrentFreePoints(avatar), 2);
    avatar.content.at.en = 9;
    EXPECT_EQ(AvatarUtil::GetCurrentFreePoints(avatar), 0);
    EXPECT_THROW(AvatarUtil::GetMaxAttribute(5), std::out_of_range);

    // (150 - 100) / (300 - 100) = 0.25. Level 4 is the last in the table, so it has nothing to
    // progress to. Level 30 uses the pack table: 50 / 200 for its first entry, and 0 past its end.
    EXPECT_EQ(AvatarUtil::GetNextLevelPercent(3, 150, 0), 0.25f);
    EXPECT_EQ(AvatarUtil::GetNextLevelPercent(4, 350, 0), 0);
    EXPECT_EQ(AvatarUtil::GetNextLevelPercent(30, 50, 0), 0.25f);
    EXPECT_EQ(AvatarUtil::GetNextLevelPercent(30, 50, 1), 0);
}

TEST_F(AvatarUtilTest, AnAvatarIsDealtEmotesOfItsGenderOnce)
{
    StartAsVeteran();
    AvatarContentData& content = AvatarManager::Instance()->CurrentAvatar()->content;
    content.gd = 1;
    content.em.reset();
    RuleManager::RulesData().avatarRules->maxEmote = 3;

    EXPECT_THAT(AvatarUtil::GetEmotes(), testing::IsSupersetOf({"emoss", "efoss"}));
    // Copied before the second call, which would otherwise be compared with itself.
    const std::vector<std::string> dealt = content.em.value();
    AvatarUtil::GetEmotes();

    EXPECT_THAT(dealt, testing::AllOf(testing::SizeIs(3), testing::Each(testing::StartsWith("ef"))));
    EXPECT_EQ(content.em, dealt);
}
}
}
