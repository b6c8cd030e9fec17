#pragma once

#include "app/Game.hpp"
#include "hosting/FaultyTransport.hpp"
#include "server/Core.hpp"
#include "server/dispatch/Call.hpp"
#include "support/Sight.hpp"
#include "testing/Folders.hpp"
#include "testing/LogWatch.hpp"

namespace Ferrowind::Testing
{
struct DriverOptions
{
    std::filesystem::path dataFolder; ///< A temporary one unless given.
    std::string server;               ///< A URL; the embedded server unless given.
    std::uint64_t seed = 1;
    glm::ivec2 size{1280, 720};
    std::string language = "en_US"; ///< The device's.
    bool veteran = false; ///< Starts from an account with an avatar, the terms accepted and all tutorials finished.
    bool draws = false;   ///< Opens the offscreen window at once, so that head pictures are real too.
    std::function<void(Server::Setup&)> adjustServer;
};

/// Plays the real game by touch, on virtual time.
class Driver
{
public:
    explicit Driver(DriverOptions options = {});

    /// Ends the game as a killed process would, and starts it again on the same folder.
    void Restart();

    /// Runs frames of a sixtieth of a second.
    void Wait(double seconds);
    /// Runs frames until the condition holds, and tells whether it did in time.
    bool WaitUntil(const std::function<bool()>& condition, double timeout = 60);

    /// Moves the calendar clock of the device and of the embedded server on.
    void Skip(double seconds);

    /// Taps the topmost target of that name, or else with that text; false when there is none.
    bool Tap(std::string_view name);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Type(std::string text);
    void Back();
    void Send(const WindowEvent& event);

    /// The visible strings, back to front.
    std::vector<std::string> Texts();
    /// Whether some visible string contains `text`.
    bool Shows(std::string_view text);
    std::vector<Target> Targets();
    std::optional<Target> Find(std::string_view name);

    /// Every visible label that overflows, widget that sticks out of its row or column, and missing glyph.
    std::vector<std::string> LayoutFaults();

    /// Draws the frame and saves it as a PNG.
    FrameStats Shot(const std::filesystem::path& file);

    void Fault(std::string function, FaultyTransport::Fault fault, int count);

    /// The error lines, missing texts included, since the last call.
    std::vector<std::string> TakeErrors() { return log.TakeErrors(); }
    std::vector<std::string> TakeWarnings() { return log.TakeWarnings(); }

    const std::string& SceneName() { return GetEngine().scene.Name(); }
    bool IsRunning() { return GetEngine().IsRunning(); }
    Engine& GetEngine() { return game->GetEngine(); }
    Services& GetServices() { return game->GetServices(); }
    const std::filesystem::path& DataFolder() const { return options.dataFolder; }

    /// Null with a stand-alone server.
    const std::shared_ptr<Server::Core>& EmbeddedServer() const { return server; }

    /// Changes the signed-in player's records on the embedded server, behind the game's back.
    void OnServer(const std::function<void(Server::Call&)>& change);

private:
    /// A restarted game goes on from what was stored, so it is made a veteran only on its first start.
    void Start(bool restarted = false);
    std::unique_ptr<Transport> Connect(const ClientSettings& settings, std::uint64_t seed);
    DateTime Now() const;
    void Frame();

    LogWatch log;
    TemporaryFolder temporary;
    DriverOptions options;
    std::chrono::microseconds elapsed{0};
    std::chrono::steady_clock::time_point nextFrame;
    std::shared_ptr<Server::Core> server;
    FaultyTransport* transport = nullptr;
    std::unique_ptr<Game> game;
};
}
