// The callout draws its line from the edge of its box through its points.

#include "game/tutorial/tooltips/Tooltips.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
// Builds a callout from markup, so each case can give its own attributes and the test can look at
// the resulting parts by name.
class Callout : public GameTest
{
protected:
    /// A box of 200 by 100 with the given settings, on the topmost canvas.
    Ref<Object> Make(const std::string& settings)
    {
        const std::string xml = fmt::format(
            R"(<Widget component="TooltipCustomUI" width="200" height="100" {}>
                 <Triangles name="Line" bind="lineMesh" floating="true"/>
                 <Widget name="Marks" bind="markContainer" floating="true" width="0" height="0"/>
                 <Template bind="mark"><Widget width="4" height="4"/></Template>
                 <Widget name="Circle" bind="circleImage" floating="true" active="false"/>
                 <Text bind="contentText" text=""/>
               </Widget>)",
            settings);
        const Ref<TooltipCustomUI> callout =
            Content::Current()
                .ParseTemplate(xml, "Test.xml")
                .Instantiate<TooltipCustomUI>(Ref<Object>(Ui::Current().Canvases().back()));
        // The points are set before the wait, which gives the layout time to settle before
        // positions are read.
        callout->SetPoints();
        game->Wait(0.1);
        return callout->GetObject();
    }
};
}

TEST_F(Callout, StartsAtItsEdgeAndClosesEveryBend)
{
    struct Case
    {
        const char* settings;
        Vec2 start;
        std::size_t quads; ///< Two segments and the joint between them, or a lone segment.
        bool circled;
    };
    // Positions are measured from the centre of the box, whose edges lie at 100 and 50. On the
    // left, -100 + 20 = -80, so the padding is 20 when none is given; at the top, 50 - 10 = 40; at
    // the bottom, -50 + 20 = -30.
    const Case cases[] = {
        {R"(linePoints="3" lineAnchorType="left")", {-80, 0}, 3, false},
        {R"(linePoints="3" lineAnchorType="top" linePivotPadding="10")", {0, 40}, 3, false},
        {R"(linePoints="2" lineAnchorType="bottom" enableCircle="true")", {0, -30}, 1, true},
    };
    StartAsVeteran();
    for (const Case& shape : cases)
    {
        SCOPED_TRACE(shape.settings);
        const Ref<Object> callout = Make(shape.settings);
        const Widget& first = *callout->Find("Marks")->Child(0).As<Widget>();
        EXPECT_EQ(Vec2(first.LocalPosition()), shape.start);
        // A quad is two triangles, or six corners. Three points give two segments and a joint, so
        // 3 * 6 = 18 corners; two points give 6.
        EXPECT_EQ(callout->Find("Line").As<Triangles>()->Corners().size(), shape.quads * 6);
        EXPECT_EQ(callout->Find("Circle")->IsActive(), shape.circled);
        // Removed before the next case, so that callouts do not pile up on the shared canvas.
        callout->Destroy();
    }
}
}
