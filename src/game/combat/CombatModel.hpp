#pragma once

#include "game/core/SceneTriple.hpp"

namespace Ferrowind
{
class AudioSource;
class CombatCardInfoUI;
class CombatChanceUI;
class CombatClashTimerUI;
class CombatEmoteUI;
class CombatEndUI;
class CombatFeedbackUI;
class CombatFooterUI;
class CombatHandLocalUI;
class CombatHandRemoteUI;
class CombatHeaderUI;
class CombatPointsAdvantagePenaltyUI;
class CombatReplayUI;
class CombatStartTimerUI;
class PlayerProfileClashUI;
class WarningWaitOpponentUI;

/// The widgets of the fight screen. The scene's one optional argument is true when the lessons screen started the
/// fight.
class CombatModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    Ref<Object> gymContainer;
    Ref<AudioSource> musicSource;

    Ref<CombatHeaderUI> combatHeaderUI;
    Ref<CombatPointsAdvantagePenaltyUI> combatPointsAdvantagePenaltyUI;
    Ref<CombatClashTimerUI> combatClashTimerUI;
    Ref<PlayerProfileClashUI> playerProfileClashLocalUI;
    Ref<PlayerProfileClashUI> playerProfileClashRemoteUI;
    Ref<Text> situationPositionText;
    std::vector<Ref<Widget>> fatigueTitleGO;

    Ref<CombatFooterUI> combatFooterUI;
    Ref<CombatHandLocalUI> combatHandLocalUI;
    Ref<CombatHandRemoteUI> combatHandRemoteUI;
    Ref<CombatCardInfoUI> combatCardInfoUI;
    Ref<Widget> vfxClashSparkLoop;

    Ref<CombatStartTimerUI> combatStartTimerUI;
    Ref<CombatChanceUI> combatChanceUI;
    Ref<CombatFeedbackUI> combatFeedbackUI;
    Ref<WarningWaitOpponentUI> warningWaitOpponentUI;
    Ref<CombatReplayUI> combatReplayUI;
    Ref<CombatEndUI> combatEndUI;

    Ref<CombatEmoteUI> combatEmoteUI;
    Ref<Widget> combatLocalEmoteHolder;
    Ref<Widget> combatRemoteEmoteHolder;
    Ref<Widget> combatLocalETextHolder;
    Ref<Widget> combatRemoteETextHolder;

    /// The opponent's cards by stance: finishing, offensive, battle, defensive and control.
    Ref<Widget> stanceRectTransform;
    Ref<Text> aText;
    Ref<Text> bText;
    Ref<Text> cText;
    Ref<Text> dText;
    Ref<Text> eText;
    Ref<Widget> quickMatchStancePopup;

    /// The handbook's button, and where its screens open.
    Ref<Widget> zirazivodBtn;
    Ref<Widget> screenContentHolder;

    // What lessons point at.
    Ref<Widget> learningClashHightlightRef;
    Ref<Widget> skipRectTransform;
    Ref<Widget> fatigueBar;
};
}
