/*
 * Records shapes, pictures, masks and text in a DrawList, has a Renderer draw them into an
 * offscreen window and checks single pixels. The fixture makes one pixel equal one unit, so places
 * in the list and in the checks are the same numbers. At draws the whole list again for each pixel
 * it reads, so a test may go on adding between checks, and Stats speaks of the latest such
 * drawing.
 */
#include "engine/render/DrawList.hpp"

#include "../text/TestFonts.hpp"
#include "Colors.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/TextLayout.hpp"

namespace Ferrowind::Testing
{
namespace
{
constexpr int Side = 100;
constexpr Rect Whole{{0, 0}, {Side, Side}};

/// A black canvas of one pixel to a unit.
struct Drawing : testing::Test
{
    Drawing() { list.Begin(Whole.max, 1); }

    Color At(int x, int y)
    {
        renderer.BeginFrame(Color::Black());
        renderer.Draw(list);
        // The list counts y from the bottom and a bitmap from the top: y = 15 is row 84.
        return renderer.ReadFrame().At(x, Side - 1 - y);
    }

    static TexturePtr Plain(Color color) { return Texture::FromBitmap(Bitmap(4, 4, color)); }

    // The order matters: the renderer is built on the window, so the window must be made first and
    // go last.
    Window window{{.width = Side, .height = Side, .offscreen = true}};
    Renderer renderer{window};
    DrawList list;
};

TEST_F(Drawing, SharesCallsButKeepsOverlappingThingsInOrder)
{
    for (float x = 0; x < 80; x += 10)
    {
        list.Shape({{x + 1, 0}, {x + 9, 90}}, {.fill = Red});
        // The blue share tells the pictures apart: 0 in the first column and 1 in the last, at x =
        // 70. A texture used for the wrong column would show.
        list.Image({{x + 1, 30}, {x + 9, 90}}, Plain({0, 1, x / 70, 1}));
        list.Shape({{x + 1, 60}, {x + 9, 90}}, {.fill = Blue});
    }
    EXPECT_THAT(At(75, 15), IsAbout(Red));
    EXPECT_THAT(At(5, 45), IsAbout(Green));
    EXPECT_THAT(At(75, 45), IsAbout(Color{0, 1, 1, 1}));
    EXPECT_THAT(At(75, 75), IsAbout(Blue));
    // Eight columns of three things are 24 in all. Columns do not overlap, so their like parts can
    // share a call, but within a column the order must hold.
    EXPECT_EQ(renderer.Stats().drawCalls, 3);
}

TEST_F(Drawing, MirrorsClipsAndFades)
{
    // Maps x to 100 - x. It is set before ClipTo, so the clip is mirrored as well: 0 to 30 becomes
    // 70 to 100.
    list.state.transform = {{-1, 0, 0}, {0, 1, 0}, {Side, 0, 1}};
    list.ClipTo({{0, 0}, {30, 50}});
    list.state.tint.a = 0.5f;
    list.Shape(Whole, {.fill = Red, .radius = 20});
    EXPECT_THAT(At(80, 40), IsAbout(Color{0.5f, 0, 0, 1}));
    // These miss in three ways: left of the clip, above it, and inside it but in the rounded
    // corner. (98, 1) is about 26 from the middle of the corner's arc, whose radius is 20.
    for (const auto& [x, y] : {std::pair(20, 40), {80, 60}, {98, 1}})
        EXPECT_THAT(At(x, y), IsAbout(Color::Black())) << x << ' ' << y;
}

TEST_F(Drawing, PicturesStandUprightAndFillFromTheirSide)
{
    Bitmap redOverBlue(4, 4, Blue);
    // Rows run from the top, so the first half of the bytes is the upper half of the picture.
    std::ranges::copy(Bitmap(4, 2, Red).rgba, redOverBlue.rgba.begin());
    const Color none = Color::Black();
    // Without a mode the amount is ignored, so 0 still draws the whole. The round fills start at
    // twelve o'clock: a quarter clockwise is the top right, and three quarters the other way leave
    // out just that.
    const std::tuple<FillMode, float, Color, Color, Color> cases[] = {
        // The top left, the top right and the bottom right.
        {FillMode::None, 0, Red, Red, Blue},
        {FillMode::FromLeft, 0.5f, Red, none, none},
        {FillMode::FromBottom, 0.5f, none, none, Blue},
        {FillMode::Clockwise, 0.25f, none, Red, none},
        {FillMode::CounterClockwise, 0.75f, Red, none, Blue},
    };
    for (const auto& [mode, amount, topLeft, topRight, bottomRight] : cases)
    {
        // Starts the list afresh, or the previous picture would show where this one is not filled.
        list.Begin(Whole.max, 1);
        list.Image(Whole, Texture::FromBitmap(redOverBlue), {.fillMode = mode, .fillAmount = amount});
        EXPECT_THAT(At(25, 75), IsAbout(topLeft));
        EXPECT_THAT(At(75, 75), IsAbout(topRight));
        EXPECT_THAT(At(75, 25), IsAbout(bottomRight));
    }
}

TEST_F(Drawing, TheChromaKeyTakesTheBackdropAndItsFringeButNotGreenCloth)
{
    // Pure backdrop vanishes. Half bright green is taken for a fringe: it loses its green and lets
    // about half of the blue through. The cloth has too much red and blue in it and stays as it
    // is.
    const std::pair<Color, Color> cases[] = {
        {Color::Hex(0x04FA06), Blue},
        {Color::Hex(0x008000), {0, 0, 0.55f, 1}},
        {Color::Hex(0x35B96B), Color::Hex(0x35B96B)},
    };
    for (const auto& [pixel, seen] : cases)
    {
        // Opaque, so it also hides what the case before has drawn.
        list.Shape(Whole, {.fill = Blue});
        list.Image(Whole, Plain(pixel), {.chromaKey = true});
        EXPECT_THAT(At(50, 50), IsAbout(seen));
    }
}

TEST_F(Drawing, OnlyAnOpaqueMaskOpensTheDimming)
{
    list.Dimming(Whole, Red, {Plain(Color::White()), {20, 70}, 20}, {Plain({1, 1, 1, 0}), {70, 20}, 20});
    EXPECT_THAT(At(20, 70), IsAbout(Color::Black()));
    // 35 is 15 from the mask's middle and still dimmed, so 20 is the whole width of the opening,
    // 10 to either side.
    EXPECT_THAT(At(35, 70), IsAbout(Red));
    EXPECT_THAT(At(70, 20), IsAbout(Red));
}

TEST_F(Drawing, ALabelLiesInTheMiddleOfItsBoxWithinItsOutline)
{
    TestFonts fonts;
    list.Text(Whole, TextLayout(fonts, "I", {.family = "display", .size = 100, .align = TextAlign::Center}),
              {.color = Green, .outline = Red, .outlineWidth = 6});
    // 18 and 82 are both 32 from the middle, so a letter that sits too high or too low fails at
    // one end.
    for (const int y : {18, 50, 82})
        EXPECT_THAT(At(50, y), IsAbout(Green)) << y;
    EXPECT_THAT(At(50, 88), IsAbout(Red));
    EXPECT_THAT(At(50, 96), IsAbout(Color::Black()));
}

TEST_F(Drawing, ATextureMayServeTwoWindowsAndOutliveBoth)
{
    list.Image(Whole, Plain(Green));
    {
        Window other({.offscreen = true});
        // This renderer and its window are gone before the fixture's own draws the same texture,
        // so nothing that belongs to them may be left in it.
        Renderer(other).Draw(list);
    }
    EXPECT_THAT(At(50, 50), IsAbout(Green));
}
}
}
