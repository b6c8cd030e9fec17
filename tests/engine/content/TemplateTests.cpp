/*
 * Builds objects from XML and checks how elements reach the fields, settings and handlers of a
 * component. Sample is that component: Describe names what the XML may bind, and the handlers
 * write what they are given into heard. The first test builds a sound tree and reads it back; the
 * second feeds in one faulty element at a time and expects an error that tells its place.
 */
#include "../EngineTest.hpp"

namespace Ferrowind
{
namespace
{
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

struct Sample : Component
{
    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, title);
        DODU_BIND_OPTIONAL(fields, rows, rowTemplate, inner);
        DODU_SETTINGS(fields, speed);
        DODU_HANDLERS(fields, Pick, Switch);
    }
    // Uses title at once, so this hook works only if binding has come before it. The copy lets the
    // test prove that later.
    void OnCreate() override { titleAtCreation = title->GetText(); }
    void Pick(int number) { heard.push_back(number); }
    void Switch(bool on) { heard.push_back(on); }

    Ref<Text> title;
    std::vector<Ref<Button>> rows;
    Template rowTemplate;
    Ref<Sample> inner;
    float speed = 1;
    std::string titleAtCreation;
    std::vector<int> heard;
};
DODU_COMPONENT(Sample);

using TemplateTest = EngineTest;
}

TEST_F(TemplateTest, BindsFieldsSettingsAndHandlersBeforeTheFirstHook)
{
    // The Text inside Part binds to the inner Sample, not to the outer one, so both can have a
    // title. The inner one goes without rows, rowTemplate and inner, which Describe lists as
    // optional.
    const Ref<Sample> sample = Make(R"xml(
        <Column component="Sample" speed="2.5">
          <Define name="Part" caption="none"><Widget component="Sample"><Text bind="title" text="{caption}"/></Widget></Define>
          <Text bind="title" style="title" text="Outer"/>
          <Part bind="inner" caption="Inner"/>
          <Repeat each="4 7"><Button bind="rows" click="Pick({index})"/></Repeat>
          <Switch name="switch" change="Switch"/>
          <Template bind="rowTemplate"><Text text="Row"/></Template>
        </Column>)xml")
                                   ->GetComponent<Sample>();

    EXPECT_EQ(sample->speed, 2.5f);
    EXPECT_EQ(sample->titleAtCreation, "Outer");
    EXPECT_EQ(sample->title->Style().family, "display");
    EXPECT_EQ(sample->inner->title->GetText(), "Inner");
    EXPECT_EQ(sample->rowTemplate.Instantiate<Text>()->GetText(), "Row");

    // {index} stands for the listed value, not for its position: the button at 1 gives 7. The
    // switch then adds true, which is kept as 1.
    sample->rows.at(1)->clicked.Raise();
    Named<Toggle>("switch")->SetOn(true);
    EXPECT_THAT(sample->heard, ElementsAre(7, 1));
}

TEST_F(TemplateTest, AFaultNamesItsFileAndLineAndLeavesNothingBehind)
{
    // The last message is empty and matches any text, so for the unclosed quote the place alone is
    // checked.
    const std::pair<const char*, const char*> faults[] = {
        {R"(<Txet/>)", "no such element"},
        {R"(<Text colour="red"/>)", "no attribute colour"},
        {R"(<Text color="pink"/>)", "no colour \"pink\""},
        {R"(<Text style="huge"/>)", "no style huge"},
        {R"(<Text width="wide"/>)", "width: \"wide\" is not a number"},
        {R"(<Text bind="titel"/>)", "field titel"},
        {R"(<Text bind="title"/>)", "bound twice"},
        {R"(<Text bind="rows"/>)", "not the type"},
        {R"(<Button click="Pcik"/>)", "handler Pcik"},
        {R"(<Button click="Pick"/>)", "not a whole number"},
        {R"(<Widget component="Sample"/>)", "nothing is bound to Sample::title"},
        {R"(<Widget component="Simple"/>)", "no component Simple"},
        {R"(<Image src="../index.json"/>)", "no content at"},
        {R"(<Icon icon="no_such_icon"/>)", "no icon"},
        {R"(<Use src="Absent.xml"/>)", "no content at Absent.xml"},
        {R"(<Text text="open/>)", ""},
    };
    for (const auto& [element, message] : faults)
    {
        // The second line binds title, so the outer Sample is sound and another title counts as
        // bound twice. The faulty element falls on the third line, hence Test.xml:3.
        const std::string xml = fmt::format("<Widget component='Sample'>\n<Text bind='title'/>\n{}</Widget>", element);
        EXPECT_THAT([&] { Make(xml); },
                    testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("Test.xml:3"), HasSubstr(message))));
        // No frame runs in between, so what was half built must be gone as soon as Make has
        // thrown.
        EXPECT_EQ(engine.scene.ObjectCount(), 0) << element;
    }
}
}
