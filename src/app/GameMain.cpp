#include "app/Game.hpp"
#include "base/Build.hpp"
#include "server/Core.hpp"
#include "server/EmbeddedTransport.hpp"
#include "services/network/NetworkTransport.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace Ferrowind
{
namespace
{
std::filesystem::path DefaultDataFolder()
{
    if (const char* shared = std::getenv("XDG_DATA_HOME"); shared && *shared)
        return std::filesystem::path(shared) / "dodu";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/dodu";
}

std::unique_ptr<Transport> Connect(const ClientSettings& settings, const EngineSettings& local)
{
    if (!settings.serverAddress.empty())
        return std::make_unique<NetworkTransport>(settings.serverAddress, settings.caFile);
    return std::make_unique<Server::EmbeddedTransport>(std::make_shared<Server::Core>(
        Server::Setup{.dataFolder = local.dataFolder,
                      .contentFolder = local.contentFolder,
                      .settings = Server::Settings::LoadEmbedded(local.contentFolder, local.dataFolder),
                      .clock = SystemTime,
                      .seed = Random::FreshSeed()}));
}

void Play(const std::filesystem::path& dataFolder, const std::string& server)
{
    const EngineSettings local{.contentFolder = Build::ContentFolder(),
                               .dataFolder = dataFolder,
                               .seed = Random::FreshSeed(),
                               .wallClock = [] { return SystemTime().time_since_epoch().count(); },
                               .systemLanguage = Window::SystemLanguage(),
                               .audible = true};
    Content::Require(local.contentFolder);
    ClientSettings settings = ClientSettings::Load(local.contentFolder, dataFolder);
    if (!server.empty())
        settings.serverAddress = server;
    Game(local, settings, Connect(settings, local), WindowOptions{.title = "Dodu"}).GetEngine().Run();
}
}
}

int main(int count, char** arguments)
{
    using namespace Ferrowind;
    CLI::App command("Dodu, a card game of grappling fights.", "dodu");
    std::string dataFolder = DefaultDataFolder();
    std::string server;
    command.add_option("--data", dataFolder, "Where progress and settings are kept")->capture_default_str();
    command.add_option("--server", server, "Play online through the dodu-server at this URL");
    command.set_version_flag("--version", fmt::format("dodu {}", Build::Version()));
    CLI11_PARSE(command, count, arguments);

    try
    {
        Play(dataFolder, server);
        return 0;
    }
    catch (const std::exception& failure)
    {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
