#include "ServerTest.hpp"
#include "records/FightReport.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/avatars/Avatars.hpp"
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

    /// The next message, which must be of this kind.
    template <class Kind>
    Kind Next()
    {
        std::optional<Relay::Message> message;
        player.PollUntil([&] {
            client.Update(0);
            return (message = client.Receive()).has_value();
        });
        return std::get<Kind>(*message);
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

    Visitor host{server, ana};
    Visitor guest{server, bia};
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
        {12, [](auto& hosts, auto&) { hosts.roomName = "friends"; }, 1},
        {12, [](auto& hosts, auto& guests) { guests.roomName = hosts.roomName = "friends", guests.filter = ""; }, 2}};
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

// Each side of an online fight reports it. The second report is held to the first, even when its side opened the fight
// only after the other had reported, and a fight never has two winners.
TEST_F(RelayTest, BothReportsOfAnOnlineFightAgreeAndOnlyOneSideWins)
{
    struct Claim
    {
        const char* result;
        const char* end;
    };
    const auto report = [&](TestPlayer& player, Claim claim) {
        const std::string avatar = server.As(player.id, [](Call& call) { return *Avatars::CurrentId(call); });
        return player
            .Call("updateAfterMatch", {{"CharacterId", avatar},
                                       {"Type", "PVP"},
                                       {"Resolution", claim.result},
                                       {"Situation", claim.end},
                                       {"Adversary", 12},
                                       {"Premium", PremiumWins()},
                                       {"Info", FightInfo{12}}})["check"]
            .get<int>();
    };
    const auto open = [&](TestPlayer& player) {
        player.Call("setLastCombat", {{"Type", "PVP"}});
        server.Skip(1min);
    };
    const std::tuple<Claim, Claim, bool, bool> cases[] = {
        {{"Win", "EndPoint"}, {"Lose", "EndPoint"}, false, true},
        {{"Draw", "EndPoint"}, {"Draw", "EndPoint"}, false, true},
        {{"Win", "EndDisconnection"}, {"Lose", "EndPoint"}, false, true},
        {{"Win", "EndDisconnection"}, {"Win", "EndPoint"}, false, false},
        {{"Win", "EndPoint"}, {"Draw", "EndPoint"}, false, false},
        {{"Lose", "EndPoint"}, {"Lose", "EndFinalized"}, false, false},
        {{"Win", "EndDisconnection"}, {"Win", "EndDisconnection"}, true, false}};
    for (const auto& [first, second, opensLate, secondPays] : cases)
    {
        SCOPED_TRACE(fmt::format("{} {}, then {} {}", first.result, first.end, second.result, second.end));
        host.client.Disconnect();
        guest.client.Disconnect();
        ana.transport->Poll();
        bia.transport->Poll();
        Meet();
        open(ana);
        if (!opensLate)
            open(bia);
        EXPECT_GT(report(ana, first), 0);
        if (opensLate)
            open(bia);
        EXPECT_EQ(report(bia, second) > 0, secondPays);
    }

    // A friend is met only here, and so a friend's fight pays only between friends who met.
    const auto befriended = [&] {
        ana.Call("setLastCombat", {{"Type", "PVF"}});
        server.Skip(1min);
        return report(ana, {"Win", "EndPoint"}) > 0;
    };
    const auto meetAgain = [&] {
        host.client.Disconnect();
        guest.client.Disconnect();
        ana.transport->Poll();
        bia.transport->Poll();
        Meet();
    };
    EXPECT_FALSE(befriended());
    meetAgain();
    EXPECT_FALSE(befriended()) << "met, but no friends";
    Friendships::Add(server.Db(), ana.id, bia.id);
    EXPECT_FALSE(befriended()) << "friends, but not met";
    meetAgain();
    EXPECT_TRUE(befriended());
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
