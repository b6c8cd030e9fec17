#pragma once

#include "game/core/Manager.hpp"
#include "game/core/Value.hpp"
#include "records/NamedEnum.hpp"

namespace Ferrowind
{
class RouterManagerBaseTransition;

NAMED_ENUM(Routes, SplashScene, AvatarScene, HomeScene, LobbyScene, CombatScene, EndScene)

/// The only way from one scene to another. It also owns the back key.
class RouteManager : public Manager<RouteManager>
{
public:
    /// Goes to the splash scene.
    Routine InitializeCR();

    /// Changes scene behind the transition and hands `arguments` to the new scene's model. A request during a change
    /// is dropped, and one for the active scene does nothing.
    void LoadScene(Routes route, Values arguments = {});

    /// From the request until the transition has opened on the new scene.
    bool IsLoading() const { return loading; }

    /// Until a request would be heard.
    static Until Idle()
    {
        return Until([] { return !Instance()->IsLoading(); });
    }

    /// From the end of the old scene until the new one is in place; the relay holds its messages meanwhile.
    bool IsBetweenScenes() const { return betweenScenes; }

    /// Asks whether to quit.
    void CloseApp();

    /// Raised when the player has chosen to quit, so that a running fight can be cancelled first.
    Event<> quitting;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    Routine ChangeSceneCR(Routes route);
    void OnSceneLoaded(Ref<Object> root);
    void Quit();

    Values args;
    Ref<RouterManagerBaseTransition> transition;
    bool loading = false;
    bool betweenScenes = false;
};
}
