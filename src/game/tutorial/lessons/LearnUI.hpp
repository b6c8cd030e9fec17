#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
class TooltipPointingHandUI;

/// One lesson of the list: locked until the one before it is finished, and with its reward until it is finished itself.
class LearnCardUI : public Component
{
public:
    Tutorial GetTutorial() const { return tutorial; }
    void VerifyComplete();
    void SelectAction();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> selectButton;
    Ref<Widget> completeMark;
    Ref<Widget> lockMark;
    Ref<Widget> rewardHolder;
    Ref<Image> packImage;
    Ref<Text> currencyText;
    Tutorial tutorial{};
    Tutorial dependency{};
};

/// The lessons screen. Its parameter is the lesson that has just been played, which it then rewards.
class LearnUI : public ProfileTemplate
{
public:
    void SetParameter(const Value& parameter) override;
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    void QuickMatchAction();
    void CloseAction();
    void BackAction();

    Routine PVTAction(Tutorial tutorial, Tutorial dependency);
    Routine EndLesson();
    void ReportLesson() const;
    /// Who fights whom, for the log.
    static void LogFighters();
    void PointTheWay();

    Ref<Widget> backButton;
    Ref<Widget> homeButton;
    std::vector<Ref<LearnCardUI>> learnCardsArray;
    Tutorial tutorialFinished = Tutorial::None;
    RoutineHandle starting;
    Ref<TooltipPointingHandUI> handTooltip;
};
}
