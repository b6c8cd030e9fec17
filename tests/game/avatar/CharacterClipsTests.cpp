/*
 * Checks which clips a fighter gets for a pose or a card, and when the callbacks of playing them
 * come. The content is the real one with its two clip lists replaced by small ones, written to a
 * temporary folder before the engine opens it. The timing tests prepare clips, play them and step
 * the frames with Run, while Note records the moment of each callback on the clock that Run
 * advances.
 */
#include "../../engine/EngineTest.hpp"

#include "base/Files.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// The timing tests count in this length, so the models used as clips must all hold a clip that
// long.
constexpr double ClipSeconds = 7;

/// Swaps the lists of clips for small ones. The menu models stand in for the clips, as each holds one of its own.
struct SmallCatalogues
{
    SmallCatalogues()
    {
        const std::filesystem::path& folder = content.Path();
        Json index = ParseJson(Files::Read(Testing::ContentFolder() / "index.json"));
        Json& items = index["items"];
        // The index moves to another folder, so its paths are made absolute to go on leading to
        // the real files. The two lists added below stay relative and are found beside the new
        // index.
        for (Json& file : items)
            file = (Testing::ContentFolder() / file.get<std::string>()).string();
        const std::pair<const char*, const char*> clips[] = {
            {"x_a_1", "MA_Lean"}, {"x_R_1", "MA_Lean"},      {"x_d_1", "MA_Fat"},          {"x_r_2", "MA_Fat"},
            {"7_win", "FM_Lean"}, {"7_b_lose", "FM_Strong"}, {"7_b_win/7_lose", "FM_Fat"}, {"7e_win", "MA_Strong"}};
        // The entry is copied first, because adding a key may move the entries that a reference
        // would point into.
        for (const auto& [key, body] : clips)
            items[key] = Json(items[fmt::format("Models/Characters/SK_CH_HR_{}.glb", body)]);
        items["Clips/Character/LP/IDLE/idle.json"] = "idle.json";
        items["Clips/Character/LP/Card/card.json"] = "card.json";
        Files::Write(folder / "index.json", DumpJson(index));
        Files::Write(folder / "idle.json",
                     R"({"Standing": [["x_R_1", "x_a_1"], ["x_r_2"]], "Back": [["x_a_1", "x_d_1"]],
                                               "Mounted": [["x_a_1", "x_d_1"]]})");
        Files::Write(folder / "card.json", R"({"7": ["7_b_win/7_lose", "7_win", "7_b_lose"], "7e": ["7e_win"]})");
    }

    Testing::TemporaryFolder content;
};

// The order of the bases matters. The catalogues are written before EngineTest opens the folder,
// and the folder is removed only after the engine is gone.
class CharacterClipsTest : private SmallCatalogues, public EngineTest
{
protected:
    CharacterClipsTest() : EngineTest(content.Path()) {}

    Ref<CharacterLPHelper> MakeFighter()
    {
        return engine.content.LoadTemplate("Prefab/Characters/SK_CH_IN_MA_Lean.xml").Instantiate<CharacterLPHelper>();
    }

    /// A callback that notes when it is called.
    auto Note(std::vector<double>& times)
    {
        // Takes any arguments, so it fits each kind of callback. Times are rounded to whole
        // seconds, so a frame more or less does not matter.
        return [this, &times](auto...) { times.push_back(std::round(seconds)); };
    }

    void Run(double duration)
    {
        // The frame runs before the clock moves on, so a callback in the very first frame is noted
        // at the time Run began.
        for (const double end = seconds + duration; seconds < end; seconds += 1.0 / 60)
            Frames();
    }

    double seconds = 0;
};

TEST_F(CharacterClipsTest, ChoosesClipsBySideRoleAndOutcome)
{
    using namespace AnimationUtil;
    // One clip is taken from each inner list, hence two for Standing. Mounted and Back hold the
    // same pair, yet Top is given x_a_1 and Bottom x_d_1. A pose that is not listed gives no
    // clips.
    EXPECT_THAT(GetIDLEClip("Standing", Position::Top, false), ElementsAre(LoadClip("x_R_1"), LoadClip("x_r_2")));
    EXPECT_THAT(GetIDLEClip("Mounted", Position::Top, true), ElementsAre(LoadClip("x_a_1")));
    EXPECT_THAT(GetIDLEClip("Back", Position::Bottom, true), ElementsAre(LoadClip("x_d_1")));
    EXPECT_THAT(GetIDLEClip("OpenGuard", Position::Top, true), IsEmpty());

    // The tier plays no part: 7_T2 is looked up as 7. In the pose Fim the card is looked up as 7e.
    // A name with a slash is one clip that serves two cases.
    EXPECT_EQ(GetCardClip("7_T2", "Back", Position::Bottom, true), LoadClip("7_win"));
    EXPECT_EQ(GetCardClip("7_T2", "Back", Position::Top, false), LoadClip("7_b_lose"));
    EXPECT_EQ(GetCardClip("7_T2", "Back", Position::Bottom, false), LoadClip("7_b_win/7_lose"));
    EXPECT_EQ(GetCardClip("7_T0", "Fim", Position::Top, true), LoadClip("7e_win"));
    EXPECT_EQ(GetCardClip("8_T0", "Back", Position::All, true), nullptr);
}

TEST_F(CharacterClipsTest, ACardWaitsForTheIdleClipAndASlowOneLastsTwiceAsLong)
{
    const auto fighter = MakeFighter();
    std::vector<double> looped;
    std::vector<double> started;
    std::vector<double> completed;
    fighter->PrepareIDLE("Standing", Position::All, 1);
    fighter->PrepareCard("7_T0", "Standing", Position::All, true);

    fighter->PlayIDLE({}, Note(looped));
    Run(2.5 * ClipSeconds);
    fighter->PlayCard(Note(started), Note(completed), false, true);
    Run(4 * ClipSeconds);

    // The idle clip ends at 7, 14 and 21, but its callback comes only the first time. The card is
    // asked for at 17.5, so it waits until 21, and at half speed its 7 seconds last until 35.
    EXPECT_THAT(looped, ElementsAre(ClipSeconds));
    EXPECT_THAT(started, ElementsAre(3 * ClipSeconds));
    EXPECT_THAT(completed, ElementsAre(5 * ClipSeconds));
}

TEST_F(CharacterClipsTest, ALoopingCardCanCutInAtOnce)
{
    const auto fighter = MakeFighter();
    std::vector<double> completed;
    fighter->PrepareIDLE("Standing", Position::All, 1);
    fighter->PrepareCard("7_T0", "Standing", Position::All, true);
    fighter->PlayIDLE();
    Run(1);

    fighter->PlayCard({}, Note(completed), true, false, true);
    Run(2.5 * ClipSeconds);

    // The card starts at 1 without waiting for the idle clip to end at 7. It ends at 8 and 15, and
    // the run stops at 18.5, before a third end at 22.
    EXPECT_THAT(completed, ElementsAre(1 + ClipSeconds, 1 + 2 * ClipSeconds));
}

TEST_F(CharacterClipsTest, MissingClipsKeepNobodyWaiting)
{
    const auto fighter = MakeFighter();
    std::vector<double> calls;
    fighter->PrepareIDLE("Pre", Position::All, 1);
    fighter->PlayIDLE({}, Note(calls));
    fighter->PrepareCard("8_T0", "Standing", Position::All, true);
    fighter->PlayCard({}, Note(calls));
    // No frame has run yet, so both callbacks came within the calls themselves.
    EXPECT_THAT(calls, ElementsAre(0, 0));

    // The list of a running loop is replaced by an empty one.
    fighter->PrepareIDLE("Standing", Position::All, 1);
    fighter->PlayIDLE();
    fighter->PrepareIDLE("Pre", Position::All, 1);
    // Long enough to pass the end of the clip that was running when its list was emptied.
    Run(ClipSeconds + 1);
    fighter->StopIDLE(Note(calls));
    EXPECT_EQ(calls.size(), 3u);
}
}
}
