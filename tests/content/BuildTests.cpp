/*
 * Runs the content build on a tiny project in a temporary folder, and checks what it redoes,
 * indexes, removes, caches and reports. The fixture's jobs plan one task for each note, and the
 * note's text decides whether it is copied, aliased, delayed or failed. Tests change files, build
 * again, and compare the report with what lies in the output folder. The drawing test stands
 * apart: it takes an SVG through expansion, rendering and PNG and back.
 */
#include "base/Files.hpp"
#include "content_builder/frame/Build.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Svg.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace Ferrowind::Builder
{
namespace
{
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// A project with one job, which copies notes. A note "=x" is an alias of x, and "!" is a fault.
class ContentBuild : public testing::Test
{
protected:
    ContentBuild()
    {
        // The job names only Notes.cpp as its code. The build has to get from there to Helper.hpp
        // by the include, and on to the Helper.cpp beside it.
        Write("tools/Notes.cpp", "#include \"Helper.hpp\"");
        Write("tools/Helper.hpp", "");
        Write("tools/Helper.cpp", "");
        Write("content/notes/a.txt", "A");
        Write("content/notes/deep/b.txt", "B");
    }

    static void Copy(Output& out, const std::filesystem::path& file, const std::string& address)
    {
        const auto text = ReadSource(file);
        if (text == "!")
            throw std::runtime_error("bad note");
        // Makes the result costly enough to be kept in the cache, which the cache test counts on.
        if (text == "slow")
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        text.starts_with('=') ? out.Alias(address, text.substr(1)) : out.Bytes(address, text);
    }

    static Job CopyJob(const std::string& folder, bool overrides = false)
    {
        // Captures by value, here and in `run`, because both are called after the variables they
        // use are gone.
        const auto planCopies = [=](Plan& plan) {
            for (const auto& file : plan.Files(folder))
            {
                const auto address = plan.AddressOf(file, folder);
                plan.Add({.name = address, .inputs = {file}, .run = [=](Output& out) { Copy(out, file, address); }});
            }
        };
        return {folder, planCopies, "tools/Notes.cpp", overrides};
    }

    void Write(const std::string& file, std::string_view bytes) { Files::Write(root / file, bytes); }
    std::string Built(const std::string& file) { return Files::Read(root / "out" / file); }
    nlohmann::json Index() { return nlohmann::json::parse(Built("index.json"))["items"]; }

    BuildReport Build(const std::string& out = "out")
    {
        return BuildContent(
            jobs,
            {.source = root / "content", .out = root / out, .project = root, .cache = root / "cache", .threads = 2});
    }

    // Must stay ahead of `root`, which is initialised from it.
    Testing::TemporaryFolder folder;
    std::filesystem::path root = folder.Path();
    std::vector<Job> jobs{CopyJob("notes")};
};

TEST_F(ContentBuild, RedoesOnlyWhatAChangeOfSourceOrCodeTouches)
{
    EXPECT_EQ(Build().made, 2);
    Write("tools/Unrelated.cpp", "changed");
    // Nothing that Notes.cpp includes leads to the unrelated file, so both notes stay as they are.
    EXPECT_EQ(Build().unchanged, 2);

    Write("content/notes/a.txt", "A2");
    EXPECT_EQ(Build().made, 1);
    EXPECT_EQ(Built("a.txt"), "A2");

    Write("tools/Helper.cpp", "changed");
    EXPECT_EQ(Build().made, 2);
}

TEST_F(ContentBuild, IndexesAliasesButNotServerFilesAndRemovesWhatIsStale)
{
    Build();
    std::filesystem::remove(root / "content/notes/deep/b.txt");
    Write("content/notes/c.txt", "=a.txt");
    Write("content/notes/Server/rules.json", "{}");
    Build();

    // The alias gets no file of its own: c.txt points to the file of a.txt. The server's file is
    // built, as the next check shows, but not listed.
    EXPECT_EQ(Index(), (nlohmann::json{{"a.txt", "a.txt"}, {"c.txt", "a.txt"}}));
    EXPECT_EQ(Built("Server/rules.json"), "{}");
    EXPECT_FALSE(exists(root / "out/deep/b.txt"));
}

TEST_F(ContentBuild, OnlyAnOverridingJobMayMakeAnAddressAgain)
{
    Write("content/art/a.txt", "by hand");
    jobs = {CopyJob("art"), CopyJob("notes")};
    // Both jobs make a.txt, and the single error names both sources. b.txt comes from one job
    // alone and raises none.
    EXPECT_THAT(Build().errors, ElementsAre(AllOf(HasSubstr("art/a.txt"), HasSubstr("notes/a.txt"))));

    jobs[0].overrides = true;
    Build();
    EXPECT_EQ(Built("a.txt"), "by hand");
}

TEST_F(ContentBuild, AnErrorNamesItsSourceAndKeepsTheLastGoodBuild)
{
    Build();
    // In turn: a task that throws, an alias of an address that nothing makes, and an alias of
    // itself.
    for (const auto* fault : {"!", "=missing.txt", "=a.txt"})
    {
        Write("content/notes/a.txt", fault);
        EXPECT_THAT(Build().errors, ElementsAre(HasSubstr("notes/a.txt"))) << fault;
        EXPECT_EQ(Built("a.txt"), "A");
    }
}

TEST_F(ContentBuild, SlowResultsAreSharedThroughTheCache)
{
    Write("content/notes/a.txt", "slow");
    // Building into another folder first leaves "out" empty, so the next build can get the slow
    // result without work only from the cache.
    Build("elsewhere");
    EXPECT_GE(Build().fromCache, 1);
    EXPECT_EQ(Built("a.txt"), "slow");
}

TEST_F(ContentBuild, ADrawingTakesParametersAndPartsAndKeepsStraightAlpha)
{
    Write("parts/square.svg", R"(<rect width="2" height="2" fill="{{colour}}" opacity="0.5"/>)");
    // The inner braces go first: {{>{{shape}}}} becomes {{>square}}, which brings in
    // parts/square.svg, and its {{colour}} is filled in turn.
    const std::string drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">{{>{{shape}}}}</svg>)";
    const auto svg = ExpandSvg(drawing, {{"shape", "square"}, {"colour", "#FF0000"}}, root / "parts");
    const auto picture = DecodePng(EncodePng(RenderSvg(svg)));

    // Half opacity gives an alpha of 128 while red stays 255; premultiplied colour would show 128
    // there as well.
    EXPECT_THAT(std::span(picture.Pixel(0, 1), 4), ElementsAre(255, 0, 0, 128));
    EXPECT_EQ(picture.Pixel(3, 1)[3], 0);
    EXPECT_ANY_THROW(ExpandSvg(drawing, {{"shape", "square"}}, root / "parts"));
    // A parameter that contains itself has to end in an exception instead of expanding for ever.
    EXPECT_ANY_THROW(ExpandSvg(drawing, {{"shape", "{{shape}}"}}, root / "parts"));
}
}
}
