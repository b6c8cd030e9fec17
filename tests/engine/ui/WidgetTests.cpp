/*
 * Builds widgets from XML on a canvas of 1920 by 1080 with its origin at the bottom left, then
 * checks where they lie, how they answer fingers and keys, and which of them get drawn. Show makes
 * the canvas and notes button clicks, Named finds a widget again, and Frames lets the engine catch
 * up where a result needs it. The list drawing tests add a probe to each row that records how far
 * drawing went.
 */
#include "../EngineTest.hpp"

namespace Ferrowind
{
// googletest looks this up through the namespace of Rect, so it must stay outside the unnamed
// namespace. It makes a failed comparison print coordinates.
void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << fmt::format("({}, {}) to ({}, {})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

struct WidgetTest : EngineTest
{
    // Follows the buttons that exist when it returns; one created later would click unnoticed.
    void Show(std::string_view xml)
    {
        for (const auto& button : Make(fmt::format("<Canvas>{}</Canvas>", xml))->GetComponentsInChildren<Button>())
            button->clicked.Subscribe(&*button, [this, button] { clicks.push_back(button->Name()); });
    }

    // Forgets earlier clicks first, so the answer belongs to this tap alone.
    std::string TapResult(Vec2 point)
    {
        clicks.clear();
        Tap(point);
        return clicks.empty() ? "nothing" : clicks.front();
    }

    std::vector<std::string> clicks;
};

/// Counts how often drawing comes to it, and what it does there.
struct Probe : Widget
{
    // Visiting is counted in a const method, which is why the counter is mutable.
    void AdjustLook(DrawList::State&) const override { ++visits; }
    void Paint(DrawList&) override { ++paints; }
    void Anticipate(DrawList&) override { ++anticipations; }

    /// P when painted, a when anticipated, v when only visited, - when left out.
    char Seen() const { return paints > 0 ? 'P' : anticipations > 0 ? 'a' : visits > 0 ? 'v' : '-'; }
    void Forget() { visits = paints = anticipations = 0; }

    mutable int visits = 0;
    int paints = 0;
    int anticipations = 0;
};
}

TEST_F(WidgetTest, AnchorsAndLayoutsPlaceWidgets)
{
    // A few of the sums: centred, (1920 - 100) / 2 = 910. Four insets run left, top, right,
    // bottom. The padded row is 5 + 20 + 10 + 40 + 5 = 80 wide, as its inactive child takes no
    // room. Spacer and widget share 1920 - 120 = 1800 as 1 to 2, so the widget starts at 720. A
    // grid of 340 holds exactly three cells, 3 × 100 + 2 × 20, and the fourth starts the next row
    // at the left. The hugging panel is 200 + 2 × 10 = 220 high below the first 80.
    const std::pair<const char*, Rect> cases[] = {
        {R"(<Widget name="it" width="100" height="50"/>)", {{910, 515}, {1010, 565}}},
        {R"(<Widget name="it" anchor="top-right" inset="32" width="100" height="50"/>)", {{1788, 998}, {1888, 1048}}},
        {R"(<Widget name="it" anchor="fill" inset="10 20 30 40"/>)", {{10, 40}, {1890, 1060}}},
        {R"(<Widget name="it" anchor="bottom-fill" height="80" y="-80"/>)", {{0, -80}, {1920, 0}}},
        {R"(<Row name="it" anchor="bottom-left" gap="10" padding="5"><Widget width="20" height="30"/>
            <Widget width="40" height="10"/><Widget width="99" active="false"/></Row>)",
         {{0, 0}, {80, 40}}},
        {R"(<Row anchor="fill" align="stretch"><Widget width="120"/><Spacer/><Widget name="it" grow="2"/></Row>)",
         {{720, 0}, {1920, 1080}}},
        {R"(<Column anchor="fill" justify="between"><Widget height="10"/><Widget name="it" height="20"/></Column>)",
         {{0, 0}, {1920, 20}}},
        {R"(<Grid anchor="top-left" width="250" cell="100 50" gap="10"><Widget/><Widget/><Widget name="it"/></Grid>)",
         {{0, 970}, {100, 1020}}},
        {R"(<Grid anchor="top-left" width="340" cell="100 50" gap="20" justify="center"><Widget/>
            <Widget name="it"/></Grid>)",
         {{180, 1030}, {280, 1080}}},
        {R"(<Grid anchor="top-left" width="340" cell="100 50" gap="20" justify="center"><Widget/><Widget/><Widget/>
            <Widget name="it"/></Grid>)",
         {{0, 960}, {100, 1010}}},
        // A panel that hugs a list is as tall as its rows, up to the room there is, and gone when it has none.
        {R"(<Column anchor="fill"><Widget height="80"/><Column name="it" grow="1" hug="true" padding="10">
            <ScrollView grow="1" hug="true"><Column><Widget height="100"/><Widget height="100"/></Column></ScrollView>
            </Column></Column>)",
         {{0, 780}, {1920, 1000}}},
        {R"(<Column anchor="fill"><Column name="it" grow="1" hug="true" padding="10">
            <ScrollView grow="1" hug="true"><Column/></ScrollView></Column></Column>)",
         {{0, 1080}, {1920, 1080}}},
        {R"(<Column anchor="fill"><Column name="it" grow="1" hug="true" padding="10">
            <ScrollView grow="1" hug="true"><Column><Widget height="2000"/></Column></ScrollView></Column></Column>)",
         {{0, 0}, {1920, 1080}}},
        {R"(<Column anchor="fill"><Column grow="1" hug="true"><Widget height="100"/></Column>
            <Widget name="it" grow="1"/></Column>)",
         {{0, 0}, {1920, 980}}},
        {R"(<Row anchor="fill" align="stretch"><Widget width="400"/><Column name="it" grow="1" hug="true">
            <Widget height="300"/></Column></Row>)",
         {{400, 780}, {1920, 1080}}},
    };
    for (const auto& [xml, place] : cases)
    {
        Show(xml);
        EXPECT_EQ(Named("it")->WorldRect(), place) << xml;
        // The cases share the name "it", so the old tree must be gone, which takes a frame, before
        // the next one is searched.
        engine.scene.Root().DestroyChildren();
        Frames();
    }
}

TEST_F(WidgetTest, LayoutFollowsTextAndWindow)
{
    Show(R"(<Column name="box" anchor="top-right" width="300"><Text name="text" style="body" text="Short"/></Column>
            <Text name="label" width="200" text="A little too long"/>)");
    const float oneLine = Named("box")->Height();
    Named<Text>("text")->SetText("A sentence that is far too long for one line of this box");
    // Read without a frame in between, so the height must already follow the new text.
    EXPECT_GT(Named("box")->Height(), 2 * oneLine);

    EXPECT_EQ(Named("label")->FindFault(), "");
    Named<Text>("label")->SetText("<b>Much, much, much too long for this label</b>");
    EXPECT_THAT(Named("label")->FindFault(), HasSubstr("overflows"));
    // The label is not rich, so the tags stay visible and take up width too.
    EXPECT_THAT(Named<Text>("label")->Typeset().PlainText(), HasSubstr("<b>"));

    // The canvas stays 1920 wide and takes the window's shape: 1920 × 768 / 1024 = 1440 high. The
    // box moves with its corner.
    engine.ui.FitTo({1024, 768});
    EXPECT_EQ(Named("box")->WorldRect().max, Vec2(1920, 1440));
}

TEST_F(WidgetTest, TouchesRespectMasksCoversMirrorsAndCanvasOrder)
{
    Show(R"(<Widget anchor="bottom-left" width="100" height="100" clip="true">
              <Button name="masked" anchor="bottom-left" width="300" height="100"/></Widget>
            <Button name="covered" anchor="bottom-left" y="200" width="300" height="100"/>
            <Widget name="cover" anchor="bottom-left" y="200" width="100" height="100" blocks="true"/>
            <Button name="mirrored" anchor="bottom-left" x="500" width="100" height="100" scale="-1 1 1"/>
            <Widget name="group" anchor="fill"><Button name="middle" width="100" height="100"/></Widget>)");
    EXPECT_EQ(TapResult({50, 50}), "masked");
    // The button reaches to 300, but its parent clips at 100, and what is clipped cannot be
    // touched.
    EXPECT_EQ(TapResult({200, 50}), "nothing");
    EXPECT_EQ(TapResult({50, 250}), "nothing");
    EXPECT_EQ(TapResult({200, 250}), "covered");
    // Scaling by -1 flips the button about its left edge at 500, so it covers 400 to 500.
    EXPECT_EQ(TapResult({450, 50}), "mirrored");

    // Switching off the group switches off the button inside it.
    Named("group")->SetInteractable(false);
    EXPECT_EQ(TapResult({960, 540}), "nothing");
    Named("group")->SetInteractable(true);
    // A blocking canvas behind the others takes nothing from them; one in front takes the tap.
    // Both stay until the end, so the order of these steps matters.
    Make(R"(<Canvas order="-1" blocks="true"/>)");
    EXPECT_EQ(TapResult({960, 540}), "middle");
    Make(R"(<Canvas order="1" blocks="true"/>)");
    EXPECT_EQ(TapResult({960, 540}), "nothing");
}

TEST_F(WidgetTest, AListThatFillsItsViewCentresShortContentAndStillScrollsLongContent)
{
    Show(R"(<ScrollView name="list" anchor="bottom-left" width="400" height="400" fillView="true">
              <Column name="content" justify="center"><Widget name="it" height="100"/></Column></ScrollView>)");
    Frames();
    // The column is stretched to the view's 400, which leaves (400 - 100) / 2 = 150 below the
    // widget.
    EXPECT_EQ(Named("it")->WorldRect(), (Rect{{0, 150}, {400, 250}}));
    EXPECT_EQ(Named<ScrollView>("list")->MaxOffset(), 0);

    Named("it")->SetSize({400, 1000});
    Frames();
    EXPECT_EQ(Named("content")->Height(), 1000);
    // Content of 1000 in a view of 400 can scroll by 600.
    EXPECT_EQ(Named<ScrollView>("list")->MaxOffset(), 600);
}

TEST_F(WidgetTest, AListScrollsFromAButtonWithoutClickingItAndComesToRestInside)
{
    Show(R"(<ScrollView name="list" width="400" height="400">
              <Column><Repeat count="10"><Button name="row{index}" height="100"/></Repeat></Column></ScrollView>)");
    const auto list = Named<ScrollView>("list");
    // The list covers heights 340 to 740, so its first row lies between 640 and 740.
    EXPECT_EQ(TapResult({960, 700}), "row0");

    // The tap above left its click behind, and the check below wants none from the drag.
    clicks.clear();
    Drag({960, 400}, {960, 600});
    const float released = list->Offset();
    Frames(240);
    // The offset follows the finger's 200, perhaps with a little more from its speed. It then
    // glides on and stops at the end, 10 × 100 - 400 = 600.
    EXPECT_GE(released, 200);
    EXPECT_LT(released, 300);
    EXPECT_EQ(list->Offset(), 600);
    EXPECT_THAT(clicks, testing::IsEmpty());

    engine.Handle({.type = WindowEvent::Type::Wheel, .position = {960, 540}, .wheel = {0, 9}});
    Frames();
    // A normalized height of 1 is the top of the list.
    EXPECT_EQ(list->NormalizedPosition().y, 1);
}

TEST_F(WidgetTest, TabsKeepOneOnAndReportEachChange)
{
    Show(R"(<Tabs width="600"><Tab name="a" text="A" on="true"/><Tab name="b" text="B"/></Tabs>)");
    std::vector<std::string> changes;
    for (const std::string name : {"a", "b"})
        Named<Toggle>(name)->changed.Subscribe(&*Named(name),
                                               [&, name](bool on) { changes.push_back(name + (on ? "+" : "-")); });

    Tap(Named("b")->CanvasPosition());
    Tap(Named("b")->CanvasPosition());
    Named<Toggle>("b")->SetOn(true);
    Named<Toggle>("a")->SetOn(true);
    // The tab going off reports before the one coming on. Tapping or setting the tab that is
    // already on neither reports nor switches it off.
    EXPECT_THAT(changes, ElementsAre("a-", "b+", "b-", "a+"));
}

TEST_F(WidgetTest, TypingCountsCharactersAndMasksPasswords)
{
    Show(R"(<Input name="field" width="500" limit="4" password="true"/>)");
    const auto field = Named<InputField>("field");
    // Nothing has the focus before the tap, so this text is lost.
    engine.Handle({.type = WindowEvent::Type::Text, .text = "unheard"});
    Tap({960, 540});
    // The newline is dropped and the limit counts letters, not bytes: a, ç, ã and o are kept, x, y
    // and z are not.
    engine.Handle({.type = WindowEvent::Type::Text, .text = "aç\nãoxyz"});
    engine.Handle({.type = WindowEvent::Type::Key, .key = EditKey::Left});
    // The caret stands before the o, so this removes the ã.
    engine.Handle({.type = WindowEvent::Type::Key, .key = EditKey::Backspace});
    Frames();
    EXPECT_EQ(field->GetText(), "aço");
    EXPECT_EQ(Named<Text>("label")->GetText(), "•••");
}

TEST_F(WidgetTest, SliderAndDropdownFollowTheFinger)
{
    Show(R"(<Slider name="slider" y="300" width="448" max="10" wholeNumbers="true"/><Select name="select"/>)");
    // The slider runs from 736 to 1184 at height 540 + 300. The finger ends about 0.68 of the way
    // along, near 6.8 of 10, which whole numbers turn into 7.
    Drag({800, 840}, {1041, 840});
    EXPECT_EQ(Named<Slider>("slider")->Value(), 7);

    const auto select = Named<Dropdown>("select");
    select->SetOptions({"One", "Two"});
    Tap({960, 540});
    // The entries are named after their index, counted from 0, and their text.
    Tap(Named("Item 1: Two")->CanvasPosition());
    EXPECT_EQ(select->Label()->GetText(), "Two");
    EXPECT_FALSE(select->OpenList());
}
}

namespace Ferrowind
{
namespace
{
/// A list of 30 rows of 100 that shows four, each row with a probe in its middle.
struct ListDrawing : WidgetTest
{
    ListDrawing() { Build(); }

    // Tests call this again to start from an untouched list, so it clears away the old one and its
    // probes first.
    void Build()
    {
        engine.scene.Root().DestroyChildren();
        Frames();
        probes.clear();
        Show(R"(<ScrollView name="list" anchor="bottom-left" width="400" height="400">
                  <Column align="stretch"><Repeat count="30"><Widget name="row{index}" height="100"/></Repeat></Column>
                </ScrollView>)");
        for (int row = 0; row < 30; ++row)
            probes.push_back(AddProbe(row));
    }

    Ref<Probe> AddProbe(int row)
    {
        Ref<Probe> probe = Object::Create<Probe>("probe", Named(fmt::format("row{}", row)));
        probe->SetSize({50, 50});
        return probe;
    }

    // Draws once and gives one letter for each row, in order. Forgetting first keeps earlier
    // passes out of the result.
    std::string Draw()
    {
        for (const Ref<Probe>& probe : probes)
            probe->Forget();
        DrawList list;
        list.Begin(engine.ui.CanvasSize(), engine.ui.PixelsPerUnit());
        engine.ui.Draw(list, Ui::Depth::OverScene);
        std::string seen;
        for (const Ref<Probe>& probe : probes)
            seen += probe->Seen();
        return seen;
    }

    // The index is the row number, so a probe that replaces another must take its slot.
    std::vector<Ref<Probe>> probes;
};
}

TEST_F(ListDrawing, RowsFarOutsideTheViewAreLeftOutAndThoseNearItReadied)
{
    // Rows 0 to 3 fill the view, and row 4 touches its edge and is painted too. The next two are
    // anticipated, and the rest are not even visited.
    EXPECT_EQ(Draw(), "PPPPPaa-----------------------");
    Named<ScrollView>("list")->SetOffset(1000);
    // The view now holds rows 10 to 13, so one more is painted on each side and two beyond those
    // are readied.
    EXPECT_EQ(Draw(), "-------aaPPPPPPaa-------------");
}

TEST_F(ListDrawing, ARowFarOutsideIsDrawnOnceAnythingInItReachesIntoTheView)
{
    // Row 20 lies 2,000 below the top of the list, and a probe 1,950 above its middle shows in the first row.
    const std::pair<const char*, std::function<void(Probe&)>> changes[] = {
        {"moved", [](Probe& probe) { probe.SetY(1950); }},
        {"grown", [](Probe& probe) { probe.SetSize({50, 4000}); }},
        {"scaled", [](Probe& probe) { probe.SetLocalScale({1, 80, 1}); }},
        {"turned",
         [this](Probe& probe) {
             probe.SetSize({4000, 50});
             // While flat, the probe reaches far sideways but not up, so the row is still out of
             // view in this pass. Only the turn brings it in, 2000 above its middle.
             Draw();
             probe.SetAngle(90);
         }},
        {"switched on",
         [this](Probe& probe) {
             probe.SetY(1950);
             probe.SetActive(false);
             // Drawn while the probe is off, so that switching it on is the change that has to be
             // noticed.
             Draw();
             probe.SetActive(true);
         }},
        {"added",
         [this](Probe& probe) {
             // The old probe is off and gives up its slot, so the letter for row 20 comes from the
             // new one.
             probe.SetActive(false);
             probes[20] = AddProbe(20);
             probes[20]->SetY(1950);
         }},
        {"stretched along with its row",
         [this](Probe& probe) {
             probe.SetAnchors({0, 0.5f}, {1, 0.5f});
             probe.SetAngle(90);
             Draw();
             // Nothing in the probe itself changes here. The wider list widens the row, and the
             // probe, anchored to both sides and turned upright, grows upwards into the view.
             Named("list")->SetWidth(3800);
         }},
    };
    for (const auto& [change, make] : changes)
    {
        Build();
        // A first pass with the row out of view, so that anything kept from it would be out of
        // date after the change.
        Draw();
        make(*probes[20]);
        EXPECT_EQ(Draw()[20], 'P') << change;
    }
}

TEST_F(WidgetTest, AnExtentHoldsAllThatIsActiveBelowAWidgetHoweverItIsTurned)
{
    Show(R"(<Widget name="box" anchor="bottom-left" x="100" y="100" width="100" height="100">
              <Widget anchor="top-right" x="30" y="30" width="40" height="40"/>
              <Widget y="-300" width="20" height="20" active="false"/>
              <Widget width="10" height="10" angle="90"><Widget width="200" height="10" scale="1 2 1"/></Widget>
            </Widget>)");
    const Rect extent = Named("box")->WorldExtent();
    // The box gives the left edge, 100. The corner child reaches 30 beyond 200, to 230. The
    // innermost widget, 200 by 20 after scaling, stands upright around 150 and spans 50 to 250.
    // The inactive one far below does not count.
    const Rect expected{{100, 50}, {230, 250}};
    // Turning by 90 degrees is not exact in floating point, hence the small tolerance.
    EXPECT_NEAR(glm::distance(extent.min, expected.min), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(extent.max, expected.max), 0, 1e-3f);
}
}
