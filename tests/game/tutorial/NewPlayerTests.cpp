// From an empty profile through the tour of the menus, and the lessons screen on the way.

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/combat/CombatController.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/PlayerState.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Pupil.hpp"
#include "texts/learn.hpp"
#include "texts/profile.hpp"
#include "texts/signin.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Testing
{
namespace
{
using testing::IsSupersetOf;
using TutorialUtil::TutorialFinished;

// Plays the game as a newcomer. The pupil deals with the coach's dialogs and records their names
// in `seen`, while FollowUntil does what lies between them: cards, the name, buttons and pointing
// hands. Begin must come first, since `pupil` is empty until then and both FollowUntil and HasSeen
// use it.
class NewPlayer : public GameTest
{
protected:
    // May be called again within a test: emplace replaces the earlier pupil, and the record of
    // dialogs starts empty. The language is copied first because the options are then moved into
    // Start. Each dialog the pupil reports is captured and checked for faults in its layout and
    // its hands, with its name attached to a failure.
    void Begin(DriverOptions options)
    {
        language = options.language;
        pupil.emplace(Start(std::move(options)));
        pupil->onDialog = [this](const std::string& name) {
            game->Wait(0.4);
            Inspect(fmt::format("new-{}-{}", language, name));
            EXPECT_THAT(PlacementFaults(), testing::IsEmpty()) << name;
            EXPECT_THAT(HandFaults(), testing::IsEmpty()) << name;
        };
    }

    /// Obeys the coach and the pointing hands, plays any card, and takes the obvious button. Leaves a screen that
    /// shows nothing to do.
    void FollowUntil(const std::function<bool()>& goal)
    {
        // Idle steps count in HomeScene alone, and a step that acts sets them back to 0. Steps 1
        // to 4 without action just wait, and the fifth (5 > 4) taps Back. The count is not reset
        // by that tap, so Back is tapped again on each further idle step.
        constexpr int patience = 4;
        int idleSteps = 0;
        // The comma lets the pupil go first on every pass, so the goal is judged after it has
        // dealt with the dialogs and updated `seen`. Its own goal is true at once, which hands
        // control straight back here.
        for (int step = 0; pupil->FollowUntil([] { return true; }), !goal(); ++step)
        {
            // Step 1500 comes after 1500 waits of 0.6, or 900 in all. The exception then names the
            // scene and the texts on it, so that a stuck run shows where it stopped.
            if (step == 1500)
                throw std::runtime_error(
                    fmt::format("Lost in {}: {}", game->SceneName(), fmt::join(game->Texts(), " | ")));
            // Hands are judged before any action of this step, as a tap could take them away.
            CheckHands();
            // The first of these that acts ends the chain, so one step does one kind of thing. The
            // place under a hand comes last, when no card, name or known button could be used.
            const bool acted = TakeTurn() || EnterName() || TapWayOn() || TapUnderHand();
            idleSteps = acted || game->SceneName() != "HomeScene" ? 0 : idleSteps + 1;
            if (idleSteps > patience)
                game->Tap("Back");
            game->Wait(0.6);
        }
    }

    bool HasSeen(const std::string& dialog) const { return std::ranges::count(pupil->seen, dialog) > 0; }
    // The button alone is not enough, because it can be found while a route is still loading.
    bool IsAtHome() { return game->Find("FightOnline") && !RouteManager::Instance()->IsLoading(); }

    /// Leaves the avatar one point short of the level, with a timed chest and the victory chest ready to be opened.
    void SkipToEveOfLevel(int level)
    {
        // Changes the server's records behind the game's back, so the game must be restarted
        // afterwards to load them.
        OnServer([level](Server::Call& call) {
            AvatarData avatar = Server::Avatars::LoadCurrent(call);
            // The threshold of a level stands at index level - 1, so level 6 reads entry 5. With a
            // threshold of 1000 and 400 points so far, 600 are needed and 599 are granted, which
            // leaves 999.
            const int needed = call.rules.progressionRules->avatarProgression[level - 1].xp - avatar.content.xp;
            Server::Experience::Grant(call, avatar.content, needed - 1);
            Server::Avatars::Save(call, avatar);

            auto state = Server::PlayerState::Load(call);
            // Replaces whatever packs the player had, so this chest is the sole one and sits at
            // index 0.
            state.packs = {PlayerPackData{*RuleUtil::FindPack(call.rules, "bronze")}};
            state.packs[0].unlocking = true;
            // The assignments run from right to left: the end becomes the full opening time, and
            // the current time becomes that end, so nothing is left to wait for.
            state.packs[0].currentTime = state.packs[0].endTime = state.packs[0].openTime;
            state.accomplishment.current = state.accomplishment.count;
            state.Save(call);
        });
        game->Restart();
    }

    /// A new address first waits for its letter to be answered, and then opens the account like a known one.
    void SignInFromWelcome(bool newAddress)
    {
        // A tap on Accept makes the condition false, so it is asked again until no Accept is left
        // and SignIn is there.
        Await("the welcome", [this] { return !game->Tap("Accept") && game->Find("SignIn"); });
        const auto signIn = [this] {
            Tap("SignIn");
            Tap("EmailAction");
            Tap("emailField");
            game->Type("ana@example.org");
            Tap("passField");
            game->Type("armbar-77");
            Inspect("welcome-sign-in");
            Tap("SignEmailAction");
        };
        signIn();
        if (newAddress)
        {
            // The first attempt with a new address ends in this message instead of a sign-in. The
            // message must be closed and the letter answered before the same steps are repeated
            // with the same address and password.
            AwaitText(Texts::signin::confirm_send_token());
            Tap("Close");
            EXPECT_EQ(AnswerLetter(AuthManager::Instance()->BackendId() + "-address.eml"), 200);
            signIn();
        }
        Await("the fight to be left", [this] { return game->SceneName() != "CombatScene"; });
    }

    std::optional<Pupil> pupil;
    // Set by TapWayOn once "Oss" has been on screen. It is never cleared, so a test can ask long
    // after the panel has closed.
    bool sawBeltPanel = false;

private:
    // Returns false outside a fight and while the hand is not completely shown, so the step can go
    // on to something else. Otherwise it drags a random card to the middle of the screen at 70% of
    // its height: (640, 504) on a display of 1280 by 720.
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
        // A tap reports whether it found its target, so a missing field means there is no name to
        // enter. If neither button is found after typing, the result is false and the step goes on
        // to TapWayOn.
        if (!game->Tap("nameInput"))
            return false;
        game->Type("Newcomer");
        return game->Tap("okButton") || game->Tap("Ok");
    }

    bool TapWayOn()
    {
        // Noted before any tap, because "Oss" is itself one of the buttons tapped below and would
        // be gone afterwards.
        sawBeltPanel |= game->Find("Oss").has_value();
        const auto tap = [this](const char* name) { return game->Tap(name); };
        // The order is the priority: any_of stops at the first button that could be tapped.
        // "Close" stands apart at the very end, so a dialog is closed only when nothing else leads
        // on.
        const auto ways = {"Accept", "EndBanner", "saveAvatarBtn", "Ready",  "Oss",
                           "Next",   "Collect",   "Continue",      "Confirm"};
        const std::vector attributes = {"MoreStrength", "MoreTechnique", "MoreFlexibility", "MoreEnergy"};
        // Refuse is tapped just while this message is shown, and before the list is tried, since
        // "Accept" heads that list and would otherwise win.
        const bool declined = game->Shows(Texts::profile::not_sign_message_token()) && tap("Refuse");
        return declined || std::ranges::any_of(ways, tap) || tap(Rng().Pick(attributes)) || tap("Close");
    }

    /// Judges every hand that has come into view, on whatever screen or dialog it points, before any is obeyed.
    void CheckHands()
    {
        // A hand is named after the widget it is attached to. Those still fading in (alpha below
        // 1) are left out, the same limit that TapUnderHand uses, so a hand is judged before it is
        // obeyed.
        std::vector<std::string> targets;
        for (const Ref<TooltipPointingHandUI>& hand : Scene::Current().FindAll<TooltipPointingHandUI>())
            if (hand->GetWidget().Alpha() >= 1)
                targets.push_back(hand->GetWidget().ParentWidget()->Name());
        if (targets.empty())
            return;
        // The insertion succeeds once for each target, so a hand that stays up over many steps is
        // captured a single time.
        for (const std::string& target : targets)
            if (pointedAt.insert(target).second)
                Inspect(fmt::format("hand-{}-{}", language, target));
        // A fault is recorded without ending the run, so the tour goes on and can find others.
        if (const std::vector<std::string> faults = HandFaults(); !faults.empty())
        {
            Inspect(fmt::format("hand-fault-{}-{}", language, targets.front()));
            ADD_FAILURE() << fmt::format("{}", fmt::join(faults, "; "));
        }
    }

    // Looks at the first hand alone and taps the centre of the widget that holds it. A visible
    // hand counts as an action, which keeps FollowUntil from going Back.
    bool TapUnderHand()
    {
        const auto hand = Scene::Current().FindFirst<TooltipPointingHandUI>();
        if (!hand || hand->GetWidget().Alpha() < 1)
            return false;
        game->Tap(hand->GetWidget().ParentWidget()->WorldRect().Centre());
        return true;
    }

    // Part of each capture's name, so the captures of one language do not replace those of
    // another.
    std::string language;
    std::set<std::string> pointedAt;
};

// Runs the whole tour once for each language, which is the parameter.
class Tour : public NewPlayer, public testing::WithParamInterface<std::string>
{
};

class LessonsScreen : public GameTest
{
protected:
    /// Opens it for a veteran who has yet to take these lessons.
    void OpenWithout(const std::vector<std::string>& lessons, DriverOptions options = {})
    {
        StartAsVeteran(std::move(options));
        OnServer([&](Server::Call& call) {
            // A lesson must go from both places: the saved list of finished lessons and the table
            // of rewards. With its reward row left behind, it would be open again but still
            // recorded as paid. The value() call throws if the veteran has no saved list.
            Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
            for (const std::string& lesson : lessons)
            {
                finished.erase(lesson);
                call.db.Run("DELETE FROM lesson_rewards WHERE lesson = ?", lesson);
            }
            Server::UserData::Set(call, "tutorials", DumpJson(finished));
        });
        AwaitHome();
        // The game had already started when the server's list was changed, so its manager has to
        // load that list again before the screen is opened.
        Run(TutorialManager::Instance()->InitializeCR());
        Tap("SoloTraining");
        Tap("Lessons");
        AwaitLessons();
    }

    void AwaitLessons()
    {
        // The QuickMatch button serves as the sign that the lessons screen is up.
        Await("the lessons", [this] { return game->Find("QuickMatch").has_value(); });
    }

    /// Gives the dialogs that it showed.
    std::vector<std::string> Take(std::string_view lesson)
    {
        Tap(lesson);
        AwaitScene("CombatScene");
        // A new pupil for each lesson keeps the result to this lesson's dialogs, which lets a test
        // compare two runs. It follows until the route out of the fight begins to load.
        Pupil pupil(*game);
        pupil.FollowUntil([] { return RouteManager::Instance()->IsLoading(); });
        AwaitScene("HomeScene");
        return pupil.seen;
    }
};
}

TEST_P(Tour, LeadsFromTheFirstFightThroughEveryGuide)
{
    // The two languages also cover two shapes of screen: en_US runs at 1280 by 720 (16:9) and
    // pt_BR at 960 by 720 (4:3).
    Begin({.size = {GetParam() == "en_US" ? 1280 : 960, 720}, .language = GetParam()});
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
    // `before` is a copy because the restart loads the avatar anew, while this may be a reference
    // since nothing replaces it before the comparison.
    const AvatarContentData& after = AvatarManager::Instance()->CurrentAvatar()->content;
    EXPECT_EQ(std::tie(after.lv, after.xp, after.at), std::tie(before.lv, before.xp, before.at));
    EXPECT_TRUE(game->Shows("Newcomer"));

    // The hands lead on to an online fight, the ranks, the handbook, the wardrobe, the daily gift and the events.
    FollowUntil([this] { return TutorialFinished(Tutorial::HomeEventsFinger) && IsAtHome(); });
    EXPECT_FALSE(Scene::Current().FindFirst<TooltipPointingHandUI>());

    // One more point now brings level 6, so the sparring fight further down is enough to reach the
    // guides that wait for that level.
    SkipToEveOfLevel(6);
    FollowUntil([this] { return TutorialFinished(Tutorial::AccomplishedPack) && IsAtHome(); });
    Tap("PackSlot");
    FollowUntil([this] { return TutorialFinished(Tutorial::FirstHome) && IsAtHome(); });
    Tap("SoloTraining");
    Tap("Sparring");
    FollowUntil([this] { return HasSeen("TutorialPostMatchNewLevelAdsModal") && IsAtHome(); });
    Tap("Attributes");
    FollowUntil([] { return TutorialFinished(Tutorial::ResetSkpLevel6); });

    // The same pupil has followed the tour through both restarts, so a count of 1 also shows that
    // no guide came back after them.
    for (const char* guide :
         {"TutorialSKP1Modal", "TutorialZirazivodWelcome1Modal", "TutorialHomeEvents", "TutorialAccomplishedPack1Modal",
          "TutorialHome1Modal", "TutorialPostMatchNewLevelAdsModal", "TutorialLevel6ResetSkp1Modal",
          "TutorialLevel6ResetSkp2Modal"})
        EXPECT_EQ(std::ranges::count(pupil->seen, guide), 1) << guide;

    // Three sparring fights need not bring up every lesson of sparring, but none comes twice.
    for (const char* lesson :
         {"TutorialFirstSparringFatigue", "TutorialChance1Modal", "TutorialDefense1Modal", "TutorialExit1Modal"})
        EXPECT_LE(std::ranges::count(pupil->seen, lesson), 1) << lesson;
}

// The parameter becomes the end of the test's name. GoogleTest accepts letters, digits and
// underscores there, so "pt_BR" is valid where "pt-BR" would not be.
INSTANTIATE_TEST_SUITE_P(, Tour, testing::Values("en_US", "pt_BR"), [](const auto& info) { return info.param; });

TEST_F(NewPlayer, SignsInFromTheWelcomeToANewAccountOrAnOldOne)
{
    Begin({});
    SignInFromWelcome(true);
    FollowUntil([this] { return IsAtHome(); });
    EXPECT_TRUE(HasSeen("TutorialCardDrag1Modal"));
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Email);
    const std::string account = AuthManager::Instance()->BackendId();

    Spawn(MakeRoutine([]() -> Routine { co_await AuthManager::Instance()->SignOut(); }));
    // The sign-out runs as a routine over several frames, and restarting before it ends could
    // bring the game up still signed in.
    Await("the sign-out", [] { return !AuthManager::Instance()->GetAuthData(); });
    game->Restart();
    // The address is known by now, so no letter is awaited, and the account must be the same as
    // before.
    SignInFromWelcome(false);
    AwaitScene("HomeScene");
    EXPECT_EQ(AuthManager::Instance()->BackendId(), account);
}

TEST_F(NewPlayer, StartsTheFirstFightAgainUntilItIsFinished)
{
    for (const std::uint64_t seed : {2, 3, 4, 5, 6, 7})
    {
        Begin({.seed = seed});
        FollowUntil([this] { return HasSeen("TutorialSuccessLevel1Modal"); });
        // Takes the list and leaves an empty one, so what is compared below was seen after the
        // restart alone.
        const std::vector<std::string> firstTime = std::exchange(pupil->seen, {});

        game->Restart();
        FollowUntil([this] { return IsAtHome(); });
        EXPECT_THAT(pupil->seen, IsSupersetOf(firstTime));

        // With the fight finished, a restart leads straight home, without any following.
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
    // The server carries out this one call but the game never hears of it, so the reward is
    // already recorded when the retry appears.
    game->Fault("updateTutorial", FaultyTransport::Fault::LoseReply, 1);
    Tap("GuideButton");
    Await("the retry", [this] { return game->Find("Retry").has_value(); });
    game->Wait(1);
    Inspect("lesson-retry");
    std::vector<std::string> open;
    for (const Ref<PopupBaseModal>& dialog : PopupManager::Instance()->GetOpenModal())
        open.push_back(dialog->GetObject().Name());
    EXPECT_THAT(open, testing::ElementsAre("PopupLoad1Modal", "PopupRetry1Modal")) << "the wait stays under the retry";
    Tap("Retry");
    game->TakeErrors();

    // The lesson can be taken again and shows the same dialogs, but this time it ends without a
    // GuideButton to claim a reward.
    EXPECT_EQ(Take("LearnGroundControl1"), dialogs);
    game->Wait(1);
    EXPECT_FALSE(game->Find("GuideButton"));
    EXPECT_TRUE(game->Find("LearnGroundControl2"));
    // The lost call and its retry must add up to one payment: checks + 500, not checks + 1000. The
    // second look, after the reload, shows that the server's record agrees.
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
    // Taps a corner away from the buttons to move the opening along, at most 40 times with a wait
    // of 1 before each. If Collect never appears, the tap after the loop finds nothing.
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

TEST_F(NewPlayer, TheFirstFightsClockShowsAWaitingPlayerHowToPlayAndNeverDisqualifies)
{
    Begin({});
    const auto handShown = [] {
        const Ref<CombatModel> fight = FightPlayer::Screen();
        return fight && fight->combatHandLocalUI->ShowingComplete();
    };
    // The manager is tested for null first, because there is none before a fight. Waiting for the
    // second round puts the test past the opening of the lesson.
    FollowUntil([&] { return MatchManager::Instance() && MatchManager::Instance()->Round() >= 2 && handShown(); });
    const int round = MatchManager::Instance()->Round();

    // Many more turns than it takes to be disqualified for skipping them.
    const double turn = RuleManager::RulesData().gameRules->timeRound;
    for (int wait = 0; wait < 20; ++wait)
    {
        // The coach must come back within one turn's time and 5 more, in each of the 20 waits.
        // Closing it is all the player does, so the round checked below must not have moved.
        Await("the coach", [] { return bool(Scene::Current().Find("TutorialClock1Modal")); }, turn + 5);
        game->Wait(1);
        if (wait == 0)
            Inspect("first-fight-clock");
        game->Tap(Display::Size() / 2.f);
        Await("its end", [] { return !Scene::Current().Find("TutorialClock1Modal"); });
    }
    EXPECT_EQ(MatchManager::Instance()->Round(), round);
    EXPECT_EQ(MatchManager::Instance()->LocalEntity()->model.pn, 0);
    EXPECT_TRUE(handShown());

    // And the hand still plays.
    FightPlayer player(*game);
    player.Play(*FightPlayer::Hand().front());
    Await("the next round", [round] { return MatchManager::Instance()->Round() > round; });
    EXPECT_EQ(MatchManager::Instance()->LocalEntity()->model.pn, 0);
}
}
