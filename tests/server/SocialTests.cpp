#include "ServerTest.hpp"
#include "hosting/FaultyTransport.hpp"
#include "hosting/OnlineFight.hpp"
#include "server/Context.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/events/Schedule.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Badges.hpp"
#include "server/social/Friendships.hpp"

namespace Ferrowind::Server
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

class Social : public ServerTest
{
protected:
    explicit Social(Reach reach = Reach::Embedded) : ServerTest(reach) {}

    // Sets the level and the experience together, the latter from the rules' row for that level,
    // so that the two agree. Each call also grants the account 1000 CK, so a test that compares CK
    // balances must do so before it adds another avatar to the same player.
    std::string AddAvatar(const TestPlayer& player, int level = 6)
    {
        return server.As(player.id, [&](Call& call) {
            AvatarData avatar = Avatars::Add(call, "a_m_l_1", "Fighter");
            avatar.content.lv = level;
            avatar.content.xp = RuleUtil::FindAvatarLevel(call.rules, level)->xp;
            Avatars::Save(call, avatar);
            Wallet::Grant(call, "CK", 1000);
            return avatar.characterId;
        });
    }

    int Balance(const TestPlayer& player, const char* currency)
    {
        return server.As(player.id, [&](Call& call) { return Wallet::Balance(call, currency); });
    }

    // Ana's transport carries every request, whoever it is about: the data alone names the asker.
    // The key goes into the data before it is wrapped, and the whole reply comes back, so that
    // callers can read either its data or its error.
    Json Api(const std::string& path, Json data = Json::object())
    {
        data["key"] = server.setup.settings.webApiKey;
        return ParseJson(ana.Web({WebMethod::Post, "/api/" + path, jsonContentType, DumpJson({{"data", data}})}).body);
    }

    // One board is asked for, so its rows are in the first element of the reply's data. The season
    // stays "s1" unless a test names another, which lets a test read the old season after the
    // clock has passed into the next.
    std::vector<RankAvatarData> Board(const std::string& asker, const char* board = "season", int page = 1,
                                      const char* season = "s1")
    {
        const Json request{
            {"year", "2026"}, {"season", season}, {"boards", {board}}, {"avatar_id", asker}, {"page", page}};
        return JsonGet<std::vector<RankAvatarData>>(Api("ranks/rank", request)["data"][0], "data");
    }

    /// Moves the clock to the start of the series' next edition.
    EventData Begin(const std::string& name)
    {
        // An edition that is already running does not count, as its start must equal the clock
        // exactly. The clock moves by whole hours, so it must lie a whole number of hours before a
        // start when this is called, or the loop finds none.
        for (;; server.Skip(1h))
            for (const EventData& event : server.As(ana.id, Schedule::Visible))
                if (event.event_name == name && event.start_date == server.Now())
                    return event;
    }

    std::vector<EventRankData> Ranking(const EventData& event)
    {
        const Json reply = Api("singleevents/rank_singleevent", {{"boards", {event._id}}});
        return JsonGet<std::vector<EventRankData>>(reply["data"][0], "data");
    }

    // The default token is made anew at each call, so two calls without one are two separate
    // requests. A test that repeats a request whose reply was lost passes the same token both
    // times.
    static BackendReply Act(TestPlayer& player, const std::string& action, const std::string& avatar,
                            const EventData& event, const std::string& token = Secrets::NewToken())
    {
        return player.Try(action + "SingleEventMG", {{"CharacterId", avatar}, {"Id", event._id}, {"Token", token}});
    }

    /// An online fight against a stand-in that the relay seated with the player, played to this result and end and
    /// with so many penalties for the player.
    Json Fight(TestPlayer& player, const std::string& avatar, const char* type, const char* result,
               const char* end = "EndPoint", int penalties = 0)
    {
        const Testing::OnlineFight online(server, {player.id, standIn.id});
        // All three must match, so a fight that ends as wanted but with other penalties is passed
        // over.
        const auto wanted = [&](const FightOutcome& outcome) {
            return EnumName(outcome.result) == result && EnumName(outcome.end) == end && outcome.penalties == penalties;
        };
        std::vector<Testing::SaidPhase> said;
        if (std::string_view(end) == "EndSurrender")
        {
            said = online.Find([](const FightOutcome& outcome) { return !IsEndState(outcome.end); }, random, 1);
            said.push_back(online.Surrender(std::string_view(result) == "Win" ? 1 : 0));
        }
        else
        {
            said = online.Find(wanted, random);
        }
        // The order matters: the two are seated, the fight is opened, the phases are said in the
        // room, and the report comes last, because an online fight is settled from what was seen
        // in the room.
        const std::shared_ptr<RoomRecord> room = online.Seat();
        player.Call("setLastCombat", {{"Type", type}});
        online.Say(*room, said, Testing::OnlineFight::roundTime);
        return player.Call("updateAfterMatch", {{"CharacterId", avatar},
                                                {"Type", type},
                                                {"Resolution", result},
                                                {"Situation", end},
                                                {"Adversary", 1},
                                                {"Premium", PremiumWins()},
                                                {"Info", FightInfo{12, penalties}}});
    }

    TestPlayer cai{server};
    TestPlayer standIn{server};
    // These are avatar ids, named for their owners. Members are built in the order of their
    // declaration, so the players that AddAvatar uses must stand above them.
    std::string anas = AddAvatar(ana);
    std::string bias = AddAvatar(bia);
    std::string cais = AddAvatar(cai);
    std::string standIns = AddAvatar(standIn);
    // A fixed seed, so that the draws repeat from one run to the next.
    Random random{11};
};

// Runs each of its tests once for every reach given below, so that what holds for the embedded
// server is also shown over the network.
class SocialOverEither : public testing::WithParamInterface<Reach>, public Social
{
protected:
    SocialOverEither() : Social(GetParam()) {}

    /// Lets the player's next calls of a function take effect without their answer coming back.
    static void LoseReplies(TestPlayer& player, const std::string& function, int count)
    {
        // The transport is wrapped at the first call only. A later one, as for Ana's claim after
        // her registration, adds its fault to the wrapper that is already there instead of
        // wrapping it again.
        if (!dynamic_cast<Testing::FaultyTransport*>(player.transport.get()))
            player.transport = std::make_unique<Testing::FaultyTransport>(std::move(player.transport));
        dynamic_cast<Testing::FaultyTransport&>(*player.transport)
            .Inject(function, Testing::FaultyTransport::Fault::LoseReply, count);
    }
};

INSTANTIATE_TEST_SUITE_P(Both, SocialOverEither, testing::Values(Reach::Embedded, Reach::Network));

TEST_P(SocialOverEither, ThreeFriendsAreRankedAndEachClaimsOnceThoughTheReplyIsLost)
{
    const std::vector<TestPlayer*> players{&ana, &bia, &cai};
    for (TestPlayer* player : players)
        player->Listen();
    // Takes each pair once: Ana with Bia, Ana with Cai, Bia with Cai. That leaves each of the
    // three with two friends. Both pushes of a pair are read before the next pair begins, so none
    // is left to be mistaken for a later one.
    for (std::size_t inviter = 0; inviter < players.size(); ++inviter)
        for (std::size_t invited = inviter + 1; invited < players.size(); ++invited)
        {
            TestPlayer& from = *players[inviter];
            TestPlayer& to = *players[invited];
            ASSERT_FALSE(from.Call("inviteFriend", {{"FriendBackendId", to.id}}).contains("Error"));
            EXPECT_EQ(to.NextPush()["Type"], "InviteFriend");
            EXPECT_EQ(to.Call("addFriend", {{"FriendBackendId", from.id}})["Added"], true);
            EXPECT_EQ(from.NextPush()["Data"]["PlayerId"], to.id);
        }
    for (TestPlayer* player : players)
        EXPECT_EQ(player->Call("GetFriendsList")["Friends"].size(), 2u);

    // Each enters; the first entry's answer is lost, and the game tries again with a new token.
    const EventData event = Begin("rookie_league");
    const std::vector<std::string> avatars{anas, bias, cais};
    const int checks = Balance(ana, "CK");
    LoseReplies(ana, "registerSingleEventMG", 1);
    // Failure here means only that no answer came: the server has entered her and taken the fee.
    EXPECT_FALSE(Act(ana, "register", anas, event).Ok());
    for (std::size_t place = 0; place < players.size(); ++place)
        ASSERT_TRUE(Act(*players[place], "register", avatars[place], event).Ok());
    // Ana has registered twice by now, under two tokens, and has paid one fee.
    EXPECT_EQ(Balance(ana, "CK"), checks - event.event_fee);
    for (std::size_t place = 0; place < players.size(); ++place)
    {
        ASSERT_TRUE(Act(*players[place], "fight", avatars[place], event).Ok());
        // The place serves as the number of penalties, so the three win on points with 0, 1 and 2
        // of them, and the ranking must come out in the players' order.
        Fight(*players[place], avatars[place], "PVA", "Win", "EndPoint", static_cast<int>(place));
    }
    const std::vector<EventRankData> ranking = Ranking(event);
    ASSERT_EQ(ranking.size(), 3u);
    for (std::size_t place = 0; place < players.size(); ++place)
    {
        EXPECT_EQ(ranking[place].avatar_id, avatars[place]);
        EXPECT_EQ(ranking[place].rank, static_cast<int>(place) + 1);
    }

    // With the clock past the end, each claims. The first answer is lost; the retry repeats it, and only it.
    server.SetTime(event.end_date + 1h);
    for (std::size_t place = 0; place < players.size(); ++place)
    {
        TestPlayer& player = *players[place];
        const int tokens = Balance(player, "TK");
        // Kept for the retry below, since the token is what tells the server that both calls are
        // one claim.
        const std::string token = Secrets::NewToken();
        LoseReplies(player, "claimSingleEventMG", 1);
        EXPECT_FALSE(Act(player, "claim", avatars[place], event, token).Ok());
        const BackendReply retry = Act(player, "claim", avatars[place], event, token);
        ASSERT_TRUE(retry.Ok()) << retry.Problem();
        const auto won = retry.Get<EventUserData>("data");
        EXPECT_EQ(won.bds.back().n, fmt::format("Badge_Event_Rookie_{}", place + 1));
        // A new token makes this a second claim, which is refused as the prize has been given.
        EXPECT_TRUE(Act(player, "claim", avatars[place], event).RefusedFor("invalid_event"));
        // The field is the TK won, not the request's token. The balance was read before the lost
        // claim, so this shows that the claim and its retry together paid once.
        EXPECT_EQ(Balance(player, "TK"), tokens + won.token);
    }
    const std::vector<RankAvatarData> season = Board(anas);
    ASSERT_EQ(season.size(), 3u);
    EXPECT_EQ(season.front().avatarId, anas) << "the first place brought the most points";

    // The next season starts empty, the old one can still be read, and it pays its badges once.
    server.Skip(std::chrono::milliseconds(ana.Call("getTimeToNextSession")["ns"]["start"].get<std::int64_t>()));
    // The new season must be named, as the helper reads "s1" by default. The next line reads the
    // old one that way.
    EXPECT_THAT(Board(anas, "season", 1, "s2"), IsEmpty());
    EXPECT_EQ(Board(anas).size(), 3u);
    for (std::size_t place = 0; place < players.size(); ++place)
    {
        EXPECT_THAT(players[place]->Call("updateRankBadgesMG")["data"],
                    ElementsAre(fmt::format("Badge_Rank_{}", place + 1)));
        EXPECT_THAT(players[place]->Call("updateRankBadgesMG")["data"], IsEmpty());
    }
}

TEST_F(Social, FriendshipTakesAnInvitationAndIsMutual)
{
    // The same argument serves inviting, accepting and removing: it names the other player, and
    // the caller is the one who acts.
    const auto about = [](const TestPlayer& other) { return Json{{"FriendBackendId", other.id}}; };
    const auto friendsOf = [](TestPlayer& player) { return player.Call("GetFriendsList")["Friends"].size(); };
    EXPECT_TRUE(ana.Call("inviteFriend", about(ana)).contains("Error"));
    EXPECT_TRUE(ana.Call("inviteFriend", {{"FriendBackendId", "NOBODY"}}).contains("Error"));

    EXPECT_FALSE(ana.Call("inviteFriend", about(bia)).contains("Error"));
    // An invitation has a direction. This one goes from Ana to Bia, so only Bia can accept it, and
    // Cai, whom nobody has invited, gets nothing by naming Ana.
    EXPECT_EQ(ana.Call("addFriend", about(bia))["Added"], false) << "nobody accepts their own invitation";
    EXPECT_EQ(cai.Call("addFriend", about(ana))["Added"], false);

    // Now two invitations wait for Bia, Ana's and then Cai's, both sent before she listens.
    cai.Call("inviteFriend", about(bia));
    ana.Listen();
    bia.Listen();
    // This call makes the server push its own notice to her first and then the oldest invitation
    // that waited. The second one is held back until she has answered the first, as the pushes
    // below show.
    bia.Call("disconnectOldDevices", {{"DeviceID", "hers"}});
    EXPECT_EQ(bia.NextPush()["Type"], "DisconnectOldDevices");
    EXPECT_EQ(bia.NextPush()["Data"]["PlayerId"], ana.id) << "it waited while she was away";
    EXPECT_EQ(bia.Call("addFriend", about(ana))["Added"], true);
    EXPECT_EQ(ana.NextPush()["Type"], "FriendAdded");
    EXPECT_EQ(bia.NextPush()["Data"]["PlayerId"], cai.id) << "the next invitation follows the answer";
    // One friend on each side makes 1 + 1.
    EXPECT_EQ(friendsOf(ana) + friendsOf(bia), 2u);
    EXPECT_TRUE(bia.Call("inviteFriend", about(ana)).contains("Error"));

    // Removal by one side takes the friendship from both. Bia cannot restore it from the old
    // invitation, which her acceptance consumed.
    ana.Call("RemoveFriend", about(bia));
    EXPECT_EQ(friendsOf(ana) + friendsOf(bia), 0u);
    EXPECT_EQ(bia.Call("addFriend", about(ana))["Added"], false) << "the invitation is used up";
}

// Strangers, from one address or from many, can neither keep a friend's invitation from arriving nor make one player
// hear of one invitation twice; what they leave waiting gives way to newer invitations, and ends in time.
TEST_F(Social, StrangersInvitationsGiveWayAndEnd)
{
    const auto invite = [&](TestPlayer& from) { return from.Call("inviteFriend", {{"FriendBackendId", bia.id}}); };
    // An invitation that gave way stays in the table with a mark, so the rows have to be counted
    // without the marked ones. A count returns a row even when nothing matches, so there is always
    // a value to take.
    const auto waiting = [&] {
        return *server.Db().One<int>("SELECT count(*) FROM friend_invitations WHERE invited_id = ? AND NOT gave_way",
                                     bia.id);
    };
    for (const int sources : {1, 250})
    {
        // A deque builds each player in place and never moves it as more are added, so references
        // to the players stay good.
        std::deque<TestPlayer> strangers;
        for (int count = 0; count < 150; ++count)
            strangers.emplace_back(server).source = fmt::format("127.0.0.{}", 1 + count % sources);
        // Accounts that have been around, which new ones cannot push out.
        server.Skip(std::chrono::days(2));
        for (TestPlayer& stranger : strangers)
        {
            ASSERT_FALSE(invite(stranger).contains("Error"));
            // A repeat of the invitation just sent, which must not take a second place: the count
            // below would be the same without it.
            invite(stranger);
            // Sets the invitations a second apart, so that it is certain which one is the oldest.
            server.Skip(1s);
        }
        // Of 150 invitations the newest 100 wait and the first 50 have given way, so the first
        // stranger's is gone and the last one's is still there.
        EXPECT_EQ(waiting(), 100);
        EXPECT_FALSE(invite(ana).contains("Error")) << sources;
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", ana.id}})["Added"], true) << sources;
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", strangers.front().id}})["Added"], false)
            << "the oldest gave way";
        // Undoes the friendship, so that Ana can invite Bia again in the second pass.
        ana.Call("RemoveFriend", {{"FriendBackendId", bia.id}});
        server.Skip(std::chrono::days(15));
        // The last stranger's invitation was among those waiting, so age alone has ended it.
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", strangers.back().id}})["Added"], false) << "too old";
        EXPECT_EQ(waiting(), 0);
    }

    // Each invitation reaches her once, however often it is sent.
    cai.Call("inviteFriend", {{"FriendBackendId", bia.id}});
    bia.Listen();
    // She is listening now, yet the repeats push nothing: the next thing that she hears is the
    // notice of her own call, then the one invitation that waited.
    for (int count = 0; count < 50; ++count)
        cai.Call("inviteFriend", {{"FriendBackendId", bia.id}});
    bia.Call("disconnectOldDevices", {{"DeviceID", "hers"}});
    EXPECT_EQ(bia.NextPush()["Type"], "DisconnectOldDevices");
    EXPECT_EQ(bia.NextPush()["Data"]["PlayerId"], cai.id);
    bia.Call("disconnectOldDevices", {{"DeviceID", "hers"}});
    EXPECT_EQ(bia.NextPush()["Type"], "DisconnectOldDevices") << "and nothing more";
}

// Strangers who make new accounts by the hundred, from one address or many, take a few places of a player's list
// among themselves: an invitation from an account that has been around stays, and one that gave way comes back no
// more, however often its sender sends it. Nor can they challenge her, as they are nobody's friends.
TEST_F(Social, NewAccountsByTheHundredPushOutNoInvitationAndReachAPlayerOnce)
{
    // Makes the fixture's players accounts that have been around. The strangers are created after
    // this, and no time is skipped before they invite, so they count as new.
    server.Skip(std::chrono::days(2));
    const auto invite = [&](TestPlayer& from) { return from.Call("inviteFriend", {{"FriendBackendId", bia.id}}); };
    const std::string bias = AddAvatar(bia);
    bia.Listen();
    // Counts the pushes that came before the notice of her own call. The notice marks the end of
    // the queue, so the test can show that nothing more came without waiting for a time to run
    // out.
    const auto heard = [&] {
        bia.Call("disconnectOldDevices", {{"DeviceID", "hers"}});
        int count = 0;
        while (JsonText(bia.NextPush()["Type"]) != "DisconnectOldDevices")
            ++count;
        return count;
    };
    for (const int sources : {1, 250})
    {
        ASSERT_FALSE(invite(ana).contains("Error"));
        std::deque<TestPlayer> strangers;
        for (int count = 0; count < 250; ++count)
        {
            TestPlayer& stranger = strangers.emplace_back(server);
            stranger.source = fmt::format("127.0.{}.{}", sources, 1 + count % sources);
            ASSERT_FALSE(invite(stranger).contains("Error")) << count;
            EXPECT_EQ(stranger
                          .Try("challengeFriend", {{"DisplayName", "Any"},
                                                   {"RoomId", fmt::format("room-{}", count)},
                                                   {"FriendBackendId", bia.id},
                                                   {"FriendCharacterId", bias}})
                          .scriptError,
                      "not_a_friend");
        }
        // Ana's and the 250 strangers'. Each was pushed as it was sent, also those that gave way
        // later.
        EXPECT_EQ(heard(), 251) << "each once";
        // The senders get no error, so a repeat looks accepted to them although it pushes nothing
        // and wins back no place.
        for (int round = 0; round < 3; ++round)
        {
            for (TestPlayer& stranger : strangers)
                EXPECT_FALSE(invite(stranger).contains("Error"));
        }
        EXPECT_EQ(heard(), 0) << "those that gave way come back no more";
        // Ana's invitation and 20 from new accounts. The last stranger's is among them and the
        // first one's is not, as the acceptances below show.
        EXPECT_EQ(*server.Db().One<int>("SELECT count(*) FROM friend_invitations WHERE invited_id = ? AND NOT gave_way",
                                        bia.id),
                  21);
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", ana.id}})["Added"], true);
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", strangers.back().id}})["Added"], true);
        EXPECT_EQ(bia.Call("addFriend", {{"FriendBackendId", strangers.front().id}})["Added"], false);
        // Takes whatever the acceptances pushed, so that the next pass counts its own invitations
        // only.
        heard();
        for (const TestPlayer* other : {&ana, &strangers.back()})
            bia.Call("RemoveFriend", {{"FriendBackendId", other->id}});
        // Lets the invitations that are left run out, so that the second pass begins with an empty
        // list.
        server.Skip(std::chrono::days(15));
    }
}

// A friend's challenge is one dialog, however often it is sent, and so are its refusal and its cancellation.
TEST_F(Social, OneChallengeWaitsForEachPair)
{
    // Written straight to the database, so that no push of an invitation gets among those of the
    // challenges.
    Friendships::Add(server.Db(), ana.id, bia.id);
    ana.Listen();
    bia.Listen();
    const auto challenge = [&](const char* room) {
        return ana.Try(
            "challengeFriend",
            {{"DisplayName", "Ana"}, {"RoomId", room}, {"FriendBackendId", bia.id}, {"FriendCharacterId", bias}});
    };
    // Collects the types of the pushes up to the notice of the player's own call, which shows both
    // what came and that nothing else did.
    const auto nextOf = [](TestPlayer& player) {
        player.Call("disconnectOldDevices", {{"DeviceID", "own"}});
        std::vector<std::string> types;
        for (std::string type; (type = JsonText(player.NextPush()["Type"])) != "DisconnectOldDevices";)
            types.push_back(type);
        return types;
    };

    EXPECT_TRUE(challenge("room").Ok());
    // Each asks for another room and is refused all the same: what waits is one challenge for the
    // pair, not one for each room.
    for (int count = 0; count < 300; ++count)
        EXPECT_EQ(challenge(fmt::format("room-{}", count).c_str()).scriptError, "challenge_waiting");
    EXPECT_THAT(nextOf(bia), ElementsAre("InviteChallengeFriend"));
    // The first refusal ends the challenge. The other 19 find none to refuse, so Ana hears of one.
    for (int count = 0; count < 20; ++count)
        bia.Call("refuseChallengeFriend", {{"FriendBackendId", ana.id}});
    EXPECT_THAT(nextOf(ana), ElementsAre("RefuseChallengeFriend"));

    EXPECT_TRUE(challenge("again").Ok()) << "a refused challenge waits no more";
    // As with the refusal, only the first of these finds a challenge to cancel.
    for (int count = 0; count < 20; ++count)
        ana.Call("cancelChallengeFriend", {{"FriendBackendId", bia.id}});
    EXPECT_THAT(nextOf(bia), ElementsAre("InviteChallengeFriend", "CancelChallengeFriend"));

    EXPECT_TRUE(challenge("late").Ok());
    server.Skip(2min);
    EXPECT_TRUE(challenge("later").Ok()) << "one that nobody took up ends";
    // Both challenges are heard, and the first ran out without a push to say so.
    EXPECT_THAT(nextOf(bia), ElementsAre("InviteChallengeFriend", "InviteChallengeFriend"));
}

TEST_F(Social, ADeletedAccountLeavesNoFriendshipAndNoInvitation)
{
    const Json aboutAna{{"FriendBackendId", ana.id}};
    ana.Call("inviteFriend", {{"FriendBackendId", bia.id}});
    // Bia accepts hers and Cai leaves his unanswered, so that the deletion has both a friendship
    // and a waiting invitation to remove.
    ana.Call("inviteFriend", {{"FriendBackendId", cai.id}});
    ASSERT_EQ(bia.Call("addFriend", aboutAna)["Added"], true);

    ana.Call("deleteAccount");
    EXPECT_EQ(bia.Call("GetFriendsList")["Friends"].size(), 0u);
    EXPECT_EQ(cai.Call("addFriend", aboutAna)["Added"], false);
    EXPECT_TRUE(bia.Call("inviteFriend", aboutAna).contains("Error"));
}

TEST_F(Social, ThereIsAlwaysAnEventRunningOneComingAndOneOver)
{
    // Sixty steps of six hours look at 15 days of the schedule.
    for (int step = 0; step < 60; ++step, server.Skip(6h))
    {
        std::set<int> stages;
        // Only events for levels 1 to 30 are looked at. The sum of the two comparisons is the
        // stage: 0 before the start, 1 while it runs, 2 from the end on. The set keeps each stage
        // once and in order, so it must hold exactly 0, 1 and 2.
        for (const auto& event : JsonGet<std::vector<EventData>>(Api("singleevents/list_singleevent"), "data"))
            if (event.start_level == 1 && event.end_level == 30)
                stages.insert((event.start_date <= server.Now()) + (event.end_date <= server.Now()));
        ASSERT_THAT(stages, ElementsAre(0, 1, 2)) << ToIso(server.Now());
    }
    // Ids that name no edition are left out of the answer and do not make the request fail.
    const Json unknown{{"boards", {"xp_2-01", "xp_2-99999999999999", "xp_2", ""}}};
    EXPECT_THAT(Api("singleevents/listbyids_singleevent", unknown)["data"], IsEmpty());
}

TEST_F(Social, EnteringIsCheckedAndPaidOnce)
{
    const EventData event = Begin("rookie_league");
    const int before = Balance(ana, "CK");
    // One millisecond before the start the event is still closed, and at the start itself it is
    // open. The clock has to be put forward again for the checks that follow.
    server.Skip(-1ms);
    EXPECT_TRUE(Act(ana, "register", anas, event).RefusedFor("event_not_running"));
    server.Skip(1ms);
    EXPECT_TRUE(Act(ana, "fight", anas, event).RefusedFor("not_registered"));
    // Bia's avatar, which Ana does not own.
    EXPECT_TRUE(Act(ana, "register", bias, event).RefusedFor("invalid_avatar"));

    EXPECT_EQ(Act(ana, "register", anas, event).result["data"][0]["board"], event._id);
    // Has a new token, so it is a second request and not a repeated reply. It succeeds because the
    // same avatar is already entered, and it costs nothing.
    EXPECT_TRUE(Act(ana, "register", anas, event).Ok());
    EXPECT_EQ(Balance(ana, "CK"), before - event.event_fee);
    // An account enters an event with one avatar, so a second one of Ana's is refused. The CK that
    // this avatar brings her come after the balance was compared.
    EXPECT_TRUE(Act(ana, "register", AddAvatar(ana), event).RefusedFor("another_avatar"));
    // Level 11 is outside this event's range, whereas Ana's avatar of level 6 was let in.
    EXPECT_TRUE(Act(bia, "register", AddAvatar(bia, 11), event).RefusedFor("invalid_level"));
    server.As(cai.id, [](Call& call) { Wallet::Spend(call, "CK", Wallet::Balance(call, "CK")); });
    EXPECT_TRUE(Act(cai, "register", cais, event).RefusedFor("insufficient_funds"));
    // Ana alone: the refused attempts of Bia and Cai have left no entry.
    EXPECT_EQ(Ranking(event).size(), 1u);
}

TEST_F(Social, EventFightsCountWhenSettledOrAbandonedAndOnlyUpToTheLimit)
{
    const EventData event = Begin("farming");
    Act(ana, "register", anas, event);
    Act(ana, "fight", anas, event);
    // Only a fight of type "PVA" belongs to the event. This one pays the ordinary sum, which is
    // the measure for the event's extra 80 below.
    const int plain = Fight(ana, anas, "PVP", "Win")["check"];
    EXPECT_EQ(Ranking(event)[0].matches, 0);

    // Opens a fight for the event and never reports it. The next call settles it as abandoned, and
    // it uses up one of the event's fights as a loss by disconnection.
    ana.Call("setLastCombat", {{"Type", "PVA"}});
    ana.Call("verifyLastCombat");
    // Starts from 1 because the abandoned fight has taken the first place. With a limit of 5, four
    // wins would follow.
    for (int fight = 1; fight < event.event_fights; ++fight)
        EXPECT_EQ(Fight(ana, anas, "PVA", "Win")["check"], plain + 80);
    EXPECT_TRUE(Act(ana, "fight", anas, event).RefusedFor("max_fights"));
    // Past the limit the fight is still played and paid, but without the extra, and it leaves the
    // event's row as it was.
    EXPECT_EQ(Fight(ana, anas, "PVA", "Win")["check"], plain);

    const EventRankData row = Ranking(event)[0];
    EXPECT_EQ(row.matches, event.event_fights);
    // A point for each win and none for the abandoned fight.
    EXPECT_EQ(row.point, event.event_fights - 1);
    EXPECT_EQ(row.loseDisconnection, 1);
}

TEST_F(Social, ThreeEntrantsAreRankedAndEachClaimsOnce)
{
    const EventData event = Begin("rookie_league");
    // In the order of the places expected: Cai first, Bia second, Ana third.
    const std::vector<std::pair<TestPlayer*, std::string>> podium{{&cai, cais}, {&bia, bias}, {&ana, anas}};
    // They enter from the last place to the first, so that the order of entry cannot pass for the
    // ranking.
    for (const auto& [player, avatar] : {podium[2], podium[1], podium[0]})
    {
        Act(*player, "register", avatar, event);
        Act(*player, "fight", avatar, event);
    }
    // Three kinds of win set them apart: Ana's on points with a penalty is worth the least, Bia's
    // on points without one comes next, and Cai's by "EndFinalized" the most.
    Fight(ana, anas, "PVA", "Win", "EndPoint", 1);
    Fight(bia, bias, "PVA", "Win");
    EXPECT_GT(Fight(cai, cais, "PVA", "Win", "EndFinalized")["xp20Event"], 0);
    EXPECT_TRUE(Act(cai, "claim", cais, event).RefusedFor("invalid_event"));

    // The event is no longer listed by this time, and its prizes can still be claimed.
    server.SetTime(event.hide_date + 24h);
    Fight(ana, anas, "PVA", "Win"); // Too late to change the result.
    for (int place = 1; const auto& [player, avatar] : podium)
    {
        const int before = Balance(*player, "TK");
        const std::string token = Secrets::NewToken();
        const BackendReply reply = Act(*player, "claim", avatar, event, token);
        const auto won = reply.Get<EventUserData>("data");
        EXPECT_EQ(won.bds.back().n, fmt::format("Badge_Event_Rookie_{}", place++));
        EXPECT_GT(won.score, 0);
        // The whole reply must be equal, not just its success, as a game that lost the first one
        // learns its prizes from this.
        EXPECT_EQ(Act(*player, "claim", avatar, event, token).result, reply.result) << "the reply was lost";
        EXPECT_TRUE(Act(*player, "claim", avatar, event).RefusedFor("invalid_event"));
        EXPECT_EQ(Balance(*player, "TK"), before + won.token);
        // The packs won wait in the player's start data until they are unlocked, and each can be
        // unlocked once.
        EXPECT_EQ(player->Call("getAllPlayerStartData")["packEvent"], won.pack);
        EXPECT_TRUE(player->Call("unlockNowPackClaimMG", {{"ItemId", won.pack[0]}})["rewards"].is_object());
        EXPECT_FALSE(player->Try("unlockNowPackClaimMG", {{"ItemId", won.pack[0]}}).Ok());
    }
}

// As a script would: wins claimed in an event, each at once after its fight was opened.
TEST_F(Social, EventWinsClaimedAtOnceTakeNoPlace)
{
    const EventData event = Begin("rookie_league");
    for (const auto& [player, avatar] : {std::pair(&ana, anas), std::pair(&bia, bias)})
    {
        Act(*player, "register", avatar, event);
        Act(*player, "fight", avatar, event);
    }
    // An honest loss, which is enough to hold a place against any number of wins that were never
    // fought.
    Fight(bia, bias, "PVA", "Lose");
    for (int claim = 0; claim < event.event_fights; ++claim)
    {
        // Opens the fight and reports it in the next call, with no room and no time between, so
        // nothing bears the claimed win out.
        ana.Call("setLastCombat", {{"Type", "PVA"}});
        ana.Call("updateAfterMatch", {{"CharacterId", anas},
                                      {"Type", "PVA"},
                                      {"Resolution", "Win"},
                                      {"Situation", "EndFinalized"},
                                      {"Adversary", 1},
                                      {"Premium", PremiumWins()},
                                      {"Info", FightInfo{12}}});
    }
    server.SetTime(event.end_date + 1h);
    const std::vector<EventRankData> ranking = Ranking(event);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].avatar_id, bias);
    EXPECT_TRUE(Act(ana, "claim", anas, event).RefusedFor("invalid_event"));
}

TEST_F(Social, AnEntrantWhoNeverFoughtHasNoPlaceAtTheEnd)
{
    const EventData event = Begin("rookie_league");
    Act(ana, "register", anas, event);
    Act(bia, "register", bias, event);
    Act(bia, "fight", bias, event);
    Fight(bia, bias, "PVA", "Lose");
    // While the event runs, everyone who has entered is listed, also those who have not fought
    // yet.
    EXPECT_EQ(Ranking(event).size(), 2u);

    // Exactly the end, which already counts as over: the list loses those without a fight and
    // claims are open.
    server.SetTime(event.end_date);
    EXPECT_THAT(Ranking(event), ElementsAre(testing::Field(&EventRankData::avatar_id, bias)));
    EXPECT_TRUE(Act(ana, "claim", anas, event).RefusedFor("invalid_event"));
    EXPECT_TRUE(Act(bia, "claim", bias, event).Ok());
}

TEST_F(Social, PointsClaimedInALaterSeasonAreLost)
{
    const EventData event = Begin("ranking");
    Act(ana, "register", anas, event);
    Act(ana, "fight", anas, event);
    Fight(ana, anas, "PVA", "Win");
    // In a later season than the event's. The claim is still honoured and pays its CK, but its
    // points go to neither season.
    server.SetTime(FromCalendar({2026, 7, 1}));
    const auto won = Act(ana, "claim", anas, event).Get<EventUserData>("data");
    EXPECT_EQ(won.score, 0);
    EXPECT_GT(won.check, 0);
}

TEST_F(Social, BoardsArePagedAndAlwaysHoldTheAsker)
{
    // Makes 130 avatars with the scores 100 to 229. The even ones are of level 5 and the odd ones
    // of level 6, like Ana's, which puts 65 on each of two boards.
    for (int score = 100; score < 230; ++score)
    {
        const std::string avatar = AddAvatar(bia, score % 2 == 0 ? 5 : 6);
        server.As(bia.id, [&](Call& call) { Standings::AddScore(call, avatar, score); });
    }
    Fight(ana, anas, "PVP", "Win", "EndSurrender");

    const auto gold = Board(anas);
    // A page holds 100 rows. Ana comes after all 130 others, so her row is added as the 101st,
    // with her true rank of 131 and marked as not part of the page.
    ASSERT_EQ(gold.size(), 101u);
    EXPECT_EQ(gold.front().score, 229);
    EXPECT_EQ(gold.back().rank, 131);
    EXPECT_FALSE(gold.back().inResult);
    EXPECT_EQ(gold.back().statistics.statisticWinSurrender, 1);
    const auto silver = Board(anas, "season", 2);
    // The other 30 and Ana, who belongs on this page.
    EXPECT_EQ(silver.size(), 31u);
    EXPECT_EQ(silver.front().rank, 101);
    // The 65 avatars of level 5 and no row for Ana, whose avatar is on the other board. There she
    // comes after 65 others and has rank 66.
    EXPECT_EQ(Board(anas, "white").size(), 65u);
    EXPECT_EQ(Board(anas, "blue", 2).back().rank, 66);

    // A place follows the scores that change and the avatars that go.
    server.Db().Run("DELETE FROM avatars WHERE id = ?", gold.front().avatarId);
    // Ana's row is the last of the page, so the one before it is the lowest of the others, with
    // 100. Adding 200 makes it 300.
    const RankAvatarData& lowest = silver.at(silver.size() - 2);
    ASSERT_EQ(lowest.score, 100);
    server.As(bia.id, [&](Call& call) { Standings::AddScore(call, lowest.avatarId, 200); });
    // Scores can only be added to, so the difference brings Ana to exactly 150. She then follows
    // 300 and the 78 scores from 151 to 228, which gives rank 80, as 229 was deleted.
    server.As(ana.id, [&](Call& call) { Standings::AddScore(call, anas, 150 - Standings::Score(call, anas)); });
    const auto after = Board(anas);
    const auto own = std::ranges::find(after, anas, &RankAvatarData::avatarId);
    ASSERT_NE(own, after.end());
    EXPECT_EQ(own->rank, 80) << "behind 300 and 151 to 228, and ahead of the other 150, who has won nothing";
    // The odd scores from 151 to 227 are 39. The avatar that now has 300 began with an even score
    // and is on the other board.
    EXPECT_EQ(Board(anas, "blue", 2).back().rank, 40) << "behind the odd scores from 151 to 227";
    EXPECT_EQ(Api("ranks/rank", {{"year", 2026}, {"season", "s1"}, {"boards", {"pink"}}, {"page", 1}})["error"],
              "invalid_board");
}

TEST_F(Social, TheCountsByScoreFollowEveryChangeOfAStanding)
{
    using Count = std::tuple<int, int, std::int64_t, int>;
    // Rows whose count has fallen to zero are left out, since the recount below has no group for
    // them.
    const auto counts = [&] {
        return server.Db().All<Count>(
            "SELECT season, belt, score, avatars FROM standings_scores WHERE avatars > 0 ORDER BY 1, 2, 3");
    };
    // The truth to compare with, counted from the standings themselves. The score is what lies
    // above the lowest 39 bits of the merit, which order the avatars within one score. So adding 1
    // keeps the score, and adding 1 << 39 raises it by one.
    const auto recount = [&] {
        return server.Db().All<Count>(
            "SELECT season, belt, merit >> 39, count(*) FROM standings GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    };
    const std::string other = AddAvatar(bia);
    Fight(ana, anas, "PVP", "Win");
    Fight(bia, other, "PVP", "Lose");
    ASSERT_EQ(counts().size(), 2u);
    EXPECT_EQ(counts(), recount());
    // Within a score, in another belt, and to another score.
    for (const Sql change : {Sql("UPDATE standings SET merit = merit + 1"), Sql("UPDATE standings SET belt = belt + 1"),
                             Sql("UPDATE standings SET merit = merit + (1 << 39)")})
    {
        // The statement goes straight to the table, past the code that awards scores, so the
        // counts must follow the table itself.
        server.Db().Run(change);
        EXPECT_EQ(counts(), recount()) << change.text;
    }
}

TEST_F(Social, ANewSeasonStartsEmptyAndTheOldOneGrantsItsBadgesOnce)
{
    Fight(ana, anas, "PVP", "Lose");
    Fight(bia, bias, "PVP", "Win");
    // The season is still running, so there is no final place to give a badge for.
    EXPECT_THAT(ana.Call("updateRankBadgesMG")["data"], IsEmpty());

    // The reply gives the time that is left, in milliseconds, and not a date, so it can be used as
    // the step of the clock.
    server.Skip(std::chrono::milliseconds(ana.Call("getTimeToNextSession")["ns"]["start"].get<std::int64_t>()));
    EXPECT_THAT(Board(anas, "season", 1, "s2"), IsEmpty());
    // A win in the new season, which must not alter the old one: there Bia stays first and Ana
    // gets the badge of the second place.
    Fight(ana, anas, "PVP", "Win", "EndFinalized");
    EXPECT_EQ(Board(anas).front().avatarId, bias);
    EXPECT_THAT(ana.Call("updateRankBadgesMG")["data"], ElementsAre("Badge_Rank_2"));
    EXPECT_THAT(ana.Call("updateRankBadgesMG")["data"], IsEmpty());
    // Cai has not fought in the old season, so he had no place in it.
    EXPECT_THAT(cai.Call("updateRankBadgesMG")["data"], IsEmpty());
}

TEST_F(Social, OnlyHeldBadgesAreShownAndEachOnce)
{
    server.As(ana.id, [](Call& call) { Badges::Grant(call, "Badge_Rank_1"); });
    // One badge that Ana does not hold, the one that she holds with a made-up number, and the same
    // one again. Only the second entry may be shown.
    const std::vector<BadgeData> wanted{{"Badge_Rank_2"}, {"Badge_Rank_1", 99}, {"Badge_Rank_1"}};
    ana.Call("installBadgesMG", {{"Badges", wanted}});

    const auto seen = FromJson<PlayerBadges>(bia.Call("avaliableBadgesMG", {{"PlayerId", ana.id}}));
    // There are always six places. The held badge keeps the position that it was sent in, its 99
    // replaced by 1, while the badge not held and the repeat become "none" like the unused places.
    ASSERT_EQ(seen.bis.size(), 6u);
    EXPECT_EQ(seen.bis[1].x, 1);
    EXPECT_EQ(std::ranges::count(seen.bis, "none", &BadgeData::n), 5);
    EXPECT_EQ(bia.Call("avaliableBadgesMG", {{"PlayerId", "USER-REMOTE"}})["bis"].size(), 6u);
}
}
}
