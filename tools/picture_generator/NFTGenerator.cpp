/*
 * Connects the scene's controls with one theme component at a time. Picking an option replaces
 * `theme`, and the generate button starts a run that awaits it while its events fill the status
 * text and the two images. The controls are locked for the length of a run, because the coroutine
 * goes on using `theme` between frames.
 */
#include "picture_generator/NFTGenerator.hpp"

#include "engine/render/Camera.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "picture_generator/NFTThemes.hpp"

namespace Ferrowind
{
DODU_COMPONENT(NFTGenerator);

void NFTGenerator::Describe(Fields& fields)
{
    DODU_BIND(fields, bgCamera, contentHolder, loadingRectTransform, statusText, generateButton, previewRawImage,
              backgroundImage, themeDropdown);
    DODU_SETTINGS(fields, saveLocalImage);
    DODU_HANDLERS(fields, OnSelectThemeAction, GenerateAction);
}

void NFTGenerator::OnStart()
{
    // `OnSelectThemeAction` compares these very words, so a changed label has to be changed there
    // too.
    themeDropdown->SetOptions({"None", "Test", "Halloween"});
    StartRoutine(AwaitStartUpCR());
}

Routine NFTGenerator::AwaitStartUpCR()
{
    co_await StartUp();
    loadingRectTransform->SetActive(false);
}

void NFTGenerator::OnSelectThemeAction(int index)
{
    // The old theme goes first, whatever is picked. "None" matches neither branch below and so
    // leaves `theme` null, which makes `GenerateAction` do nothing.
    if (const Ref<NFTBaseTheme> previous = std::exchange(theme, nullptr))
        previous->DestroyComponent();
    const std::string& option = themeDropdown->Options().at(index);
    if (option == "Test")
        theme = GetObject().AddComponent<NFTTestTheme>();
    else if (option == "Halloween")
        theme = GetObject().AddComponent<NFTHalloweenTheme>();
}

void NFTGenerator::GenerateAction()
{
    if (theme)
        StartRoutine(GenerateActionCR());
}

Routine NFTGenerator::GenerateActionCR()
{
    // Clears away the figures that an earlier run left on the stage.
    contentHolder->DestroyChildren();
    SetControls(false);

    // The subscriptions end with this listener, and so with the run.
    const Tracked listener;
    theme->onNFTBaseThemeStatusEvent.Subscribe(&listener,
                                               [this](const std::string& text) { statusText->SetText(text); });
    theme->onNFTBaseThemeTextureEvent.Subscribe(&listener,
                                                [this](const TexturePtr& shot) { previewRawImage->SetTexture(shot); });
    theme->onNFTBaseThemeTextureBackgroundEvent.Subscribe(
        &listener, [this](const TexturePtr& background) { backgroundImage->SetTexture(background); });
    // A failure is logged and goes no further, so that the controls are unlocked after a broken
    // run as well.
    try
    {
        co_await theme->GenerateActionCR(contentHolder, bgCamera, saveLocalImage);
    }
    catch (const std::exception& failure)
    {
        Log::Error("The run has stopped: {}", failure.what());
    }
    SetControls(true);
}

void NFTGenerator::SetControls(bool interactable)
{
    generateButton->SetInteractable(interactable);
    themeDropdown->SetInteractable(interactable);
}
}
