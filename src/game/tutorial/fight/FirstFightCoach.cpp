/*
 * Runs the lessons of the first fight and the first sparring fights as routines that open a
 * dialog, wait for the player and close it again. First-fight steps are due by dialog name through
 * TutorialCanShow, sparring lessons by match type and unfinished lesson through IsDueInSparring.
 * Steps that show cards share `lifts`, whose Lift first releases what is still lifted, so they
 * have to run one after another.
 */
#include "game/tutorial/fight/FirstFightCoach.hpp"

#include "game/backend/auth/AuthManager.hpp"
#include "game/combat/CombatModel.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/popups/account/PopupSignIn1Modal.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/CardRules.hpp"
#include "texts/ftue.hpp"

namespace Ferrowind
{
namespace
{
using Dimming = TutorialStepModal::Dimming;

/// How long a chosen card takes to rise, and a little more.
constexpr double riseSeconds = 0.3;

/// Opens a dialog of the first fight if it is due, which each is once; else null.
Ref<TutorialStepModal> OpenOnce(const std::string& name, Dimming dimming = Dimming::Whole)
{
    return TutorialUtil::TutorialCanShow(name, Tutorial::FirstCombat) ? TutorialStepModal::Open(name, dimming)
                                                                      : nullptr;
}

bool IsDueInSparring(Tutorial lesson)
{
    // This goes by the lesson, not by a dialog's name, so it stays due in later PVE matches until
    // the lesson counts as finished.
    return MatchManager::Instance()->Type() == TypeMatch::PVE && !TutorialUtil::TutorialFinished(lesson);
}

void Remove(const std::vector<Ref<Widget>>& marks)
{
    for (const Ref<Widget>& mark : marks)
        mark->Destroy();
}
}

DODU_COMPONENT(FirstFightCoach);

// Opens the dialog without asking whether it is due; callers test that first.
Routine FirstFightCoach::Tell(std::string dialogName)
{
    const auto dialog = TutorialStepModal::Open(dialogName);
    co_await dialog->AwaitPress();
    co_await dialog->Close();
}

Routine FirstFightCoach::Teach(std::string dialogName, Tutorial lesson)
{
    co_await Tell(dialogName);
    // Comes after the dialog has closed, so a lesson stopped while it is still up is not finished.
    co_await TutorialUtil::Finish(lesson);
}

HeldCards FirstFightCoach::PlayedCards() const
{
    const HeldCards cards = {Hand().CurrentCard(), Model().combatHandRemoteUI->CurrentCard()};
    // A pair or nothing, so callers need only test for empty before they read both entries.
    return cards[0] && cards[1] ? cards : HeldCards();
}

HeldCards FirstFightCoach::GuardPull() const
{
    HeldCards cards = CardsOfType(CardType::PullToGuard);
    // Keeps the leftmost: three cards become one, and none stays none. The minimum keeps resize
    // from adding a null card to an empty list.
    cards.resize(std::min<std::size_t>(cards.size(), 1));
    return cards;
}

Routine FirstFightCoach::SignInTutorial()
{
    const auto dialog = OpenOnce("TutorialSignIn1Modal");
    if (!dialog)
        co_return;
    PlayEffect(Sound::HeySweepFall);

    // A successful sign-in starts the game anew, and this dialog leaves with the scene.
    const auto signIn = dialog->GetObject().Find("SignIn").As<Button>();
    signIn->clicked.Subscribe(this, [] { ShowModal<PopupSignIn1Modal>()->Setup({}); });
    // With any sign-in other than Device there is nothing to offer, so that button goes and the
    // remaining one becomes a plain confirmation.
    if (AuthManager::AuthType() != AuthTypes::Device)
    {
        signIn->SetActive(false);
        dialog->GetObject().Find("GuideButton").As<Button>()->Label()->SetToken("common.ok_token");
    }
    // AwaitPress would not do here, since a tap on the sign-in button is a press as well and would
    // close the dialog.
    co_await dialog->AwaitButton();
    co_await dialog->Close();
}

Routine FirstFightCoach::WhoYouTutorial()
{
    const auto dialog = OpenOnce("TutorialWhoYou1Modal", Dimming::Spotlight);
    if (!dialog)
        co_return;
    // Light, not PointAt, so the box keeps the place its template gave it.
    dialog->Light(Model().learningClashHightlightRef);
    co_await dialog->AwaitPress();
    co_await dialog->Close();
}

Routine FirstFightCoach::CardSelectTutorial()
{
    const HeldCards cards = GuardPull();
    // The hand is checked first, so that no dialog opens without a card to point at.
    const auto dialog = cards.empty() ? nullptr : OpenOnce("TutorialCardSelect1Modal");
    if (!dialog)
        co_return;
    // Locks the whole hand while the card fades over to the layer. Afterwards cards[0] alone can
    // be selected, so the player cannot choose another.
    AllowInput(false);
    dialog->Box().Say(Texts::ftue::selectcard_title_token(), Texts::ftue::selectcard_message_token());
    dialog->PointAt(WidgetsOf(cards));
    co_await lifts->Lift(cards, TutorialManager::Instance()->OverHolder());

    cards[0]->EnableSelect(true);
    // From above, the hand shows the way up and leaves the card's figures in view.
    const auto hand = TutorialUtil::CreatePointingHand(cards[0]->GetWidget(), PointFrom::Above);
    co_await Until([this] { return bool(Hand().CurrentCard()); });
    // The choice is made, and the card steps that follow need a current card, so further taps must
    // not change it.
    cards[0]->EnableSelect(false);
    hand->HideAction();
    // Must come before the release, or the box would follow the card back into the hand.
    dialog->HoldStill();
    lifts->Release();
    co_await dialog->Close();
}

Routine FirstFightCoach::ChosenCardRisen()
{
    // A card that was played without being raised first has nothing to finish, and must not hold the step.
    const double until = Time::Now() + riseSeconds;
    // The current card is read anew each time, as it may change or go during the wait. Begun at
    // 10.0, the wait ends by about 10.3 even if the card never reports itself selected.
    co_await Until(
        [this, until] { return !Hand().CurrentCard() || Hand().CurrentCard()->Selected() || Time::Now() >= until; });
}

Routine FirstFightCoach::CardIntroTutorial()
{
    if (!Hand().CurrentCard() || !TutorialUtil::TutorialCanShow("TutorialCardIntro1Modal", Tutorial::FirstCombat))
        co_return;
    co_await ChosenCardRisen();
    co_await Tell("TutorialCardIntro1Modal");
}

Routine FirstFightCoach::CardDragTutorial()
{
    if (!Hand().CurrentCard() || !TutorialUtil::TutorialCanShow("TutorialCardDrag1Modal", Tutorial::FirstCombat))
        co_return;
    co_await ChosenCardRisen();
    const auto dialog = TutorialStepModal::Open("TutorialCardDrag1Modal");
    const HeldCards cards = {Hand().CurrentCard()};
    dialog->Box().Say(Texts::ftue::playcard_title_token(), Texts::ftue::playcard_message_token());
    // Set before the lift, so that the box follows the card from the hand to the layer.
    dialog->PointAt(WidgetsOf(cards));
    co_await LiftToPlay(cards, TutorialManager::Instance()->OverHolder());
    co_await AwaitPlay(dialog);
    co_await dialog->Close();
}

bool FirstFightCoach::IsFirstFight()
{
    const MatchManager& match = *MatchManager::Instance();
    return match.Type() == TypeMatch::PVT && match.GetTutorial() == Tutorial::FirstCombat;
}

// Has no test of its own and shows at each call, so the caller decides when it is due.
Routine FirstFightCoach::ClockTutorial()
{
    const auto dialog = TutorialStepModal::Open("TutorialClock1Modal");
    dialog->Box().Say(Texts::ftue::clock_title_token(), Texts::ftue::clock_message_token());
    // The whole hand is the subject: the box stands beside the span from the first card to the
    // last, not beside one card.
    dialog->PointAt(WidgetsOf(Hand().Cards()));
    co_await dialog->AwaitPress();
    co_await dialog->Close();
}

Routine FirstFightCoach::ShowFirstSparringFatigueTutorial()
{
    const HeldCards cards = PlayedCards();
    if (!IsDueInSparring(Tutorial::FirstSparringFatigue) || cards.empty() || !Hand().HasClash())
        co_return;
    const auto dialog = TutorialStepModal::Open("TutorialFirstSparringFatigue", Dimming::Spotlight);
    dialog->Light(Model().fatigueBar);
    co_await lifts->Lift(cards, TutorialManager::Instance()->OverHolder());

    const CardUI& face = *cards[0]->GetCardUI();
    const std::vector rings = {CardLifts::Mark(*cards[0], *face.EnergyConsumedText()->ParentWidget()),
                               CardLifts::Mark(*cards[0], *face.EnergyDrainedText()->ParentWidget())};
    co_await dialog->AwaitPress();
    // The rings are children of the card's face and would go back into the hand with it.
    Remove(rings);
    // The dialog waits until both cards are back in view.
    co_await lifts->PutBack();
    co_await dialog->Close();
    co_await TutorialUtil::Finish(Tutorial::FirstSparringFatigue);
}

Routine FirstFightCoach::FirstClashTutorial()
{
    const HeldCards cards = PlayedCards();
    const bool isStanding = MatchManager::Instance()->LocalEntity()->model.sn == Situation::Standing;
    // Due in two ways once both cards are played: by this dialog's name in the first fight, or by
    // LearnFirst while the local player is standing. Without both cards neither counts.
    const bool isDue = !cards.empty() && (TutorialUtil::TutorialCanShow("TutorialClash1Modal", Tutorial::FirstCombat) ||
                                          (isStanding && TutorialUtil::TutorialCanShow(Tutorial::LearnFirst)));
    if (!isDue)
        co_return;
    const auto dialog = TutorialStepModal::Open("TutorialClash1Modal");
    // The cards keep their place when the window changes shape, so the box follows them instead of the screen.
    dialog->PointAt(WidgetsOf(cards), TutorialBox::Side::Below);
    co_await lifts->Lift(cards, TutorialManager::Instance()->UnderHolder());

    // The second card is drawn over the first, so the lines belong to it.
    const CombatCardHolderUI& own = *cards[0];
    const CombatCardHolderUI& other = *cards[1];
    std::vector marks = {CardLifts::Mark(own, *own.GetCardUI()->CardBuildText()),
                         CardLifts::Mark(other, *other.GetCardUI()->CardBuildText())};
    // Each card is joined to the other, once in each direction. Two rings on the build texts and
    // three marks from each call make eight in all. This has to follow the lift, because a line is
    // measured once between two cards and would not adapt if they moved apart.
    for (const auto& [from, to] : {std::pair(&own, &other), std::pair(&other, &own)})
        std::ranges::copy(JoinStance(*from, *to, other.GetCardUI()->GetObject()), std::back_inserter(marks));
    co_await dialog->AwaitPress();
    Remove(marks);
    // Gives the cards back at once, without the fades of PutBack.
    lifts->Release();
    co_await dialog->Close();
}

std::vector<Ref<Widget>> FirstFightCoach::JoinStance(const CombatCardHolderUI& from, const CombatCardHolderUI& to,
                                                     Object& parent)
{
    // The category of `from` picks which stance on `to` is ringed; a type without a category
    // counts as Defensive.
    const CardCategory stance = CardUtil::GetCategory(from.Type()).value_or(CardCategory::Defensive);
    const Ref<Widget> start = CardLifts::Mark(from, *from.GetCardUI()->AffinityImage());
    const Ref<Widget> end = CardLifts::Mark(to, *to.GetCardUI()->StanceImage(stance));
    const Vec2 way = end->CanvasPosition() - start->CanvasPosition();

    // From the edge of one ring to the edge of the other.
    const auto line = Content::Current().LoadTemplate("Manager/Tutorial/MarkerLine.xml").Instantiate<Widget>(parent);
    // Half of each ring is taken off the distance between the centres: centres 300 apart with
    // rings 60 and 40 wide leave a line of 250.
    line->SetWidth(glm::length(way) - (start->Width() + end->Width()) / 2);
    // Half the first ring and half the line from the start, here 155, so the line runs from 30 to
    // 280, where the second ring begins. The centres must differ, as a zero vector has no
    // direction to normalize.
    line->SetCanvasPosition(start->CanvasPosition() + glm::normalize(way) * (start->Width() + line->Width()) / 2.f);
    // atan2 keeps the signs of both parts, so a way of (-1, 0) gives 180 degrees where a plain
    // quotient would give 0.
    line->SetAngle(glm::degrees(std::atan2(way.y, way.x)));
    return {start, end, line};
}

Routine FirstFightCoach::CardSuccessLevelTutorial()
{
    if (!Hand().CurrentCard() || !TutorialUtil::TutorialCanShow("TutorialSuccessLevel1Modal", Tutorial::FirstCombat))
        co_return;
    co_await ChosenCardRisen();
    const auto dialog = TutorialStepModal::Open("TutorialSuccessLevel1Modal");
    co_await lifts->Lift({Hand().CurrentCard()}, TutorialManager::Instance()->UnderHolder());
    co_await dialog->AwaitPress();
    // The card goes back before the dialog closes, so nothing is left on the layer when the step
    // ends.
    lifts->Release();
    co_await dialog->Close();
}

Routine FirstFightCoach::ChanceTutorial()
{
    if (IsDueInSparring(Tutorial::Chance))
        co_await Teach("TutorialChance1Modal", Tutorial::Chance);
}

Routine FirstFightCoach::PointTutorial()
{
    // Read before the test below, so the clash must have its result in every fight, even where the
    // lesson is not due.
    const MatchManagerModel& result = MatchManager::Instance()->LocalEntity()->clashResult.value();
    // One value above zero is enough. If both are zero, nothing is shown or finished, and a later
    // clash can still bring the lesson. It is asked for under FirstCombat but finished as Points.
    if (TutorialUtil::TutorialCanShow("TutorialPoints1Modal", Tutorial::FirstCombat) &&
        (result.pt > 0 || result.av > 0))
        co_await Teach("TutorialPoints1Modal", Tutorial::Points);
}

void FirstFightCoach::OnCardRaised(CardType type)
{
    // Started rather than awaited, so the raise itself is not held up. A defence whose lesson is
    // finished still reaches the second test, which matches just Exit and StopExit.
    if (CardUtil::IsDefense(type) && IsDueInSparring(Tutorial::Defense))
        StartRoutine(Teach("TutorialDefense1Modal", Tutorial::Defense));
    else if ((type == CardType::Exit || type == CardType::StopExit) && IsDueInSparring(Tutorial::Exit))
        StartRoutine(Teach("TutorialExit1Modal", Tutorial::Exit));
}
}
