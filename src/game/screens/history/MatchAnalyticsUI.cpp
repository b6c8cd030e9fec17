/*
 * Lets the player page through a recorded fight, round by round, with a closing page for the
 * result. SetProperties stores the record, draws the graph once and opens the first page. FillTurn
 * then rebuilds the page on each move: it resets what the pages share, fills both sides' scores
 * and energy, and hands over to the end, surrender or clash display. Both sides are indexed by the
 * same turn, so their round lists must be equally long.
 */
#include "game/screens/history/MatchAnalyticsUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/cards/CardPenaltyUI.hpp"
#include "game/combat/hand/CombatCardHolderUI.hpp"
#include "game/combat/hud/CombatEndUI.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/widgets/PlayerProfileClashUI.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/screens/history/EnergyGraphUI.hpp"
#include "game/screens/history/MatchAnalyticsModals.hpp"
#include "records/rules/RuleUtil.hpp"
#include "texts/clash.hpp"
#include "texts/match_analytics.hpp"

namespace Ferrowind
{
namespace
{
/// As far as a winning card slides down from under its result, so that it stays in its place.
constexpr float winnerRise = 220;
constexpr const char* noValue = "-";

/// The card as it was played; null for none, and for one that the catalogue no longer has.
CardPtr PlayedCard(const MatchHistoryRoundInfo& round)
{
    const CardPtr known = CardUtil::Find(round.id);
    if (!known)
        return nullptr;
    // A copy is changed, so that the values of this fight do not end up in the catalogue's card. A
    // recorded level of 0 or less leaves the level as it is, and a negative pm becomes 0.
    const CardPtr card = CardUtil::Clone(*known);
    if (round.lv > 0)
        card->content.lv = round.lv;
    card->content.pm = std::max(round.pm, 0);
    return card;
}

bool NothingHappens(const CardData& own, const CardData& other)
{
    // The outcome is worked out anew from the two cards and the rules now loaded, not read from
    // the record.
    const Resolution resolution = RuleUtil::GetWinLoseResolution(RuleManager::RulesData(), own, other);
    return resolution == Resolution::None || resolution == Resolution::Tie;
}

const char* Grade(int successRatio)
{
    // Values other than 2, 3 and 4 give "A", so 0 does so as well as 1.
    return successRatio == 2 ? "B" : successRatio == 3 ? "C" : successRatio == 4 ? "D" : "A";
}
}

std::string OwnFighterName(const MatchHistoryData& fight)
{
    // The record holds just the id of the player's avatar, so the name comes from the avatars they
    // have now; without a match it is empty.
    for (const AvatarPtr& avatar : AvatarManager::Instance()->Avatars())
        if (avatar->characterId == fight.pAId)
            return AvatarUtil::AvatarName(*avatar);
    return {};
}

DODU_COMPONENT(MatchAnalyticsScoreUI);

void MatchAnalyticsScoreUI::Describe(Fields& fields)
{
    DODU_BIND(fields, scoreText, scoreModifierText, advantageText, advantageModifierText, penaltyText,
              penaltyModifierText);
}

void MatchAnalyticsScoreUI::SetProperties(const MatchHistoryRoundInfo& before, const MatchHistoryRoundInfo* round)
{
    // One routine serves the three counters through a pointer to member. With 3 before the round
    // and 2 gained in it, the texts are "3" and "+2". Without a round, as on the closing page, the
    // gain is 0 and its text is hidden.
    const auto show = [&](int MatchHistoryRoundInfo::* count, Text& total, Text& modifier) {
        const int gain = round ? round->*count : 0;
        total.SetText(std::to_string(before.*count));
        modifier.SetText(fmt::format("+{}", gain));
        modifier.SetActive(gain > 0);
    };
    show(&MatchHistoryRoundInfo::sc, *scoreText, *scoreModifierText);
    show(&MatchHistoryRoundInfo::ad, *advantageText, *advantageModifierText);
    show(&MatchHistoryRoundInfo::pn, *penaltyText, *penaltyModifierText);
}

DODU_COMPONENT(MatchAnalyticsBuildUI);

void MatchAnalyticsBuildUI::Describe(Fields& fields)
{
    DODU_BIND(fields, initialCPText, clashBonusText, energyModifierText, finalCPText);
}

void MatchAnalyticsBuildUI::SetProperties(const MatchHistoryRoundInfo& round, bool hasCard, bool hasClash)
{
    // The first figure needs just a card of this side, while the other three mean something only
    // when two cards met, hence the two flags.
    initialCPText->SetText(hasCard ? CardUtil::GetBase1000CardBuild(round.cp) : noValue);
    clashBonusText->SetText(hasClash ? ClashUtil::ClashBonusToDisplay(round.cb) : noValue);
    energyModifierText->SetText(hasClash ? ClashUtil::FatiqueToDisplay(round.ef) : noValue);
    finalCPText->SetText(hasClash ? CardUtil::GetBase1000CardBuild(round.fcp) : noValue);
}

// Sums the rounds before the given one and leaves that one out: Before(2) adds rounds 0 and 1, and
// Before(0) is all zero. Pass turn + 1 to include the round itself; the number of rounds is the
// highest valid argument. Just the four counters below are summed, so do not read the other fields
// of the result.
MatchHistoryRoundInfo MatchAnalyticsUI::Side::Before(int turn) const
{
    MatchHistoryRoundInfo sum;
    for (int index = 0; index < turn; ++index)
    {
        sum.sc += rounds[index].sc;
        sum.ad += rounds[index].ad;
        sum.pn += rounds[index].pn;
        sum.ec += rounds[index].ec;
    }
    return sum;
}

DODU_COMPONENT(MatchAnalyticsUI);

void MatchAnalyticsUI::Describe(Fields& fields)
{
    fields.Bind("playerProfile", player.profile);
    fields.Bind("playerScore", player.score);
    fields.Bind("playerBuild", player.build);
    fields.Bind("playerCardContent", player.cardContent);
    fields.Bind("finalResultPlayer", player.finalResult);
    fields.Bind("opponentProfile", opponent.profile);
    fields.Bind("opponentScore", opponent.score);
    fields.Bind("opponentBuild", opponent.build);
    fields.Bind("opponentCardContent", opponent.cardContent);
    fields.Bind("finalResultOpponent", opponent.finalResult);
    DODU_BIND(fields, turnValueText, separator, turnPositionText, turnPositionUpDownText, turnGrade, middle, tableObs,
              tableObsText, graph, combatEndUI, btnPrev, btnNext);
    DODU_HANDLERS(fields, NextTurn, PrevTurn, OpenAttributes);
}

void MatchAnalyticsUI::SetProperties(MatchHistoryData historyData)
{
    matchHistoryData = std::move(historyData);
    MatchHistoryData& fight = matchHistoryData;

    // The round in which somebody gave up was never played, so the record lacks it; it gets an empty page.
    const std::size_t rounds = fight.pRoundInfo.size() + (fight.st == StateMatch::EndSurrender ? 1 : 0);
    // Both sides are given the player's count, so that one index serves both.
    fight.pRoundInfo.resize(rounds);
    fight.oRoundInfo.resize(rounds);
    player.rounds = fight.pRoundInfo;
    opponent.rounds = fight.oRoundInfo;
    // Drawn after the resize, so that UpdateTurnLine finds a total for the surrender page too.
    graph->Draw(fight);

    player.profile->SetProperties(OwnFighterName(fight), std::to_string(fight.pLvl), nullptr, 0);
    opponent.profile->SetProperties(fight.oAName, std::to_string(fight.oLvl), nullptr, 0);
    player.profile->GetComponent<PlayerProfileComponentUI>()->LoadPicture(fight.pAId);
    opponent.profile->GetComponent<PlayerProfileComponentUI>()->LoadPicture(fight.oAId);
    FillTurn(0);
}

void MatchAnalyticsUI::OpenAttributes()
{
    ShowModal<PopupMatchAnalyticsAttributesModal>()->Setup(matchHistoryData);
}

// A page is built within one call, so no two builds can mix.
void MatchAnalyticsUI::FillTurn(int page)
{
    // The page after the last round is the closing one: with 3 rounds, pages 0 to 2 are rounds and
    // page 3 is the end. Moves beyond either end stay on the nearest page.
    turn = std::clamp(page, 0, RoundCount());
    const bool isRound = turn < RoundCount();
    btnPrev->SetInteractable(turn > 0);
    btnNext->SetActive(isRound);
    middle->SetActive(isRound);
    separator->SetActive(isRound);
    // These are reset for all pages, and the branch that needs them sets them again. The surrender
    // page, for example, shows no remark and keeps the dash as its grade.
    tableObs->SetActive(false);
    turnGrade->SetText(noValue);
    for (const Side* side : {&player, &opponent})
    {
        side->cardContent->DestroyChildren();
        side->finalResult->SetActive(false);
        // The totals leave out the round on show, whose gains appear beside them. On the closing
        // page there is no such round, so they cover the whole fight.
        side->score->SetProperties(side->Before(turn), isRound ? &side->rounds[turn] : nullptr);
        side->profile->UpdateEnergyMatchAnalytics(isRound ? side->rounds[turn].ec : 0, side->Before(turn).ec);
    }
    if (!isRound)
        return ShowEnd();

    combatEndUI->Hide();
    // Reached for rounds alone, as the graph has no total for the closing page and would throw.
    graph->UpdateTurnLine(turn);
    ShowHeading();
    // After a surrender the last round is the empty one added by SetProperties, so there are no
    // cards to compare.
    if (matchHistoryData.st == StateMatch::EndSurrender && turn == RoundCount() - 1)
        ShowSurrender();
    else
        ShowClash();
}

void MatchAnalyticsUI::ShowEnd()
{
    turnValueText->SetText(Texts::match_analytics::end_of_match());
    turnPositionText->SetActive(false);
    turnPositionUpDownText->SetActive(false);
    combatEndUI->Show();
    combatEndUI->SetResult(matchHistoryData.rs, matchHistoryData.st, false);
}

void MatchAnalyticsUI::ShowHeading()
{
    // A round is fought where the one before it ended.
    const Situation situation = turn > 0 ? player.rounds[turn - 1].sn : Situation::Standing;
    // The player's record speaks for both sides. The first round has none before it, so it starts
    // standing and without a position label. On the third page turn is 2: the place comes from
    // rounds[1] and the heading says 3.
    const Position position = turn > 0 ? player.rounds[turn - 1].ps : Position::All;
    turnValueText->SetText(Texts::match_analytics::turn_value_text(turn + 1));
    turnPositionText->SetActive(true);
    turnPositionText->SetText(CardUtil::GetSituationLabel(situation));
    turnPositionUpDownText->SetActive(position != Position::All);
    turnPositionUpDownText->SetText(CardUtil::GetPositionLabel(position));
}

void MatchAnalyticsUI::ShowSurrender()
{
    // The result is told from the player's side, so a loss means that the player gave up and a win
    // that the opponent did; the mark goes to whoever gave up.
    player.finalResult->SetActive(matchHistoryData.rs == ResolutionMatch::Lose);
    opponent.finalResult->SetActive(matchHistoryData.rs == ResolutionMatch::Win);
    // With both flags false the figures of the empty round are not read, and the panel shows
    // dashes.
    player.build->SetProperties({}, false, false);
    opponent.build->SetProperties({}, false, false);
}

void MatchAnalyticsUI::ShowClash()
{
    const CardPtr own = PlayedCard(player.rounds[turn]);
    const CardPtr other = PlayedCard(opponent.rounds[turn]);
    const bool bothPlayed = own && other;
    const bool nothingHappens = bothPlayed && NothingHappens(*own, *other);
    // Three cases follow: the cards clash, both were played without effect, or at least one side
    // has none. NothingHappens takes references, so it may be called only when both cards exist.
    const bool hasClash = bothPlayed && !nothingHappens;

    // The grade is taken from the player's round and stands for both sides.
    if (hasClash)
        turnGrade->SetText(Grade(player.rounds[turn].sr));
    player.build->SetProperties(player.rounds[turn], own != nullptr, hasClash);
    opponent.build->SetProperties(opponent.rounds[turn], other != nullptr, hasClash);
    ShowCard(player, own, nothingHappens);
    ShowCard(opponent, other, nothingHappens);

    // The remark is for rounds without a clash. On a clash the last branch below still sets a
    // text, but it stays hidden.
    tableObs->SetActive(!hasClash);
    if (nothingHappens)
        tableObsText->SetText(Texts::match_analytics::nothing_happens_token(CardUtil::GetCardTypeLabel(*own),
                                                                            CardUtil::GetCardTypeLabel(*other)));
    else
        tableObsText->SetText(Texts::match_analytics::no_card_table_obs());
}

void MatchAnalyticsUI::ShowCard(const Side& side, const CardPtr& card, bool nothingHappens)
{
    if (!card)
        return ShowPenaltyCard(side);

    const MatchHistoryRoundInfo& round = side.rounds[turn];
    const auto view =
        ContentUtil::Instantiate<CombatCardHolderUI>(CombatCardHolderUI::templateAddress, side.cardContent);
    view->Setup(card, false);
    // The card carries its starting value when nothing happened and its final one otherwise, which
    // includes a card that met no other.
    view->CardBuild(nothingHappens ? round.cp : round.fcp);
    // Just the winner's card moves aside and plays the result; any other card is finished here.
    if (round.rr != ResolutionMatch::Win)
        return;
    Tween::MoveY(view->GetWidget(), winnerRise, CombatCardHolderUI::moveSeconds);
    // The side is recognised by its address, so it must be passed on by reference; a copy would
    // not compare equal to player.
    view->StartRoutine(view->SuccessRatioWinAction(round.sr, &side == &player));
}

void MatchAnalyticsUI::ShowPenaltyCard(const Side& side)
{
    std::string message = Texts::clash::nocard_token();
    // Counts the round on show as well, since its own penalty decides the message: one earlier and
    // one now make 2.
    const int penalties = side.Before(turn + 1).pn;
    // The second and third penalties each add their consequence on a new line; any other count
    // leaves the plain message.
    if (penalties == 2)
        message += " \n" + Texts::clash::penaltyadv_token();
    else if (penalties == 3)
        message += " \n" + Texts::clash::penaltypoints_token();
    ContentUtil::Instantiate<CardPenaltyUI>(CardPenaltyUI::templateAddress, side.cardContent)->Setup(message);
}
}
