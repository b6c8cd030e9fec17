#include "game/scenes/splash/SplashScene.hpp"

#include "base/Build.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/localization/LanguageManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float hintSeconds = 15;
}

DODU_COMPONENT(SplashModel);
DODU_COMPONENT(SplashView);
DODU_COMPONENT(SplashController);

void SplashModel::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, betaTextEN, betaTextPT);
    DODU_BIND(fields, betaTextImage, versionText, infoMsg, tipMsg, backendIDText);
}

void SplashView::OnCreate()
{
    EventUtil::Splash::OnInfoMsg.Subscribe(this, [this](const std::string& info) { Model().infoMsg->SetText(info); });
}

Routine SplashController::FlowCR()
{
    SetProperties();
    const RoutineHandle hints = StartRoutine(ShowHint());
    co_await Until([] { return AuthManager::Instance() && AuthManager::Instance()->GetAuthData(); });
    Model().backendIDText->SetText(AuthManager::Instance()->BackendId());
    co_await StartUp();
    hints.Stop();
}

void SplashController::SetProperties()
{
    EventUtil::Scene::OnSceneLoaded.Raise();
    Model().versionText->SetText(std::string(Build::Version()));
    const bool english = LanguageManager::Instance()->Code() == CountryCode::en_US;
    Model().betaTextImage->SetTexture(english ? Model().betaTextEN : Model().betaTextPT);
}

Routine SplashController::ShowHint()
{
    std::vector<std::string> hints;
    for (const auto& [key, text] : LanguageManager::Instance()->GetTranslationGroup("zirazivod_hints"))
        if (key.starts_with("hint_"))
            hints.push_back(text);
    while (!hints.empty())
    {
        Model().tipMsg->SetText(Rng().Pick(hints));
        co_await Seconds(hintSeconds);
    }
}
}
