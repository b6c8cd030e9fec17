#pragma once

#include "picture_generator/NFTBaseTheme.hpp"

namespace Ferrowind
{
/// Drives the picture tool's scene: makes the theme that the operator picks, and runs it with the controls locked.
class NFTGenerator : public Component
{
public:
    static constexpr auto sceneName = "NFTGeneratorScene";

    /// Null while "None" is chosen.
    const Ref<NFTBaseTheme>& Theme() const { return theme; }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Routine AwaitStartUpCR();
    void OnSelectThemeAction(int index);
    void GenerateAction();
    Routine GenerateActionCR();
    void SetControls(bool interactable);

    Ref<Camera> bgCamera;
    Ref<Object> contentHolder;
    Ref<Widget> loadingRectTransform;
    Ref<Text> statusText;
    Ref<Button> generateButton;
    Ref<Image> previewRawImage;
    Ref<Image> backgroundImage;
    Ref<Dropdown> themeDropdown;
    bool saveLocalImage = false;
    Ref<NFTBaseTheme> theme;
};
}
