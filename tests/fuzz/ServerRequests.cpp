// Sends the server what a network could: any method, address and body, with or without a good session, and
// function calls whose arguments are any JSON at all.

#include "Fuzzing.hpp"
#include "hosting/TestPlayer.hpp"
#include "server/dispatch/Functions.hpp"

namespace Ferrowind
{
namespace
{
using namespace Fuzzing;

// Inputs at the edges of what is allowed, and any that ever found a fault. Each starts with its selector bytes, written
// apart so that an escape ends where it should.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
constexpr std::string_view remembered[] = {
    "\x01"
    "/call/\n{\"name\":\"SignInWithCustomId\",\"arguments\":{\"CustomId\":\"\"}}",
    "\x02"
    "\x05{\"Token\":\"a\",\"Level\":1e400}",
    "\x02"
    "\x09{\"AvatarId\":[],\"Name\":{}}",
    "\x00"
    "/files/../Server/rules.json\n",
    "\x01"
    "/_dodu/upload_nft_picture.php\n--x\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\n..\r\n--x--",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

struct World
{
    Testing::LogWatch log;
    Testing::TestServer server;
    Testing::TestPlayer player{server};
    std::vector<std::string> functions;

    World()
    {
        for (const auto& [name, function] : Server::AllFunctions())
            functions.emplace_back(name);
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void Send(const std::uint8_t* data, std::size_t size)
{
    World& world = TheWorld();
    Reader input(data, size);
    const std::uint8_t mode = input.Byte();
    const bool signedIn = (mode & 0x80) == 0;
    WebRequest request;
    if ((mode & 3) == 2)
    {
        // A function by its number, with the rest as its arguments when that reads as JSON.
        BackendRequest call{.name = world.functions[input.Byte() % world.functions.size()]};
        std::string_view text = input.Rest();
        call.arguments = nlohmann::ordered_json::parse(text, nullptr, false);
        if (call.arguments.is_discarded())
            call.arguments = Json(std::string(text));
        request = EncodeRequest(call, signedIn ? world.player.backend.Session() : "");
    }
    else
    {
        request.method = (mode & 1) ? WebMethod::Post : WebMethod::Get;
        request.address = input.Line();
        request.contentType = input.Line();
        request.body = input.Rest();
        if (signedIn)
            request.session = world.player.backend.Session();
    }
    world.player.Web(std::move(request));
    FailOnLoggedErrors(world.log);
}
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Ferrowind::Fuzzing::Replay(Ferrowind::remembered, Ferrowind::Send);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ferrowind::Send(data, size);
    return 0;
}
