#pragma once

#include "engine/Engine.hpp"
#include "services/Services.hpp"

namespace Ferrowind
{
/// One run of the game: the engine, the services and the game's own start, wired together.
class Game
{
public:
    /// Throws one sentence for the player when the game cannot start. Without `window` nothing can be drawn.
    Game(EngineSettings engineSettings, ClientSettings clientSettings, std::unique_ptr<Transport> transport,
         const std::optional<WindowOptions>& window);

    Engine& GetEngine() { return engine; }
    Services& GetServices() { return services; }

private:
    Services services;
    Tracked polling;
    Engine engine;
};
}
