// Opens every template of the game, whoever wrote it, in both languages and at three shapes of screen. No hook runs,
// so a template is seen as it is written. With DODU_PICTURES set it also leaves contact sheets in build/pictures.

#include "game/localization/LanguageManager.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
constexpr int sheetColumns = 3;
constexpr int templatesPerSheet = sheetColumns * sheetColumns;

struct Setting
{
    CountryCode language;
    glm::ivec2 screen;
};

/// A template and those written inside it.
void Collect(const Template& source, const TemplateNode& node, std::vector<Template>& all)
{
    // The content of a nested Template is its first child, so that child becomes the root of a new
    // entry. The new pointer aims at the child but shares ownership with the root of the source,
    // which keeps the whole tree alive while the entry is held.
    for (const TemplateNode& child : node.children)
    {
        if (child.element == "Template")
            all.emplace_back(std::shared_ptr<const TemplateNode>(source.Root(), &child.children.at(0)));
        // The walk goes on below a child that was just collected, so a template inside a nested
        // one is found too.
        Collect(source, child, all);
    }
}

std::vector<Template> AllTemplates()
{
    std::vector<Template> all;
    for (const std::string& address : Content::Current().Addresses())
    {
        // A <Theme> file only holds definitions for others.
        if (!address.ends_with(".xml") || Content::Current().LoadText(address).find("<Theme") != std::string::npos)
            continue;
        const Template source = Content::Current().LoadTemplate(address);
        all.push_back(source);
        Collect(source, *source.Root(), all);
    }
    return all;
}

/// A file that is only ever used inside others may bind their fields, and is checked there.
bool IsFragment(const std::exception& failure, const Template& source)
{
    // All three conditions must hold. A root with a component of its own, or a file outside UI/,
    // gets no such excuse, and its failure is reported.
    return std::string_view(failure.what()).find("no enclosing component") != std::string_view::npos &&
           !source.Root()->Find("component") && source.Root()->place.starts_with("UI/");
}

void WriteSheets(Engine& engine, const std::vector<Ref<Widget>>& stages, const std::string& name)
{
    DrawList list;
    for (std::size_t first = 0; first < stages.size(); first += templatesPerSheet)
    {
        engine.GetRenderer()->BeginFrame(ThemeColor("raised"));
        list.Begin(Display::Size(), engine.ui.PixelsPerUnit());
        for (int cell = 0; cell < templatesPerSheet && first + cell < stages.size(); ++cell)
        {
            // Row 0 gets the highest corner because y grows upward: cell 0 lands at (0, 2)
            // screens, cell 4 at (1, 1) and cell 8 at (2, 0). The division by three below then
            // shrinks both the picture and this offset, and brings the last element of the matrix
            // back to 1.
            const Vec2 corner = Vec2(cell % sheetColumns, sheetColumns - 1 - cell / sheetColumns) * Display::Size();
            list.state = {.clip = {{0, 0}, Display::Size()}};
            list.state.transform =
                glm::mat3(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(corner, sheetColumns)) / float(sheetColumns);
            // This comes after the transform is set, so the cut shrinks with its cell and leaves a
            // gap between neighbours.
            list.ClipTo(Display::SafeArea().Grown(-8));
            stages[first + cell]->Draw(list);
        }
        engine.GetRenderer()->Draw(list);
        engine.GetRenderer()->ReadFrame().SavePng(
            PictureFolder() / fmt::format("templates-{}-{:02}.png", name, first / templatesPerSheet));
    }
}

class EveryTemplate : public GameTest, public testing::WithParamInterface<Setting>
{
};

// Names both the test case and its pictures, such as en_US_1920x1080. GoogleTest takes only
// letters, digits and underscores in the name of a case, so no other separator will do.
std::string NameOf(const Setting& setting)
{
    return fmt::format("{}_{}x{}", EnumName(setting.language), setting.screen.x, setting.screen.y);
}
}

TEST_P(EveryTemplate, OpensWithAllItsBindingsTextsPicturesAndGlyphsAndNothingOverflows)
{
    Start({.size = GetParam().screen, .language = std::string(EnumName(GetParam().language))});
    std::vector<Ref<Widget>> stages;
    std::vector<std::string> faults;
    for (const Template& source : AllTemplates())
    {
        const Ref<Canvas> stage = Object::Create<Canvas>(source.Root()->place);
        // This must come before Instantiate, so that nothing wakes as it is placed under the
        // stage.
        stage->SetActive(false);
        try
        {
            if (source.Instantiate(stage)->AsWidget())
                stages.emplace_back(stage);
            CollectFaults(*stage, faults);
            // A text that the code fills in must not show its pattern until then.
            for (const Ref<Text>& label : stage->GetComponentsInChildren<Text>())
                if (label->GetText().find("%s") != std::string::npos)
                    faults.push_back(fmt::format("{} in {}: a placeholder shows: {}", label->Name(),
                                                 source.Root()->place, label->GetText()));
        }
        catch (const std::exception& failure)
        {
            // One failing template does not end the loop. Faults gather in a list and are reported
            // together, so a single run names them all.
            if (!IsFragment(failure, source))
                faults.emplace_back(failure.what());
        }
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    if (WantsPictures())
        WriteSheets(game->GetEngine(), stages, NameOf(GetParam()));
}

// The three shapes are 16:9, 20:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(
    , EveryTemplate,
    testing::Values(Setting{CountryCode::en_US, {1920, 1080}}, Setting{CountryCode::pt_BR, {1920, 1080}},
                    Setting{CountryCode::en_US, {2000, 900}}, Setting{CountryCode::pt_BR, {2000, 900}},
                    Setting{CountryCode::en_US, {1600, 1200}}, Setting{CountryCode::pt_BR, {1600, 1200}}),
    [](const auto& info) { return NameOf(info.param); });
}
