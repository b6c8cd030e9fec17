/*
 * Plays a lesson's script over a running fight. Speak finds the round that fits the moment and the
 * local player's state, shuts off input and awaits the round's steps one after another. Show opens
 * a dialog for a step, and may lift cards, ring their stances and wait for a press or a play. The
 * shared `lifts` lets a later step point at cards that an earlier one raised.
 */
#include "game/tutorial/lessons/LessonCoach.hpp"

#include "game/combat/CombatModel.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"

namespace Ferrowind
{
namespace
{
// A round that leaves its situation or position unset fits whatever the player has, as value_or
// then compares the player's value with itself.
bool IsDue(const LessonRound& round, LessonRound::Moment moment)
{
    const MatchManagerModel& player = MatchManager::Instance()->LocalEntity()->model;
    return round.moment == moment && round.situation.value_or(player.sn) == player.sn &&
           round.position.value_or(player.ps) == player.ps && TutorialUtil::TutorialCanShow(round.lesson);
}
}

DODU_COMPONENT(LessonCoach);

Task<bool> LessonCoach::Speak(LessonRound::Moment moment)
{
    // The first round due wins, so the order of LessonRounds matters where several fit.
    const auto round = std::ranges::find_if(LessonRounds(), [moment](const auto& each) { return IsDue(each, moment); });
    if (round == LessonRounds().end())
        co_return false;
    // Input is shut off only once a round is found, so a moment with nothing to say leaves it as
    // it was.
    AllowInput(false);
    for (const LessonStep& step : round->steps)
        co_await Show(round->series, step);
    co_return round->IsClosing();
}

Routine LessonCoach::Show(LessonSeries series, LessonStep step)
{
    using Dimming = TutorialStepModal::Dimming;
    const bool hasSpotlight = step.spotlight != LessonStep::Spotlight::None;
    const auto dialog =
        TutorialStepModal::Open(series.DialogName(step), hasSpotlight ? Dimming::Spotlight : Dimming::Whole);
    dialog->Box().Say({}, LanguageManager::Instance()->GetTranslation("learn", series.TextKey(step)));

    // A step that lifts must name its cards, since step.cards is dereferenced on that path. If
    // none match, the dialog still opens and waits, but points at nothing.
    if (step.lift == LessonStep::Lift::None)
        dialog->PointAt(hasSpotlight ? Lit(step) : WidgetsOf(lifts->Lifted()),
                        step.spotlight == LessonStep::Spotlight::Mat ? TutorialBox::Side::Below
                                                                     : TutorialBox::Side::Above);
    else if (HeldCards cards = CardsOfType(*step.cards); !cards.empty())
    {
        cards.resize(step.lift == LessonStep::Lift::First ? 1 : cards.size());
        dialog->PointAt(WidgetsOf(cards));
        const Ref<HolderLayer> layer = TutorialManager::Instance()->OverHolder();
        if (step.end == LessonStep::End::Play)
            co_await LiftToPlay(cards, layer, CardLifts::Pose::Raised);
        else
            co_await lifts->Lift(cards, layer, CardLifts::Pose::Raised);
    }

    // The rings come after the lift, because Ring walks the cards that are lifted by now.
    const std::vector<Ref<Widget>> rings = Ring(step.marks);
    co_await (step.end == LessonStep::End::Play ? AwaitPlay(dialog) : dialog->AwaitPress());
    for (const Ref<Widget>& ring : rings)
        ring->Destroy();
    if (step.end == LessonStep::End::Return)
    {
        dialog->HoldStill();
        co_await lifts->Return();
    }
    co_await dialog->Close();
}

// Where no fixed widget is named, this falls back on the cards of the step's type, or on the whole
// hand if there are none.
std::vector<Ref<Widget>> LessonCoach::Lit(const LessonStep& step) const
{
    switch (step.spotlight)
    {
    case LessonStep::Spotlight::Mat: return {Model().learningClashHightlightRef};
    case LessonStep::Spotlight::Situation: return {Model().situationPositionText};
    case LessonStep::Spotlight::Clock: return {Model().combatClashTimerUI->GetWidget()};
    case LessonStep::Spotlight::Skip: return {Model().skipRectTransform};
    default: break;
    }
    const HeldCards matching = step.cards ? CardsOfType(*step.cards) : HeldCards();
    return WidgetsOf(matching.empty() ? Hand().Cards() : matching);
}

// Two lifted cards and two stances give four rings, which the caller has to destroy.
std::vector<Ref<Widget>> LessonCoach::Ring(const std::vector<CardCategory>& stances) const
{
    std::vector<Ref<Widget>> rings;
    for (const Ref<CombatCardHolderUI>& card : lifts->Lifted())
        for (const CardCategory stance : stances)
            rings.push_back(CardLifts::Mark(*card, *card->GetCardUI()->StanceImage(stance)));
    return rings;
}
}
