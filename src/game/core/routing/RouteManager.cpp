#include "game/core/routing/RouteManager.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/SceneTriple.hpp"
#include "game/core/routing/RouterManagerTransition.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/popups/CommonModals.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
void RouteManager::OnCreate()
{
    Scene::Current().loaded.Subscribe(this, &RouteManager::OnSceneLoaded);
}

Routine RouteManager::InitializeCR()
{
    // The first scene may still be on its way, and a request during a change would be dropped.
    co_await Until([this] { return !loading && !Scene::Current().Name().empty(); });

    // A tool's own scene stays in place.
    if (ParseEnum<Routes>(Scene::Current().Name()))
        LoadScene(Routes::SplashScene);
    co_await Until([this] { return !loading; });
}

void RouteManager::LoadScene(Routes route, Values arguments)
{
    if (loading || Scene::Current().Name() == EnumName(route))
        return;
    args = std::move(arguments);
    transition = Content::Current()
                     .LoadTemplate("Manager/Route/Transtition/RouterManagerFadeTransition.xml")
                     .Instantiate<RouterManagerBaseTransition>();
    loading = true;
    StartTask(ChangeSceneCR(route));
    EventUtil::Route::OnStartLoad.Raise();
}

Routine RouteManager::ChangeSceneCR(Routes route)
{
    co_await transition->AnimationIn();
    betweenScenes = true;
    Scene::Current().Load(std::string(EnumName(route)));
    co_await NextFrame();

    // A scene that failed to load has been logged; the transition must not hide the game for ever.
    if (!std::exchange(betweenScenes, false))
        co_await transition->AnimationOut();
    transition->DestroyObject();
    loading = false;
}

void RouteManager::OnSceneLoaded(Ref<Object> root)
{
    betweenScenes = false;
    if (const auto model = root->GetComponent<ModelBase>())
        model->args = args;
}

void RouteManager::OnLateUpdate()
{
    if (Input::WasBackPressed())
        CloseApp();
}

void RouteManager::CloseApp()
{
    // A dialog that is open waits for its own answer, and the question would hide it.
    if (!PopupManager::Instance()->GetOpenModal().empty())
        return;
    try
    {
        ShowModal<PopupAccept1Modal>()->Setup(std::nullopt, Texts::common::quit_app_token(), Texts::common::ok_token(),
                                              Texts::common::cancel_token(), Guard([this] { Quit(); }));
    }
    catch (const std::exception& failure)
    {
        SystemUtil::Log<RouteManager>(failure.what(), LogType::Warning);
        Quit();
    }
}

void RouteManager::Quit()
{
    quitting.Raise();
    SystemUtil::QuitApplication();
}
}
