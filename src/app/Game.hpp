#pragma once

#include "engine/Engine.hpp"

namespace Ferrowind
{
class Services;

struct GameOptions
{
    EngineSettings engine;
    std::optional<WindowOptions> window;
};

/// One run of the game: the engine, the services and the game's own start, wired together.
class Game
{
public:
    /// Throws one sentence for the player when the game cannot start.
    explicit Game(GameOptions options);
    ~Game();

    Engine& GetEngine() { return *engine; }

private:
    std::unique_ptr<Services> services;
    std::unique_ptr<Engine> engine;
};

/// Where a player's files live unless they say otherwise.
std::filesystem::path DefaultDataFolder();

/// The system's calendar clock, in milliseconds since 1970.
std::int64_t SystemUnixMs();
}
