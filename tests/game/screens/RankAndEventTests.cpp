// The rank screen and the tournament events, by touch.

#include "game/avatar/AvatarManager.hpp"
#include "game/events/EventManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/screens/rank/RankListUI.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "hosting/TestServer.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/events/Entries.hpp"
#include "server/events/Schedule.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "texts/common.hpp"
#include "texts/game_events.hpp"
#include "texts/rank.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono_literals;
using Server::Call;
namespace Events = Texts::game_events;

// Both the standings and the event entries count their fights with this one report of a finished,
// won fight.
const Server::FightReport win{TypeMatch::PVA, ResolutionMatch::Win, StateMatch::EndFinalized};

// Runs the game on game data of the test's own. What a test changes through OnServer is server
// state alone, so most tests restart or reload afterwards to make the game read it.
class Competition : public GameTest
{
protected:
    // The change is made to a copy of the shared data, so other tests never see it. The options'
    // draws and adjustServer are overwritten here, whatever the caller put in them.
    void StartWith(const std::function<void(GameData&)>& change, DriverOptions options = {})
    {
        const auto data = std::make_shared<GameData>(*SharedGameData());
        change(*data);
        options.draws = WantsPictures();
        // Captured by value, the shared pointer keeps the copy alive for as long as the server
        // setup may still need it after this function has returned.
        options.adjustServer = [data](Server::Setup& setup) { setup.data = data; };
        StartAsVeteran(options);
    }

    /// The schedule holds just one event, for beginners and with a fee. It began an hour ago, and ends in an hour.
    void StartWithEvent(const std::function<void(EventSeries&)>& change = {})
    {
        // The shared data has to list a series named rookie_league, which serves as the template.
        StartWith([&](GameData& data) {
            EventSeries series = *std::ranges::find_if(
                data.events, [](const EventSeries& listed) { return listed.event.event_name == "rookie_league"; });
            // From 11:00 for two hours gives an end at 13:00. The tests start in the middle, at
            // 12:00, and their skipped times are reckoned from there.
            series.first = FromCalendar({2026, 3, 10, 11});
            series.lastsHours = 2;
            series.event.start_level = 1;
            series.event.effects.emplace_back("Check:30");
            // Runs after the values above are set, so that a test can override any of them, as
            // with start_level = 2.
            Invoke(change, series);
            data.events = {series};
        });
    }

    static EventData TheEvent(Call& call) { return Server::Schedule::Find(call, eventId).value(); }

    // Enters the current avatar of the call's account and counts that many won fights, none for 0.
    // The avatar is a local copy: Unclaimed has to be asked after the entry and its fights exist,
    // and only Save makes the result part of the stored avatar.
    static void Enter(Call& call, int wins)
    {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        Server::Entries::Add(call, TheEvent(call), avatar.characterId);
        for (int fight = 0; fight < wins; ++fight)
            Server::Entries::CountFight(call, TheEvent(call), win, 30);
        avatar.content.ev = Server::Entries::Unclaimed(call, avatar.characterId);
        Server::Avatars::Save(call, avatar);
    }

    /// Makes the call that of a new account with one avatar, and gives that avatar's id.
    static std::string AddRival(Call& call, int number, int level = 3)
    {
        // From here on the call acts for the new account, so the name, the avatar and the picture
        // all become the rival's.
        Server::Accounts::Create(call);
        // The number keeps the names apart; even ones end in _BR and odd ones in _JP, so a list
        // shows two countries.
        Server::Accounts::TrySetDisplayName(call, fmt::format("Rival {}_{}", number, number % 2 == 0 ? "BR" : "JP"));
        AvatarData avatar = Server::Avatars::Add(call, "a_m_l_1", fmt::format("Fighter {}", number));
        avatar.content.lv = level;
        Server::Avatars::Save(call, avatar);
        const std::string picture = Content::Current().LoadTexture("Textures/Avatars/Placeholder.png")->EncodeJpeg();
        // The JPEG travels as a string, hence the cast that stores it as bytes. Without this row
        // the rank list would have no picture to show for the rival.
        call.db.Run("INSERT INTO pictures VALUES (?, ?, CAST(? AS BLOB))", avatar.characterId, call.account, picture);
        return avatar.characterId;
    }

    // With 0s no time passes and only the restart matters: the game loads again what a test has
    // changed on the server.
    void RestartAfter(std::chrono::seconds time)
    {
        game->Skip(static_cast<double>(time.count()));
        game->Restart();
        AwaitHome();
    }

    // The second gives the screen time to come to rest before it is inspected.
    void Look(std::string_view name)
    {
        game->Wait(1);
        Inspect(name);
    }

    void OpenEvent()
    {
        Tap("Events");
        Tap("Open");
    }

    /// Taps through whatever is being revealed until that target can be reached.
    void CollectUntil(std::string_view target)
    {
        // Each pass taps Collect, or Next if there is no Collect. The target may already lie
        // behind the dialog, so pr must be empty as well. Callers first wait for pr to fill;
        // otherwise the loop could end before the claim has arrived.
        Await(target, [&] {
            if (!game->Tap("Collect"))
                game->Tap("Next");
            game->Wait(0.3);
            return Player().pr.empty() && game->Find(target);
        });
    }

    // Gives the live data, not a copy. A test that compares before and after has to keep the
    // number itself, and a test may also write through it.
    static PlayerData& Player() { return PlayerManager::Instance()->GetPlayerData(); }

    // Holds the game's three balances against the server's, so a reward or fee that only one side
    // counted, or counted twice, shows up.
    void ExpectWalletAsOnServer()
    {
        OnServer([](Call& call) {
            EXPECT_EQ(Player().Check, Server::Wallet::Balance(call, "CK"));
            EXPECT_EQ(Player().Token, Server::Wallet::Balance(call, "TK"));
            EXPECT_EQ(Player().PDD, Server::Wallet::Balance(call, "PD"));
        });
    }

    // The names come in the order in which the scene yields the rows. The tests rely on that: the
    // player's own row, where there is one, is the first.
    std::vector<std::string> Rows()
    {
        game->Wait(1);
        std::vector<std::string> names;
        for (const Ref<RankInfoUI>& row : game->GetEngine().scene.FindAll<RankInfoUI>())
            names.push_back(row->GetObject().Name());
        return names;
    }

    // Names the event in the schedule and is also the key under which the game's preferences
    // remember it.
    static constexpr const char* eventId = "rookie_league-0";
};

// The player has 1005 points and the 249 rivals have 10 to 2490. Rivals 101 to 249 have more, from
// 1010 upwards, which is 149 of them, so the player stands at 150 of 250.
TEST_F(Competition, TheLeaguesAndBeltsListTheirRowsAfterTheOwn)
{
    StartWith([](GameData&) {});
    OnServer([](Call& call) {
        Server::Standings::CountFight(call, *Server::Avatars::CurrentId(call), win, 1005);
        // The levels run from 1 to 10, so the belts have rivals to list: 249 % 10 + 1 makes the
        // best rival level 10.
        for (int number = 1; number < 250; ++number)
            Server::Standings::CountFight(call, AddRival(call, number, number % 10 + 1), win, number * 10);
    });
    Tap("Rank");
    // Compares only the beginning of the list, but the whole count. The count is asserted first
    // because the resize would otherwise pad a short list with empty names. A failed assertion
    // leaves just this lambda, and the test goes on.
    const auto expectRows = [&](std::size_t count, std::vector<std::string> first) {
        std::vector<std::string> rows = Rows();
        ASSERT_EQ(rows.size(), count);
        rows.resize(first.size());
        EXPECT_EQ(rows, first);
    };
    // A league takes 100 places and the own row comes on top: 101 for places 1 to 100, 101 for 101
    // to 200, and 51 for the 50 that remain of 250.
    expectRows(101, {"Row 150", "Row 1"});
    EXPECT_EQ(LocalPlayer::SeasonScore(), 1005);
    Look("rank");
    // The last row stands in for the whole list. A drag by 600 has to lift it by more than 500,
    // which leaves some room for the start of the drag.
    const Ref<RankInfoUI> last = game->GetEngine().scene.FindAll<RankInfoUI>().back();
    EXPECT_TRUE(last->GetObject().Find("picture")->IsActive());
    const float bottom = last->GetWidget().CanvasPosition().y;
    game->Drag({1200, 200}, {1200, 800});
    game->Wait(1);
    EXPECT_GT(last->GetWidget().CanvasPosition().y, bottom + 500);
    Tap("silver");
    expectRows(101, {"Row 150", "Row 101"});
    Tap("bronze");
    expectRows(51, {"Row 150", "Row 201"});
    // The own row does not lead this list, so it starts at Row 1 and has no extra row.
    Tap("blue");
    expectRows(100, {"Row 1", "Row 2"});
    EXPECT_TRUE(game->Shows("Fighter 249"));

    // Nobody fought in the earlier season. The screen then shows the season's name with no rows,
    // and neither of the two notices.
    Tap("Previous");
    expectRows(0, {});
    EXPECT_TRUE(game->Shows("2025 - S2"));
    EXPECT_FALSE(game->Shows(Texts::rank::list_no_data_token()));
    EXPECT_FALSE(game->Shows(Texts::rank::fail_to_get_rank_token()));
    Tap("Team");
    AwaitText(Texts::common::coming_soon_token());
    Look("rank-empty");
    Tap("Info");
    Look("rank-info");
    Tap("Close");

    Tap("Current");
    Tap("Row 2");
    Look("rank-menu");
    Tap("OpenProfile");
    Await("the profile", [&] { return game->Find("CopyId").has_value(); });
    game->Wait(1);
    EXPECT_EQ(LocalPlayer::SeasonScore(), 1005) << "a look at a rival's standing leaves the own alone";
    Tap("Back");
    Await("the ranks", [&] { return game->Find("gold").has_value(); });
}

TEST_F(Competition, WhatCannotBeLoadedSaysSoAndLeavesTheWayBack)
{
    StartWithEvent();
    // No answer at all is not tried again: one lost request is enough to end the list.
    game->Fault("/api/singleevents/list_singleevent", FaultyTransport::Fault::Refuse, 1);
    Tap("Events");
    AwaitText(Events::get_events_fail_token());
    Tap("Back");
    AwaitHome();
    // One refusal is not enough here: 99 leave the rank screen no later request that could succeed
    // and replace the message.
    game->Fault("/api/ranks/rank", FaultyTransport::Fault::Refuse, 99);
    Tap("Rank");
    AwaitText(Texts::rank::fail_to_get_rank_token());
    Tap("Back");
    AwaitHome();
}

TEST_F(Competition, EachRefusalGivesItsReason)
{
    // The event change goes into the schedule before the start, the player change into the server
    // after it; an empty function changes nothing. The reason is kept as a function because its
    // text is only asked for once the game runs.
    struct Case
    {
        std::function<void(EventSeries&)> event;
        std::function<void(Call&)> player;
        const char* button;
        TextToken reason;
    };
    // The second avatar enters and the first becomes current again. The account then has an entry
    // that the current avatar does not, so the button still says Register and the refusal comes on
    // the tap.
    const auto enterAnother = [](Call& call) {
        const std::string first = *Server::Avatars::CurrentId(call);
        Server::Avatars::Add(call, "a_m_l_1", "Second");
        Enter(call, 0);
        Server::Avatars::MakeCurrent(call, first);
    };
    // The cases in order: a start moved from 11:00 to 13:00, an hour ahead; a lowest level above
    // the avatar's; a highest level below it; all ten fights used up; and an entry held by another
    // avatar.
    const Case cases[] = {
        {[](EventSeries& series) { series.first += 2h; }, {}, "Register", Events::event_not_start_error_token},
        {[](EventSeries& series) { series.event.start_level = 2; }, {}, "Register", Events::event_level_error_token},
        {[](EventSeries& series) { series.event.end_level = 0; }, {}, "Register", Events::event_level_error_token},
        {{}, [](Call& call) { Enter(call, 10); }, "Fight", Events::event_max_fights_error_token},
        {{}, enterAnother, "Register", Events::event_has_another_avatar_in_this_event_error_token},
    };
    for (const Case& refused : cases)
    {
        // Every case starts the game anew, so that no entry or open dialog carries over to the
        // next.
        StartWithEvent(refused.event);
        if (refused.player)
        {
            OnServer(refused.player);
            RestartAfter(0s);
        }
        OpenEvent();
        Tap(refused.button);
        AwaitText(refused.reason());
    }

    // The usual fee is 100, and this one is more than the player has. The first tap brings an
    // error dialog; after Clear the same tap opens a tutorial modal instead.
    StartWithEvent([](EventSeries& series) { series.event.event_fee = 987'654; });
    OpenEvent();
    Tap("Register");
    AwaitText(Texts::common::error_token());
    Tap("Close");
    TutorialManager::Instance()->Clear();
    Tap("Register");
    Await("the coach", [] { return !TutorialManager::Instance()->OpenModals().empty(); });
}

TEST_F(Competition, EnteringCostsOnceAndAFightCountsAndReturnsToTheEvent)
{
    StartWithEvent();
    const int checks = Player().Check;
    OpenEvent();
    AwaitText("+20%"); // The bonus says how much more experience each fight brings.
    // The server carries out the registration but its reply is lost, so Retry sends a request for
    // something already done. The balance below must drop by 100 once, not by 200.
    game->Fault("registerSingleEventMG", FaultyTransport::Fault::LoseReply, 1);
    Tap("Register");
    Look("event-register");
    Tap("Accept");
    Tap("Retry");
    Tap("Fight");
    EXPECT_EQ(Player().Check, checks - 100);
    AwaitScene("LobbyScene");
    // Leaving the lobby uses up no fight: after the one real fight below the count stands at 1/10.
    Tap("Cancel");
    AwaitScene("HomeScene");
    Tap("Fight");

    Tap("Ready", 300);
    AwaitScene("CombatScene");
    FightPlayer player(*game);
    player.PlayToEnd();
    player.Leave();
    // Several dialogs can follow a fight. Each pass taps those of the three buttons that are
    // there, until the event shows the counted fight.
    Await("the event", [&] {
        for (const char* button : {"Oss", "Collect", "Continue"})
            game->Tap(button);
        game->Wait(0.5);
        return game->Shows("1/10");
    });
    ExpectWalletAsOnServer();
}

TEST_F(Competition, TheEndBringsThePodiumAndOneClaim)
{
    // The runner-up has the widest names that a player can choose.
    const std::string avatarName = WidestName(AvatarManager::maxNameLength);
    // The limit holds for the name alone; the country ending _BR is added on top of it when the
    // name is set.
    const std::string playerName = WidestName(AccountRules::maxNameLength);
    StartWithEvent();
    OnServer([&](Call& call) {
        // Six wins put the player ahead of the rivals with one to five, so rival 5 is the
        // runner-up and gets the wide names.
        Enter(call, 6);
        for (int number = 1; number <= 5; ++number)
        {
            // AddRival leaves the call with the new account, so the lines below rename and enter
            // the rival, not the player.
            AddRival(call, number);
            if (number == 5)
            {
                AvatarData avatar = Server::Avatars::LoadCurrent(call);
                avatar.content.dn = avatarName;
                Server::Avatars::Save(call, avatar);
                ASSERT_TRUE(Server::Accounts::TrySetDisplayName(call, playerName + "_BR"));
            }
            Enter(call, number);
        }
    });
    // Of the last hour, 40 seconds remain. That is enough to look through the tabs while the event
    // still runs, and little to wait for its end.
    RestartAfter(59min + 20s);
    OpenEvent();
    for (const std::string tab : {"InfoTab", "StatisticsTab", "RankTab", "RewardTab"})
    {
        Tap(tab);
        Look("event-" + tab);
    }
    EXPECT_TRUE(game->Find("Fight"));

    // Results belongs to the ended event, so this tap outlasts what is left of the last minute.
    Tap("Results");
    Look("event-podium");
    for (const std::string& fault : NameFaults({avatarName, playerName}))
        ADD_FAILURE() << "podium: " << fault;
    const int tokens = Player().Token;
    // As with the registration, the server has already paid when the reply is lost, and the
    // repeated claim must not pay again.
    game->Fault("claimSingleEventMG", FaultyTransport::Fault::LoseReply, 1);
    Tap("Claim");
    Tap("Retry");
    Await("the claim", [&] { return !Player().pr.empty(); });
    CollectUntil("Results");
    // Only the least gain is fixed here; the comparison with the server's wallet then settles the
    // exact balance.
    EXPECT_GE(Player().Token, tokens + 20);
    ExpectWalletAsOnServer();
    // The season points do not come with the reveal of the rewards, so they are awaited on their
    // own.
    Await("the points", [] { return LocalPlayer::SeasonScore() == 100; });

    const int claimed = Player().Token;
    // Opened a second time, the results offer no claim, and the balance stays as it was.
    Tap("Results");
    game->Wait(1);
    EXPECT_FALSE(game->Find("Claim"));
    Tap("Close");
    Tap("Home");
    EXPECT_EQ(Player().Token, claimed);
}

TEST_F(Competition, RewardsWaitPastTheListingAndPacksPastARestart)
{
    StartWithEvent();
    OnServer([](Call& call) { Enter(call, 1); });
    // The event ended an hour after noon, so 60 hours later it has been over for 59 and is no
    // longer listed, while its reward still waits.
    RestartAfter(60h);
    Await("the dot", [&] { return game->GetEngine().scene.Root().Find("eventBtnNotification")->IsActive(); });
    Tap("Events");
    AwaitText(Events::rewards_waiting_token());
    Tap("Rewards");
    Look("event-rewards");
    Tap("Claim");
    Await("the claim", [&] { return !Player().pr.empty(); });

    // The claim is made but nothing is opened yet. The restart drops the dialogs, and the pack has
    // to come back from what the server kept.
    game->Restart();
    Await("the pack", [&] {
        game->Tap("Refuse");
        return game->Find("Next").has_value();
    });
    CollectUntil("Events");
    ExpectWalletAsOnServer();
    EXPECT_THAT(Run(EventManager::GetSingleEventAvatarRewards()), testing::IsEmpty());
}

// The notice, the button's dot and the home dot follow the claim at once, also behind the dialog of the claim.
TEST_F(Competition, AClaimPutsOutEveryWordAndDotThatAnnouncedIt)
{
    StartWithEvent();
    OnServer([](Call& call) { Enter(call, 1); });
    RestartAfter(60h);
    // An object that is gone counts as dark, and so does one whose parent is hidden; its own flag
    // alone would not tell.
    const auto lit = [this](std::string_view name) {
        const Ref<Object> found = game->GetEngine().scene.Root().Find(name);
        return found && found->IsActiveInHierarchy();
    };
    Await("the home dot", [&] { return lit("eventBtnNotification"); });
    Tap("Events");
    AwaitText(Events::rewards_waiting_token());
    EXPECT_TRUE(lit("rewardBtnNotification"));
    Tap("Rewards");
    Tap("Claim");
    Await("the claim", [&] { return !Player().pr.empty(); });
    // The same taps as in CollectUntil, but the end is a text and not an object to tap.
    Await("the empty list", [&] {
        if (!game->Tap("Collect"))
            game->Tap("Next");
        game->Wait(0.3);
        return game->Shows(Texts::game_events::no_rewards_token());
    });
    // A late reply could light them again, so the check waits a little. The rewards dialog is
    // still open at this point.
    game->Wait(2);
    EXPECT_FALSE(lit("rewardInfoText"));
    EXPECT_FALSE(lit("rewardBtnNotification"));
    Tap("Close");
    game->Wait(1);
    Tap("Back");
    AwaitHome();
    game->Wait(2);
    EXPECT_FALSE(lit("eventBtnNotification"));
}

TEST_F(Competition, AnEventThatEndsWhileThePlayerStaysHomeLightsTheDot)
{
    StartWithEvent();
    OnServer([](Call& call) { Enter(call, 1); });
    Preferences::Current().SetString(eventId, "start"); // seen on the events screen
    // This makes it 12:30. The event is running and marked as seen, so there is nothing for the
    // dot to announce.
    RestartAfter(30min);
    const auto dot = [this] { return game->GetEngine().scene.Root().Find("eventBtnNotification")->IsActive(); };
    game->Wait(3);
    EXPECT_FALSE(dot());

    // Another 31 minutes lead to 13:01, just past the end, this time without a restart: the
    // running game has to notice by itself.
    game->Skip(static_cast<double>(std::chrono::seconds(31min).count()));
    Await("the dot", dot, 10);
    Tap("Events");
    AwaitText(Events::rewards_waiting_token());
}

TEST_F(Competition, EveryShippedEventHasItsTextsAndPicture)
{
    // The shipped schedule stays as it is. The narrow 4:3 window and the Portuguese texts make the
    // space tight.
    StartWith([](GameData&) {}, {.size = {1024, 768}, .language = "pt_BR"});
    for (const EventSeries& series : SharedGameData()->events)
    {
        const EventData& event = series.event;
        EXPECT_TRUE(exists(ContentFolder() / "Server/Files/eventsbr" / (event.event_name + ".png")));
        for (const std::string& key : {event.event_name, event.event_arena})
            LanguageManager::Instance()->GetTranslation("game_events", key); // Logs an error for a missing one.
    }
    Tap("Events");
    game->Wait(1);
    Look("events");
    Tap("RewardTable");
    Look("event-reward-table");
    Tap("Close");
    Tap("Open");
    Look("event-portuguese");
}

TEST_F(Competition, ANewSeasonIsAnnouncedOnce)
{
    const auto data = std::make_shared<GameData>(*SharedGameData());
    data->titleData["NewSeasonRules"] = R"({"show": true, "version": "2"})";
    Start({.veteran = true, .draws = WantsPictures(), .adjustServer = [data](auto& setup) { setup.data = data; }});
    // Other dialogs may come first; they are closed or refused until the notice itself is in view.
    Await("the notice", [&] {
        game->Tap("Close");
        game->Tap("Refuse");
        return game->Shows(Texts::common::new_season_text());
    });
    Look("new-season");
    EXPECT_THAT(game->TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("newseason"))));
    Tap("Accept");
    // Accepting has to outlast the restart, since the data on the server still asks for the notice
    // to be shown.
    RestartAfter(0s);
    game->Wait(1);
    EXPECT_FALSE(game->Shows(Texts::common::new_season_text()));
}

TEST_F(Competition, ATiredAvatarIsOfferedARestOnce)
{
    // Without ads the rest comes at once, even while the ad service is down. With them the failure
    // is reported, and Retry works when the service is back.
    for (const bool isAdFree : {true, false})
    {
        StartWithEvent();
        OnServer([](Call& call) {
            AvatarData avatar = Server::Avatars::LoadCurrent(call);
            avatar.content.ef.rest.count = 0;
            avatar.content.ef.rest.adsShow = true;
            Server::Avatars::Save(call, avatar);
        });
        Reload();
        // Set after Reload, which fetches the player's data again and could replace it.
        Player().nad = isAdFree ? 1'000'000 : 0;
        game->GetServices().Ads().outage = "no fill";
        OpenEvent();
        Tap("Watch");
        if (!isAdFree)
        {
            AwaitText(Texts::common::video_ads_fail_token());
            game->GetServices().Ads().outage.reset();
            Tap("Retry");
        }
        // A reference into the live avatar, so that the wait sees the change when it comes.
        const EffectData& rest = AvatarManager::Instance()->CurrentAvatar()->content.ef.rest;
        Await("the rest", [&] { return rest.count > 0 && !rest.adsShow; });
    }
}
}
}
