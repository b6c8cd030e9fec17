// From an empty profile to the online fights, and the lessons screen on the way.

#include "game/avatar/AvatarManager.hpp"
#include "game/combat/CombatController.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Pupil.hpp"
#include "texts/learn.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
namespace
{
using testing::IsSupersetOf;
using TutorialUtil::TutorialFinished;

class NewPlayer : public GameTest
{
protected:
    void Begin(DriverOptions options)
    {
        pupil.emplace(Start(std::move(options)));
        pupil->onDialog = [this](const std::string& name) { Inspect("new-" + name); };
    }

    /// Obeys the coach and the pointing hands, plays any card, and takes the obvious button.
    void FollowUntil(const std::function<bool()>& goal)
    {
        for (int step = 0; pupil->FollowUntil([] { return true; }), !goal(); ++step)
        {
            if (step == 3000)
                throw std::runtime_error(
                    fmt::format("Lost in {}: {}", game->SceneName(), fmt::join(game->Texts(), " | ")));
            if (!TakeTurn() && !EnterName() && !TapWayOn())
                TapUnderHand();
            game->Wait(0.6);
        }
    }

    bool HasSeen(const std::string& dialog) const { return std::ranges::count(pupil->seen, dialog) > 0; }
    bool IsAtHome() { return game->Find("FightOnline") && !RouteManager::Instance()->IsLoading(); }

    std::optional<Pupil> pupil;
    bool sawBeltPanel = false;

private:
    bool TakeTurn()
    {
        const Ref<CombatModel> fight = FightPlayer::Screen();
        if (!fight || !fight->combatHandLocalUI->ShowingComplete())
            return false;
        const auto card = Rng().Pick(fight->combatHandLocalUI->Cards());
        game->Drag(card->GetWidget().CanvasPosition(), Display::Size() * Vec2(0.5f, 0.7f));
        return true;
    }

    bool EnterName()
    {
        if (!game->Tap("nameInput"))
            return false;
        game->Type("Newcomer");
        return game->Tap("okButton") || game->Tap("Ok");
    }

    bool TapWayOn()
    {
        sawBeltPanel |= game->Find("Oss").has_value();
        const auto names = {"Accept",  "EndBanner", "saveAvatarBtn", "Ready",        "Oss",
                            "Collect", "Continue",  "Confirm",       "MoreStrength", "Close"};
        return std::ranges::any_of(names, [this](const char* name) { return game->Tap(name); });
    }

    void TapUnderHand()
    {
        if (const auto hand = Scene::Current().FindFirst<TooltipPointingHandUI>())
            game->Tap(hand->GetWidget().ParentWidget()->WorldRect().Centre());
    }
};

class LessonsScreen : public GameTest
{
protected:
    /// Opens it for a veteran who has yet to take these lessons.
    void OpenWithout(const std::vector<std::string>& lessons, DriverOptions options = {})
    {
        StartAsVeteran(std::move(options));
        OnServer([&](Server::Call& call) {
            Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
            for (const std::string& lesson : lessons)
            {
                finished.erase(lesson);
                call.db.Run("DELETE FROM lesson_rewards WHERE lesson = ?", lesson);
            }
            Server::UserData::Set(call, "tutorials", DumpJson(finished));
        });
        AwaitHome();
        Run(TutorialManager::Instance()->InitializeCR());
        Tap("SoloTraining");
        Tap("Lessons");
        AwaitLessons();
    }

    void AwaitLessons()
    {
        Await("the lessons", [this] { return game->Find("QuickMatch").has_value(); });
    }

    /// Gives the dialogs that it showed.
    std::vector<std::string> Take(std::string_view lesson)
    {
        Tap(lesson);
        AwaitScene("CombatScene");
        Pupil pupil(*game);
        pupil.FollowUntil([] { return RouteManager::Instance()->IsLoading(); });
        AwaitScene("HomeScene");
        return pupil.seen;
    }
};
}

TEST_F(NewPlayer, FollowsWhatIsShownUntilFightOnlineOpens)
{
    Begin({});
    FollowUntil([this] { return IsAtHome() && HasSeen("TutorialLearn1Modal"); });
    Tap("FightOnline");
    FollowUntil([this] { return TutorialFinished(Tutorial::PVPUnlocked) && IsAtHome(); });
    EXPECT_THAT(pupil->seen, IsSupersetOf({"TutorialCardDrag1Modal", "TutorialLearn1Modal", "TutorialPVPDisable1Modal",
                                           "TutorialLessonEndModal", "TutorialHome3Modal", "TutorialArsenalSwap1Modal",
                                           "TutorialHomeFightOnlineModal"}));

    // Two sparring fights bring the second level, whatever their results.
    const AvatarContentData before = AvatarManager::Instance()->CurrentAvatar()->content;
    EXPECT_GE(before.lv, 2);
    EXPECT_TRUE(sawBeltPanel);
    game->Restart();
    AwaitHome();
    const AvatarContentData& after = AvatarManager::Instance()->CurrentAvatar()->content;
    EXPECT_EQ(std::tie(after.lv, after.xp, after.at), std::tie(before.lv, before.xp, before.at));
    EXPECT_TRUE(game->Shows("Newcomer"));

    Tap("FightOnline");
    AwaitScene("LobbyScene");
}

TEST_F(NewPlayer, StartsTheFirstFightAgainUntilItIsFinished)
{
    for (const std::uint64_t seed : {2, 3, 4})
    {
        Begin({.seed = seed});
        FollowUntil([this] { return HasSeen("TutorialSuccessLevel1Modal"); });
        const std::vector<std::string> firstTime = std::exchange(pupil->seen, {});

        game->Restart();
        FollowUntil([this] { return IsAtHome(); });
        EXPECT_THAT(pupil->seen, IsSupersetOf(firstTime));

        game->Restart();
        AwaitScene("HomeScene");
    }
}

TEST_F(LessonsScreen, ALessonOpensTheNextAndPaysOnceEvenIfTheReplyIsLost)
{
    OpenWithout({"LearnGroundControl1", "LearnGroundControl2", "LearnGroundControl3", "LearnGroundControl4"});
    Inspect("lessons");
    EXPECT_FALSE(game->Find("LearnGroundControl2"));
    const int checks = PlayerManager::Instance()->GetPlayerData().Check;

    const std::vector<std::string> dialogs = Take("LearnGroundControl1");
    game->Fault("updateTutorial", FaultyTransport::Fault::LoseReply, 1);
    Tap("GuideButton");
    Tap("Retry");
    game->TakeErrors();

    EXPECT_EQ(Take("LearnGroundControl1"), dialogs);
    game->Wait(1);
    EXPECT_FALSE(game->Find("GuideButton"));
    EXPECT_TRUE(game->Find("LearnGroundControl2"));
    EXPECT_EQ(PlayerManager::Instance()->GetPlayerData().Check, checks + 500);
    Reload();
    EXPECT_EQ(PlayerManager::Instance()->GetPlayerData().Check, checks + 500);
}

TEST_F(LessonsScreen, AChestIsOpenedOnTheSpotAndAQuickFightLeadsBack)
{
    OpenWithout({"LearnGroundControl4"}, {.size = {960, 720}, .language = "pt_BR"});
    Take("LearnGroundControl4");
    AwaitText(Texts::learn::lesson_end_token(1));
    game->Wait(1);
    Inspect("lesson-end");
    Tap("GuideButton");
    for (int tap = 0; tap < 40 && !game->Find("Collect"); ++tap)
    {
        game->Wait(1);
        game->Tap(Vec2(20, 20));
    }
    Tap("Collect");
    AwaitLessons();
    Inspect("lessons-complete");

    Tap("QuickMatch");
    Tap("Ready");
    FightPlayer player(*game);
    player.AwaitTurn();
    player.Surrender();
    player.Leave();
    AwaitLessons();
}
}
