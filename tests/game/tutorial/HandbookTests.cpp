// The handbook, at home and over a quick lesson.

#include "game/combat/Fight.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "texts/zirazivod.hpp"
#include "texts/zirazivod_hints.hpp"

namespace Ferrowind::Testing
{
namespace
{
class Handbook : public GameTest
{
protected:
    void OpenFromHome(DriverOptions options = {})
    {
        StartAsVeteran(std::move(options));
        Tap("Handbook");
    }

    // Opens a topic from the list and returns its page in the topmost popup. The reference is good
    // only until that popup is closed.
    Object& OpenTopic(int number)
    {
        Tap(fmt::format("Topic {}", number));
        game->Wait(1.2);
        return *PopupManager::Instance()->GetOpenModal().back()->GetObject().Find(fmt::format("Page {}", number));
    }

    /// Inspects the open page from top to bottom, and closes it.
    void Read(Object& page, const std::string& pictureName)
    {
        // The page lies inside the scroll view, so the view is found by going up from it.
        ScrollView& view = *page.GetComponentInParents<ScrollView>();
        // One picture for each screenful. With a view 600 high and content of 1500, the sheets
        // start at 0, 600 and 1200; the cap at MaxOffset keeps the last one from scrolling past
        // the end.
        for (int sheet = 0; sheet * view.Height() < view.GetContent()->Height(); ++sheet)
        {
            view.SetOffset(std::min(sheet * view.Height(), view.MaxOffset()));
            Inspect(fmt::format("{}-{}", pictureName, sheet));
        }
        Tap("Close");
    }

    // Collects only labels that are visible with all their parents, so hidden text cannot satisfy
    // a check.
    static std::vector<std::string> TextsOf(Object& root)
    {
        std::vector<std::string> texts;
        for (const Ref<Text>& label : root.GetComponentsInChildren<Text>())
            if (label->IsActiveInHierarchy())
                texts.push_back(label->GetText());
        return texts;
    }
};

class HandbookIn : public Handbook, public testing::WithParamInterface<const char*>
{
};
}

TEST_P(HandbookIn, EveryPageOpensWithItsExamplesAndLeavesTheCatalogueAlone)
{
    const std::string language = GetParam();
    OpenFromHome({.size = language == "en_US" ? glm::ivec2(1280, 720) : glm::ivec2(1024, 768), .language = language});
    Tap("GuidesTab");
    Inspect("handbook-topics-" + language);
    // The number of example cards on pages 1 to 13, in order: page 2 shows eight, pages 7 and 8
    // none. The length also sets how many topics are opened.
    const std::array<std::size_t, 13> cardCounts{1, 8, 6, 2, 7, 1, 0, 0, 2, 2, 0, 0, 0};
    for (int topic = 1; topic <= std::ssize(cardCounts); ++topic)
    {
        Object& page = OpenTopic(topic);
        EXPECT_EQ(page.GetComponentsInChildren<CardUI>().size(), cardCounts[topic - 1]) << "page " << topic;
        Read(page, fmt::format("handbook-{}-{:02}", language, topic));
    }
    // Find hands out the shared catalogue entry, so a page that dressed up its example in place
    // would change that card for the whole game. These two must be untouched after all pages were
    // shown.
    EXPECT_EQ(CardUtil::Find("36_T0")->content.pm, 0);
    EXPECT_FALSE(CardUtil::Find("6_T0")->hand);

    Tap("TipsTab");
    AwaitText(Texts::zirazivod_hints::hint_1());
    Tap("SubscriptionTab");
    Inspect("handbook-tips-" + language);
    Tap("AboutTab");
    game->Wait(1);
    Inspect("handbook-about-" + language);
    Tap("History");
    AwaitText(Texts::zirazivod::history_content_2());
    game->Wait(1);
    Inspect("handbook-history-" + language);
    Tap("Close");
    Tap("Back");
    Await("the home screen", [&] { return game->Find("Handbook").has_value(); });
}

INSTANTIATE_TEST_SUITE_P(, HandbookIn, testing::Values("en_US", "pt_BR"), [](const auto& info) { return info.param; });

TEST_F(Handbook, TheTablesFollowTheRulesAndAMissingCardLeavesTheRestOfItsPage)
{
    OpenFromHome();
    // A reference into the live rules: the changes are made before the page is opened, which then
    // has to build its table from them.
    RulePackTypeData& bronze = RuleManager::RulesData().packRules->packs.front();
    bronze.check = 4321;
    bronze.xpRecovery = 0.15f;
    bronze.xpBoost = 1;
    bronze.xpCardBoost = 37;
    // Covers the formatting too: 0.15 becomes 15%, a single item takes the singular and 37 the
    // plural.
    EXPECT_THAT(TextsOf(OpenTopic(11)), testing::IsSupersetOf({"4321", "15% chance", "1 item", "37 items"}));
    Tap("Close");

    auto& levels = RuleManager::RulesData().progressionRules->avatarProgression;
    // Forces exactly 20 levels, whatever the rules held, so the table must have 20 rows. The odd
    // value in the last one shows that the end of the list is reached.
    levels.resize(20);
    levels.back().skp = 987;
    Object& progression = OpenTopic(12);
    EXPECT_EQ(progression.Find("tableContent")->ChildCount(), 20);
    EXPECT_THAT(TextsOf(progression), testing::Contains("987"));
    Tap("Close");

    // The entry now claims another id, so the page cannot match it. Page 10 normally has two
    // cards; one must remain, with a warning that names the lost one.
    CardUtil::Find("153_T0")->itemId = "999_T0";
    EXPECT_EQ(OpenTopic(10).GetComponentsInChildren<CardUI>().size(), 1u);
    EXPECT_THAT(game->TakeWarnings(), testing::Contains(testing::HasSubstr("153_T0")));
}

TEST_F(Handbook, TheTourEndsOnlyWhenTheTopicThatItPointsAtIsOpened)
{
    StartAsVeteran();
    AwaitScene("HomeScene");
    OnServer([](Server::Call& call) {
        Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
        finished.erase("ZirazivodFinger");
        Server::UserData::Set(call, "tutorials", DumpJson(finished));
    });
    // Loads the tutorial state again after the change on the server, without a restart of the
    // game.
    Run(TutorialManager::Instance()->InitializeCR());
    Tap("Handbook");
    Await("the welcome", [] { return !TutorialManager::Instance()->OpenModals().empty(); });
    game->Wait(3);
    game->Tap(Display::Size() / 2.f);
    const Ref<Object> topic = game->GetEngine().scene.Find("Topic 4");
    // Looks the hand up anew on each call, so the same lambda can show that it appears and later
    // that it is gone.
    const auto hand = [&] { return topic->GetComponentInChildren<TooltipPointingHandUI>(); };
    Await("the hand", [&] { return bool(hand()); });
    game->Wait(1);
    Inspect("handbook-tour");

    // Another topic must neither finish the tour nor count as the one pointed at.
    OpenTopic(9);
    Tap("Close");
    EXPECT_FALSE(TutorialUtil::TutorialFinished(Tutorial::ZirazivodFinger));
    EXPECT_TRUE(OpenTopic(4).IsActiveInHierarchy());
    EXPECT_TRUE(TutorialUtil::TutorialFinished(Tutorial::ZirazivodFinger));
    EXPECT_FALSE(hand());
}

TEST_F(Handbook, OverAQuickLessonItStopsTheClockUntilThePlayerGoesBack)
{
    FightPlayer player(StartAsVeteran());
    Fight::Match().PVEMatch(TypeMatch::PVL);
    player.Enter();
    ASSERT_TRUE(player.AwaitTurn());
    const auto secondsLeft = [&] { return game->GetEngine().scene.Find("roundTimeText").As<Text>()->GetText(); };

    Tap("Handbook");
    // Read after the handbook has opened, since the clock still runs up to that moment.
    const std::string stoppedAt = secondsLeft();
    OpenTopic(3);
    Tap("Close");
    Tap("TipsTab");
    // A whole round's time passes; a clock that was still running would have run out by now.
    game->Wait(RuleManager::RulesData().gameRules->timeRound);
    Inspect("handbook-in-a-fight");
    EXPECT_EQ(secondsLeft(), stoppedAt);
    // Over a fight the way out is BackToFight, so the button that leads home must not be there.
    EXPECT_FALSE(game->Find("Back"));

    Tap("BackToFight");
    game->Wait(2);
    // Compared as numbers, because as text "9" would come after "10".
    EXPECT_LT(std::stoi(secondsLeft()), std::stoi(stoppedAt));
    // The turn is still the player's after the pause, and a card played now leads to a normal
    // clash.
    player.Play(*player.Hand().back());
    Await("the clash", [] { return Fight::Side(true).clashResult.has_value(); });
}
}
