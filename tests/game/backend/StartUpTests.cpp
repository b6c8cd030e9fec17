/*
 * Runs the game's start-up against servers that are stopped, faulty, under maintenance or set up
 * with other data, and checks where it stops, what it offers and what it keeps. Most tests shape
 * the server through the options of Start, then either wait for the sign-in or for the dialog that
 * ends the game. AwaitSignIn holds the start-up at the product catalog, so the test that needs all
 * the steps starts the game as a veteran instead. Whether a manager's instance exists tells how
 * far a stopped start-up had come.
 */
#include "BackendTest.hpp"
#include "base/Files.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/backend/UpdateManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "texts/auth.hpp"
#include "texts/common.hpp"
#include "texts/rule.hpp"

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono_literals;
using BackendStartUp = BackendTest;

TEST_F(BackendStartUp, SignsInSilentlyAndKeepsTheAccountOverEitherTransport)
{
    const TestServer standAlone(Reach::Network);
    // The first pass names no server, the second gives the address of one reached over the
    // network. A restart must find the same account in both.
    for (const std::string& url : {std::string(), standAlone.Url()})
    {
        Start({.server = url});
        const std::string id = AwaitSignIn();
        EXPECT_TRUE(game->Shows(id));
        game->Restart();
        EXPECT_EQ(AwaitSignIn(), id);
    }
}

TEST_F(BackendStartUp, OffersRetryWhileTheServerIsStoppedAndGoesOnOnceItIsBack)
{
    TestServer server(Reach::Network);
    // Made and then stopped, so that the game has an address that nobody answers, and its retry
    // finds the server there once it is back.
    server.Stop();
    Start({.server = server.Url()});
    AwaitText(Texts::auth::signin_fail_token());
    server.Start();
    Tap("Retry");
    AwaitSignIn();
}

TEST_F(BackendStartUp, EveryStepRetriesALostReplyAndQuitsOnCancel)
{
    for (const char* function : {"GetTitleData", "GetProfile", "SetDisplayName", "UpdateUserData", "GetRelayToken",
                                 "GetTime", "sessionDates", "verifyVersionUpdate", "verifyDown", "GetTitleNews"})
    {
        SCOPED_TRACE(function);
        // The fault is set straight after Start, before the start-up has reached the function.
        // Only one reply is lost, so a single Retry has to be enough.
        Start().Fault(function, LoseReply, 1);
        Tap("Retry");
        AwaitSignIn();
    }
    Start().Fault("verifyDown", Refuse, 1);
    ExpectEnd(Texts::common::down_error_token(), "Cancel");
}

TEST_F(BackendStartUp, StopsForMaintenanceAnUpdateABanOrAMissingPushService)
{
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "server.toml", "maintenance = true");
    Start({.dataFolder = folder.Path()});
    ExpectEnd(Texts::common::down_message_token());
    // The start-up stopped before the news step, so its manager was not made.
    EXPECT_FALSE(NewsManager::Instance());

    const TemporaryFolder noPush;
    Files::Write(noPush.Path() / "game.toml", "pushMessaging = false");
    Start({.dataFolder = noPush.Path()});
    ExpectEnd(Texts::common::play_services_token());
    // The push service is looked for before the sign-in, so no account manager exists yet.
    EXPECT_FALSE(AuthManager::Instance());

    Start({.adjustServer = [](Server::Setup& setup) { setup.settings.requiredVersion = "99.0"; }});
    ExpectEnd(Texts::common::update_avaliable_msg_token(), "Accept");
    EXPECT_FALSE(NewsManager::Instance());

    Start();
    AwaitSignIn();
    // The ban needs an account, so a first start makes one, and the restart then meets the ban
    // when it signs in.
    Db().Run("UPDATE accounts SET status = 'banned'");
    game->Restart();
    ExpectEnd(Texts::auth::account_banned_token());
}

// The game takes the rules from the server as text, and settles each round from its own side of the table.
TEST_F(BackendStartUp, AWinLoseTableThatTheTwoSidesOfAFightReadApartIsNotTaken)
{
    // A copy, because the shared data must stay as it is for other tests.
    const auto data = std::make_shared<GameData>(*SharedGameData());
    Json table = ParseJson(data->titleData.at("WinLoseRules"));
    Json& standing = table["Rules"]["Standing"];
    // One cell now says that Defense against Fall is None, the other that Fall against Defense is
    // Lose. In such a round one side would see nothing happen while the other took a loss.
    standing["Defense"]["Fall"] = "None";
    standing["Fall"]["Defense"] = "Lose";
    // The rules travel as text, so the changed table has to be written back as text.
    data->titleData["WinLoseRules"] = DumpJson(table);
    Start({.adjustServer = [data](Server::Setup& setup) { setup.data = data; }});
    AwaitText(Texts::rule::get_rules_fail_token());
    EXPECT_THAT(game->TakeWarnings(), testing::Contains(testing::HasSubstr("Defense against Fall is None")));
    EXPECT_FALSE(InitializerManager::InitializeComplete());
}

TEST(RequiredVersion, IsComparedNumberByNumber)
{
    // "1.9.9" is below "1.10" because 9 is less than 10, though as text it would sort after it. A
    // number left out counts as zero, as in "1.3" against "1.3.0". A requirement without dots is
    // held against the version's digits run together: "1.2.3" becomes 123, which meets "123" but
    // not "124".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.2.3", "1.2.3", true}, {"1.2.3", "1.2.4", false}, {"1.2.10", "1.3.0", false}, {"1.9.9", "1.10", false},
        {"1.3", "1.3.0", true},   {"1.2.3", "123", true},    {"1.2.3", "124", false},    {"1.2.3", "", true},
    };
    for (const auto& [version, required, meets] : cases)
        EXPECT_EQ(UpdateManager::MeetsVersion(version, required), meets) << version << " against " << required;
}

TEST_F(BackendStartUp, TheClockFollowsTheServerAndNotTheDevice)
{
    const DateTime serverTime = FromCalendar({2031, 6, 30, 23});
    // The server's clock stands still, so the hour and two seconds expected below can only come
    // from the game, which adds its own passed time to the server's. From 23:00 on 30 June this
    // also crosses into the next month.
    Start({.adjustServer = [&](Server::Setup& setup) { setup.clock = [=] { return serverTime; }; }});
    AwaitSignIn();
    game->Skip(3600);
    game->Wait(2);
    EXPECT_EQ(ServerManager::Instance()->ServerDateTime(), serverTime + 1h + 2s);
}

TEST_F(BackendStartUp, NewsComeInTheDevicesLanguageAndOpenOnceForEachNewerItem)
{
    Start({.language = "pt_BR", .adjustServer = [](Server::Setup& setup) {
               // The older item comes first here, yet the game must list the newer one first, with
               // its second text for a Portuguese device.
               setup.settings.news = {{FromCalendar({2023, 12, 31, 23, 59}), {"Old", "Velha"}},
                                      {FromCalendar({2024, 1, 1}), {"New", "Nova"}}};
           }});
    AwaitSignIn();
    const auto news = NewsManager::Instance();
    EXPECT_EQ(news->GameNews().at(0).title, "Nova");
    // As text, "31-12-2023-23-59" sorts after "01-01-2024-00-00", so the stamps have to be
    // compared as dates. A stamp that is cut short or holds no numbers counts as not seen.
    for (const char* seen : {"", "31-12-2023-23-59", "01-01", "a-b-c-d-e"})
    {
        news->gameNewsVersion = seen;
        EXPECT_TRUE(news->ShowFirstTime()) << seen;
    }

    // Two refusals must not lose the stamp. The row is read as soon as ShowFirstTime turns false,
    // so by then the server has to have it.
    game->Fault("UpdateUserData", Refuse, 2);
    news->UpdateGameNews();
    Await("the stamp", [&] { return !news->ShowFirstTime(); });
    EXPECT_EQ(Db().One<std::string>("SELECT value FROM user_data WHERE key = 'news'"), "01-01-2024-00-00");
}

TEST_F(BackendStartUp, TheSplashFollowsEveryStepInTurnAndSkipsTheSignInOnARerun)
{
    namespace common = Texts::common;
    const Tracked listener;
    std::vector<std::string> lines;
    // Subscribed before the start, or the first lines would be missed.
    EventUtil::Splash::OnInfoMsg.Subscribe(&listener, [&](const std::string& line) { lines.push_back(line); });
    StartAsVeteran();

    // The order matters, since the lines are compared one by one in turn.
    std::vector<std::string> steps = {
        common::loading_rank_database_msg(), common::loading_authentication_msg(), common::loading_server_msg(),
        common::loading_version_msg(),       common::loading_news_msg(),           common::loading_push_server_msg(),
        common::loading_rules_msg(),         common::loading_badges_msg(),         common::loading_products_msg(),
        common::loading_avatars_msg(),       common::loading_player_msg(),         common::loading_ads_msg(),
        common::loading_tutorial_msg(),      common::loading_match_msg(),          common::loading_friends_msg(),
        common::loading_daily_gift_msg(),    common::loading_analytics_msg(),
    };
    EXPECT_THAT(lines, testing::ElementsAreArray(steps));

    lines.clear();
    InitializerManager::Instance()->Reinitialize(false);
    Await("the rerun", [] { return InitializerManager::InitializeComplete(); });
    // The account is still signed in, so the rerun shows the other lines in the same order without
    // this one.
    std::erase(steps, common::loading_authentication_msg());
    EXPECT_THAT(lines, testing::ElementsAreArray(steps));
}
}
}
