/*
 * Sets short texts in the test fonts and checks the lines, sizes, glyphs and caret places that
 * come out, then the atlas that holds the glyphs' pictures. Boxes are mostly measured with WidthOf
 * in the same fonts, so many expected results are ratios to the default size of 28 and not pixel
 * counts tied to one font.
 */
#include "engine/text/TextLayout.hpp"

#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/Markup.hpp"

#include "TestFonts.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
struct TextLayoutTest : testing::Test
{
    // With no box and no wrapping this is the text's natural width at the default size.
    float WidthOf(std::string_view text) { return TextLayout(fonts, text, {}).Size().x; }

    // googletest builds the fixture anew for each test, so no test finds glyphs that another one
    // left in the atlas.
    Testing::TestFonts fonts;
};

TEST_F(TextLayoutTest, BreaksLinesAtGapsAndOnlyThenWithinWords)
{
    // Exactly as wide as the two words, so a text that just fits must not break, and spaces
    // hanging after it must not count.
    const float room = WidthOf("closed guard");
    const std::pair<const char*, int> cases[] = {
        {"", 1},
        {"closed guard", 1},
        {"closed guard   ", 1},
        {"closed guard sweep", 2},
        {"closed\n\nguard\n", 4},
        {"closedguardclosedguard", 2},
    };
    // An empty text still has one line, and a newline at the end opens another: closed, empty,
    // guard, empty makes 4. The last text has no gap and is nearly twice as wide as the box, so it
    // has to break inside the word.
    for (const auto& [text, lines] : cases)
    {
        const TextLayout layout(fonts, text, {.wrap = true}, {room, 1000});
        EXPECT_EQ(layout.LineCount(), lines) << text;
        EXPECT_FALSE(layout.Overflows()) << text;
    }
}

TEST_F(TextLayoutTest, ShrinksJustEnoughAndOwnsUpWhenThatFails)
{
    // Three quarters of the width at 28 asks for 28 × 0.75 = 21. That is above the smallest size
    // of 14, so the word shrinks onto one line although wrapping could have broken it.
    const Vec2 box{WidthOf("Finalização") * 0.75f, 200};
    const TextLayout shrunk(fonts, "Finalização", {.wrap = true, .minSize = 14}, box);
    EXPECT_FALSE(shrunk.Overflows());
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_NEAR(shrunk.FontSize(), 21, 0.5);

    // At 26 the word still needs 26/28, about 93% of its natural width, and the box offers 75%.
    // The size stays at the limit and the overflow is reported.
    const TextLayout tooLong(fonts, "Finalização", {.minSize = 26}, box);
    EXPECT_TRUE(tooLong.Overflows());
    EXPECT_FLOAT_EQ(tooLong.FontSize(), 26);
}

TEST_F(TextLayoutTest, CutsWhatDoesNotFitAtItsSmallestSizeShortWithAnEllipsis)
{
    const std::string name = "Wladimir Maximiliano Bragança Wu";
    // Going from 28 down to 20 makes room for 1.4 times as much text, about 20 of the name's 32
    // letters, so shrinking alone is not enough.
    const float room = WidthOf("Wladimir Maxim");
    struct Case
    {
        std::string text;
        TextStyle style;
        Vec2 box;
        bool cut;
    };
    const Case cases[] = {
        {"Wladimir", {.minSize = 20, .ellipsis = true}, {room, 100}, false},
        {name, {.minSize = 20, .ellipsis = true}, {room, 100}, true},
        // On two lines it keeps more, and still ends where the box does.
        {name, {.wrap = true, .minSize = 20, .ellipsis = true, .lineHeight = 1}, {room * 0.8f, 48}, true},
        {"<b>" + name, {.rich = true, .minSize = 20, .ellipsis = true}, {room, 100}, true},
    };
    for (const auto& [text, style, box, cut] : cases)
    {
        SCOPED_TRACE(text);
        const TextLayout layout(fonts, text, style, box);
        EXPECT_FALSE(layout.Overflows());
        EXPECT_GE(layout.FontSize(), style.minSize);
        EXPECT_LE(layout.Size().x, box.x + 0.5f);
        EXPECT_EQ(layout.PlainText().ends_with("\u2026"), cut);
        if (cut)
        {
            // The ellipsis takes three bytes in UTF-8. What stands before it must be the start of
            // the name byte for byte, so neither a line break nor the tag may show up in the plain
            // text.
            const std::string kept = layout.PlainText().substr(0, layout.PlainText().size() - 3);
            EXPECT_TRUE(name.starts_with(kept));
            EXPECT_GT(kept.size(), 6u);
        }
    }
    // Without being asked to, a text that does not fit is never cut.
    const TextLayout whole(fonts, name, {.minSize = 20}, {room, 100});
    EXPECT_TRUE(whole.Overflows());
    EXPECT_EQ(whole.PlainText(), name);
}

TEST_F(TextLayoutTest, ReadsTagsOnlyWhenRichAndLeavesStrangeOnesAsText)
{
    const std::string_view text = "a<color=#FF0000>b<size=56>c</size></color>d<sprite name=\"token\">";
    EXPECT_EQ(TextLayout(fonts, text, {}).PlainText(), text);

    const TextLayout layout(fonts, text, {.rich = true});
    EXPECT_EQ(layout.PlainText(), "abcd");
    const auto& glyphs = layout.Glyphs();
    // Stops here on a wrong count, because the lines below index into the glyphs. The fifth is the
    // sprite, which adds nothing to the plain text.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[2].color, Color::Hex(0xFF0000));
    EXPECT_EQ(glyphs[2].size, 56);
    EXPECT_EQ(glyphs[3].color, std::nullopt);
    EXPECT_EQ(glyphs[3].size, 28);
    EXPECT_TRUE(glyphs[4].sprite);

    for (const char* odd : {"1 < 2 > 0", "<size=huge>x", "<<>", "<color=", "<i>x</i>", "\xEF\xBF\xBD<"})
        EXPECT_EQ(TextLayout(fonts, odd, {.rich = true}).PlainText(), odd);
    // A known closing tag with nothing to close disappears, unlike the odd ones above.
    EXPECT_EQ(TextLayout(fonts, "</size></color></b>x", {.rich = true}).PlainText(), "x");

    // A player's name keeps its tags as text among ours, and looks the same in a plain label.
    const std::string name = "Ana<size=150>X</b><sprite name=\"token\">\x1B<b>";
    // Literal keeps the tags readable but drops the escape character, which is the one difference
    // from the name.
    const std::string typed = "Ana<size=150>X</b><sprite name=\"token\"><b>";
    const TextLayout among(fonts, "<b>" + Literal(name) + "</b> y", {.rich = true});
    EXPECT_EQ(among.PlainText(), typed + " y");
    for (const auto& glyph : among.Glyphs())
        EXPECT_TRUE(glyph.size == 28 && !glyph.sprite);
    EXPECT_EQ(TextLayout(fonts, Literal(name), {}).PlainText(), typed);
}

TEST_F(TextLayoutTest, FallsBackAndReportsWhatNoFontHas)
{
    EXPECT_EQ(TextLayout(fonts, "AÇÃO 90° • →", {.family = "display"}).MissingGlyphs(), "");
    EXPECT_EQ(TextLayout(fonts, "a柔b", {}).MissingGlyphs(), "柔");
    // The sprite source knows neither name, yet only the second counts as missing, so a sprite can
    // also be found elsewhere.
    EXPECT_EQ(TextLayout(fonts, "<sprite name=check><sprite name=nope>", {.rich = true}).MissingGlyphs(), "nope");
    // In the icon font the whole word becomes one square glyph, and an unknown word is reported
    // whole, not letter by letter.
    EXPECT_EQ(TextLayout(fonts, "emoji_events", {.family = "icons", .size = 40}).Size(), Vec2(40, 40));
    EXPECT_EQ(TextLayout(fonts, "no_such_icon", {.family = "icons"}).MissingGlyphs(), "no_such_icon");
}

TEST_F(TextLayoutTest, CaretsStandBetweenLettersNotBytes)
{
    const TextLayout layout(fonts, "pé \nok", {});
    // The é fills bytes 1 and 2, so offset 2 lies inside it and is left out. Offsets 4 and 5 stand
    // on either side of the newline and must stay apart.
    for (const std::size_t offset : {0, 1, 3, 4, 5, 7})
        EXPECT_EQ(layout.CaretAt(layout.CaretPosition(offset)), offset);
    EXPECT_FLOAT_EQ(layout.CaretPosition(3).x, WidthOf("pé"));
    // Heights grow upwards, so the second line has the smaller y.
    EXPECT_LT(layout.CaretPosition(5).y, layout.CaretPosition(4).y);
}

TEST_F(TextLayoutTest, GlyphsMadeAheadLandWhereTheyWouldHaveGone)
{
    // The same glyphs in two atlases: one makes them when they are drawn, the other ahead and in another order.
    Testing::TestFonts ahead;
    const TextStyle style{.family = "display"};
    const TextLayout drawn(fonts, "Arm drag 190", style);
    const TextLayout prepared(ahead, "Arm drag 190", style);
    for (const float pixels : {30.f, 80.f})
        for (const auto& glyph : prepared.Glyphs() | std::views::reverse)
            ahead.Atlas().Prefetch(*glyph.font, glyph.index, pixels);

    // Both atlases are now asked in the same order. Equal places mean that the order of Find
    // decides where a glyph goes, not the reversed order of Prefetch.
    for (const float pixels : {30.f, 80.f})
        for (std::size_t index = 0; index < drawn.Glyphs().size(); ++index)
        {
            const auto& mine = drawn.Glyphs()[index];
            const auto& theirs = prepared.Glyphs()[index];
            const GlyphAtlas::Entry& made = fonts.Atlas().Find(*mine.font, mine.index, pixels);
            const GlyphAtlas::Entry& madeAhead = ahead.Atlas().Find(*theirs.font, theirs.index, pixels);
            EXPECT_EQ(made.rect, madeAhead.rect);
            EXPECT_EQ(made.uv, madeAhead.uv);
        }
    // Two empty atlases would also be equal, so this makes sure that something was placed.
    EXPECT_GT(fonts.Atlas().RowsInUse(), 0);
    EXPECT_EQ(fonts.Atlas().Pixels(), ahead.Atlas().Pixels());
}
}
}
