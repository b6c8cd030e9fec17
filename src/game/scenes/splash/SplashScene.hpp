#pragma once

#include "game/core/SceneTriple.hpp"

namespace Ferrowind
{
class SplashController;

class SplashModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    TexturePtr betaTextEN;
    TexturePtr betaTextPT;
    Ref<Image> betaTextImage;
    Ref<Text> versionText;
    Ref<Text> infoMsg;
    Ref<Text> tipMsg;
    Ref<Text> backendIDText;
};

/// Shows the start-up's progress line.
class SplashView : public ViewBase<SplashController, SplashModel>
{
    void OnCreate() override;
};

/// Keeps the player company with hints until start-up has completed, and then sends them on.
class SplashController : public ControllerBase<SplashView, SplashModel>
{
    void OnStart() override { StartRoutine(FlowCR()); }
    Routine FlowCR();
    void SetProperties();
    Routine ShowHint();
    Routine LoadContent();
    Routine PVTAction();
};
}
