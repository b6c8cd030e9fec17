/*
 * Unfolds a panel with one word about the last clash, tinted for its outcome, and later folds it
 * away. `ShowFeedback` works the outcome out from the `clashResult` of both fighters, so both must
 * be set before it starts. Both routines ask first whether a submission ended the clash, so that
 * the closing skips a panel that never opened.
 */
#include "game/combat/hud/CombatFeedbackUI.hpp"

#include "base/Strings.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float stepSeconds = 0.25f;
constexpr Vec3 folded{0, 1, 1};

template <class Test>
bool EitherResult(Test test)
{
    const Ref<MatchManager> match = MatchManager::Instance();
    // The remote result is read only if the local one fails the test.
    return test(match->LocalEntity()->clashResult.value()) || test(match->RemoteEntity()->clashResult.value());
}

bool EndedBySubmission()
{
    return EitherResult([](const MatchManagerModel& result) { return result.sn == Situation::Fim; });
}

MatchUtil::Constants::CameraView JudgingView()
{
    using namespace MatchUtil;
    // One advantage and no points, on either side, is enough for the judge's view; four zeros give
    // the other one.
    const auto scored = [](bool local) { return GetPoints(local) > 0 || GetAdvantages(local) > 0; };
    if (scored(true) || scored(false))
        return {Constants::CAMERA_JUDGE, Constants::TARGET_JUDGE};
    return {Constants::CAMERA_NOADVPOINT, Constants::TARGET_NOADVPOINT};
}
}

DODU_COMPONENT(CombatFeedbackUI);

void CombatFeedbackUI::Describe(Fields& fields)
{
    DODU_BIND(fields, feedbackText, lineImages);
    DODU_SETTINGS(fields, winColor, lostColor, neutralColor);
}

void CombatFeedbackUI::OnCreate()
{
    GetWidget().SetLocalScale(folded);
    feedbackText->SetAlpha(0);
    SetActive(false);
}

Routine CombatFeedbackUI::ShowFeedback(MoveCamera moveCamera)
{
    if (EndedBySubmission())
        co_return;
    PlayEffect(Sound::FightTurnResultsTableOpen);

    if (EitherResult([](const MatchManagerModel& result) { return result.rr == ResolutionMatch::Draw; }))
        Say("draw", neutralColor);
    else if (EitherResult([](const MatchManagerModel& result) { return !result.hc; }))
        Say("none", neutralColor);
    else
    {
        const bool won = MatchManager::Instance()->LocalEntity()->clashResult->wn;
        const auto row = MatchManager::Instance()->Entity(won)->cardResolution;
        if (!row)
            co_return;
        // The word is set before the camera moves, but the panel stays inactive until `moveCamera`
        // has ended.
        Say(Strings::Lower(EnumName(won ? row->va : row->la)), won ? winColor : lostColor);
        if (moveCamera)
            co_await moveCamera(JudgingView());
    }

    SetActive(true);
    co_await Tween::Scale(GetWidget(), 1, stepSeconds);
    // The word fades in after the panel has its full width, or it would be seen squashed;
    // `HideFeedback` goes the other way round and leaves the state that `OnCreate` set.
    co_await Tween::Fade(feedbackText, 1, stepSeconds);
}

Routine CombatFeedbackUI::HideFeedback()
{
    if (EndedBySubmission())
        co_return;
    PlayEffect(Sound::FightTurnResultsTableClose);
    co_await Tween::Fade(feedbackText, 0, stepSeconds);
    co_await Tween::Scale(GetWidget(), folded, stepSeconds);
    SetActive(false);
}

void CombatFeedbackUI::Say(const std::string& key, Color color)
{
    feedbackText->SetToken("clash_feedback." + key + "_token");
    feedbackText->SetColor(color);
    for (const Ref<Widget>& line : lineImages)
        line->SetTint(color);
}
}
