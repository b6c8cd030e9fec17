#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "game/skills/SKPTriangle.hpp"

namespace Ferrowind
{
/// The panel in which free skill points are handed out. It plans on a copy of the avatar, and is destroyed when hidden.
class SKPUI : public UIBase
{
public:
    /// Drops the plan.
    void CloseAction();
    /// Whether it has decided on its lesson.
    bool HasStarted() const { return started; }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void InitializeAnimation() override { GetWidget().SetAlpha(0); }
    void ShowAnimation(Action) override;
    void HideAnimation(Action) override;

    void UpdateTechnique(int value) { Step(&AvatarAttributeData::tc, AttributeRequirement::Technique, value); }
    void UpdateFlexibility(int value) { Step(&AvatarAttributeData::fl, AttributeRequirement::Flexibility, value); }
    void UpdateStrength(int value) { Step(&AvatarAttributeData::st, AttributeRequirement::Strength, value); }
    void UpdateEnergy(int value) { Step(&AvatarAttributeData::en, AttributeRequirement::Energy, value); }
    void UpdateResistence(int value) { Step(&AvatarAttributeData::rs, AttributeRequirement::Resistance, value); }
    void Step(int AvatarAttributeData::* member, AttributeRequirement attribute, int value);
    void Refresh() const;
    void CompleteAction() { StartRoutine(CompleteCR()); }
    Routine CompleteCR();
    Routine TutorialCR();

    Ref<SKPTriangleHolderUI> skpTriangleHolderUI;
    Ref<Widget> menuContainer;
    Ref<Button> okButton;
    Ref<Text> pointsText;
    Ref<Text> techniqueText;
    Ref<Text> flexibilityText;
    Ref<Text> strengthText;
    Ref<Text> energyText;
    Ref<Text> resistenceText;
    Color pointsColor;

    AvatarPtr currentAvatar; ///< The plan.
    bool openedTutorial = false;
    bool started = false;
};

/// A tab at the screen's edge. It pulls out the avatar's attributes and, when there are points to spend, the panel.
class SKPButtonUI : public Component
{
public:
    void OpenSKPUIAction();
    void VerifyPointsToUse();

    /// A screen with announcements of its own keeps the tab from opening the panel by itself until they are over, so
    /// that the player meets one thing at a time.
    void HoldLesson(bool held) { lessonHeld = held; }
    /// Whether the tab is done with opening the panel by itself: it opened it, or it will not.
    bool LessonSettled() const { return lessonSettled; }

    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Routine TutorialCR();
    void MoveHolder(bool opened);

    Template SKPUITemplate;
    Ref<Widget> SKPUIContainer;
    Ref<Widget> contentUI;
    Ref<Widget> updateNotification;
    Ref<Widget> updateWave;
    Color disableColor;
    Color enableColor;

    Ref<SKPUI> skpUI;
    float closedX = 0;
    bool open = false;
    bool hasPoints = false;
    bool lessonHeld = false;
    bool lessonSettled = false;
};
}
