/*
 * Runs the chance game, in which two sliders sweep over a scoring zone and each ends on a value.
 * ShowChance sets up both bars, opens the panel and starts the countdown. A press or the end of
 * the countdown leads to ChanceAction, which freezes the local slider and raises its value.
 * HideChance then brings the remote slider to the value in its entity's model, compares the two
 * and closes the panel. The sweep and the countdown run on real time.
 */
#include "game/combat/hud/CombatChanceUI.hpp"

#include "base/Numbers.hpp"
#include "fight/Pacing.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"

namespace Ferrowind
{
namespace
{
constexpr float moveSeconds = Pacing::chanceMoveSeconds;
constexpr float titleSeconds = Pacing::chanceTitleSeconds;
constexpr float barMargin = 100;
constexpr float offScreen = 500;
constexpr float openingScale = 10;
constexpr float openingIconScale = 3;
constexpr float winnerScale = 1.25f;

// How the share of energy that is spent sets the slider's speed.
constexpr float leastTiredness = 0.2f;
constexpr float mostTiredness = 0.8f;
constexpr float sweepsPerSecondWhenSpent = 4;

/// The share of the track that scores.
float ZoneShare(const MatchManagerModel& result)
{
    const auto grade = static_cast<float>(result.sr);
    // A better grade widens the zone. For the winner, grade 4 gives the whole track and grade 1
    // gives 0.7 of it; for the other side, grade 5 gives the whole and grade 1 gives 0.44.
    return result.rr == ResolutionMatch::Win ? 1 - 0.10f * (4 - grade) : 1 - 0.14f * (5 - grade);
}

/// Equal values favour whoever is defending.
bool ComesOutAhead(const MatchManagerModel& side, const MatchManagerModel& other)
{
    return side.cv > other.cv || (side.cv == other.cv && !side.wn);
}
}

DODU_COMPONENT(CombatChanceBarUI);
DODU_COMPONENT(CombatChanceUI);

void CombatChanceBarUI::Describe(Fields& fields)
{
    DODU_BIND(fields, avatarNameText, sliderImage, track, zone);
    DODU_SETTINGS(fields, winColor, loseColor);
}

void CombatChanceBarUI::Setup(Ref<MatchManagerEntity> side)
{
    entity = side;
    const MatchManagerModel& result = entity->clashResult.value();
    const AvatarData& avatar = *entity->model.at;
    // Counts the energy left once this round's cost is paid. With half of the start energy left
    // the slider makes 2 sweeps a second; the clamp keeps it between 0.8 and 3.2.
    const float tiredness = 1 - (avatar.energy - result.ec) / RuleManager::RulesData().gameRules->clash.startEnergy;
    sweepsPerSecond = std::clamp(tiredness, leastTiredness, mostTiredness) * sweepsPerSecondWhenSpent;

    avatarNameText->SetText(Literal(AvatarUtil::AvatarName(avatar)));
    zone->SetWidth(ZoneShare(result) * track->Width());
    // Colour and scale are put back because WinLose changed them at the end of an earlier game.
    sliderImage->SetColor(Color::White());
    sliderImage->SetLocalScale(1);
    sliderImage->SetX(-track->Width() / 2);
    direction = 1;
    sweepStart = Time::Real();
    running = true;
}

void CombatChanceBarUI::OnUpdate()
{
    if (!running)
        return;
    // Capped at 1, so a long frame cannot carry the slider past the end and the exact comparison
    // below holds.
    const float progress = std::min(static_cast<float>(Time::Real() - sweepStart) * sweepsPerSecond, 1.f);
    // Zero is the middle of the track. On a track 400 wide, a quarter of the way through a sweep
    // is x -100 going right and 100 going left.
    sliderImage->SetX(direction * (progress - 0.5f) * track->Width());
    if (progress == 1)
    {
        direction = -direction;
        sweepStart = Time::Real();
    }
}

float CombatChanceBarUI::Chance() const
{
    // With a zone 200 wide the reach is 100: a slider at 25 gives 0.75, and one at 150 gives -0.5.
    return 1 - std::abs(sliderImage->X()) / ZoneReach();
}

Routine CombatChanceBarUI::SettleCR()
{
    const float reach = track->Width() / 2;
    // The inverse of Chance, placed right of the middle: with a reach of 100, a value of 0.75
    // gives x 25. A strongly negative value is held at the end of the track.
    const float target = std::clamp(ZoneReach() * (1 - entity->model.cv), -reach, reach);
    // Waits until the target lies ahead in the direction of travel, which needs the sweep to be
    // running. Going right at 50 with the target at 25, the slider first turns at the end and then
    // qualifies.
    co_await Until([this, target] { return (target - sliderImage->X()) * direction >= 0; });
    Stop();
    // The glide keeps the speed of the sweep: 100 units on a 400 track at 2 sweeps a second take
    // 0.125 seconds. A slider already on the target needs no tween.
    if (const float seconds = std::abs(target - sliderImage->X()) / track->Width() / sweepsPerSecond; seconds > 0)
        co_await Tween::MoveX(sliderImage, target, seconds).SetEase(Ease::Linear);
}

void CombatChanceBarUI::WinLose(bool win)
{
    sliderImage->SetColor(win ? winColor : loseColor);
    Tween::Scale(sliderImage, win ? winnerScale : 1, moveSeconds);
}

void CombatChanceUI::Describe(Fields& fields)
{
    DODU_BIND(fields, iconImage, chanceHolder, combatChanceBarLocalUI, combatChanceBarRemoteUI, chanceTimeText,
              audioSource);
}

void CombatChanceUI::OnCreate()
{
    EventUtil::Tutorial::OnStartTutorial.Subscribe(this, [this] { pause = true; });
    EventUtil::Tutorial::OnStopTutorial.Subscribe(this, [this] { pause = false; });

    const float away = offScreen + combatChanceBarLocalUI->GetWidget().Width();
    combatChanceBarLocalUI->GetWidget().SetX(-away);
    combatChanceBarRemoteUI->GetWidget().SetX(away);
    chanceHolder->SetY(-chanceHolder->Height());
    iconImage->SetLocalScale(openingIconScale);
    GetWidget().SetLocalScale(openingScale);
    GetWidget().SetAlpha(0);
    // Presses are refused until CountdownCR turns them on, so one made during the opening does not
    // count.
    GetWidget().SetInteractable(false);
    SetActive(false);
}

Routine CombatChanceUI::ShowChance()
{
    PlayEffect(Sound::FightChangeNotification);
    SetActive(true);
    combatChanceBarLocalUI->Setup(MatchManager::Instance()->LocalEntity());
    combatChanceBarRemoteUI->Setup(MatchManager::Instance()->RemoteEntity());
    chanceTimeText->SetText(Numbers::ToText(MatchUtil::Constants::WAIT_TIME_CHANCE));
    chanceHolder->SetGreyed(false);
    Tween::Scale(GetWidget(), 1, moveSeconds);
    co_await Tween::Fade(GetWidget(), 1, moveSeconds);
    co_await Seconds(titleSeconds);

    PlayEffect(Sound::FightSubmissionBar);
    Tween::MoveX(combatChanceBarLocalUI->GetWidget(), barMargin, moveSeconds);
    Tween::MoveX(combatChanceBarRemoteUI->GetWidget(), -barMargin, moveSeconds);
    Tween::MoveY(chanceHolder, 0, moveSeconds);
    co_await Tween::Scale(iconImage, 1, moveSeconds);
    // Started rather than awaited, so that ShowChance can end here while ChanceAction is still
    // able to stop the countdown.
    StartRoutine(CountdownCR());
}

Routine CombatChanceUI::CountdownCR()
{
    SoundManager::Instance()->PlaySource(Sound::Chance, audioSource);
    GetWidget().SetInteractable(true);
    const bool isSparring = MatchManager::Instance()->Type() == TypeMatch::PVE;
    // In sparring the clock also waits for the lesson on this game. The end time is taken
    // afterwards, so the wait costs the player nothing.
    co_await Until([=, this] { return !pause && (!isSparring || TutorialUtil::TutorialFinished(Tutorial::Chance)); });

    for (const double end = Time::Real() + MatchUtil::Constants::WAIT_TIME_CHANCE; Time::Real() < end;)
    {
        chanceTimeText->SetText(std::to_string(Numbers::Round(end - Time::Real())));
        co_await NextFrame();
    }
    // Running out of time counts as a press, with the slider wherever it is.
    ChanceAction();
}

void CombatChanceUI::ChanceAction()
{
    // The first press turns interaction off, so a second one is ignored and the value is raised
    // once per game.
    if (pause || !GetWidget().IsInteractable())
        return;
    // Ends the countdown, which would otherwise go on changing the time after the press.
    StopAllRoutines();
    GetWidget().SetInteractable(false);
    chanceHolder->SetGreyed(true);
    // Stopped before the value is read, so the slider stays on the spot that was reported.
    combatChanceBarLocalUI->Stop();
    PlayEffect(Sound::FightSubmissionPlayer1Push);
    EventUtil::Combat::OnChanceSelected.Raise(combatChanceBarLocalUI->Chance());
}

Routine CombatChanceUI::HideChance()
{
    // The remote bar has to come to rest first, since the colours that follow give the outcome
    // away.
    co_await combatChanceBarRemoteUI->SettleCR();
    PlayEffect(Sound::FightSubmissionPlayer2Push);
    const MatchManagerModel& own = MatchManager::Instance()->LocalEntity()->model;
    const MatchManagerModel& other = MatchManager::Instance()->RemoteEntity()->model;
    const bool won = ComesOutAhead(own, other);
    combatChanceBarLocalUI->WinLose(won);
    combatChanceBarRemoteUI->WinLose(ComesOutAhead(other, own));
    co_await RealSeconds(MatchUtil::Constants::WAIT_TIME_AFTER_CHANCE);

    // Ends the sound that CountdownCR started on this source.
    SoundManager::StopSource(audioSource);
    PlayEffect(won ? Sound::FightSubmissionMiniGameResult : Sound::FailClash);
    co_await Tween::Fade(GetWidget(), 0, moveSeconds);
    SetActive(false);
}
}
