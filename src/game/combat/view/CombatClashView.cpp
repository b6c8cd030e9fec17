/*
 * Stages a resolved round by driving both hands, the scoreboards, the sounds, the camera and the
 * referee. Steps for both hands go through `Together`, which lets two routines overlap and ends
 * with the later one. Gains are first added to the match's progression by the scoreboard widget,
 * and `UpdateArenaScoreboard` then copies the totals to the arena, so it has to follow each
 * change. Some sounds and sparks outlive the step that starts them and are ended by a later one,
 * so leaving a step out can leave them running.
 */
#include "game/combat/view/CombatClashView.hpp"

#include "fight/Pacing.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/combat/emotes/CombatEmoteUI.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/combat/hud/CombatFeedbackUI.hpp"
#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/combat/view/CombatCamera.hpp"
#include "game/combat/view/CombatRefereeView.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/player/widgets/PlayerProfileClashUI.hpp"

namespace Ferrowind
{
using namespace Fight;

namespace
{

void PlayScoreSound(int points, int advantages)
{
    // One sound at most: 2 points and 1 advantage play only the one for points, and two zeros play
    // none.
    if (points > 0)
        PlayEffect(Sound::FightPoints);
    else if (advantages > 0)
        PlayEffect(Sound::FightAdvantage);
}
}

/// What tells the two kinds of penalty apart.
struct CombatClashView::Penalty
{
    // The flag in a side's round result that says whether it got this kind of penalty. The
    // pointers below let `ShowPenalties` serve both kinds with one sequence.
    bool MatchManagerModel::* given;
    Sound call;
    Routine (CombatHandUI::*show)(CombatHandUI::Scoreboard);
    CombatPointsAdvantagePenaltyUI::PenaltyTotals (CombatPointsAdvantagePenaltyUI::*count)(bool local);
};

CombatHandUI& CombatClashView::Hand(bool local) const
{
    if (local)
        return *Model().combatHandLocalUI;
    return *Model().combatHandRemoteUI;
}

bool CombatClashView::HasClash() const
{
    // A side that played no card leaves nothing to collide, so the steps that ask this end at
    // once.
    return Hand(true).HasClash() && Hand(false).HasClash();
}

Routine CombatClashView::Together(Routine first, Routine second)
{
    // Started but not yet awaited, so it overlaps the second. Steps of 1 and 2 seconds end
    // together after 2, not after 3.
    RoutineHandle beside = StartRoutine(std::move(first));
    co_await second;
    co_await beside;
}

Routine CombatClashView::OnBothHands(Routine (CombatHandUI::*step)())
{
    return Together((Hand(true).*step)(), (Hand(false).*step)());
}

void CombatClashView::PrepareClashUI()
{
    for (const bool local : bothSides)
        Hand(local).Prepare();
}

Routine CombatClashView::ShowCardSkipPenaltyUI()
{
    // The card has to be revealed before the penalties, and it is awaited even when nobody gets
    // one.
    co_await Model().combatHandRemoteUI->ShowCard();
    co_await ShowPenalties({&MatchManagerModel::np, Sound::Fault, &CombatHandUI::ShowSkipPenalty,
                            &CombatPointsAdvantagePenaltyUI::SetSkipPenalties});
}

Routine CombatClashView::ShowDefensePenaltyUI()
{
    return ShowPenalties({&MatchManagerModel::dp, Sound::FightStart, &CombatHandUI::ShowDefensePenalty,
                          &CombatPointsAdvantagePenaltyUI::SetDefensePenalties});
}

Routine CombatClashView::ShowPenalties(Penalty penalty)
{
    // Holds the sides with this penalty: only the opponent gives {false}, both give two entries.
    std::vector<bool> penalised;
    std::ranges::copy_if(bothSides, std::back_inserter(penalised),
                         [&](bool local) { return Result(local).*penalty.given; });
    if (penalised.empty())
        co_return;

    const auto scoreboard = Model().combatPointsAdvantagePenaltyUI;
    PlayEffect(penalty.call);
    // Both hands run the step, even when only one side is penalised.
    co_await Together((Hand(true).*penalty.show)(scoreboard), (Hand(false).*penalty.show)(scoreboard));

    PlayEffect(Sound::FightPenalty);
    int points = 0;
    int advantages = 0;
    for (const bool local : penalised)
    {
        // Writes the new totals, including what the other side gains, so it must run before the
        // arena's board is updated.
        std::invoke(penalty.count, *scoreboard, local);
        // The gains of both sides are summed because a single sound stands for them all.
        points += Result(local).pp;
        advantages += Result(local).pa;
    }
    UpdateArenaScoreboard();
    View().Referee().SignalPenalties(penalised);
    PlayScoreSound(points, advantages);
}

void CombatClashView::UpdateArenaScoreboard()
{
    const auto board = GymManager::Instance()->ScoreHelper();
    // An arena may have no board; the totals themselves are already stored.
    if (!board)
        return;
    const MatchManagerProgression& totals = Match().GetProgression();
    board->SetLocalPoints(totals.localPoints);
    board->SetLocalAdvantages(totals.localAdvantages);
    board->SetLocalSkipPenalties(totals.localPenalties);
    board->SetRemotePoints(totals.remotePoints);
    board->SetRemoteAdvantages(totals.remoteAdvantages);
    board->SetRemoteSkipPenalties(totals.remotePenalties);
}

void CombatClashView::CatchUpScores(bool withRound)
{
    for (const bool local : bothSides)
    {
        const MatchSide& side = Side(local);
        const auto total = [&](int MatchManagerModel::* score) {
            // With 4 points in the model and 2 in the round, the total is 6 with `withRound` and 4
            // without. `CatchUp` adds only what the scoreboard lacks, so a round already counted
            // is not counted twice.
            return side.model.*score + (withRound && side.clashResult ? (*side.clashResult).*score : 0);
        };
        Model().combatPointsAdvantagePenaltyUI->CatchUp(local, total(&MatchManagerModel::pt),
                                                        total(&MatchManagerModel::av), total(&MatchManagerModel::pn));
    }
    UpdateArenaScoreboard();
}

Routine CombatClashView::ShowClashBonusUI()
{
    // Without a bonus to look at, the player still needs a moment to read the other card.
    if (Hand(true).HasBonus())
        co_await OnBothHands(&CombatHandUI::ShowBonus);
    else
        co_await Seconds(MatchUtil::Constants::WAIT_TIME_AFTER_SHOW_CARD);
}

void CombatClashView::ShowFatiqueUI()
{
    for (const bool local : bothSides)
        Hand(local).ShowFatique();
    Model().playerProfileClashLocalUI->UpdateEnergy(Result(true).ec);
    Model().playerProfileClashRemoteUI->UpdateEnergy(Result(false).ec);
}

Routine CombatClashView::ClashCardUI()
{
    if (!HasClash())
        co_return;
    PlayEffect(Sound::FightClashImpact);
    co_await OnBothHands(&CombatHandUI::ClashCard);
    SoundManager::Instance()->PlayEffect(Sound::FightCardClash, true);
    // The sparks stay on after this step, until `SuccessRatioUI` turns them off.
    Model().vfxClashSparkLoop->SetActive(true);
}

Routine CombatClashView::ShowClashBonusAnimationUI()
{
    return OnBothHands(&CombatHandUI::ShowClashBonusAnimation);
}

Routine CombatClashView::ShowClashFatiqueAnimationUI()
{
    co_await Seconds(Pacing::fatigueDelaySeconds);
    co_await OnBothHands(&CombatHandUI::ShowClashFatiqueAnimation);
}

Routine CombatClashView::ShowCardBuildUI()
{
    if (!HasClash())
        co_return;
    SoundManager::Instance()->PlayEffect(Sound::PosFightPoints, true);
    // Both hands get a copy of this action, and the shared pointer makes the copies count on one
    // number: 2, 1, 0. The sound therefore stops with the second hand. A plain captured int would
    // be separate in each copy and reach only 1. Each hand must call it just once.
    const Action onCounted = [counting = std::make_shared<int>(2)] {
        if (--*counting == 0)
            SoundManager::Instance()->StopEffect();
    };
    co_await Together(Hand(true).ShowCardBuild(onCounted), Hand(false).ShowCardBuild(onCounted));
}

Routine CombatClashView::ShowWinLoseUI()
{
    co_await EndOfFrame();
    for (const bool local : bothSides)
        Hand(local).WinLoseCard();
    // Stopped before the result sound starts, or the call could cut that sound off.
    SoundManager::Instance()->StopEffect();
    // Tests whether there is a winner, not who it is: a win by the opponent holds `false` and
    // still enters, while no winner plays nothing.
    if (const std::optional<bool> winner = ClashWinner())
        PlayEffect(*winner ? Sound::SucessClash : Sound::FailClash);
}

Routine CombatClashView::SuccessRatioUI()
{
    Model().vfxClashSparkLoop->SetActive(false);
    if (ClashWinner().has_value())
        PlayEffect(Sound::FightCardsSeparate);
    co_await OnBothHands(&CombatHandUI::SuccessRatio);
}

Routine CombatClashView::ShowChanceUI()
{
    Model().combatEmoteUI->Hide();
    co_await Seconds(Pacing::pauseBeforeChanceSeconds);
    co_await Model().combatChanceUI->ShowChance();
}

Routine CombatClashView::HideChanceUI()
{
    co_await Model().combatChanceUI->HideChance();
    // Emotes were hidden for the chance display and come back only in a fight against people.
    if (IsAgainstPeople())
        Model().combatEmoteUI->Show();
}

Routine CombatClashView::WaitClashAnimationUI()
{
    return OnBothHands(&CombatHandUI::WaitClashAnimationUI);
}

Routine CombatClashView::SuccessRatioAnimationUI()
{
    const auto scoreboard = Model().combatPointsAdvantagePenaltyUI;
    return Together(Hand(true).SuccessRatioAnimation(scoreboard), Hand(false).SuccessRatioAnimation(scoreboard));
}

void CombatClashView::SetLocalAdvantagesPointsUI()
{
    using namespace MatchUtil;
    for (const bool local : bothSides)
    {
        Model().combatPointsAdvantagePenaltyUI->SetAdvantages(local);
        Model().combatPointsAdvantagePenaltyUI->SetPoints(local);
    }
    // Runs after the loop, when the points and advantages of both sides are in the totals it
    // copies.
    UpdateArenaScoreboard();
    PlayScoreSound(GetPoints(true) + GetPoints(false), GetAdvantages(true) + GetAdvantages(false));
}

Routine CombatClashView::ShowFeedbackUI()
{
    // `ShowFeedback` decides whether the camera moves at all. A swing that another move replaces
    // never ends, so no other camera move may start during this step, or the panel would not open.
    return Model().combatFeedbackUI->ShowFeedback(CombatCamera::SwingTo);
}

Routine CombatClashView::HideFeedbackUI()
{
    // The panel stays up until the referee's animation has finished.
    co_await View().Referee().PlayRefereeAnimation();
    co_await Model().combatFeedbackUI->HideFeedback();
}

Routine CombatClashView::HideResultWinLoseUI()
{
    co_await OnBothHands(&CombatHandUI::HideResultWinLose);
    // Destroying waits until both hands have hidden their results, not just its own.
    co_await OnBothHands(&CombatHandUI::DestroyCard);
}

Routine CombatClashView::HideCardUI()
{
    // Nested, so all four routines overlap and the step ends with the last of them.
    return Together(OnBothHands(&CombatHandUI::HideCard), OnBothHands(&CombatHandUI::HideSkipPenalty));
}
}
