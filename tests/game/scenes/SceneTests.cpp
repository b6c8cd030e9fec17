// Home, lobby and results, by touch.

#include "base/Strings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/Text3D.hpp"
#include "engine/scene/Scene.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/PushManager.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/combat/hud/CombatBars.hpp"
#include "game/core/EventUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/widgets/PlayerHeader.hpp"
#include "game/popups/Popups.hpp"
#include "game/scenes/end/BarXPUI.hpp"
#include "game/scenes/end/EndScene.hpp"
#include "game/scenes/home/HomeUI.hpp"
#include "game/scenes/lobby/LobbyWidgets.hpp"
#include "game/social/ChallengeManager.hpp"
#include "protocol/Push.hpp"
#include "records/AccountRules.hpp"
#include "records/DateTime.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Veteran.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"
#include "texts/ftue.hpp"
#include "texts/match.hpp"
#include "texts/news.hpp"
#include "texts/popup_new_level.hpp"
#include "texts/pos_fight.hpp"
#include "texts/profile.hpp"

namespace Ferrowind::Testing
{
namespace
{
// Fixture for the flows around a fight. A test arranges stored state through OnServer, restarts
// the game so that the client loads it, and then works the screens by the names of their touch
// targets. Named waits stand between the steps, since scenes, opponents and panels arrive some
// frames after the tap that asks for them.
class Scenes : public GameTest
{
protected:
    // Frames are drawn only when pictures are wanted. A test that needs other settings calls
    // StartAsVeteran again with its own.
    void SetUp() override { StartAsVeteran({.draws = WantsPictures()}); }

    // Reads the avatar as the client holds it, not as the server stores it. Ask again after a
    // restart instead of keeping the reference; a test that needs an old value copies it.
    static const AvatarContentData& Avatar() { return AvatarManager::Instance()->CurrentAvatar()->content; }

    // Adds XP to what the avatar already has; the argument is a gain, not a target. The change is
    // made on the server, so the restart is needed for the client to see it. Afterwards the game
    // stands on the home screen.
    void GrantXp(int xp)
    {
        // Load, grant and save belong together: Grant works on the local copy, and without Save
        // the gain would be lost with it.
        OnServer([xp](Server::Call& call) {
            AvatarData avatar = Server::Avatars::LoadCurrent(call);
            Server::Experience::Grant(call, avatar.content, xp);
            Server::Avatars::Save(call, avatar);
        });
        game->Restart();
        AwaitHome();
    }

    // Gives the total XP at which a level begins, on the same scale as the avatar's own xp. The
    // level must lie between 1 and the length of the table, as nothing here checks it.
    static int XpOfLevel(int level)
    {
        // The table begins with level 1 at index 0, so level 2 reads entry 1.
        return RuleManager::RulesData().progressionRules->avatarProgression[level - 1].xp;
    }

    /// Spars by lot from 40 XP short of the next level, until a fight ends as asked; then its results are up.
    bool SparToALevelUp(ResolutionMatch outcome)
    {
        // The outcome of a fight cannot be chosen, so up to eight are fought. False means that
        // none of them ended as asked, and the caller has to check for that.
        for (int fight = 0; fight < 8; ++fight)
        {
            // Level and XP are read afresh for each attempt, since an earlier fight may have
            // changed both. With the next level at 500 and the avatar at 430, this grants 30 and
            // leaves it at 460, so a gain of 40 is enough.
            GrantXp(XpOfLevel(Avatar().lv + 1) - 40 - Avatar().xp);
            Tap("SoloTraining");
            Tap("Sparring");
            // The Ready button is the sign that an opponent has been found; Fight begins by
            // tapping it.
            Await("the opponent", [this] { return game->Find("Ready").has_value(); });
            Fight();
            // The outcome is read while the results are up, and returning here leaves them open
            // for the caller to examine.
            if (MatchManager::Instance()->LocalEntity()->model.rs == outcome)
                return true;
            // Any other outcome is walked home first, through whatever the results put up on the
            // way, before the next attempt grants XP and restarts.
            Await("the home screen", [this] { return ComeHomeFromResults(*game); });
        }
        return false;
    }

    // Needs the lobby with its opponent ready, and ends on the results without closing anything
    // there. Sparring and online fights share it, and it promises nothing about who wins.
    void Fight()
    {
        Tap("Ready");
        AwaitScene("CombatScene");
        FightPlayer player(*game);
        player.PlayToEnd();
        player.Leave();
        AwaitScene("EndScene");
    }
};

TEST_F(Scenes, SparringRaisesALevelThatIsAnnouncedAndKept)
{
    // Leaves an avatar that began with no XP one point short of level 2, so that whatever the
    // fight pays carries it over.
    GrantXp(XpOfLevel(2) - 1);
    Inspect("home");
    Tap("SoloTraining");
    AwaitText("Sparring");
    game->Wait(0.5);
    Inspect("solo-training");
    Tap("Sparring");
    Await("the opponent", [this] { return game->Find("Ready").has_value(); });
    game->Wait(1);
    Inspect("lobby");

    Fight();
    // Sparring makes no video offer, unlike the online fight in the test of the lone search.
    EXPECT_FALSE(game->Find("Video"));
    game->Wait(2.2);
    Inspect("results");
    // The Oss button belongs to the new-level panel, so finding it means that the panel is up and
    // takes taps.
    Await("the belt", [this] { return game->Find("Oss").has_value(); });
    game->Wait(0.5);
    Inspect("new-level");
    // The card above the bar has gone up with it.
    Object& card = Scene::Current().FindFirst<EndModel>()->playerProfile->GetObject();
    std::vector<std::string> labels;
    for (const Ref<Text>& label : card.GetComponentsInChildren<Text>())
        labels.push_back(label->GetText());
    // Contains compares whole labels: a label such as "10" counts neither as the new level nor as
    // the old one.
    EXPECT_THAT(labels, testing::Contains("2"));
    EXPECT_THAT(labels, testing::Not(testing::Contains("1")));
    Tap("Oss");
    game->Wait(1);
    // The result of this tap is ignored on purpose, so the test goes on whether or not there is
    // something to collect.
    game->Tap("Collect");
    Tap("Analysis");
    AwaitText("Round 1");
    Tap("Close");
    Tap("Continue");

    AwaitScene("HomeScene");
    AwaitText(Texts::popup_new_level::new_grade());
    game->Wait(0.5);
    Inspect("new-stripe");
    // Both figures are copied before the restart, to be compared with what the client loads
    // afterwards.
    const int xp = Avatar().xp;
    const int checks = PlayerManager::Instance()->GetPlayerData().Check;

    // The restart makes the client load everything again, so the checks below speak for what was
    // stored and not for what the results had left in memory.
    game->Restart();
    AwaitHome();
    EXPECT_EQ(Avatar().lv, 2);
    EXPECT_EQ(Avatar().xp, xp);
    EXPECT_TRUE(game->Shows(std::to_string(checks)));
}

TEST_F(Scenes, TheSparringLockNamesTheSwapThatOpensIt)
{
    // Takes two lessons out of the finished ones and writes the whole record back, so that the
    // other lessons stay finished and only these can hold sparring shut.
    OnServer([](Server::Call& call) {
        Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
        for (const char* lesson : {"Sparring2", "ArsenalFinger"})
            finished.erase(lesson);
        Server::UserData::Set(call, "tutorials", DumpJson(finished));
    });
    game->Restart();
    AwaitHome();
    Tap("SoloTraining");
    Tap("Sparring");
    AwaitText(Texts::ftue::learn_sparring_arsenal_tutorial_error_title());
    // Goes from the card's id to its display name and from there to the translated title, so the
    // check follows the game's language instead of a fixed text.
    for (const char* id : {"9_T0", "6_T0"})
        EXPECT_TRUE(game->Shows(
            LanguageManager::Instance()->GetTranslation("cards", "title_" + CardUtil::Find(id)->displayName)))
            << id;
    game->Wait(1);
    Inspect("sparring-lock");
    Tap("Close");
    EXPECT_EQ(game->SceneName(), "HomeScene");

    // A player who can no longer unlock the new card is not locked out of sparring for good.
    OnServer([](Server::Call& call) {
        // Spends exactly the whole balance. The two lessons are still unfinished, so the empty
        // wallet is the one difference between the lock above and the lobby that opens below.
        Server::Wallet::Spend(call, CurrencyCode::pdd, Server::Wallet::Balance(call, CurrencyCode::pdd));
    });
    game->Restart();
    AwaitHome();
    Tap("SoloTraining");
    Tap("Sparring");
    AwaitScene("LobbyScene");
}

TEST_F(Scenes, ALoneSearchFallsBackToTheComputerAndItsVideoPaysOnce)
{
    Tap("FightOnline");
    AwaitScene("LobbyScene");
    // Stops three seconds short of the search time, so that the next check still meets a running
    // online search. With a search time of 30 it would wait 27. The change to the computer then
    // falls within Fight.
    game->Wait(RuleManager::RulesData().gameRules->timeSearch - 3);
    EXPECT_TRUE(MatchManager::Instance()->IsOnline());
    Inspect("lobby-search");
    Fight();
    // The fallback changes who is fought but not the kind of match: it is no longer online, yet
    // its type stays PVP, and with it the video offer.
    EXPECT_FALSE(MatchManager::Instance()->IsOnline());
    EXPECT_EQ(MatchManager::Instance()->Type(), TypeMatch::PVP);

    // A reward that the server never granted is not announced, and the offer stays.
    const PlayerData& player = PlayerManager::Instance()->GetPlayerData();
    // A copy, while player is a reference: the later comparisons set the live figure against this
    // one.
    const int checks = player.Check;
    // One refusal only, so that the later attempt at the same reward can go through.
    game->Fault("videoAdsUpdateAfterMatch", FaultyTransport::Fault::Refuse, 1);
    Tap("Video");
    Tap("Cancel");
    // The refused call is expected to leave errors behind; they are taken here so that they do not
    // count against the test.
    game->TakeErrors();
    game->Wait(1);
    EXPECT_FALSE(game->Shows(Texts::pos_fight::video_reward_feedback()));
    EXPECT_EQ(player.Check, checks);

    // A video that cannot be shown can be given up, or tried again.
    game->GetServices().Ads().outage = "no fill";
    // The outage lasts through the first offer, which is given up, and into the second. It is
    // lifted before Accept, so the same dialog can now show the video.
    Tap("Video");
    Tap("Refuse");
    Tap("Video");
    game->GetServices().Ads().outage.reset();
    Tap("Accept");
    AwaitText(Texts::pos_fight::video_reward_feedback());
    EXPECT_GT(player.Check, checks);
    Tap("Close");
    game->Wait(1);
    // Once the reward has been paid the offer is gone, so it cannot be collected a second time.
    EXPECT_FALSE(game->Find("Video"));
}

// Every figure of the results moves with the bar: the total counts with the source, the percentage with the bar, the
// green flash reads 100.0% with the level that it completes over a full bar until it has faded, the new-level panel
// names only the level that its belt brings, and the player leaves only from figures at rest. After a loss and a win.
TEST_F(Scenes, TheResultsFiguresMoveTogetherAndSettleBeforeThePlayerLeaves)
{
    // Both outcomes run through the same checks, each after a fight of its own that brings a
    // level.
    for (const ResolutionMatch outcome : {ResolutionMatch::Lose, ResolutionMatch::Win})
    {
        SCOPED_TRACE(EnumName(outcome));
        ASSERT_TRUE(SparToALevelUp(outcome));
        // The level at which the bar starts comes from the result of the match, because the avatar
        // may already stand on the new one. It is kept as text to be compared with labels.
        const std::string levelBefore =
            std::to_string(JsonGet<int>(MatchManager::Instance()->GetProgression().afterMatchResult, "olv"));

        const Ref<EndModel> model = Scene::Current().FindFirst<EndModel>();
        Object& bar = model->barXPUI->GetObject();
        // This and the next helper look their widget up again on every call, so they read the
        // frame of the moment. The names must exist under the bar, as the result of Find is used
        // unchecked.
        const auto text = [&](std::string_view name) { return bar.Find(name)->GetComponent<Text>()->GetText(); };
        const auto gauge = [&](std::string_view name) { return bar.Find(name)->GetComponent<Gauge>()->Value(); };
        // Keeps only the digits, so "+1,250 XP" reads as 1250. A label without digits gives -1,
        // which the counting check below takes as not filled in yet.
        const auto number = [](const std::string& shown) {
            std::string digits;
            std::ranges::copy_if(shown, std::back_inserter(digits), [](char c) { return std::isdigit(c) != 0; });
            return digits.empty() ? -1 : std::stoi(digits);
        };
        // The source now counting and the total reached before it began. If the first source ends
        // at 30 and the next has counted to 5, before is 30 and the total has to read 35.
        std::string source;
        int before = 0;
        int lastTotal = 0;
        // These three record that each conditional check in the loop has really had something to
        // look at.
        bool counted = false;
        bool rose = false;
        bool flashed = false;
        const std::string oldLevel = fmt::format("{} {}", Texts::pos_fight::level(), levelBefore);
        for (int frame = 0; !game->Find("Oss"); ++frame)
        {
            // Allows 120 seconds of game time at 20 frames a second, 2400 frames in all, so a
            // panel that does not come ends the test instead of looping forever.
            ASSERT_LT(frame, 20 * 120) << "no new-level panel";
            game->Wait(1.0 / 20);
            const std::string type = text("currentXPType");
            const int counter = number(text("currentXPValue"));
            const int total = number(text("totalXPGained"));
            // On a change of source, before takes the total of the frames up to the last one. This
            // has to come before lastTotal is updated below, or the first step of the new source
            // would be counted twice.
            if (type != source)
                std::tie(source, before) = std::pair(type, lastTotal);
            if (!type.empty() && counter >= 0 && total >= 0)
            {
                counted = true;
                EXPECT_EQ(total, before + counter) << type;
            }
            // The larger value is kept, since a label that is blank for a frame reads as -1 and
            // would otherwise wipe out the total for the next source.
            lastTotal = std::max(lastTotal, total);
            // The percentage reads what the bar shows, and a new level comes with its empty bar.
            EXPECT_EQ(text("xpPercent"), ProgressText(gauge("xpBarYellow")));
            const float green = bar.Find("xpBarGreen")->AsWidget()->Alpha();
            // Remembers that the level label has moved on at some frame, even if the loop ends
            // much later.
            rose |= text("currLevelText") != levelBefore;
            // As long as any of the green shows, it stands for the full bar of the level that it has completed.
            if (green > 0)
            {
                flashed = true;
                EXPECT_EQ(text("xpPercent"), "100.0%") << "green at " << green;
                EXPECT_EQ(text("currLevelText"), levelBefore) << "green at " << green;
                EXPECT_EQ(gauge("xpBarBlue"), 1) << "green at " << green;
            }
            // A blank source and the closing text are left out: in between, while a source is
            // named, the figures are still moving and the player must not be able to go on.
            if (!type.empty() && type != Texts::pos_fight::bar_xp_finished())
                EXPECT_FALSE(model->continueButton->IsInteractableInHierarchy()) << type;
            EXPECT_FALSE(game->Shows(oldLevel));
        }
        // Without this, a bar that did not move or flash at all would pass, as the checks above
        // would have been skipped.
        EXPECT_TRUE(counted && rose && flashed);
        // Three more seconds, 60 steps of 0.05, with the panel up: the old level must not appear
        // in it late either.
        for (int frame = 0; frame < 60; ++frame, game->Wait(0.05))
            EXPECT_FALSE(game->Shows(oldLevel));
        Tap("Oss");
        game->Wait(0.6);
        game->Tap("Collect");
        game->Wait(0.6);
        // The results are back, and take their taps, as soon as the panel has been closed.
        EXPECT_TRUE(game->Find("Analysis"));
        // The button gets five seconds to open after the panel has closed. It is checked through
        // the model, so being visible is not enough: it must accept input.
        Await("the continue button", [&] { return model->continueButton->IsInteractableInHierarchy(); }, 5);
        Await("the home screen", [this] { return ComeHomeFromResults(*game); });
    }
}

// Whatever is on its way out takes no tap from what is drawn under it, and a wait shows its sign with the dim.
TEST_F(Scenes, TapsReachTheScreenTheMomentADialogCloses)
{
    // Settings belongs to the home screen, so finding it tells whether a tap would get through to
    // what lies under a dialog.
    const auto reachable = [this] { return game->Find("Settings").has_value(); };
    ASSERT_TRUE(reachable());
    ShowModal<PopupAccept1Modal>()->Setup("Sure?", "Really?", "", "", {});
    game->Wait(1);
    EXPECT_FALSE(reachable());
    Tap("Refuse");
    // A single frame at 30 a second. A longer wait would hide a closing dialog that still holds
    // back taps while it fades.
    game->Wait(1.0 / 30);
    EXPECT_TRUE(reachable());

    // Of two dialogs, the lower one answers as soon as the upper one goes.
    int accepted = 0;
    // The message is opened second and lies on top, so Close answers it and Accept belongs to the
    // dialog beneath.
    ShowModal<PopupAccept1Modal>()->Setup("Buy", "Sure?", "", "", [&] { ++accepted; });
    ShowModal<PopupMessage1Modal>()->Setup("Note", "Read me", {});
    game->Wait(1);
    Tap("Close");
    game->Wait(1.0 / 30);
    // The tap has to land at this very frame, hence the direct call with its result asserted. The
    // counter then shows that the callback ran exactly once.
    ASSERT_TRUE(game->Tap("Accept"));
    EXPECT_EQ(accepted, 1);
    game->Wait(1.0 / 30);
    EXPECT_TRUE(reachable());

    {
        // The dialog lives as long as this object, and the end of the block takes it down. The
        // checks that follow therefore need the braces.
        const BusyDialog busy;
        game->Wait(0.1);
        // The last of the open modals is the uppermost, here the busy sign. After a tenth of a
        // second it must already be plainly visible.
        EXPECT_GT(PopupManager::Instance()->GetOpenModal().back()->GetWidget().Alpha(), 0.3f);
    }
    game->Wait(1.0 / 30);
    EXPECT_TRUE(reachable());
}

TEST_F(Scenes, TheNewLevelPanelHidesTheVideoOfferUntilItCloses)
{
    GrantXp(XpOfLevel(2) - 1);
    Tap("FightOnline");
    AwaitScene("LobbyScene");
    Fight();
    // Looks in the scene tree for an active object instead of asking for a touch target, so it
    // tells an offer that has been switched off from one that is merely covered. The object has to
    // exist already, as the result of Find is used unchecked.
    const auto offered = [this] { return game->GetEngine().scene.Root().Find("Video")->IsActiveInHierarchy(); };
    Await("the offer", offered);
    Await("the belt", [this] { return game->Find("Oss").has_value(); });
    Inspect("new-level-over-the-offer");
    EXPECT_FALSE(offered());
    Tap("Oss");
    // The offer comes back with the rest of the results, as soon as the panel has been closed.
    Await("the results", [this] { return game->Find("Analysis").has_value(); }, 5);
    game->Wait(0.1);
    EXPECT_TRUE(game->Find("Video"));
}

TEST_F(Scenes, ACancelledSearchCostsNothingButAnAbandonedFightIsReportedOnce)
{
    // Asks the server for the current avatar's points, so that the client's own figure plays no
    // part. The lambda writes to a local by reference, which works because the call is over when
    // OnServer returns.
    const auto score = [this] {
        int points = 0;
        OnServer(
            [&](Server::Call& call) { points = Server::Standings::Score(call, *Server::Avatars::CurrentId(call)); });
        return points;
    };
    // Any message about lost points is closed on the way home, so the way home watches for it.
    const auto toldOfLostPoints = [this] {
        bool told = false;
        // The condition acts as well as looks: each poll notes the message before ApproachHome
        // takes a step that may close it, so the order of the two lines matters.
        Await("the home screen", [&] {
            told |= game->Shows(Texts::match::lost_points_last_match_title_token());
            return ApproachHome(*game);
        });
        return told;
    };
    // Gives the avatar something to lose; from zero points a penalty could not be told from none.
    OnServer([](Server::Call& call) { Server::Standings::AddScore(call, *Server::Avatars::CurrentId(call), 100); });
    Tap("FightOnline");
    Tap("Cancel");
    AwaitHome();
    // A search wrongly recorded as a fight would be reported at the next start, so the cancelled
    // one is followed by a restart as well.
    game->Restart();
    EXPECT_FALSE(toldOfLostPoints());
    EXPECT_EQ(score(), 100);

    Tap("FightOnline");
    Tap("Ready");
    AwaitScene("CombatScene");
    // Restarting in the middle of combat is what abandons the fight; the loss is announced at the
    // next start.
    game->Restart();
    AwaitText(Texts::match::lost_points_last_match_title_token());
    Tap("Close");
    AwaitHome();
    EXPECT_LT(score(), 100);
    // A second start with no new fight must stay silent, which shows that the report was used up
    // by the first.
    game->Restart();
    EXPECT_FALSE(toldOfLostPoints());

    // The last point of all is one point, not one points.
    const int toOne = 1 - score();
    // Brings the score to exactly 1 whatever the first penalty was: at 80 points toOne is -79. The
    // next abandoned fight can then take one point and no more.
    OnServer([&](Server::Call& call) { Server::Standings::AddScore(call, *Server::Avatars::CurrentId(call), toOne); });
    Tap("FightOnline");
    Tap("Ready");
    AwaitScene("CombatScene");
    game->Restart();
    AwaitText(Texts::match::lost_points_last_match_message_one_token(1));
    EXPECT_EQ(score(), 0);
}

// A fight against the computer that the server cannot open never starts: giving up leads home, with no results.
TEST_F(Scenes, AFightThatCannotBeOpenedNeverStarts)
{
    // The taps that lead to a fight against the computer: by sparring directly, and by an online
    // search that finds nobody.
    const std::vector<std::vector<std::string>> ways = {{"SoloTraining", "Sparring"}, {"FightOnline"}};
    for (const std::vector<std::string>& way : ways)
    {
        // Ten refusals, so that repeated attempts fail too. The count of 0 at the end of the loop
        // lifts the fault before the next way is tried.
        game->Fault("setLastCombat", FaultyTransport::Fault::Refuse, 10);
        for (const std::string& target : way)
            Tap(target);
        // The long limit leaves room for the online way, which has to search in vain before there
        // is a fight to open.
        AwaitText(Texts::match::fail_setup_match_token(), 120);
        Tap("Cancel");
        // Collects the scene at every poll on the way home, so results that show up only in
        // passing are noticed as well.
        std::set<std::string> scenes;
        Await("the home screen", [&] {
            scenes.insert(game->SceneName());
            return ApproachHome(*game);
        });
        EXPECT_THAT(scenes, testing::Not(testing::Contains("EndScene"))) << way.front();
        game->Fault("setLastCombat", FaultyTransport::Fault::Refuse, 0);
    }
}

TEST_F(Scenes, AChallengeToAnAvatarThatIsGoneLeadsBackHome)
{
    // Begins the challenge directly, without an invitation dialog, so the message awaited next
    // comes from the challenge itself.
    ChallengeManager::PVFAction("room", "nobody", "gone", false);
    AwaitText(Texts::friend_::friend_challenge_invalid_avatar_token());
    Tap("Close");
    AwaitHome();
}

TEST_F(Scenes, ANewNoticeReplacesTheLastAndTheLatestScreenRequestWins)
{
    // Raising the event by hand delivers a push to the game's own listeners without a server
    // sending one.
    Event<std::string, Json>& push = PushManager::Instance()->OnPushCallbak;
    // The three are raised with no frame between them. The notice must take the place of the
    // challenge before it, and the event that follows must neither show itself nor push the notice
    // aside.
    push.Raise(PushType::inviteChallengeFriend, {{"Title", "Challenge"}, {"Message", "From Ana"}});
    push.Raise("Notice", {{"Title", "Notice"}, {"Message", "The gym closes early"}});
    push.Raise(PushType::eventNotify, {{"Title", "Event"}, {"Message", "Not for the screen"}});
    game->Wait(1);
    EXPECT_TRUE(game->Shows("The gym closes early"));
    EXPECT_FALSE(game->Shows("From Ana") || game->Shows("Not for the screen"));
    Tap("Close");

    // Both requests are made within the same frame, home last. Had the first one won, Sparring
    // would be found on the screen.
    for (const Screen screen : {Screen::MatchScreen, Screen::HomeScreen})
        EventUtil::Screen::OnSelected.Raise(screen, {});
    AwaitHome();
    EXPECT_FALSE(game->Find("Sparring"));
}

TEST_F(Scenes, WhatOtherPlayersWroteIsShownAsTypedAndLeavesTheDialogWhole)
{
    // The name carries a size tag. If the text were read as markup, the tag would vanish from what
    // is shown and the X would grow, so the search for the literal name would fail.
    const std::string name = "Ana<size=150>X";
    struct Case
    {
        const char* type;
        Json data;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {PushType::inviteFriend, {{"DisplayName", name}, {"PlayerId", "AB12<b>"}}, {"Refuse", "Accept"}},
        {PushType::friendAdded, {{"DisplayName", name}, {"PlayerId", "AB12<b>"}}, {"Close"}},
        {PushType::inviteChallengeFriend, {{"Title", name}, {"Message", name + " calls"}}, {"Refuse", "Accept"}},
        {"Notice", {{"Title", "Notice"}, {"Message", name + " says hello"}}, {"Close"}},
    };
    for (const Case& push : cases)
    {
        SCOPED_TRACE(push.type);
        PushManager::Instance()->OnPushCallbak.Raise(push.type, push.data);
        game->Wait(1.5);
        EXPECT_TRUE(game->Shows(name));
        // The button before this one, empty for the first. It lets the second be checked for
        // standing on the same line.
        std::optional<Target> last;
        for (const std::string& button : push.buttons)
        {
            const std::optional<Target> target = game->Find(button);
            ASSERT_TRUE(target) << button << " is not on the screen";
            // Text that takes too much room would squeeze the buttons or push them off the screen,
            // so both their height and their place are checked.
            EXPECT_GT(target->size.y, 60);
            EXPECT_TRUE(target->centre.y > 0 && target->centre.y < Display::Size().y);
            if (last) // side by side
                EXPECT_NEAR(target->centre.y, last->centre.y, 1);
            last = target;
        }
        Inspect(fmt::format("push-{}", push.type));
        // The first button is Refuse where there are two and Close where there is one, so nothing
        // is accepted and the next case starts from home.
        game->Tap(push.buttons.front());
        // One side is made a std::string so that the contents are compared; two character pointers
        // would be compared by address.
        if (push.type == std::string(PushType::inviteChallengeFriend))
            game->TakeErrors(); // The challenge refused has no real sender.
        AwaitHome();
    }
}

TEST_F(Scenes, SkillPointsAreKeptOnlyWhenAllAreSpentAndConfirmed)
{
    GrantXp(XpOfLevel(3));
    // A copy, since it has to outlast both the closed dialog and the restart.
    const AvatarAttributeData before = Avatar().at;
    const int points = AvatarUtil::GetCurrentFreePoints(*AvatarManager::Instance()->CurrentAvatar());
    // With at least two points, both of the attributes tapped in turn below receive one.
    ASSERT_GT(points, 1);

    // Closing the dialog without confirming has to drop the point that was just placed.
    Tap("Attributes");
    Tap("MoreStrength");
    Tap("Close");
    EXPECT_EQ(Avatar().at, before);

    game->Wait(0.5);
    Tap("Attributes");
    Tap("LessEnergy"); // Nothing can be taken from what was committed.
    // Confirm is looked for before each point is spent, so it must stay away until the last one
    // has gone.
    for (int spent = 0; spent < points; ++spent)
    {
        EXPECT_FALSE(game->Find("Confirm"));
        Tap(spent % 2 ? "MoreTechnique" : "MoreFlexibility");
    }
    Tap("MoreStrength"); // None is left.
    game->Wait(1);
    Inspect("skill-points");
    Tap("Confirm");

    game->Wait(1);
    // The attributes are read back from a fresh start, so they show what was stored.
    game->Restart();
    AwaitHome();
    AvatarAttributeData expected = before;
    // The taps alternate, starting with flexibility. With 5 points, turns 0, 2 and 4 go to fl and
    // turns 1 and 3 to tc: 5 / 2 gives 2 for tc, and the remaining 3 go to fl.
    expected.tc += points / 2;
    expected.fl += points - points / 2;
    EXPECT_EQ(Avatar().at, expected);
}

TEST_F(Scenes, ArrivingHomeWithMuchToTellShowsOneThingAtATimeInOrder)
{
    // Starts over in place of the start made by SetUp, because the news has to be in the server's
    // settings from the beginning.
    StartAsVeteran({.adjustServer = [](Server::Setup& setup) {
        setup.settings.news = {{FromCalendar({2024, 1, 1}), {"New", "Nova"}}};
    }});
    // Prepares several arrivals in one go: the news record is reset, two lessons become unfinished
    // again and the avatar gains the XP of level 2. The client learns of it at the restart below.
    OnServer([](Server::Call& call) {
        Server::UserData::Set(call, "news", "");
        Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
        for (const char* lesson : {"SKPHome", "PVPUnlocked"})
            finished.erase(lesson);
        Server::UserData::Set(call, "tutorials", DumpJson(finished));
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        Server::Experience::Grant(call, avatar.content, XpOfLevel(2));
        Server::Avatars::Save(call, avatar);
    });
    // The level notice hangs on a preference kept by the client under a key for this avatar, so it
    // is written here and not on the server, and before the restart that reads it.
    Preferences::Current().SetString(NewLevelKey(*AvatarManager::Instance()->CurrentAvatar()), "newLevel");
    game->Restart();

    // Each is known by its title, and answered the way a player would.
    struct Thing
    {
        std::string name;
        std::string title;
        // May be called more than once for the same thing, as long as its title stays up, so an
        // answer has to cope with finding nothing to tap.
        std::function<void()> answer;
    };
    const std::vector<Thing> things = {
        {"news", Texts::news::popup_news_title_token(), [this] { game->Tap("Close"); }},
        {"sign-in", Texts::profile::signin_token(), [this] { game->Tap("Refuse"); }},
        {"level", Texts::common::congratulations(), [this] { game->Tap("Accept"); }},
        {"points", Texts::ftue::skp_title1_token(),
         [this] {
             // This one has several steps. The guide button is taken whenever it can be tapped;
             // otherwise the second modal is passed by a tap in the middle of the screen. While
             // the first modal is up without its button nothing is done, and with neither modal
             // present the dialog is closed.
             if (!game->Tap("GuideButton") && Scene::Current().Find("TutorialSKP2Modal"))
                 game->Tap(Display::Size() / 2.f);
             else if (!Scene::Current().Find("TutorialSKP1Modal"))
                 game->Tap("Close");
         }},
        {"coach", Texts::ftue::fight_online_unlocked_token(), [this] { game->Tap("GuideButton"); }},
    };
    // Compares in capitals on both sides, since a title may be set in capitals on the screen. The
    // whole text has to match, not a part of it.
    const auto shows = [this](const std::string& title) {
        return std::ranges::any_of(
            game->Texts(), [&](const std::string& text) { return Strings::Upper(text) == Strings::Upper(title); });
    };

    // The order of appearance, with repeats in a row folded into one: news, news, sign-in gives
    // news, sign-in. A thing that came back after another would be entered again and fail the
    // final comparison.
    std::vector<std::string> seen;
    std::set<std::string> pictured;
    // Counts only the polls at which something is up, as the empty ones return before it is
    // raised.
    int frames = 0;
    Await("all of it, and then the home screen", [&] {
        std::vector<const Thing*> up;
        for (const Thing& thing : things)
            if (shows(thing.title))
                up.push_back(&thing);
        if (up.size() > 1)
            ADD_FAILURE() << up[0]->name << " and " << up[1]->name << " are up at once";
        // An empty screen is not yet the end, as there are gaps between one thing and the next.
        // All five must have been seen and the home screen must be within reach.
        if (up.empty())
            return seen.size() == things.size() && game->Find("FightOnline").has_value();
        if (seen.empty() || seen.back() != up.front()->name)
            seen.push_back(up.front()->name);
        // Once it has come to rest.
        if (++frames % 30 != 0)
            return false;
        // Acts at every thirtieth counted poll. The insertion succeeds the first time for each
        // name, which takes the picture; a later turn finds the name there and gives the answer.
        if (pictured.insert(up.front()->name).second)
            Inspect("arrival-" + up.front()->name);
        else
            up.front()->answer();
        return false;
    });
    EXPECT_THAT(seen, testing::ElementsAre("news", "sign-in", "level", "points", "coach"));
}

/// How bright a frame is on the whole, from 0 to 255.
float Brightness(const Bitmap& frame)
{
    // Summed in double, as a float would lose small additions once the sum over a whole frame has
    // grown large.
    double sum = 0;
    // Four bytes to a pixel, of which the fourth, alpha, is left out.
    for (std::size_t at = 0; at < frame.rgba.size(); at += 4)
        sum += frame.rgba[at] + frame.rgba[at + 1] + frame.rgba[at + 2];
    // Averages over three channels and then over the pixels. One black and one white pixel sum to
    // 765, which gives 255 and then 127.5. The frame must hold at least one pixel.
    return static_cast<float>(sum / 3 / (static_cast<double>(frame.rgba.size()) / 4));
}

// Has no start of its own: the test has to call StartAsVeteran with drawing on, since brightness
// is read from real frames.
class ScreenChanges : public GameTest
{
protected:
    // Draws first and then reads, so the value belongs to the state of this moment and not to an
    // earlier frame.
    float FrameBrightness()
    {
        game->GetEngine().Draw();
        return Brightness(game->GetEngine().GetRenderer()->ReadFrame());
    }
};

// A screen lies on a backdrop over the gym. Going from tab to tab, no frame lets the gym show through: none is much
// brighter than the screens on either side of the change.
TEST_F(ScreenChanges, TheGymStaysHiddenFromOneTabToTheNext)
{
    // A margin on the scale from 0 to 255. With 40 before and 50 after the change, a frame may
    // reach 62.
    constexpr float seeThrough = 12; // the bare gym is several times as bright as a screen over it
    // At 60 frames a second this watches the first 0.75 seconds after the tap.
    constexpr int changeFrames = 45;
    StartAsVeteran({.size = {640, 360}, .draws = true});
    // The tabs are tapped in this order, so each change starts from the tab before it. In
    // Settings, Back is itself one of the measured changes, and the Back after the loop then leads
    // home.
    const std::vector<std::pair<const char*, std::vector<const char*>>> menus{
        {"Settings", {"HistoryTab", "SettingsTab", "ProfileTab", "Back"}},
        {"Social", {"EmotesTab", "PhrasesTab", "MediaTab", "FriendsTab"}}};
    for (const auto& [menu, tabs] : menus)
    {
        Tap(menu);
        game->Wait(1);
        for (const char* tab : tabs)
        {
            // Measured at rest, before the tap; its counterpart is taken a second after the
            // watched frames. Between them they set the limit, so a change to a brighter screen is
            // not taken for the gym.
            const float before = FrameBrightness();
            ASSERT_TRUE(game->Tap(tab)) << tab;
            float brightest = 0;
            for (int frame = 0; frame < changeFrames; ++frame)
            {
                game->Wait(1.0 / 60);
                brightest = std::max(brightest, FrameBrightness());
            }
            game->Wait(1);
            const float after = FrameBrightness();
            EXPECT_LE(brightest, std::max(before, after) + seeThrough) << menu << " to " << tab;
            // The history of a new fighter says that there is none yet.
            game->Tap("Close");
            game->Wait(0.5);
        }
        Tap("Back");
        AwaitHome();
    }
}

/// The two fighters of the lobby stand whole in view, feet included, between the cards at the top corners, the panels
/// in the middle and the edges, whatever the shape of the window.
class FighterFraming : public GameTest, public testing::WithParamInterface<glm::ivec2>
{
};

TEST_P(FighterFraming, BothFightersAreSeenWholeBesideThePanels)
{
    // Half of the strip kept free around the middle, which is therefore 940 wide.
    constexpr float middleHalfWidth = 470;  // the odds panels
    constexpr float cornerCardsDepth = 280; // the players' cards and badges, down from the top

    StartAsVeteran({.size = GetParam()});
    Tap("SoloTraining");
    Tap("Sparring");
    AwaitScene("LobbyScene");
    Await("the opponent", [this] { return game->Find("Ready").has_value(); });
    game->Wait(1);

    const Vec2 screen = Display::Size();
    const Ref<Camera> camera = Camera::Main();
    int left = 0;
    int right = 0;
    for (const Ref<Model>& model : Scene::Current().FindAll<Model>())
        for (const Ref<Object>& node : model->Nodes())
        {
            // Each node of a model is projected by itself, so a foot or a hand out of view is
            // caught even when the body stands well. A positive z means that the node is in front
            // of the camera.
            const Vec3 seen = camera->WorldToScreen(node->Position());
            SCOPED_TRACE(fmt::format("{} at {:.0f} {:.0f}", node->Name(), seen.x, seen.y));
            EXPECT_GT(seen.z, 0);
            EXPECT_GT(seen.y, 0);
            // Here y grows upwards, so the cards take their depth off the top: on a screen 1080
            // high, nodes have to stay below 800.
            EXPECT_LT(seen.y, screen.y - cornerCardsDepth);
            EXPECT_GT(seen.x, 0);
            EXPECT_LT(seen.x, screen.x);
            // On a screen 1920 wide the middle is 960, so a node has to lie left of 490 or right
            // of 1430.
            EXPECT_GT(std::abs(seen.x - screen.x / 2), middleHalfWidth);
            // The conditional picks the counter itself, and that one is raised.
            ++(seen.x < screen.x / 2 ? left : right);
        }
    // Nodes are needed on both sides. This fails if no model was found, when the loop checks
    // nothing, and if both fighters stand on the same side.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    Inspect("lobby-fighters");
}

// One run of the name test: the language, the window and the kind of name. Left out, widest stays
// false and the names written as players write them are used.
struct NameShape
{
    const char* language;
    glm::ivec2 size;
    bool widest = false;
};

/// The longest names that a player can choose, in the headers of home and of a sparring fight, in each language and
/// on wide and squarer screens: names as players write them, and names of the widest letters.
class LongNames : public GameTest, public testing::WithParamInterface<NameShape>
{
protected:
    /// What the player sees of each header on the screen.
    template <class Header>
    void ExpectClear(std::string_view scene)
    {
        // Counts the headers actually examined, so that a screen without a visible one fails
        // instead of passing unchecked.
        int headers = 0;
        for (Canvas* canvas : Ui::Current().Canvases())
            for (const Ref<Header>& header : canvas->GetComponentsInChildren<Header>())
                if (Widget* widget = header->GetObject().AsWidget(); widget && widget->IsActiveInHierarchy())
                {
                    ++headers;
                    // Each overlap is a failure of its own that does not stop the test, so one run
                    // reports them all.
                    for (const std::string& overlap : FindOverlaps(*widget))
                        ADD_FAILURE() << scene << ": " << overlap;
                }
        EXPECT_GT(headers, 0) << scene;
        // Scene, language, size and kind of name all go into the picture's name, which keeps the
        // runs from overwriting each other's pictures.
        Inspect(fmt::format("long-name-{}-{}-{}x{}{}", scene, GetParam().language, GetParam().size.x, GetParam().size.y,
                            GetParam().widest ? "-widest" : ""));
    }

    static void ExpectReadable(std::string_view scene, std::initializer_list<std::string_view> names)
    {
        for (const std::string& fault : NameFaults(names))
            ADD_FAILURE() << scene << ": " << fault;
    }

    /// The arena's own board keeps the name's start, at no less than six tenths of its letters' size.
    static void ExpectTheArenasBoardReadable(std::string_view name)
    {
        const Ref<CombatGymScoreboardHelper>& board = GymManager::Instance()->ScoreHelper();
        ASSERT_TRUE(board);
        const Ref<Text3D> label = board->GetObject().Find("playerName")->GetComponent<Text3D>();
        const TextLayout set = label->Typeset();
        SCOPED_TRACE(set.PlainText());
        EXPECT_FALSE(set.Overflows());
        // The half unit allows for rounding in the size that the layout settles on.
        EXPECT_GE(set.FontSize(), Text3D::LayoutSize * Text3D::SmallestShare - 0.5f);
        // The board may cut a long name, but at least ten letters have to remain. For the written
        // name these are "Wladimir M", compared without regard to capitals.
        EXPECT_GE(Strings::Length(set.PlainText()), 10u);
        EXPECT_TRUE(Strings::Upper(name).starts_with(Strings::Upper(Strings::Left(set.PlainText(), 10))));
    }
};

TEST_P(LongNames, RunIntoNothingInTheHeadersOfHomeTheLobbyTheFightAndTheResults)
{
    const bool widest = GetParam().widest;
    const std::string avatarName =
        widest ? WidestName(AvatarManager::maxNameLength) : "Wladimir Maximiliano Bragança Wu";
    const std::string playerName = widest ? WidestName(AccountRules::maxNameLength) : "Guilherme Wanderley MW";
    // The written names have fixed lengths. If a limit changes, this fails and asks for new names,
    // instead of letting the test go on with names that are no longer the longest.
    ASSERT_EQ(Strings::Length(avatarName), AvatarManager::maxNameLength);
    ASSERT_EQ(Strings::Length(playerName), AccountRules::maxNameLength);

    StartAsVeteran({.size = GetParam().size, .language = GetParam().language, .draws = WantsPictures()});
    OnServer([&](Server::Call& call) {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        avatar.content.dn = avatarName;
        Server::Avatars::Save(call, avatar);
        // The stored name ends in a country part that WithoutCountry leaves off. Its length marks
        // where that part begins: if 9 bytes become 6, the last 3 are put behind the new name.
        const std::string current = Server::Accounts::DisplayName(call.db, call.account);
        ASSERT_TRUE(Server::Accounts::TrySetDisplayName(
            call, playerName + current.substr(AccountRules::WithoutCountry(current).size())));
    });
    game->Restart();
    AwaitHome();
    game->Wait(1);
    ExpectClear<PlayerProfileUI>("home");
    ExpectReadable("home", {avatarName, playerName});

    Tap("SoloTraining");
    Tap("Sparring");
    Await("the opponent", [this] { return game->Find("Ready").has_value(); });
    game->Wait(1);
    ExpectClear<LobbyHeaderPanelUI>("lobby");
    ExpectReadable("lobby", {avatarName, playerName});

    Tap("Ready");
    AwaitScene("CombatScene");
    FightPlayer player(*game);
    // The header and the board are judged during a turn of the player's, when the fight is
    // properly under way.
    ASSERT_TRUE(player.AwaitTurn());
    game->Wait(1);
    ExpectClear<CombatHeaderUI>("fight");
    // The fight is checked for the avatar's name alone; the other three screens are checked for
    // the player's name too.
    ExpectReadable("fight", {avatarName});
    ExpectTheArenasBoardReadable(avatarName);

    // Giving up is the short way to the results, as the outcome does not matter here.
    Tap("Surrender");
    Tap("Accept");
    Tap("EndBanner");
    AwaitScene("EndScene");
    game->Wait(2);
    ExpectClear<PlayerProfileLobbyUI>("results");
    ExpectReadable("results", {avatarName, playerName});
}

// Two languages, two window sizes and two kinds of name make eight runs.
INSTANTIATE_TEST_SUITE_P(, LongNames,
                         testing::Values(NameShape{"en_US", {1280, 720}}, NameShape{"pt_BR", {1280, 720}},
                                         NameShape{"en_US", {960, 720}}, NameShape{"pt_BR", {960, 720}},
                                         NameShape{"en_US", {1280, 720}, true}, NameShape{"pt_BR", {1280, 720}, true},
                                         NameShape{"en_US", {960, 720}, true}, NameShape{"pt_BR", {960, 720}, true}),
                         [](const auto& info) {
                             // Test names must differ and may hold only letters, digits and
                             // underscores, so the parts are joined as in en_US_1280x720_widest.
                             return fmt::format("{}_{}x{}{}", info.param.language, info.param.size.x, info.param.size.y,
                                                info.param.widest ? "_widest" : "");
                         });

// A 16:9, a wider 20:9 and a squarer 4:3 window. The narrow one leaves the fighters the least room
// beside the panels.
INSTANTIATE_TEST_SUITE_P(Shapes, FighterFraming,
                         testing::Values(glm::ivec2(1920, 1080), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });
}
}
