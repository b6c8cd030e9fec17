/*
 * Keeps the finished tutorials in step with the server and runs the layer that holds the step
 * dialogs. The record is loaded at the start, grows as tutorials are finished and is emptied on
 * signing out. The layer is active only while dialogs are open or its dimming fades: the first
 * dialog wakes it, and the last one to hide puts it to sleep.
 */
#include "game/tutorial/TutorialManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/player/PlayerState.hpp"
#include "texts/tutorial.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
}

DODU_COMPONENT(TutorialManager);

void TutorialManager::Describe(Fields& fields)
{
    DODU_BIND(fields, overlayCanvasGroup, popupHolder, overHolder, underHolder);
}

void TutorialManager::OnCreate()
{
    AuthManager::Instance()->signedOut.Subscribe(this, &TutorialManager::Clear);
    SetActive(false);
}

Routine TutorialManager::InitializeCR()
{
    const BackendReply reply = co_await ServerCall("GetUserData").OrQuit(Texts::tutorial::get_tutorials_fail_token);
    const Json finished = ParseJson(JsonGet<std::string>(JsonAt(reply.result, "Data"), "tutorials", "{}"));
    tutorialData.clear();
    // A name that the enum lacks is stored as `None`, which `IsFinished` counts as finished
    // anyway, so it changes no answer.
    for (const auto& entry : finished.items())
        tutorialData.insert(ParseEnum<Tutorial>(entry.key()).value_or(Tutorial::None));
}

Task<Json> TutorialManager::FinishTutorial(Tutorial key)
{
    // A lesson pays once the server has played its fight again.
    Json arguments = {{"Tutorial", EnumName(key)}};
    // The rounds are sent only if the present fight is this very tutorial's; finishing a menu
    // tutorial sends just its name.
    if (const MatchManager& match = *MatchManager::Instance();
        match.Type() == TypeMatch::PVT && match.GetTutorial() == key)
        arguments["Played"] = match.GetProgression().playedRounds;
    const BackendReply reply = co_await ServerCall("updateTutorial", std::move(arguments))
                                   .OrQuit(Texts::tutorial::finish_tutorial_fail_token)
                                   .Apply([this, key](const Json& result) {
                                       // The server repeats a lesson's rewards, but grants them only once.
                                       if (tutorialData.insert(key).second)
                                           ContentUtil::ApplyRewards(JsonAt(result, "rewards"));
                                   });
    co_return reply.result;
}

void TutorialManager::Clear()
{
    tutorialData.clear();
    tutorialTypes.clear();
}

void TutorialManager::Open(const Ref<TutorialBaseModal>& modal, bool showOverlay)
{
    if (modals.empty())
    {
        SetActive(true);
        overlayCanvasGroup->SetTouchable(true);
        // Stops a closing fade that may still run, whose completion would deactivate the layer
        // under the new dialog.
        Tween::Kill(overlayCanvasGroup);
        Tween::Fade(overlayCanvasGroup, showOverlay ? 1 : 0, fadeSeconds).Delay(fadeSeconds);
    }
    // Listed and subscribed before it is shown, so that its hiding cannot be missed.
    modals.push_back(modal);
    modal->tutorialBaseModalHide.Subscribe(this, &TutorialManager::RemoveModal);
    modal->Show();
}

void TutorialManager::RemoveModal(Ref<TutorialBaseModal> modal)
{
    // References to dialogs that no longer exist go too; otherwise the list might never become
    // empty and the layer would stay active.
    std::erase_if(modals, [&](const Ref<TutorialBaseModal>& open) { return !open || open == modal; });
    if (!modals.empty())
        return;
    // The fading dim refuses no touch.
    overlayCanvasGroup->SetTouchable(false);
    Tween::Kill(overlayCanvasGroup);
    Tween::Fade(overlayCanvasGroup, 0, fadeSeconds).OnComplete(this, [this] { SetActive(false); });
}
}
