/*
 * Runs the panel that hands out skill points and the tab that opens it. The panel changes a copy
 * of the current avatar, shows how it differs from the committed one, and raises the planned
 * values as events. Completing sends the plan through `AvatarManager`. Closing goes back to the
 * committed values and raises `OnClose`, on which the tab counts the points again and slides shut.
 * The tab can also open the panel by itself for the lesson, and `lessonSettled` tells others when
 * that is decided.
 */
#include "game/skills/SKPUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/avatar.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.25f;

// Asked for anew at each use, so that a comparison meets the avatar as it is now. There must be a
// current avatar.
const AvatarData& Committed()
{
    return *AvatarManager::Instance()->CurrentAvatar();
}
}

DODU_COMPONENT(SKPUI);
DODU_COMPONENT(SKPButtonUI);

void SKPUI::Describe(Fields& fields)
{
    DODU_BIND(fields, skpTriangleHolderUI, menuContainer, okButton, pointsText);
    DODU_BIND(fields, techniqueText, flexibilityText, strengthText, energyText, resistenceText);
    DODU_SETTINGS(fields, pointsColor);
    DODU_HANDLERS(fields, UpdateTechnique, UpdateFlexibility, UpdateStrength, UpdateEnergy, UpdateResistence);
    DODU_HANDLERS(fields, CompleteAction, CloseAction);
}

void SKPUI::OnStart()
{
    currentAvatar = std::make_shared<AvatarData>(Committed());
    // `None` leaves the planned counts alone, so the attribute passed here has no effect. This
    // first call is the one whose free points the triangle keeps.
    skpTriangleHolderUI->Setup(AvatarUtil::GetCurrentFreePoints(*currentAvatar), currentAvatar,
                               AttributeRequirement::Resistance, SKPTriangleHolderUI::Action::None);
    Refresh();
    if (!TutorialUtil::TutorialFinished(Tutorial::SKPHome))
        StartRoutine(TutorialCR());
    // Set last, because the tab's routine waits for it before it calls the lesson settled.
    started = true;
}

Routine SKPUI::TutorialCR()
{
    // Remembered so that `CloseAction` raises the matching `false`.
    openedTutorial = true;
    EventUtil::SKP::OnSkpTutorial.Raise(true);
    co_await ShowGuide(Guide::TutorialSKP1Modal, {menuContainer});
    ShowGuide(Guide::TutorialSKP2Modal, {skpTriangleHolderUI->GetWidget()});
}

void SKPUI::ShowAnimation(Action)
{
    Tween::Fade(GetWidget(), 1, slideSeconds);
}

void SKPUI::HideAnimation(Action)
{
    // Takes no more input during the fade, since the object is destroyed at its end.
    GetWidget().SetInteractable(false);
    Tween::Fade(GetWidget(), 0, slideSeconds).OnComplete(this, [this] { DestroyObject(); });
}

// `value` should be 1 or -1, as the checks look at its sign and not at its size. Adding needs a
// free point and room below the limit of the avatar's level. Removing stops at the committed
// value: with 10 committed and 12 planned, two steps back work and a third does nothing.
void SKPUI::Step(int AvatarAttributeData::* member, AttributeRequirement attribute, int value)
{
    int& planned = currentAvatar->content.at.*member;
    const bool allowed = value > 0 ? AvatarUtil::GetCurrentFreePoints(*currentAvatar) > 0 &&
                                         planned < AvatarUtil::GetMaxAttribute(currentAvatar->content.lv)
                                   : planned > Committed().content.at.*member;
    if (!allowed)
        return;
    planned += value;
    skpTriangleHolderUI->Setup(0, currentAvatar, attribute,
                               value > 0 ? SKPTriangleHolderUI::Action::Add : SKPTriangleHolderUI::Action::Remove);
    Refresh();
}

void SKPUI::Refresh() const
{
    const auto show = [this](const Ref<Text>& label, int value) {
        label->SetText(std::to_string(value));
        label->SetColor(value == 0 ? ThemeColor("text") : pointsColor);
    };
    // The label shows the difference, but the event carries the whole value: with 10 committed and
    // 12 planned, the text is "2" and listeners get 12.
    const auto report = [&](const Ref<Text>& label, int AvatarAttributeData::* member, Event<int>& modified) {
        show(label, currentAvatar->content.at.*member - Committed().content.at.*member);
        modified.Raise(currentAvatar->content.at.*member);
    };

    const int points = AvatarUtil::GetCurrentFreePoints(*currentAvatar);
    // The plan can be confirmed when its last free point is spent, not before.
    okButton->SetInteractable(points == 0);
    show(pointsText, points);
    report(strengthText, &AvatarAttributeData::st, EventUtil::SKP::OnStrModify);
    report(techniqueText, &AvatarAttributeData::tc, EventUtil::SKP::OnTecModify);
    report(flexibilityText, &AvatarAttributeData::fl, EventUtil::SKP::OnFlxModify);
    report(energyText, &AvatarAttributeData::en, EventUtil::SKP::OnEnrModify);
    report(resistenceText, &AvatarAttributeData::rs, EventUtil::SKP::OnResModify);
}

Routine SKPUI::CompleteCR()
{
    // The button waits for the last point, but a plan is checked before it is sent all the same.
    const bool hadPoints = AvatarUtil::GetCurrentFreePoints(Committed()) > 0;
    if (!hadPoints || AvatarUtil::GetCurrentFreePoints(*currentAvatar) != 0)
    {
        // The committed avatar decides which message fits: it had no points at all, or the plan
        // still leaves some.
        Popups::ShowError(hadPoints ? Texts::avatar::has_skp_points_to_use_token()
                                    : Texts::avatar::no_skp_points_to_use_token());
        co_return;
    }

    const BusyDialog busy;
    // After a failure the panel stays open with its plan, so the player can try again.
    if (!co_await AvatarManager::Instance()->UpdateAvatarAttributes(currentAvatar->content.at))
        co_return;
    co_await TutorialUtil::Finish(Tutorial::SKPHome);
    CloseAction();
}

void SKPUI::CloseAction()
{
    // A panel that is not showing must not raise `OnClose` once more, as the tab would play its
    // sound and slide again.
    if (!IsShowing())
        return;
    // Going back to the committed values before the refresh makes the events tell listeners to
    // drop the plan.
    currentAvatar = std::make_shared<AvatarData>(Committed());
    Refresh();
    Hide();
    EventUtil::SKP::OnClose.Raise();
    if (openedTutorial)
        EventUtil::SKP::OnSkpTutorial.Raise(false);
}

void SKPButtonUI::Describe(Fields& fields)
{
    DODU_BIND(fields, SKPUITemplate, SKPUIContainer, contentUI, updateNotification, updateWave);
    DODU_SETTINGS(fields, disableColor, enableColor);
    DODU_HANDLERS(fields, OpenSKPUIAction);
}

void SKPButtonUI::OnStart()
{
    // Read before anything slides, since it is the place to which `MoveHolder` returns.
    closedX = SKPUIContainer->X();
    EventUtil::GameEvents::OnRankRewardReceived.Subscribe(this, &SKPButtonUI::VerifyPointsToUse);
    EventUtil::SKP::OnClose.Subscribe(this, [this] {
        VerifyPointsToUse();
        MoveHolder(false);
    });
    EventUtil::Avatar::OnResetSKPsAvatar.Subscribe(this, [this] {
        VerifyPointsToUse();
        // An open panel is left alone here, because `OpenSKPUIAction` would close it.
        if (hasPoints && !skpUI)
            OpenSKPUIAction();
    });

    Tween::Fade(updateWave, 0.15f, 0.7f).SetEase(Ease::InOutSine).Yoyo();
    // Must come before the routine, which reads `hasPoints`.
    VerifyPointsToUse();
    StartRoutine(TutorialCR());
}

// Waits until no screen holds the lesson back. If sparring is still to be learnt, the lesson
// counts as settled at once, so that nobody waits for it, yet the panel may still open after that.
Routine SKPButtonUI::TutorialCR()
{
    co_await Until([this] { return !lessonHeld; });
    if (!TutorialUtil::TutorialFinished(Tutorial::Sparring))
    {
        lessonSettled = true;
        co_await Until([] { return TutorialUtil::TutorialFinished(Tutorial::Sparring); });
    }
    if (hasPoints && !skpUI && !TutorialUtil::TutorialFinished(Tutorial::SKPHome))
    {
        OpenSKPUIAction();
        const Ref<SKPUI> opened = skpUI;
        // A panel that is gone ends the wait too, or closing it early would leave the routine
        // waiting for good.
        co_await Until([opened] { return !opened || opened->HasStarted(); });
    }
    lessonSettled = true;
}

void SKPButtonUI::VerifyPointsToUse()
{
    // Counts on the committed avatar, so points that are merely planned do not change the tab.
    hasPoints = AvatarUtil::GetCurrentFreePoints(Committed()) > 0;
    updateWave->SetActive(hasPoints);
    updateNotification->SetColor(hasPoints ? enableColor : disableColor);
}

void SKPButtonUI::OpenSKPUIAction()
{
    // Closing the panel raises `OnClose`, whose handler slides the holder back, so nothing more is
    // to be done here.
    if (skpUI)
        return skpUI->CloseAction();

    // With points the holder opens in any case, as the panel needs it. Without them each call
    // toggles it, to show just the attributes.
    MoveHolder(hasPoints || !open);
    if (hasPoints)
    {
        skpUI = SKPUITemplate.Instantiate<SKPUI>(contentUI);
        skpUI->Show();
    }
}

void SKPButtonUI::MoveHolder(bool opened)
{
    open = opened;
    PlayEffect(open ? Sound::AvatarStatsOpen : Sound::AvatarStatsClose);
    updateNotification->SetLocalScale({open ? -1 : 1, 1, 1});
    // A slide under way is ended first, or it would pull against the new one.
    Tween::Kill(SKPUIContainer);
    Tween::MoveX(SKPUIContainer, open ? 0 : closedX, slideSeconds);
}
}
