/*
 * Starts the language manager on a running engine and checks which language it picks, which source
 * a text comes from and how placeholders are filled. StartLanguages calls InstanceNW before it
 * hands out Instance, and it needs a live engine, which the fixture keeps or the first test builds
 * for each case. Labels and generated accessors follow the same manager.
 */
#include "../../engine/EngineTest.hpp"
#include "game/localization/LanguageManager.hpp"
#include "records/Json.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"

namespace Ferrowind
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

Ref<LanguageManager> StartLanguages()
{
    LanguageManager::InstanceNW();
    return LanguageManager::Instance();
}

using Languages = EngineTest;

TEST(StartingLanguage, IsThePlayersChoiceElseTheDevices)
{
    struct Case
    {
        const char* device;
        const char* chosen;
        const char* expected;
    };
    // A device language that matches only in its first part still counts: pt_PT and pt both give
    // pt_BR, while de gives en_US. The unknown choice xx_XX is passed over for the device's pt.
    for (const auto& [device, chosen, expected] : {Case{"pt_PT", "", "pt_BR"}, Case{"de", "", "en_US"},
                                                   Case{"pt_BR", "en_US", "en_US"}, Case{"pt", "xx_XX", "pt_BR"}})
    {
        const Testing::TemporaryFolder data;
        Engine engine({.contentFolder = Testing::ContentFolder(),
                       .dataFolder = data.Path(),
                       .wallClock = [] { return 0; },
                       .systemLanguage = device});
        engine.preferences.SetString("language", chosen);
        EXPECT_EQ(StartLanguages()->Language(), expected) << device << " " << chosen;
    }
}

TEST_F(Languages, AChangeReachesLabelsAndAccessorsAndIsRemembered)
{
    const auto languages = StartLanguages();
    const auto label = Make(R"(<Text token="common.cancel_token"/>)")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "Cancel");

    languages->SetLocalLanguage(CountryCode::pt_BR);
    EXPECT_EQ(label->GetText(), "Cancelar");
    EXPECT_EQ(Texts::common::cancel_token(), "Cancelar");
    EXPECT_EQ(StartLanguages()->Code(), CountryCode::pt_BR);
}

TEST_F(Languages, TheServersTextsWinKeyByKeyButReplaceAWholeGroup)
{
    const auto languages = StartLanguages();
    // Single lookups fall back key by key, so cancel_token survives although the sent group lacks
    // it. The group as a whole comes back with the two sent entries alone.
    languages->SetRemoteTexts(TextTable(R"({"common": {"ok_token": "Sure", "extra": "New"}})"));

    EXPECT_EQ(Texts::common::ok_token(), "Sure");
    EXPECT_EQ(Texts::common::cancel_token(), "Cancel");
    EXPECT_TRUE(languages->ContainKey("common", "extra"));
    EXPECT_EQ(languages->GetTranslationGroup("common"), (TextGroup{{"ok_token", "Sure"}, {"extra", "New"}}));
    EXPECT_EQ(std::next(languages->GetTranslationGroup("zirazivod_tutorials").begin(), 3)->second, "Fatigue");

    for (const char* broken : {"", "[]", R"({"common": "ok"})", R"({"common": {"ok_token": 1}})"})
        EXPECT_THROW(TextTable{broken}, JsonError) << broken;
}

TEST_F(Languages, AMissingTextShowsItsKeyAndIsReported)
{
    const auto languages = StartLanguages();
    EXPECT_FALSE(languages->ContainKey("cards", "title_175"));
    // Passing true keeps a miss quiet: two lookups fail here, but one error is collected.
    EXPECT_EQ(languages->GetTranslation("cards", "title_175", true), "");
    EXPECT_EQ(languages->GetTranslation("cards", "title_175"), "en_US: cards: title_175");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("title_175")));
}

TEST_F(Languages, PlaceholdersAreFilledOnceWithTextsAndNumbers)
{
    StartLanguages();
    // In float arithmetic 0.3f * 100 lands just above 30 and still has to read as 30.
    EXPECT_EQ(Texts::common::plus_value_token(0.3f * 100), "+30");
    // The name itself looks like a placeholder. Scanning the filled text again would turn it into
    // 7.
    EXPECT_EQ(Texts::friend_::add_friend_home_text_token("%s2", 7), "%s2 (ID 7) wants to be your friend.");
    EXPECT_EQ(FillPlaceholders("%s1% %s2 %s", {"5"}), "5% %s2 %s");
}
}
}
