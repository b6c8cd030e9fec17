/*
 * Runs the arsenal tutorial as one coroutine that plays the tour, then checks every frame until
 * the new card is in the hand. Each frame it works out from the open panels which widget comes
 * next, and the pointing hand is replaced only when that widget changes. Finished tutorials are
 * skipped, so the lesson can be left and taken up again on a later visit.
 */
#include "game/arsenal/ArsenalUI.hpp"
#include "game/arsenal/list/ArsenalFilterUI.hpp"
#include "game/arsenal/list/ArsenalListUI.hpp"
#include "game/arsenal/panels/ArsenalCardMenuUI.hpp"
#include "game/arsenal/panels/ArsenalInfoUI.hpp"
#include "game/arsenal/panels/ArsenalSwapUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/popups/CommonModals.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"

namespace Ferrowind
{
using namespace TutorialUtil;

namespace
{
constexpr const char* oldCard = Constants::arsenalTutorialCardToSwapId;
constexpr const char* newCard = Constants::arsenalTutorialCardToUnlockId;

bool HoldsNewCard()
{
    // Compares card numbers, not whole ids, so a card with another id but the same number also
    // ends the lesson.
    return std::ranges::any_of(LocalPlayer::HandCards(), [](const CardPtr& card) {
        return CardUtil::GetNumber(card->itemId) == CardUtil::GetNumber(newCard);
    });
}

Ref<Widget> FaceOf(const Ref<ArsenalCardHolderUI>& tile)
{
    return tile ? tile->CardHolder()->Parent().As<Widget>() : nullptr;
}
}

/// The arsenal's lesson: a tour of the screen, and then a hand that leads the player through unlocking a card and
/// swapping it in. The hand follows from what is open, so it finds its way back from any detour.
class ArsenalGuide : public Component
{
    void OnStart() override { StartRoutine(LessonCR()); }

    ArsenalUI& Arsenal() const { return *GetComponent<ArsenalUI>(); }

    Routine LessonCR()
    {
        co_await Until([this] { return GetWidget().IsInteractable(); });
        if (!TutorialFinished(Tutorial::Arsenal1))
            co_await TourCR();
        if (TutorialFinished(Tutorial::ArsenalFinger))
            co_return;

        // Taken before the loop: if the card was already in the hand, the loop body never runs and
        // the player is not sent to the Back button afterwards.
        const bool wasDone = HoldsNewCard();
        // NoteQuestion looks at the open dialogs at the moment of the event, so it finds the
        // question only if the screen's own handler has already put it up.
        EventUtil::Arsenal::OnBuyCard.Subscribe(this, [this] { NoteQuestion(); });
        while (!HoldsNewCard())
        {
            if (IsReadyToSwap() && !TutorialFinished(Tutorial::ArsenalSwap))
                co_await ExplainSwapCR();
            // Until the sparring tutorial is finished the hand stays hidden, but the loop keeps
            // running.
            PointAt(TutorialFinished(Tutorial::Sparring) ? NextStep() : nullptr);
            co_await NextFrame();
        }
        PointAt(nullptr);
        co_await Finish(Tutorial::ArsenalFinger);
        if (!wasDone)
            PointAt(Arsenal().header->Find("Back").As<Widget>());
    }

    Routine TourCR()
    {
        const ArsenalUI& screen = Arsenal();
        co_await ShowGuide(Guide::TutorialArsenalWelcome1Modal);
        co_await ShowGuide(Guide::TutorialArsenalHandMenu1Modal, {screen.menuHolder});
        // The next guide is about the top and bottom buttons. ArsenalUI gives Standing the
        // position All and starts other situations at Top, so the tour moves to one of those
        // first.
        screen.arsenalFilterUI->Tab(Situation::HalfGuardDeep)->SetOn(true);

        // The list that this replaced is gone by the next frame.
        co_await NextFrame();
        co_await ShowGuide(Guide::TutorialArsenalPositionMenu1Modal,
                           {GetObject().Find("TopButton").As<Widget>(), GetObject().Find("BottomButton").As<Widget>()});
        co_await ShowGuide(Guide::TutorialArsenalAllCards1Modal, {screen.allButtonUI});
        co_await Finish(Tutorial::Arsenal1);
    }

    Routine ExplainSwapCR()
    {
        // Takes the hand away before the guide opens; the loop brings it back on the frame after
        // the explanation.
        PointAt(nullptr);
        const ArsenalSwapUI& swap = *Arsenal().arsenalSwapUI;
        const auto inHand = swap.GetObject().GetComponentInChildren<ArsenalCardHolderUI>();
        co_await ShowGuide(Guide::TutorialArsenalSwap1Modal, {FaceOf(inHand), FaceOf(swap.CandidateSlot().Tile())});
        co_await Finish(Tutorial::ArsenalSwap);
    }

    bool IsReadyToSwap() const
    {
        const Ref<ArsenalSwapUI> swap = Arsenal().arsenalSwapUI;
        // Here the id must match exactly, unlike in HoldsNewCard, and the swap button must accept
        // clicks.
        return TutorialFinished(Tutorial::Sparring) && swap && swap->CandidateSlot().Id() == newCard &&
               swap->SwapButton()->IsInteractable();
    }

    /// The screen has just asked whether to unlock a card.
    void NoteQuestion()
    {
        const auto& dialogs = PopupManager::Instance()->GetOpenModal();
        question = dialogs.empty() ? nullptr : dialogs.back().As<PopupAccept1Modal>();
    }

    // Checks run from the innermost panel outwards, because an open panel decides what can be
    // reached; null hides the hand. With nothing open, the hand leads back to the player's own
    // hands, then to Standing, then to the old card.
    Ref<Widget> NextStep() const
    {
        const ArsenalUI& screen = Arsenal();
        if (screen.arsenalInfoUI)
            return nullptr;
        if (screen.arsenalSwapUI)
            return NextStepIn(*screen.arsenalSwapUI);
        if (screen.arsenalCardMenuUI && screen.arsenalCardMenuUI->Tile()->Id() == oldCard)
            return screen.arsenalCardMenuUI->SwapButton();
        if (!screen.normalMode)
            return screen.allButtonUI;
        if (screen.situation != Situation::Standing)
            return screen.arsenalFilterUI->Tab(Situation::Standing);
        return FaceOf(screen.arsenalListUI->FindTile(oldCard));
    }

    Ref<Widget> NextStepIn(const ArsenalSwapUI& swap) const
    {
        if (swap.CandidateSlot().Id() != newCard)
            return FaceOf(swap.List().FindTile(newCard));
        // Swapping comes first, then the accept button of an open question, then the unlock
        // button. If none applies, for instance once the unlock button has gone inactive, the hand
        // is hidden.
        if (IsReadyToSwap())
            return swap.SwapButton();
        if (question && question->IsShowing())
            return question->AcceptButton();
        const Ref<Button> unlock = swap.CandidateSlot().Tile()->UnlockButton();
        return unlock->IsActive() ? unlock : nullptr;
    }

    void PointAt(const Ref<Widget>& next)
    {
        // Called before the early return on purpose: for a card in a list this moves the marker
        // every frame, so the hand follows while the list scrolls.
        const Ref<Widget> host = next ? HostFor(*next) : nullptr;
        // Nothing to do when the target is the same and the hand's presence fits it. If the hand
        // has gone although a target remains, the second test fails and a new one is made.
        if (std::exchange(target, next) == next && bool(next) == bool(handTooltip))
            return;
        if (handTooltip)
            std::exchange(handTooltip, nullptr)->HideAction();
        if (next)
            handTooltip = CreatePointingHand(host, SideFor(*next));
    }

    /// A list would cut the hand off, so a card in one is marked from above the screen.
    Ref<Widget> HostFor(Widget& widget)
    {
        if (!widget.GetComponentInParents<ScrollView>())
            return widget;
        if (!marker)
            marker = Object::Create<Widget>("Marker", GetObject());
        marker->SetSize(widget.WorldRect().Size());
        marker->SetCanvasPosition(widget.WorldRect().Centre());
        return marker;
    }

    /// From where the hand stays on the screen.
    static PointFrom SideFor(const Widget& widget)
    {
        // On a screen 1000 high, a widget from 810 to 900 starts above 800 and gets the hand from
        // below; one from 100 to 300 has its centre at 200, under 350, and gets it from above; one
        // from 400 to 600 gets it from the left.
        const Rect place = widget.WorldRect();
        if (place.min.y > Display::Size().y * 0.8f)
            return PointFrom::Below;
        return place.Centre().y < Display::Size().y * 0.35f ? PointFrom::Above : PointFrom::Left;
    }

    Ref<Widget> target;
    Ref<Widget> marker;
    Ref<TooltipPointingHandUI> handTooltip;
    Ref<PopupAccept1Modal> question;
};

DODU_COMPONENT(ArsenalGuide);
}
