/*
 * Shows what the raised card does at each level of success, in a table that slides in beside the
 * hand. Card events, Show, Hide and the toggle each change one part of the state and then call
 * ShowCardInfo, which alone decides whether the table is in or out. The player's wish is kept in
 * the preferences, the rest in members.
 */
#include "game/combat/hud/CombatCardInfoUI.hpp"

#include "game/combat/hand/CombatCardHolderUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/card.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* wishKey = "CombatInfoAction";
constexpr float slideSeconds = 0.25f;
constexpr float hiddenX = 600;

bool IsWanted()
{
    // A player who has never touched the toggle counts as wanting the table.
    return Preferences::Current().GetInt(wishKey, 1) == 1;
}

std::string ListGains(int advantages, int points)
{
    std::string text;
    if (advantages > 0)
        text = fmt::format("{} {}", advantages, Texts::card::adv_token());
    // The line break goes in only after an advantage line. 2 advantages and 3 points give two
    // lines, 0 and 3 give one, and 0 and 0 give a dash.
    if (points > 0)
        text += fmt::format("{}{} {}", text.empty() ? "" : "\n", points, Texts::card::pts_token());
    return text.empty() ? "-" : text;
}
}

DODU_COMPONENT(CombatCardInfoTableRowUI);
DODU_COMPONENT(CombatCardInfoTableUI);
DODU_COMPONENT(CombatCardInfoUI);

void CombatCardInfoTableRowUI::Describe(Fields& fields)
{
    DODU_BIND(fields, chanceImage, positionImage, situationText, proText, conText);
}

void CombatCardInfoTableRowUI::Setup(const CardResolutionData& resolution)
{
    ShowPosition(*positionImage, resolution.np);
    chanceImage->SetActive(resolution.ch == 1);
    situationText->SetText(CardUtil::GetSituationLabel(resolution.ns));
    proText->SetText(ListGains(resolution.av, resolution.ga));
    conText->SetText(ListGains(resolution.aa, resolution.ap));
}

void CombatCardInfoTableUI::Setup(const CardData& card)
{
    // Needs at least as many rows as the card has levels, since at() throws beyond the last row.
    for (std::size_t level = 0; level < card.content.rs.size(); ++level)
        combatCardInfoTableRowUIs.at(level)->Setup(card.content.rs[level]);
}

void CombatCardInfoTableUI::ShowAction(const CardData& card)
{
    Setup(card);
    Slide(true);
}

void CombatCardInfoTableUI::Slide(bool in)
{
    // Stops both the move and the fade of an earlier slide, so that quick changes of card start
    // from wherever the table is.
    Tween::Kill(GetWidget());
    Tween::MoveX(GetWidget(), in ? 0 : hiddenX, slideSeconds);
    Tween::Fade(GetWidget(), in ? 1 : 0, slideSeconds);
}

void CombatCardInfoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, button, combatCardInfoTableUI);
    DODU_SETTINGS(fields, enableColor, disableColor);
    DODU_HANDLERS(fields, ToggleAction);
}

void CombatCardInfoUI::OnCreate()
{
    // Starts in the same state that a slide out ends in, so the first slide in has its full way to
    // go.
    combatCardInfoTableUI->GetWidget().SetX(hiddenX);
    combatCardInfoTableUI->GetWidget().SetAlpha(0);
    ShowCardInfo();

    EventUtil::Combat::OnCardSelected.Subscribe(this, [this](Ref<CombatCardHolderUI> card) {
        // Selecting the same card again lowers it, so the table goes away.
        combatCardHolderUI = card == combatCardHolderUI ? nullptr : card;
        ShowCardInfo();
    });
    EventUtil::Combat::OnCardDragStart.Subscribe(this, [this](Ref<CombatCardHolderUI> card) {
        // A drag always means this card, even if it was already raised, so there is no toggling
        // here.
        combatCardHolderUI = card;
        ShowCardInfo();
    });
}

void CombatCardInfoUI::Show()
{
    handIsOut = true;
    ShowCardInfo();
}

void CombatCardInfoUI::Hide()
{
    handIsOut = false;
    // Forgets the card, so that the next Show does not open the table for one from the last hand.
    combatCardHolderUI = nullptr;
    ShowCardInfo();
}

void CombatCardInfoUI::ToggleAction()
{
    Preferences::Current().SetInt(wishKey, IsWanted() ? 0 : 1);
    ShowCardInfo();
    // Raised after the wish is stored, so listeners get the new value.
    EventUtil::Combat::OnInfoSelected.Raise(IsWanted());
}

void CombatCardInfoUI::ShowCardInfo()
{
    // The toggle stays while the hand is away, so that the wish can be changed between rounds.
    const bool isOffered = MatchManager::Instance() && MatchManager::Instance()->Type() != TypeMatch::PVT;
    button->SetActive(isOffered);
    button->SetColor(IsWanted() ? enableColor : disableColor);
    if (isOffered && handIsOut && IsWanted() && combatCardHolderUI)
        combatCardInfoTableUI->ShowAction(*combatCardHolderUI->GetCardData());
    else
        combatCardInfoTableUI->HideAction();
}
}
