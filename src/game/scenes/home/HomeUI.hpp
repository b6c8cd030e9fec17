#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "game/skills/SKPUI.hpp"
#include "game/tutorial/tooltips/Tooltips.hpp"

namespace Ferrowind
{
struct AvatarData;

/// The main menu. Each time it opens it goes through its announcements, and points a new player to the next thing.
class HomeUI : public ProfileTemplate
{
public:
    /// Introduces the events, once the daily gift has been found.
    Routine HomeEventsTutorialCR();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override { stateCR = StartRoutine(StateCR()); }
    void OnGIUpdate(bool audio) const;

    void PVPAction();
    void PVEAction();
    void ArsenalAction();
    void FriendAction();
    void SettingAction();
    void ShopAction();
    void RankAction();
    void CustomizeAction();
    void EventsAction();
    void ZirazivodAction();
    void ShowGameNews();
    void GIAction();

    Routine StateCR();
    static Routine ShowNewLevel();
    static Routine HomeUserNameCR();
    Routine OfferSkillPoints();
    Routine HomeLearnTutorialCR();
    Routine HomePVPUnlockedCR();
    Routine WatchEventsCR();
    Routine UpdateRankBadgesCR();
    Routine HomeSecondTutorialCR();
    void HomeFingerTutorialCR();
    Routine HomeResetSkpLevel6CR();
    Until SkpTutorialClosed() const;
    void PointAt(const Ref<Widget>& button, PointFrom side);

    Ref<Widget> giSelected;
    Ref<Widget> giUnselected;
    Ref<Widget> pveButtonUI;
    Ref<Widget> pvpButtonUI;
    Ref<Widget> ziraZivodButtonUI;
    Ref<Widget> rankButtonUI;
    Ref<Widget> customizeButtonUI;
    Ref<Widget> arsenalButtonUI;
    Ref<Widget> eventsButtonUI;
    Ref<Widget> gameNewsBtnNotification;
    Ref<Widget> eventBtnNotification;

    Ref<TooltipPointingHandUI> handTooltip;
    Ref<SKPButtonUI> skpTab;
    bool openedSkpTutorial = false;
    RoutineHandle stateCR;
};

/// The choice between sparring and the lessons.
class MatchUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void SparringAction();
    void LearningAction();
    void CloseAction();

    Ref<Widget> sparringBtn;
    Ref<Widget> learningBtn;
};

/// The preference whose presence makes the home screen congratulate this avatar on its level.
std::string NewLevelKey(const AvatarData& avatar);
}
