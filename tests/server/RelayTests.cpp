#include "ServerTest.hpp"
#include "hosting/OnlineFight.hpp"
#include "records/FightReport.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "server/relay/RelayHub.hpp"
#include "server/social/Friendships.hpp"
#include "services/RelayClient.hpp"

#include <list>

namespace Ferrowind::Server
{
namespace
{
constexpr Relay::EventOptions phase = {.toSelf = true, .reliable = true, .cached = true};

/// Gives the player a current avatar of that level, or brings the one that it has to it.
void SetLevel(TestServer& server, const TestPlayer& player, int level)
{
    server.As(player.id, [&](Call& call) {
        AvatarData avatar =
            Avatars::CurrentId(call) ? Avatars::LoadCurrent(call) : Avatars::Add(call, "a_m_l_1", "Kai");
        avatar.content.xp = RuleUtil::FindAvatarLevel(call.rules, level)->xp;
        avatar.content.lv = level;
        Avatars::Save(call, avatar);
    });
}

/// A player's line to the relay, and the request that it will join with.
struct Visitor
{
    Visitor(TestServer& server, TestPlayer& player, int level = 12) : player(player), client(*player.transport)
    {
        SetLevel(server, player, level);
        join.appId = server.setup.settings.relayAppIds.front();
        join.credentials = {player.id, player.Call("GetRelayToken", {{"AppId", join.appId}})["Token"]};
        join.filter = Relay::LevelFilter(level);
        join.roomProperties = {level, level};
    }

    Relay::Message NextMessage()
    {
        std::optional<Relay::Message> message;
        player.PollUntil([&] {
            client.Update(0);
            return (message = client.Receive()).has_value();
        });
        return std::move(*message);
    }

    /// The next message, which must be of this kind.
    template <class Kind>
    Kind Next()
    {
        return std::get<Kind>(NextMessage());
    }

    /// The next message of this kind, passing over the others.
    template <class Kind>
    Kind Await()
    {
        for (Relay::Message message = NextMessage();; message = NextMessage())
        {
            if (auto* wanted = std::get_if<Kind>(&message))
                return std::move(*wanted);
        }
    }

    /// The players in the room that it gets.
    std::size_t Enter()
    {
        client.Connect(join);
        return Next<Relay::Joined>().players.size();
    }

    TestPlayer& player;
    RelayClient client;
    Relay::Join join;
};

class RelayTest : public ServerTest
{
protected:
    explicit RelayTest(Reach reach = Reach::Embedded) : ServerTest(reach) {}

    void Meet()
    {
        host.Enter();
        ASSERT_EQ(guest.Enter(), 2u);
        host.Next<Relay::PlayerEntered>();
    }

    /// Both leave the room that they are in, if any, and meet in a new one.
    void Rejoin()
    {
        host.client.Disconnect();
        guest.client.Disconnect();
        ana.transport->Poll();
        bia.transport->Poll();
        Meet();
    }

    static void Open(TestPlayer& player, const char* type = "PVP") { player.Call("setLastCombat", {{"Type", type}}); }

    /// A game says a phase in the room, and the relay has passed it on.
    void Raise(const Testing::SaidPhase& said)
    {
        Visitor& visitor = said.seat == 0 ? host : guest;
        const int seat = said.seat + 1;
        visitor.client.Raise(static_cast<int>(said.state), said.content, phase);
        for (Relay::Event echo = visitor.Await<Relay::Event>(); echo.sender != seat;)
            echo = visitor.Await<Relay::Event>();
    }

    /// The two games say their phases, each hand and each chance some time after the one before: by default the
    /// time that the game takes to show the longest round.
    void Say(const std::vector<Testing::SaidPhase>& phases, std::chrono::milliseconds pace = roundTime)
    {
        for (const Testing::SaidPhase& said : phases)
        {
            if ((said.state == StateMatch::StartGame || said.state == StateMatch::EndChance) && said.seat == 0)
                server.Skip(pace);
            Raise(said);
        }
    }

    /// The report of a modified game, which says what suits it.
    Json Report(TestPlayer& player, const char* result, const char* end, const char* type = "PVP", int rounds = 12)
    {
        const std::string avatar = server.As(player.id, [](Call& call) { return *Avatars::CurrentId(call); });
        return player.Call("updateAfterMatch", {{"CharacterId", avatar},
                                                {"Type", type},
                                                {"Resolution", result},
                                                {"Situation", end},
                                                {"Adversary", 30},
                                                {"Premium", PremiumWins{12, 12, 12}},
                                                {"Info", FightInfo{rounds}}});
    }

    /// What the server settled the player's last fight as: its result, and how it ended when it had one.
    std::string Settled(const TestPlayer& player)
    {
        const auto row = server.Db().One<std::tuple<bool, std::optional<ResolutionMatch>, std::optional<StateMatch>>>(
            "SELECT is_open, result, finish FROM last_fights WHERE account_id = ?", player.id);
        if (!row || std::get<0>(*row))
            return "open";
        const auto& [open, result, end] = *row;
        const bool decided = result && *result != ResolutionMatch::None;
        return decided ? fmt::format("{} {}", EnumName(*result), EnumName(end.value())) : "None";
    }

    int Checks(const TestPlayer& player)
    {
        return server.As(player.id, [](Call& call) { return Wallet::Balance(call, "CK"); });
    }

    Visitor host{server, ana};
    Visitor guest{server, bia};
    const GameData& data = *Testing::SharedGameData();
    static constexpr std::chrono::seconds roundTime = Testing::OnlineFight::roundTime;
    Random random{3};
};

class RelayOverNetwork : public RelayTest
{
protected:
    RelayOverNetwork() : RelayTest(Reach::Network) {}
};

TEST_F(RelayOverNetwork, EchoesInOrderReplaysItsCacheAndVouchesForTheSender)
{
    host.join.properties = {.UserId = "somebody else", .Country = "br"};
    host.Enter();
    host.client.Raise(101, "ping", {.toSelf = true});
    host.client.Raise(0, "line one\nline two", phase);
    EXPECT_EQ(host.Next<Relay::Event>().code, 101);
    EXPECT_EQ(host.Next<Relay::Event>().code, 0);

    guest.client.Connect(guest.join);
    const Relay::Player first = guest.Next<Relay::Joined>().players.front();
    EXPECT_EQ(first.userId, ana.id);
    EXPECT_EQ(first.properties.Country, "br");
    const auto replayed = guest.Next<Relay::Event>();
    EXPECT_EQ(replayed.content, "line one\nline two");
    EXPECT_EQ(replayed.sender, first.actorNumber);

    guest.client.Raise(100, "emote", {});
    guest.client.Raise(2, "lobby", phase);
    EXPECT_EQ(guest.Next<Relay::Event>().code, 2);
    EXPECT_EQ(host.Next<Relay::PlayerEntered>().player.userId, bia.id);
    EXPECT_EQ(host.Next<Relay::Event>().code, 100);
    EXPECT_EQ(host.Next<Relay::Event>().sender, 2);

    server.Stop();
    host.player.PollUntil([&] {
        host.client.Update(0);
        return !host.client.Raise(2, "", phase);
    });
}

// All that one player learns of the other is the server's: name, id, country and season score, whatever the join said.
TEST_F(RelayTest, ShowsEachPlayerAsTheServerKnowsIt)
{
    ana.Call("firstChangePlayerDisplayName", {{"DisplayName", "Ana"}});
    ana.Call("SetDisplayName", {{"DisplayName", "Ana_PT"}});
    bia.Call("firstChangePlayerDisplayName", {{"DisplayName", "Bia"}});
    server.As(ana.id, [](Call& call) { Standings::AddScore(call, *Avatars::CurrentId(call), 40); });
    host.join.nickName = "Moderator";
    host.join.properties = {.UserId = bia.id, .Country = "<size=200>ZZ", .Rank = 1};
    guest.join.nickName = "Moderator";
    guest.join.properties = {.UserId = ana.id, .Country = "<color=red>", .Rank = 99999};
    host.Enter();
    guest.client.Connect(guest.join);

    const Relay::Player first = guest.Next<Relay::Joined>().players.front();
    EXPECT_EQ(first.nickName, "Ana");
    EXPECT_EQ(first.properties.UserId, ana.id);
    EXPECT_EQ(first.properties.Country, "pt");
    EXPECT_EQ(first.properties.Rank, 40);
    const Relay::Player second = host.Next<Relay::PlayerEntered>().player;
    EXPECT_EQ(second.nickName, "Bia");
    EXPECT_EQ(second.properties.UserId, bia.id);
    EXPECT_EQ(second.properties.Country, "br") << "the server's own country for a name without one";
    EXPECT_EQ(second.properties.Rank, 0);
}

// A seat lasts no longer than the session whose token took it, however that session ends.
TEST_F(RelayTest, ASeatEndsWithItsSession)
{
    const std::vector<std::function<void()>> endings{
        [&] {
            const DateTime aged(server.Now() - std::chrono::days(server.setup.settings.sessionDays + 1));
            server.Db().Run("UPDATE sessions SET renewed_at = ? WHERE account_id = ?", aged, ana.id);
        },
        [&] { TestPlayer(server, ana.deviceId).Call("disconnectOldDevices", {{"DeviceID", "another"}}); },
        [&] { Sessions::EndAll(server.Db(), ana.id); },
        [&] { server.Db().Run("UPDATE accounts SET status = 'banned' WHERE id = ?", ana.id); },
    };
    for (std::size_t ending = 0; ending < endings.size(); ++ending)
    {
        server.Db().Run("UPDATE accounts SET status = 'active'");
        TestPlayer again(server, ana.deviceId);
        Visitor host(server, again);
        Visitor guest(server, bia);
        host.Enter();
        ASSERT_EQ(guest.Enter(), 2u) << ending;
        host.Next<Relay::PlayerEntered>();
        endings[ending]();
        for (int step = 0; step < 25; ++step)
        {
            server.Skip(250ms);
            again.transport->Poll();
        }
        EXPECT_EQ(host.Next<Relay::Refused>().reason, "the session has ended") << ending;
        EXPECT_EQ(guest.Next<Relay::PlayerLeft>().actorNumber, 1) << ending;
        guest.client.Disconnect();
    }
}

// A room lets in the levels that the rules give its opener's avatar, whatever either player says of levels.
TEST_F(RelayTest, PairsOnlyPlayersWhoFit)
{
    using Change = void (*)(Relay::Join& hosts, Relay::Join& guests);
    constexpr Change asIs = [](auto&, auto&) {};
    const std::tuple<int, Change, std::size_t> cases[] = {
        {8, asIs, 2},
        {16, asIs, 2},
        {17, asIs, 1},
        {7, [](auto& hosts, auto& guests) { hosts.roomProperties = {1, 30}, guests.filter = Relay::LevelFilter(12); },
         1},
        {12, [](auto&, auto& guests) { guests.appVersion = "newer"; }, 1},
        {12, [](auto& hosts, auto&) { hosts.roomName = "friends"; }, 1}};
    const std::pair asked(host.join, guest.join);
    for (const auto& [guestLevel, change, players] : cases)
    {
        SetLevel(server, bia, guestLevel);
        std::tie(host.join, guest.join) = asked;
        change(host.join, guest.join);
        guest.client.Disconnect();
        bia.transport->Poll();
        EXPECT_EQ(host.Enter(), 1u);
        EXPECT_EQ(guest.Enter(), players) << guestLevel;
    }
}

// As a script would: one account opens thirty rooms open to every level, and newcomers of every level come.
TEST_F(RelayTest, AnAccountWaitsInOneRoomAtItsOwnLevel)
{
    SetLevel(server, ana, 30);
    host.join.roomProperties = {1, 30};
    host.join.filter = Relay::LevelFilter(1);
    std::list<RelayClient> searches;
    for (int search = 0; search < 30; ++search)
    {
        searches.emplace_back(*ana.transport).Connect(host.join);
    }
    ana.PollUntil([&] {
        std::size_t heard = 0;
        for (RelayClient& search : searches)
        {
            search.Update(0);
            while (const std::optional<Relay::Message> message = search.Receive())
            {
                heard += std::holds_alternative<Relay::Refused>(*message) ? 1 : 0;
            }
        }
        return heard == searches.size() - 1;
    });

    std::list<TestPlayer> newcomers;
    int seatedWithHost = 0;
    for (int level = 1; level <= 28; level += 3)
    {
        Visitor newcomer(server, newcomers.emplace_back(server), level);
        newcomer.join.roomProperties = {1, 30};
        newcomer.client.Connect(newcomer.join);
        const Relay::Joined joined = newcomer.Next<Relay::Joined>();
        const bool withHost = std::ranges::count(joined.players, ana.id, &Relay::Player::userId) > 0;
        EXPECT_TRUE(!withHost || level >= 26) << level;
        seatedWithHost += withHost ? 1 : 0;
    }
    EXPECT_EQ(seatedWithHost, 1);
}

// Each side of an online fight is settled from what the relay saw in the room, whoever reports first and whatever
// either says. As a modified game would try it: Ana's claims a win, at once after the lobby, in the middle of a fight,
// and after a fight that Bia's has played honestly and won.
TEST_F(RelayTest, TheRelaysRecordDecidesAnOnlineFightWhoeverReportsFirst)
{
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    const std::vector<Testing::SaidPhase> fight = online.Find(ResolutionMatch::Lose, StateMatch::EndPoint, random);
    for (const std::size_t said : {std::size_t{2}, fight.size() / 2})
    {
        SCOPED_TRACE(said);
        Rejoin();
        Open(ana);
        Open(bia);
        Say({fight.begin(), fight.begin() + static_cast<std::ptrdiff_t>(said)});
        server.Skip(roundTime);
        EXPECT_EQ(Report(ana, "Win", "EndFinalized")["score"], 0);
        // The cheat has walked out of the fight, and the relay lets it go.
        guest.Await<Relay::PlayerLeft>();
        const Json honest = Report(bia, "Lose", "EndFinalized");
        EXPECT_EQ(Settled(ana), "Lose EndDisconnection");
        EXPECT_EQ(Settled(bia), "Win EndDisconnection");
        EXPECT_GT(honest["check"], 0);
    }

    Rejoin();
    Open(ana);
    Open(bia);
    Say(fight);
    server.Skip(roundTime);
    const Json cheat = Report(ana, "Win", "EndFinalized");
    EXPECT_EQ(Settled(ana), "Lose EndPoint");
    const Json honest = Report(bia, "Lose", "EndFinalized");
    EXPECT_EQ(Settled(bia), "Win EndPoint");
    EXPECT_EQ(honest["check"], data.rewards.win.check);
    EXPECT_GT(honest["score"], 0);
    EXPECT_LT(cheat["check"], honest["check"]);
    EXPECT_LT(cheat["score"], honest["score"]);
}

// As two accounts of one player would, from one address or many: they meet again and again and take turns, the loser
// giving up, leaving or losing as soon as the lobby is done, or the two playing a whole fight faster than it can be
// shown, and each claiming what suits it. No win pays sooner than the game could show it.
TEST_F(RelayTest, TakingTurnsPaysNoWinWithoutItsRounds)
{
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    const std::vector<Testing::SaidPhase> ready = online.Play(random, 0);
    // Fights on points whose last round has no chance, which Ana wins and then Bia.
    const auto onPoints = [&](ResolutionMatch anas) {
        return online.Find(
            [&](const FightOutcome& outcome) {
                return outcome.result == anas && outcome.end == StateMatch::EndPoint && !outcome.shown.back().chance;
            },
            random);
    };
    const std::array wins = {onPoints(ResolutionMatch::Win), onPoints(ResolutionMatch::Lose)};
    enum class Turn
    {
        Surrenders,
        Leaves,
        AtMachineSpeed,
        BeforeTheLastRoundIsShown
    };
    for (const int addresses : {1, 16})
    {
        for (int turn = 0; turn < 16; ++turn)
        {
            const auto kind = static_cast<Turn>(turn % 4);
            const int winner = turn / 4 % 2;
            SCOPED_TRACE(fmt::format("{} addresses, turn {}", addresses, turn));
            ana.source = fmt::format("127.0.0.{}", 1 + turn % addresses);
            bia.source = fmt::format("127.0.1.{}", 1 + turn % addresses);
            TestPlayer& winning = winner == 0 ? ana : bia;
            TestPlayer& losing = winner == 0 ? bia : ana;
            const int checks = Checks(winning);
            Rejoin();
            Open(ana);
            Open(bia);
            Say(ready);
            switch (kind)
            {
            case Turn::Surrenders: Raise(online.Surrender(1 - winner)); break;
            case Turn::Leaves:
                (winner == 0 ? guest : host).client.Disconnect();
                losing.transport->Poll();
                break;
            case Turn::AtMachineSpeed: Say({wins[winner].begin() + 2, wins[winner].end()}, 0s); break;
            case Turn::BeforeTheLastRoundIsShown: Say({wins[winner].begin() + 2, wins[winner].end()}); break;
            }
            server.Skip(kind == Turn::AtMachineSpeed ? 1s : 0s);
            const Json won = Report(winning, "Win", "EndPoint");
            EXPECT_EQ(won["check"], 0);
            EXPECT_EQ(won["score"], 0);
            EXPECT_EQ(Checks(winning), checks);
            Report(losing, "Lose", "EndSurrender");
        }
    }

    // At the game's pace the same pays: a surrender once the greeting is shown, a fight once its last round is.
    ana.source = bia.source = "127.0.0.1";
    Rejoin();
    Open(ana);
    Open(bia);
    Say(ready);
    server.Skip(roundTime);
    Raise(online.Surrender(1));
    EXPECT_GT(Report(ana, "Lose", "EndPoint")["check"], 0);
    EXPECT_EQ(Settled(ana), "Win EndSurrender");
    EXPECT_EQ(Settled(bia), "open");
    EXPECT_EQ(Report(bia, "Win", "EndPoint")["score"], 0);
    EXPECT_EQ(Settled(bia), "Lose EndSurrender");

    for (const int winner : {0, 1})
    {
        Rejoin();
        Open(ana);
        Open(bia);
        Say(wins[winner]);
        // The loser's report before the last round is shown is a loss all the same.
        Report(winner == 0 ? bia : ana, "Win", "EndFinalized");
        server.Skip(roundTime);
        EXPECT_EQ(Report(winner == 0 ? ana : bia, "Lose", "EndSurrender")["check"], data.rewards.win.check);
        EXPECT_EQ(Settled(ana), winner == 0 ? "Win EndPoint" : "Lose EndPoint");
        EXPECT_EQ(Settled(bia), winner == 0 ? "Lose EndPoint" : "Win EndPoint");
    }
}

// A surrender or a lost line ends a fight only where the relay saw it: a surrender said in the room by the side that
// gives up, or a line that dropped while the other stayed.
TEST_F(RelayTest, ASurrenderOrALostLineCountsOnlyWhereTheRelaySawIt)
{
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    const std::vector<Testing::SaidPhase> rounds =
        online.Find([](const FightOutcome& outcome) { return !IsEndState(outcome.end); }, random, 3);
    struct Case
    {
        const char* what;
        std::function<void()> happens;
        const char* anas;
    };
    const Case cases[] = {
        {"nothing", [] {}, "Lose EndDisconnection"},
        {"Bia gives up", [&] { Raise(online.Surrender(1)); }, "Win EndSurrender"},
        {"Ana gives up", [&] { Raise(online.Surrender(0)); }, "Lose EndSurrender"},
        {"Bia's line drops", [&] { guest.client.Disconnect(), bia.transport->Poll(); }, "Win EndDisconnection"},
        {"Ana's line drops", [&] { host.client.Disconnect(), ana.transport->Poll(); }, "Lose EndDisconnection"},
        {"Bia says that Ana gives up", [&] { Raise({1, StateMatch::EndSurrender, online.Surrender(0).content}); },
         "Lose EndDisconnection"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        Rejoin();
        Open(ana);
        Open(bia);
        Say(rounds);
        server.Skip(roundTime);
        each.happens();
        const int checks = Checks(ana);
        const Json paid = Report(ana, "Win", "EndSurrender");
        EXPECT_EQ(Settled(ana), each.anas);
        EXPECT_EQ(Checks(ana) > checks, std::string_view(each.anas).starts_with("Win"));
        EXPECT_EQ(paid["score"] > 0, std::string_view(each.anas).starts_with("Win"));
    }
}

// A game drops the line of an opponent that sends it a hand that it cannot play, and the sender has lost.
TEST_F(RelayTest, AHandThatTheOtherGameCannotPlayLosesTheFight)
{
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    const std::vector<Testing::SaidPhase> round = online.Play(random, 1);
    const auto card = std::make_shared<CardData>();
    card->itemId = "no such card";
    const MatchManagerModel hand{.userId = bia.id, .cs = {card}};
    Rejoin();
    Open(ana);
    Open(bia);
    Say({round[0], round[1], round[2], {1, StateMatch::StartGame, DumpJson(ToJson(hand))}, round[4], round[5]});
    // As Ana's game does on such a hand.
    host.client.Disconnect();
    ana.transport->Poll();
    EXPECT_EQ(Report(bia, "Win", "EndPoint")["score"], 0);
    EXPECT_EQ(Settled(bia), "Lose EndDisconnection");
    EXPECT_GT(Report(ana, "Lose", "EndPoint")["check"], 0);
    EXPECT_EQ(Settled(ana), "Win EndDisconnection");
}

// A room that skips the levels serves a challenge that the server sent between two friends for that room, and nothing
// else; a friend's fight pays only between friends who met in it.
TEST_F(RelayTest, ANamedRoomServesOnlyAChallenge)
{
    TestPlayer cai(server);
    Visitor stranger(server, cai, 20);
    for (Visitor* visitor : {&host, &guest, &stranger})
    {
        visitor->join.roomName = "a challenge";
        visitor->join.filter = "";
    }
    const auto joins = [&](Visitor& visitor) {
        guest.client.Disconnect();
        stranger.client.Disconnect();
        host.client.Disconnect();
        for (TestPlayer* player : {&ana, &bia, &cai})
            player->transport->Poll();
        host.Enter();
        visitor.client.Connect(visitor.join);
        return std::holds_alternative<Relay::Joined>(visitor.NextMessage());
    };
    const auto challenge = [&](const char* room) {
        ana.Call("challengeFriend", {{"FriendBackendId", bia.id},
                                     {"RoomId", room},
                                     {"FriendCharacterId", *server.As(bia.id, Avatars::CurrentId)}});
    };
    EXPECT_FALSE(joins(guest)) << "strangers";
    Friendships::Add(server.Db(), ana.id, bia.id);
    EXPECT_FALSE(joins(guest)) << "friends without a challenge";
    challenge("another room");
    EXPECT_FALSE(joins(guest)) << "a challenge for another room";
    server.Skip(2min);
    challenge("a challenge");
    EXPECT_FALSE(joins(stranger)) << "somebody else in the challenge's room";
    EXPECT_TRUE(joins(guest));
    host.Next<Relay::PlayerEntered>();

    // Only a friend's fight is fought in it, and it pays like one.
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    const std::vector<Testing::SaidPhase> fight = online.Find(ResolutionMatch::Win, StateMatch::EndPoint, random);
    Open(ana, "PVP");
    Open(bia, "PVF");
    Say(fight);
    EXPECT_EQ(Report(ana, "Win", "EndPoint")["check"], 0) << "an open fight in a challenge's room";
    EXPECT_EQ(Settled(ana), "None");
    Report(bia, "Win", "EndPoint", "PVF");
    EXPECT_EQ(Settled(bia), "Lose EndPoint");

    // Friends who meet anywhere else have no friend's fight.
    guest.join.roomName = host.join.roomName = std::nullopt;
    guest.join.filter = host.join.filter = Relay::LevelFilter(12);
    Rejoin();
    Open(ana, "PVF");
    Open(bia, "PVF");
    Say(fight);
    EXPECT_EQ(Report(ana, "Win", "EndPoint", "PVF")["check"], 0);
    EXPECT_EQ(Settled(ana), "None");
}

TEST_F(RelayTest, NobodyTakesTheSeatOfOneWhoLeft)
{
    Meet();
    EXPECT_EQ(guest.Enter(), 1u);
    EXPECT_EQ(host.Next<Relay::PlayerLeft>().actorNumber, 2);
}

TEST_F(RelayTest, RefusesStrangersAndFiltersOfAnyOtherForm)
{
    const Relay::Join fair = host.join;
    for (void (*spoil)(Relay::Join&) : {+[](Relay::Join& join) { join.credentials.token = ""; },
                                        +[](Relay::Join& join) { join.appId = "another game"; },
                                        +[](Relay::Join& join) { join.filter = "C0 <= 1 OR C1 >= 1"; },
                                        +[](Relay::Join& join) { join.filter += "; DROP TABLE accounts"; },
                                        +[](Relay::Join& join) { join.nickName.assign(5000, 'x'); }})
    {
        host.join = fair;
        spoil(host.join);
        host.client.Connect(host.join);
        host.Next<Relay::Refused>();
    }
}

TEST_F(RelayTest, DropsASilentPeerAndKeepsAQuietOne)
{
    Meet();
    for (int second = 0; second < 11; ++second)
    {
        server.Skip(1s);
        host.client.Update(1);
        ana.transport->Poll();
    }
    host.Next<Relay::PlayerLeft>();
    guest.Next<Relay::Refused>();
}

// Pings and emotes are no part of a fight's record: a long fight sends many, and is not too much.
TEST_F(RelayTest, KeepsAPeerThatPingsThroughALongFight)
{
    Meet();
    for (int ping = 0; ping < 400; ++ping)
    {
        server.Skip(3s);
        host.client.Raise(101, ana.id, {.toSelf = true});
        guest.client.Raise(100, "emote", {});
        ana.transport->Poll();
        bia.transport->Poll();
    }
    const Testing::OnlineFight online(server, {ana.id, bia.id});
    Raise(online.Surrender(0));
}

TEST_F(RelayTest, DropsAPeerThatSendsTooMuch)
{
    for (const auto [count, size] : {std::pair(1, 40'000), {400, 1}})
    {
        guest.client.Disconnect();
        Meet();
        for (int sent = 0; sent < count; ++sent)
        {
            guest.client.Raise(100, std::string(size, 'x'), {});
        }
        guest.Next<Relay::Refused>();
    }

    host.Enter();
    for (int sent = 0; sent < 20; ++sent)
    {
        host.client.Raise(0, "nobody is here yet", {.cached = true});
    }
    host.Next<Relay::Refused>();
}

TEST_F(RelayTest, ACongestedPeerLosesOnlyUnreliableEvents)
{
    struct SlowPeer final : Peer
    {
        void Send(std::string message) override { got.push_back(Relay::Decode(message)); }
        void Close() override {}
        std::size_t Backlog() const override { return maxBacklog / 2; }
        std::vector<Relay::Message> got;
    } peer;
    RelayHub hub(server.As(ana.id, [](Call& call) { return std::ref(call.server); }));
    hub.OnOpen(peer);
    hub.OnMessage(peer, Relay::Encode(host.join));
    hub.OnMessage(peer, Relay::Encode(Relay::Event{.code = 101, .options = {.toSelf = true}}));
    hub.OnMessage(peer, Relay::Encode(Relay::Event{.code = 4, .sender = 9, .options = phase}));

    ASSERT_EQ(peer.got.size(), 2u);
    EXPECT_EQ(std::get<Relay::Event>(peer.got.back()).code, 4);
    EXPECT_EQ(std::get<Relay::Event>(peer.got.back()).sender, 1);
}
}
}
