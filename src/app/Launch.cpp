/*
 * Turns a command line into a running game. Launch parses the options and hands them to Play,
 * which gathers the settings, has Connect choose between a remote server and one inside the
 * process, and runs the engine. Exceptions thrown on the way come back to Launch, which prints
 * them and returns 1.
 */
#include "app/Launch.hpp"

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
// An empty XDG_DATA_HOME counts as unset. With HOME at /home/player, "dodu" gives
// /home/player/.local/share/dodu; without HOME the path is relative to the working folder.
std::filesystem::path DefaultDataFolder(const std::string& name)
{
    if (const char* shared = std::getenv("XDG_DATA_HOME"); shared && *shared)
        return std::filesystem::path(shared) / name;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share" / name;
}

// The server address alone decides: when it is empty, a server core is built in this process, on
// the same data and content folders as the game.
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

void Play(const Program& program, const std::filesystem::path& dataFolder, const std::string& server)
{
    const EngineSettings local{.contentFolder = Build::ContentFolder(),
                               .dataFolder = dataFolder,
                               .seed = Random::FreshSeed(),
                               .wallClock = [] { return SystemTime().time_since_epoch().count(); },
                               .systemLanguage = Window::SystemLanguage(),
                               .audible = true};
    // Comes before the client settings and the game, both of which use the content folder.
    Content::Require(local.contentFolder);
    ClientSettings settings = ClientSettings::Load(local.contentFolder, dataFolder);
    // Applied after loading, so that --server wins over the loaded address. Without the option,
    // the loaded one stands.
    if (!server.empty())
        settings.serverAddress = server;
    // Both settings are copied into the game, so Connect can read them whichever argument is
    // evaluated first.
    Game game(local, settings, Connect(settings, local), WindowOptions{.title = program.windowTitle});
    game.GetEngine().scene.Load(program.firstScene);
    game.GetEngine().Run();
}
}

int Launch(const Program& program, int count, char** arguments)
{
    CLI::App command(program.description, program.name);
    std::string dataFolder = DefaultDataFolder(program.name);
    std::string server;
    command.add_option("--data", dataFolder, "Where progress and settings are kept")->capture_default_str();
    command.add_option("--server", server, "Play online through the dodu-server at this URL");
    command.set_version_flag("--version", fmt::format("{} {}", program.name, Build::Version()));
    // This macro returns from Launch by itself: with 0 after --help or --version, and with an
    // error status after bad arguments.
    CLI11_PARSE(command, count, arguments);

    try
    {
        Play(program, dataFolder, server);
        return 0;
    }
    catch (const std::exception& failure)
    {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
}
