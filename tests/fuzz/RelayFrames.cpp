// Two players on the relay, each saying whatever the input says after a proper greeting, while both read all that
// comes back as a game would.

#include "Fuzzing.hpp"
#include "hosting/TestPlayer.hpp"
#include "protocol/Relay.hpp"

namespace Ferrowind
{
namespace
{
using namespace Fuzzing;

constexpr char frameEnd = '\0';

// Inputs at the edges of what is allowed, and any that ever found a fault. Frames for the second player start with 1.
// NOLINTBEGIN(bugprone-suspicious-missing-comma): a frame's seat and code are written apart
constexpr std::string_view remembered[] = {
    "06{\"code\":1,\"sender\":2,\"options\":{\"toSelf\":true,\"cached\":true}}\npayload",
    "01{\"appId\":\"x\"}",
    std::string_view("0\0"
                     "16{\"code\":-1}\n\0",
                     17),
    "01{\"appId\":\"dodu\",\"roomName\":\"\",\"filter\":\"C0 <= 99999999999 AND C1 >= -1\"}",
    "09",
    "1"
    "6",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

struct Seat
{
    std::unique_ptr<MessageSocket> line;
    Relay::Join join;
};

struct World
{
    Testing::LogWatch log;
    Testing::TestServer server;
    Testing::TestPlayer players[2] = {Testing::TestPlayer(server), Testing::TestPlayer(server)};
    Relay::Join joins[2] = {JoinOf(players[0]), JoinOf(players[1])};

    Relay::Join JoinOf(Testing::TestPlayer& player)
    {
        // The relay seats only a player who has an avatar to fight with.
        player.Call("addFreeAvatar", {{"name", "Fuzz"}, {"itemId", "a_m_l_1"}});
        Relay::Join join;
        join.appId = server.setup.settings.relayAppIds.front();
        join.credentials = {player.id, player.Call("GetRelayToken", {{"AppId", join.appId}})["Token"]};
        join.nickName = player.id;
        join.properties.UserId = player.id;
        join.filter = Relay::LevelFilter(5);
        join.roomProperties = {1, 9};
        return join;
    }

    void Pump()
    {
        for (int step = 0; step < 4; ++step)
        {
            for (Testing::TestPlayer& player : players)
                player.transport->Poll();
        }
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

/// Reads what the relay said, as the game's line does.
void Drain(MessageSocket& line)
{
    while (std::optional<std::string> text = line.Receive())
    {
        try
        {
            Relay::Decode(*text);
        }
        catch (const JsonError&) // NOLINT(bugprone-empty-catch): the game refuses such a frame, and so may we
        {
        }
    }
}

void Play(const std::uint8_t* data, std::size_t size)
{
    World& world = TheWorld();
    Seat seats[2];
    for (int side = 0; side < 2; ++side)
    {
        seats[side].line = world.players[side].transport->Open(std::string(Relay::path));
        seats[side].line->Send(Relay::Encode(world.joins[side]));
    }
    world.Pump();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty())
    {
        const std::size_t end = input.find(frameEnd);
        std::string_view frame = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (frame.empty())
            continue;
        const int side = frame.front() & 1;
        frame.remove_prefix(1);
        // The game reads the relay's words with the same decoder, so it gets every frame too.
        try
        {
            Relay::Decode(frame);
        }
        catch (const JsonError&) // NOLINT(bugprone-empty-catch): the game refuses such a frame, and so may we
        {
        }
        seats[side].line->Send(std::string(frame));
        world.Pump();
    }
    for (Seat& seat : seats)
        Drain(*seat.line);
    for (Seat& seat : seats)
        seat.line.reset();
    world.Pump();
    FailOnLoggedErrors(world.log);
}
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Ferrowind::Fuzzing::Replay(Ferrowind::remembered, Ferrowind::Play);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ferrowind::Play(data, size);
    return 0;
}
