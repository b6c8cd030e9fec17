/*
 * Declares the model, view and controller of the results scene. The model holds references to the
 * scene's widgets, the view declares the routines and methods that fill them, and the controller
 * runs the sequence. Control enters at OnStart, which launches StateCR as a routine, so the
 * sequence can wait for animations and dialogs without holding up the start.
 */
#pragma once

#include "engine/Api.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/SceneTriple.hpp"

// The results of the fight that the match manager has just settled.
namespace Ferrowind
{
// Forward declarations are enough here, since the header holds these types by Ref or, for the
// controller, names it as a template argument before its definition.
class BarXPUI;
class EndController;
class PlayerProfileLobbyUI;

class EndModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    Ref<Object> avatarContainer;
    Ref<PlayerProfileLobbyUI> playerProfile;
    Ref<PlayerProfileLobbyUI> opponentProfile;
    Ref<Widget> videoAdsButton;
    Ref<Widget> continueButton;
    Ref<Widget> analyticsBtn;
    Ref<Widget> winTextContainer;
    Ref<Widget> defeatTextContainer;
    Ref<Widget> tieTextContainer;
    Ref<Text> matchEndSituation;
    Ref<Widget> rankPointsContainer;
    Ref<Text> rankPointsValue;
    Ref<Text> totalPDDGained;
    Ref<Text> totalTokenGained;
    Ref<Text> totalCheckGained;
    Ref<Text> scorePlayerPoints;
    Ref<Text> scorePlayerAdv;
    Ref<Text> scorePlayerPen;
    Ref<Text> scoreOpponentPoints;
    Ref<Text> scoreOpponentAdv;
    Ref<Text> scoreOpponentPen;
    Ref<BarXPUI> barXPUI;
    Ref<AudioSource> musicSource;
    Template newLevelPosMatch;
    Ref<Widget> newLevelPosMatchContainer;
};

class EndView : public ViewBase<EndController, EndModel>
{
public:
    void ShowVerdict() const;
    void ShowScores() const;
    void ShowGains() const;
    Routine CountChecks(int more);
};

class EndController : public ControllerBase<EndView, EndModel>
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(StateCR()); }
    void OnDestroy() override;
    Routine StateCR();
    Routine PlayBar(Routine bar);
    static Routine FinishSparingTutorial();
    Routine PackReward();
    static Routine ShowPackContent();

    void VideoAds();
    // The handle is kept, so the routine can still be queried or stopped after this handler has
    // returned.
    void VideoAdsAction() { watchingdAds = StartRoutine(VideoAdsCR()); }
    Routine VideoAdsCR();
    Routine ShowVideoReward();

    void EndAction();
    void OpenMatchAnalytics();
    Routine ShowLevelUp();
    Routine CheckLevelUpTutorial() const;

    std::string adsUniqueToken;
    RoutineHandle watchingdAds;
    int shownLevel = 0; ///< The highest level that needs no announcement any more.
    bool announcing = false;
    // Starts out empty, like the other handle, until a routine is assigned to it.
    RoutineHandle showedLevelPackage;
};
}
