/*
 * Checks the base helpers for numbers, text, random draws and files, mostly at the edges where a
 * simpler version would go wrong.
 */
#include "base/Files.hpp"
#include "base/Numbers.hpp"
#include "base/Random.hpp"
#include "base/Strings.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
TEST(Numbers, HalvesGoToTheEvenNeighbour)
{
    // Rounding halves away from zero would give 1, 3 and -3 for 0.5, 2.5 and -2.5.
    for (const auto& [value, rounded] : {std::pair{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.51, 3}})
        EXPECT_EQ(Numbers::Round(value), rounded) << value;
}

TEST(Numbers, TextHidesFloatNoise)
{
    // 1.1 has no exact float, so (1.1f - 1) * 100 comes out slightly above 10.
    const std::pair<float, const char*> cases[] = {
        {0.3f * 100, "30"}, {(1.1f - 1) * 100, "10"}, {2.5f, "2.5"}, {-1, "-1"}, {500, "500"}, {0.00005f, "0.00005"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Numbers::ToText(value), text);
    EXPECT_EQ(Numbers::Grouped(-123456), "-123 456");
    EXPECT_EQ(Numbers::ParseInteger(" 12 "), 12);
    EXPECT_FALSE(Numbers::ParseInteger("12x"));
}

TEST(Strings, CountCharactersNotBytes)
{
    EXPECT_EQ(Strings::Upper("finalização"), "FINALIZAÇÃO");
    // In UTF-8 "ação" has 4 characters but 6 bytes; cutting at 3 bytes would leave only "aç".
    EXPECT_EQ(Strings::Left("ação", 3), "açã");
    // The byte FF never occurs in valid UTF-8, yet it counts as one character.
    EXPECT_EQ(Strings::Length("a\xFFz"), 3u);
}

TEST(Random, WholeDrawsExcludeTheUpperBound)
{
    Random random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 100; ++draw)
        seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
}

TEST(Files, AnAtomicWriteReplacesTheFileAndIsPrivate)
{
    const Testing::TemporaryFolder folder;
    // The folder "deep" does not exist yet, so the write has to create it.
    const auto file = folder.Path() / "deep" / "secret";
    Files::Write(file, "the old text");
    Files::WriteAtomically(file, "new");

    using std::filesystem::perms;
    EXPECT_EQ(Files::Read(file), "new");
    EXPECT_EQ(status(file).permissions(), perms::owner_read | perms::owner_write);
    EXPECT_THROW(Files::Read(folder.Path() / "absent"), std::system_error);
}
}
