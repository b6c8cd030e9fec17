/*
 * Builds the services and the engine, opens a window when asked for one, ties polling to the start
 * of each frame, then initializes the game and loads the splash scene.
 */
#include "app/Game.hpp"

#include "game/core/routing/RouteManager.hpp"
#include "game/core/startup/InitializerManager.hpp"

namespace Ferrowind
{
// The services are built first, so the data folder is read before engineSettings is moved into the
// engine.
Game::Game(EngineSettings engineSettings, ClientSettings clientSettings, std::unique_ptr<Transport> transport,
           const std::optional<WindowOptions>& window)
    : services(std::move(clientSettings), std::move(transport), engineSettings.dataFolder),
      engine(std::move(engineSettings))
{
    if (window)
    {
        engine.OpenWindow(*window);
        engine.GetWindow()->SetIcon(engine.content.LoadTexture("Icon/IconApp.png")->Pixels());
    }
    engine.frameBegins.Subscribe(&polling, [this] { services.Poll(Time::RealDelta()); });
    InitializerManager::RuntimeInitialize(services);
    engine.scene.Load(std::string(EnumName(Routes::SplashScene)));
}
}
