/*
 * Registers the fight screen's model as a component and passes its fields to the binding macro.
 * The includes bring in the definitions of widget types that the header only forward-declares.
 */
#include "game/combat/CombatModel.hpp"

#include "game/combat/emotes/CombatEmoteUI.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatBars.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/combat/hud/CombatEndUI.hpp"
#include "game/combat/hud/CombatFeedbackUI.hpp"
#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/combat/hud/CombatReplayUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/player/widgets/PlayerProfileClashUI.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CombatModel);

// Every field of the header is listed here once. A renamed field stops this from compiling, but a
// new one that is left out goes unnoticed.
void CombatModel::Describe(Fields& fields)
{
    DODU_BIND(fields, gymContainer, musicSource);
    // fatigueTitleGO is a list, where the other fields are single references, so it can hold
    // several titles.
    DODU_BIND(fields, combatHeaderUI, combatPointsAdvantagePenaltyUI, combatClashTimerUI, playerProfileClashLocalUI,
              playerProfileClashRemoteUI, situationPositionText, fatigueTitleGO);
    DODU_BIND(fields, combatFooterUI, combatHandLocalUI, combatHandRemoteUI, combatCardInfoUI, vfxClashSparkLoop);
    DODU_BIND(fields, combatStartTimerUI, combatChanceUI, combatFeedbackUI, warningWaitOpponentUI, combatReplayUI,
              combatEndUI);
    DODU_BIND(fields, combatEmoteUI, combatLocalEmoteHolder, combatRemoteEmoteHolder, combatLocalETextHolder,
              combatRemoteETextHolder);
    DODU_BIND(fields, stanceRectTransform, aText, bText, cText, dText, eText, quickMatchStancePopup);
    DODU_BIND(fields, zirazivodBtn, screenContentHolder, learningClashHightlightRef, skipRectTransform, fatigueBar);
}
}
