/*
 * Fills the history screen with the current avatar's past fights. When the screen starts, it
 * fetches the list, makes one row from the template for each fight and hands it over. A row keeps
 * its own copy of the fight, because its buttons read it later to open the analysis or the
 * opponent's profile. The fight is stored from the player's side, so the opponent's half gets the
 * mirrored outcome.
 */
#include "game/screens/history/OldCombatUI.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/util/CommonUtil.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/widgets/PlayerProfileComponentUI.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/MenuTabs.hpp"
#include "game/screens/history/MatchAnalyticsModals.hpp"
#include "game/screens/history/MatchAnalyticsUI.hpp"
#include "game/screens/profile/ProfileRequest.hpp"
#include "records/rules/Sides.hpp"
#include "texts/clash.hpp"
#include "texts/match_analytics.hpp"

namespace Ferrowind
{
namespace
{
// An outcome other than these three gives an empty string, which leaves the row's word blank.
std::string OutcomeWord(ResolutionMatch outcome)
{
    switch (outcome)
    {
    case ResolutionMatch::Win: return Texts::clash::win_token();
    case ResolutionMatch::Lose: return Texts::clash::lose_token();
    case ResolutionMatch::Draw: return Texts::clash::tie_token();
    default: return {};
    }
}
}

DODU_COMPONENT(OldCombatSideUI);

void OldCombatSideUI::Describe(Fields& fields)
{
    DODU_BIND(fields, nameText, flag, result, resultText);
    DODU_SETTINGS(fields, colorWon, colorDefeat, colorTie);
}

void OldCombatSideUI::SetFighter(const Fighter& fighter)
{
    const auto profile = GetComponent<PlayerProfileComponentUI>();
    profile->SetProperties(fighter.avatarName, std::to_string(fighter.level));
    profile->LoadPicture(fighter.avatarId);
    nameText->SetText(Literal(fighter.playerName));
    TextureUtil::ShowFlag(fighter.country, flag);
}

// Outcomes other than a win or a loss take the tie colour. After a draw neither half activates
// `result`.
void OldCombatSideUI::SetResult(ResolutionMatch outcome, StateMatch ending)
{
    const bool won = outcome == ResolutionMatch::Win;
    GetWidget().SetColor(won ? colorWon : outcome == ResolutionMatch::Lose ? colorDefeat : colorTie);
    result->SetActive(won);
    resultText->SetText(CommonUtil::GetMatchResultMessage(ending));
}

DODU_COMPONENT(OldCombatCardUI);

void OldCombatCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, player, opponent, outcomeText, matchDate, analitycsBtn, profileBtn);
    DODU_HANDLERS(fields, OpenMatchAnalytics, OpenProfile);
}

void OldCombatCardUI::SetProperties(MatchHistoryData historyData)
{
    matchHistoryData = std::move(historyData);
    // The parameter has been moved from, so everything below reads the stored copy.
    const MatchHistoryData& fight = matchHistoryData;
    player->SetFighter({AuthManager::Instance()->PlayerName(), PlayerManager::Instance()->Country(), fight.pAId,
                        OwnFighterName(fight), fight.pLvl});
    opponent->SetFighter({fight.oName, fight.oCountry, fight.oAId, fight.oAName, fight.oLvl});
    player->SetResult(fight.rs, fight.st);
    opponent->SetResult(Mirrored(fight.rs), fight.st);
    outcomeText->SetText(OutcomeWord(fight.rs));
    matchDate->SetText(fight.dt);
    // The test looks for the computer's id anywhere inside the opponent's id, not for equality. A
    // match hides the button to the profile.
    profileBtn->SetActive(!Strings::Contains(fight.oId, MatchUtil::Constants::computerId));
    // The analysis is offered only when the opponent's rounds were stored with the fight.
    analitycsBtn->SetActive(!fight.oRoundInfo.empty());
}

void OldCombatCardUI::OpenMatchAnalytics()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnMatchAnalytics");
    ShowModal<PopupMatchAnalytics1Modal>()->Setup(matchHistoryData);
}

// Works from the stored fight, so `SetProperties` must have run first. The history is named as the
// screen to return to, and a false result ends in an error message.
Routine OldCombatCardUI::OpenProfileCR()
{
    const ProfileRequest request{.id = matchHistoryData.oId,
                                 .displayName = matchHistoryData.oName,
                                 .avatarId = matchHistoryData.oAId,
                                 .back = Screen::OldCombatScreen,
                                 .country = matchHistoryData.oCountry};
    // The qualified name is needed: inside the class, `OpenProfile` means the member that starts
    // this routine.
    if (!co_await Ferrowind::OpenProfile(request))
        Popups::ShowError(Texts::match_analytics::fail_opening_profile());
}

DODU_COMPONENT(OldCombatUI);

void OldCombatUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, settingMenuUI, oldCombatCard, oldCombatCardContainer, columnHeads);
    DODU_HANDLERS(fields, CloseAction);
}

Routine OldCombatUI::SetProperties()
{
    settingMenuUI->SelectedButton(1);
    // Lives until the routine ends, so it covers the wait for the history and the building of the
    // rows.
    const BusyDialog busy;
    const std::vector<MatchHistoryData> fights =
        co_await MatchManagerProgression::GetMatchHistory(AvatarManager::Instance()->CurrentAvatar()->characterId);
    // Without fights the column heads are hidden and a message takes their place; the loop below
    // then adds nothing.
    columnHeads->SetActive(!fights.empty());
    if (fights.empty())
        Popups::ShowError(Texts::match_analytics::no_match_history());
    for (const MatchHistoryData& fight : fights)
        oldCombatCard.Instantiate<OldCombatCardUI>(oldCombatCardContainer)->SetProperties(fight);
}

void OldCombatUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
