/*
 * Takes the player from the splash screen to the first real scene. FlowCR is the spine: it fills
 * in the fixed texts, lets the hints run alongside, waits for the login data, runs StartUp, and
 * then has LoadContent choose the destination. The progress line is independent of that sequence,
 * as SplashView writes it whenever an OnInfoMsg event arrives.
 */
#include "game/scenes/splash/SplashScene.hpp"

#include "base/Build.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"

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
    // The handle is kept because ShowHint does not end by itself once it has a hint to show.
    const RoutineHandle hints = StartRoutine(ShowHint());
    // The instance is tested first, as the manager may not exist yet when polling begins.
    co_await Until([] { return AuthManager::Instance() && AuthManager::Instance()->GetAuthData(); });
    Model().backendIDText->SetText(AuthManager::Instance()->BackendId());
    co_await StartUp();
    hints.Stop();
    co_await LoadContent();
}

Routine SplashController::LoadContent()
{
    co_await RouteManager::Idle();
    // The order of the tests matters: an unfinished first combat leads straight to a fight, even
    // for a player without avatars. Only after it does an empty avatar list lead to AvatarScene.
    if (!TutorialUtil::TutorialFinished(Tutorial::FirstCombat))
    {
        Analytics::ReportTutorialStep(-1, "TutorialStart");
        co_await PVTAction();
    }
    else if (AvatarManager::Instance()->Avatars().empty())
        RouteManager::Instance()->LoadScene(Routes::AvatarScene);
    else
        RouteManager::Instance()->LoadScene(Routes::HomeScene);
}

Routine SplashController::PVTAction()
{
    TutorialManager::Instance()->SetEnviroments({});
    MatchManager::Instance()->PVTMatch(Tutorial::FirstCombat, Tutorial::None);
    // The combat scene is requested only after the match reports that it is ready.
    co_await MatchManager::Instance()->ReadyToPlay();
    RouteManager::Instance()->LoadScene(Routes::CombatScene);
}

void SplashController::SetProperties()
{
    EventUtil::Scene::OnSceneLoaded.Raise();
    Model().versionText->SetText(std::string(Build::Version()));
    // Any language other than en_US gets the Portuguese picture.
    const bool english = LanguageManager::Instance()->Code() == CountryCode::en_US;
    Model().betaTextImage->SetTexture(english ? Model().betaTextEN : Model().betaTextPT);
}

Routine SplashController::ShowHint()
{
    std::vector<std::string> hints;
    for (const auto& [key, text] : LanguageManager::Instance()->GetTranslationGroup("zirazivod_hints"))
        if (key.starts_with("hint_"))
            hints.push_back(text);
    // With no matching hint the routine ends at once, so Pick never sees an empty list. Picks are
    // independent, so the same hint may come twice running.
    while (!hints.empty())
    {
        Model().tipMsg->SetText(Rng().Pick(hints));
        co_await Seconds(hintSeconds);
    }
}
}
