#include "ServerTest.hpp"
#include "server/relay/RelayHub.hpp"
#include "services/RelayClient.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr Relay::EventOptions phase = {.toSelf = true, .reliable = true, .cached = true};

/// A player's line to the relay, and the request that it will join with.
struct Visitor
{
    Visitor(TestServer& server, TestPlayer& player) : player(player), client(*player.transport)
    {
        join.appId = server.setup.settings.relayAppIds.front();
        join.credentials = {player.id, player.Call("GetRelayToken", {{"AppId", join.appId}})["Token"]};
        join.filter = Relay::LevelFilter(12);
        join.roomProperties = {10, 12};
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

TEST_F(RelayTest, ShowsEachPlayerByTheAccountsOwnName)
{
    ana.Call("firstChangePlayerDisplayName", {{"DisplayName", "Ana"}});
    bia.Call("firstChangePlayerDisplayName", {{"DisplayName", "Bia"}});
    host.join.nickName = "Moderator";
    guest.join.nickName = "Moderator";
    host.Enter();
    guest.client.Connect(guest.join);
    EXPECT_EQ(guest.Next<Relay::Joined>().players.front().nickName, "Ana");
    EXPECT_EQ(host.Next<Relay::PlayerEntered>().player.nickName, "Bia");
}

TEST_F(RelayTest, PairsOnlyPlayersWhoFit)
{
    using Change = void (*)(Relay::Join& hosts, Relay::Join& guests);
    const std::pair<Change, std::size_t> cases[] = {
        {[](auto&, auto& guests) { guests.filter = Relay::LevelFilter(10); }, 2},
        {[](auto&, auto& guests) { guests.filter = Relay::LevelFilter(13); }, 1},
        {[](auto&, auto& guests) { guests.appVersion = "newer"; }, 1},
        {[](auto& hosts, auto& guests) { guests.credentials = hosts.credentials; }, 1},
        {[](auto& hosts, auto&) { hosts.roomName = "friends"; }, 1},
        {[](auto& hosts, auto& guests) { guests.roomName = hosts.roomName = "friends", guests.filter = ""; }, 2}};
    const std::pair asked(host.join, guest.join);
    for (const auto& [change, players] : cases)
    {
        std::tie(host.join, guest.join) = asked;
        change(host.join, guest.join);
        guest.client.Disconnect();
        bia.transport->Poll();
        EXPECT_EQ(host.Enter(), 1u);
        EXPECT_EQ(guest.Enter(), players);
    }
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
