/*
 * Tests what the game does without a fight: its splash scene, dialogs, stored settings, picture
 * loading, time texts and the spline. The Core fixture keeps the game on the splash, so the
 * dialogs in these tests are those that the test itself brings up. Tests of settings go through a
 * restart, since the values must come back from disk and not from memory. The spline is plain
 * arithmetic and is tested without a game.
 */
#include "base/Files.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/Geometry.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/popups/Popups.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// A game that stays on the splash scene, since the server never tells it the time.
class Core : public GameTest
{
protected:
    void SetUp() override
    {
        // The hold is in place before the wait below, so requests made while the game starts up
        // are already caught by it.
        Start().Fault("*", FaultyTransport::Fault::Hold, 1000);
        game->Wait(1);
    }
};
}

TEST_F(Core, TheSplashShowsAHintAndTheBackKeyAsksOnceBeforeItQuits)
{
    Inspect("splash");
    const TextGroup hints = LanguageManager::Instance()->GetTranslationGroup("zirazivod_hints");
    // Which hint is on show is not fixed, so any one of the group will do.
    EXPECT_TRUE(std::ranges::any_of(hints, [&](const auto& hint) { return game->Shows(hint.second); }));

    game->Back();
    game->Back();
    EXPECT_EQ(PopupManager::Instance()->GetOpenModal().size(), 1u);
    Tap("Refuse");
    game->Wait(1);
    EXPECT_FALSE(PopupManager::Instance()->IsActive());

    game->Back();
    Tap("Accept");
    EXPECT_FALSE(game->IsRunning());
}

TEST_F(Core, VolumesAndLanguageSurviveARestartAndACorruptFileGivesTheDefaults)
{
    SoundManager::Instance()->SetSourceVolume(0.2f);
    SoundManager::Instance()->SetEffectVolume(0.7f);
    LanguageManager::Instance()->SetLocalLanguage(CountryCode::pt_BR);
    game->Restart();
    EXPECT_EQ(SoundManager::Instance()->SourceVolume(), 0.2f);
    EXPECT_EQ(SoundManager::Instance()->EffectVolume(), 0.7f);
    EXPECT_EQ(LanguageManager::Instance()->Code(), CountryCode::pt_BR);

    // The text breaks off inside a key and cannot be parsed. A game that saved its preferences on
    // closing would replace it during the restart, and the warning would never come.
    Files::Write(game->DataFolder() / "preferences.json", "{\"SOURCE_VOL");
    game->Restart();
    EXPECT_THAT(game->TakeWarnings(), Contains(HasSubstr("using the defaults")));
    EXPECT_EQ(SoundManager::Instance()->SourceVolume(), 0.5f);
    EXPECT_EQ(SoundManager::Instance()->EffectVolume(), 0.5f);
}

TEST_F(Core, ADialogAnswersOnceAndOnlyWhileItIsOnTop)
{
    int accepted = 0;
    const auto dialog = ShowModal<PopupAccept1Modal>()->Setup("Buy", "Sure?", "", "", [&] { ++accepted; });
    {
        // The busy dialog lasts until the end of this block. While it is on top the tap must find
        // nothing to press, and afterwards the dialog below can be answered again.
        const BusyDialog busy;
        game->Wait(1);
        EXPECT_FALSE(game->Tap("Accept"));
    }
    Tap("Accept");
    // Raised directly, since a dialog that has been answered can no longer be reached by touch.
    // The second click must not run the callback again.
    dialog->AcceptButton()->clicked.Raise();
    EXPECT_EQ(accepted, 1);
}

TEST_F(Core, TheNameDialogRefusesBlanksAndCutsAtItsLimit)
{
    std::string name;
    ShowModal<PopupSetName1Modal>()->Setup(
        {.input = "  ", .maxChars = 6, .okCallback = [&](auto typed) { name = typed; }});
    Tap("Ok");
    Tap("Close");
    Tap("nameInput");
    game->Type("Joãozinho");
    Tap("Ok");
    // The limit counts characters, not bytes: two blanks and João make 6 characters, though the ã
    // takes two bytes in UTF-8. The leading blanks are kept, as a name is refused only when it has
    // nothing else.
    EXPECT_EQ(name, "  João");
}

TEST_F(Core, APictureNameCannotLeaveTheCatalogueAndItsCallbackStillRuns)
{
    const Ref<Image> image = Object::Create<Image>("picture");
    int calls = 0;
    // Followed literally, the name would lead out of Textures/Badges to Icon/IconApp.png. The
    // image must stay without a texture, yet the callback has to run once so that a caller waiting
    // for it can go on.
    TextureUtil::LoadBadgeSprite("../../Icon/IconApp", image, [&] { ++calls; });
    game->Wait(0.1);
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(game->TakeErrors(), ElementsAre(HasSubstr("Textures/Badges/../../Icon/IconApp.png - ")));
}

TEST_F(Core, DurationsReadAsTheScreensExpect)
{
    using namespace SystemUtil;
    // All but GetTimeMMSS take milliseconds: 93.9e6 is 26 hours and 5 minutes. With days in front
    // that is 01:02:05:00, GetTimeHHMM counts on to 26:05, and GetTimeHHMMSS wraps at a day, so
    // that 26 hours read 02:00:00. Fractions are cut off, as 3723.999 seconds read 01:02:03, and
    // negative seconds read 00:00.
    const std::pair<std::string, const char*> cases[] = {{GetTimeDDOrHHMMSS(90e6), "01 day"},
                                                         {GetTimeDDOrHHMMSS(172.8e6), "02 days"},
                                                         {GetTimeDDOrHHMMSS(3723999), "01:02:03"},
                                                         {GetTimeDDHHMMSS(93.9e6), "01:02:05:00"},
                                                         {GetTimeHHMMSS(93.6e6), "02:00:00"},
                                                         {GetTimeHHMM(93.9e6), "26:05"},
                                                         {GetTimeHH(7.2e6), "2"},
                                                         {GetTimeMMSS(125), "02:05"},
                                                         {GetTimeMMSS(-3), "00:00"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(PathUtil, TheSplinePassesThroughItsNodes)
{
    const std::vector<Vec3> nodes{{0, 0, 0}, {4, 2, 0}, {5, 0, 1}};
    const std::vector<Vec3> path = PathUtil::GetPath(nodes);
    // Two stretches of 30 steps each and the starting point make 2 * 30 + 1 = 61, so node n lies
    // at index 30n.
    ASSERT_EQ(path.size(), 61u);
    for (const int node : {0, 1, 2})
        EXPECT_LT(glm::distance(path[node * 30], nodes[node]), 1e-5f);
}
}
