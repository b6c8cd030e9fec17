// What another player's game sends in a fight, read as our game reads it: a phase's message, then its hand resolved
// against the catalogue.

#include "Fuzzing.hpp"
#include "game/match/clients/PeerMessages.hpp"
#include "records/Json.hpp"
#include "testing/ShippedData.hpp"

namespace Ferrowind
{
namespace
{
using namespace Fuzzing;

constexpr std::string_view sender = "PEER";

// Inputs at the edges of what is allowed, and any that ever found a fault: a phase number, then the message.
constexpr std::string_view remembered[] = {
    "\x05{\"userId\":\"PEER\",\"cs\":[{\"itemId\":\"1_T0\",\"max\":-5}]}",
    "\x0a{\"userId\":\"PEER\",\"cv\":\"NaN\"}",
    "\x02{\"userId\":\"PEER\",\"at\":{\"content\":{\"tp\":99,\"lv\":-1}}}",
    "\x07{\"userId\":\"PEER\",\"sn\":1234,\"ps\":-7,\"pt\":3}",
    "\x01[]",
};

struct World
{
    Testing::LogWatch log;
    GameData data = Testing::LoadShippedData();
    MatchTables tables{data.rules, data.cards, data.avatars, data.products};
    std::vector<std::string> samples;

    /// Sound messages of every phase, for the search to start from.
    World()
    {
        MatchManagerModel model;
        model.userId = sender;
        model.at = Copy(data.avatars.front());
        for (const CardPtr& card : data.cards)
        {
            if (model.cs.size() < 4 && card->content.at->st == Situation::Standing)
                model.cs.push_back(Copy(card));
        }
        const std::string text = DumpJson(ToJson(model));
        for (int phase = 0; phase < 16; ++phase)
            samples.push_back(std::string(1, static_cast<char>(phase)) + text);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void Read(const std::uint8_t* data, std::size_t size)
{
    World& world = TheWorld();
    Reader input(data, size);
    const int phase = input.Byte();
    try
    {
        MatchManagerSyncModel message = PeerMessages::Read(world.tables, phase, input.Rest(), sender);
        const auto& [situation, position] = std::pair{message.data.sn, message.data.ps};
        PeerMessages::ResolveHand(world.tables, message.data.cs, situation, position);
        // What was accepted must travel on unchanged.
        FromJson<MatchManagerModel>(ToJson(message.data));
    }
    catch (const JsonError&) // NOLINT(bugprone-empty-catch): refusing a message is what the game does with it
    {
    }
    FailOnLoggedErrors(world.log);
}
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Ferrowind::Fuzzing::Replay(Ferrowind::remembered, Ferrowind::Read);
    for (const std::string& sample : Ferrowind::TheWorld().samples)
        Ferrowind::Read(reinterpret_cast<const std::uint8_t*>(sample.data()), sample.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ferrowind::Read(data, size);
    return 0;
}
