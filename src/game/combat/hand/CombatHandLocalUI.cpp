/*
 * Deals the player's cards as a fan and reacts to what they report. `combatCardHolderUI` is the
 * one current card, be it raised, dragged or played, and TakesInput tells whether it has been
 * played. ShowAnimation deals anew and slides the fan in; once a card is played or the round
 * passes without one, the whole hand loses its input. SwapToBody belongs before HideAnimation,
 * which moves the fan with all the cards still in it.
 */
#include "game/combat/hand/CombatHandLocalUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/tutorial/fight/FirstFightCoach.hpp"

namespace Ferrowind
{
namespace
{
constexpr float slideSeconds = 0.5f;
constexpr float playedSpin = 720;

// The fan: how far apart its cards are, and how they sink and lean away from its middle.
constexpr float cardPitch = 305;
constexpr float middleRise = 25;
constexpr float unitsPerSink = 10;
constexpr float unitsPerDegree = -80;
}

DODU_COMPONENT(CombatHandLocalUI);

void CombatHandLocalUI::Describe(Fields& fields)
{
    CombatHandUI::Describe(fields);
    DODU_BIND(fields, fan);
    DODU_SETTINGS(fields, baseLine);
}

void CombatHandLocalUI::OnCreate()
{
    UIBase::OnCreate();
    using namespace EventUtil;
    Combat::OnCardSelected.Subscribe(this, &CombatHandLocalUI::OnCardSelected);
    Combat::OnCardDragStart.Subscribe(this, &CombatHandLocalUI::OnCardDragStart);
    Combat::OnCardDragEnd.Subscribe(this, &CombatHandLocalUI::OnCardDragEnd);
    Combat::OnCardPlayed.Subscribe(this, &CombatHandLocalUI::OnCardPlayed);
    Combat::OnCardSkiped.Subscribe(this, &CombatHandLocalUI::OnNoCard);
    // In the coached first fight the clock only reminds the player how to play, and the turn goes on.
    Combat::OnRoundTimeEnd.Subscribe(this, [this] {
        if (!FirstFightCoach::IsFirstFight())
            OnNoCard();
    });
}

void CombatHandLocalUI::InitializeAnimation()
{
    fan->SetY(-fan->Height());
    fan->SetInteractable(false);
}

void CombatHandLocalUI::ShowAnimation(Action completeCallback)
{
    Deal();
    SlideTo(0).OnComplete(this, [this, completeCallback] {
        showingComplete = true;
        // SlideTo has blocked touches for the length of the slide; after HideAnimation they stay
        // blocked.
        fan->SetInteractable(true);
        Invoke(completeCallback);
    });
}

void CombatHandLocalUI::HideAnimation(Action completeCallback)
{
    showingComplete = false;
    SlideTo(-fan->Height()).OnComplete(this, std::move(completeCallback));
}

Tween CombatHandLocalUI::SlideTo(float y)
{
    fan->SetInteractable(false);
    Tween::Kill(fan);
    return Tween::MoveY(fan, y, slideSeconds).Snap();
}

void CombatHandLocalUI::Deal()
{
    // The current card is among those destroyed below, so it is let go first.
    combatCardHolderUI = nullptr;
    for (const Ref<CombatCardHolderUI>& old : std::exchange(combatCardHolderUIs, {}))
        if (old)
            old->DestroyObject();

    CardList& cards = MatchManager::Instance()->LocalEntity()->model.cs;
    CardUtil::OrderHandCards(cards);
    // Centres the fan on 0: five cards start at -(5 - 1) * 305 / 2 = -610 and end at 610. The
    // signed size keeps an empty hand from wrapping round; the loop then does nothing.
    float x = -static_cast<float>(std::ssize(cards) - 1) * cardPitch / 2;
    for (const CardPtr& card : cards)
    {
        const Ref<CombatCardHolderUI> holder = combatCardHolderUIs.emplace_back(MakeHolder(card, fan));
        holder->GetWidget().SetAnchors({0.5f, 0}, {0.5f, 0});
        // The middle card of five sits 25 above the base line, upright. The leftmost, at -610,
        // gets 25 - 61 = -36 and leans by 7.625 degrees; the rightmost sinks as far and leans by
        // -7.625.
        holder->PositionRotation({x, baseLine + middleRise - std::abs(x) / unitsPerSink}, x / unitsPerDegree);
        x += cardPitch;
    }
}

void CombatHandLocalUI::SwapToBody()
{
    // A card that was only raised when the fight ended leaves with the others.
    if (combatCardHolderUI && !combatCardHolderUI->TakesInput())
        combatCardHolderUI->GetObject().SetParent(body, Keep::World);
}

void CombatHandLocalUI::OnCardSelected(Ref<CombatCardHolderUI> card)
{
    if (combatCardHolderUI)
        combatCardHolderUI->UnselectAction();
    // A second tap on the raised card has just lowered it and leaves none current; a tap on
    // another card lowers the old one and raises the new.
    combatCardHolderUI = card == combatCardHolderUI ? nullptr : card;
    if (combatCardHolderUI)
        OnCardDragEnd(card);
}

void CombatHandLocalUI::OnCardDragStart(Ref<CombatCardHolderUI> card)
{
    // The dragged card itself isn't lowered, as that move would pull it away from the finger.
    if (combatCardHolderUI && combatCardHolderUI != card)
        combatCardHolderUI->UnselectAction();
    combatCardHolderUI = card;
}

void CombatHandLocalUI::OnCardDragEnd(Ref<CombatCardHolderUI> card)
{
    // A drag that ends too low to play thus leaves the card raised over its slot, just like a tap.
    card->SelectAction();
    PlayEffect(Sound::FightCardPreview);
}

void CombatHandLocalUI::OnCardPlayed(Ref<CombatCardHolderUI> card)
{
    combatCardHolderUI = card;
    card->PositionRotationAction(PlayPosition(), playedSpin);
    // Takes the input from the rest of the hand too, so that no second card can be played.
    DisableCards();
    PlayEffect(Sound::FightCardSelect);
}

void CombatHandLocalUI::OnNoCard()
{
    // When time runs out the controller may already have played the raised card; that one stays current.
    if (combatCardHolderUI && combatCardHolderUI->TakesInput())
        combatCardHolderUI = nullptr;
    // Has to follow the check above: it turns off the input of all the cards, and a raised card
    // would then pass for a played one.
    DisableCards();
}

void CombatHandLocalUI::DisableCards()
{
    for (const Ref<CombatCardHolderUI>& card : combatCardHolderUIs)
        if (card)
            card->DisableAction();
}
}
