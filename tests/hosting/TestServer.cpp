#include "hosting/TestServer.hpp"

#include "server/EmbeddedTransport.hpp"
#include "services/network/NetworkTransport.hpp"
#include "testing/ShippedData.hpp"

namespace Ferrowind::Testing
{
std::shared_ptr<const GameData> SharedGameData()
{
    static const auto data = std::make_shared<const GameData>(LoadShippedData());
    return data;
}

TestServer::TestServer(Reach reach) : reach(reach)
{
    setup = {.dataFolder = folder.Path(),
             .contentFolder = ContentFolder(),
             .settings = Server::Settings::Load(ContentFolder()),
             .data = SharedGameData(),
             .clock = [this] { return Now(); },
             .seed = 1,
             .disposable = true};
    // The tests' clock leaps over months at once.
    setup.settings.sessionDays = 100 * 365;
    // As an operator who runs the picture tool sets it.
    setup.settings.pictureUploadKey = "an-operator's-own-key";
    Start();
}

TestServer::~TestServer()
{
    Stop();
}

void TestServer::Start()
{
    core = std::make_shared<Server::Core>(setup);
    if (reach == Reach::Embedded)
        return;
    listener = std::make_unique<Server::Listener>(*core, listening);
    url = listener->Url();
    listening.address = url.substr(url.rfind('/') + 1);
    thread = std::thread([this] { listener->Run(); });
}

void TestServer::Stop()
{
    if (listener)
    {
        listener->Stop();
        thread.join();
        listener.reset();
    }
    core.reset();
}

void TestServer::Restart()
{
    Stop();
    Start();
}

void TestServer::AllowManyClients()
{
    constexpr int many = 1'000'000;
    Server::Settings& settings = setup.settings;
    settings.connectionsPerSource = settings.accountsPerSourcePerHour = settings.passwordChecksPerSource = many;
    settings.accountsPerHourInAll = settings.guessesPerAccountPerHour = many;
    Restart();
}

std::unique_ptr<Transport> TestServer::Connect()
{
    if (reach == Reach::Embedded)
        return std::make_unique<Server::EmbeddedTransport>(core);
    return std::make_unique<NetworkTransport>(url, listening.certificateFile);
}
}
