/*
 * Runs the countdown before a fight, the clock of each round and the banner for a waiting player,
 * each as a routine that works frame by frame or tween by tween. The countdown measures against a
 * fixed end time, while the round clock adds up frame times, which lets it stand still or start
 * over. The round clock reports its time and its end through events, and `StopTimer` may change
 * which end event that is while it runs.
 */
#include "game/combat/hud/CombatTimers.hpp"

#include "fight/Pacing.hpp"
#include "game/combat/Fight.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "texts/clash.hpp"
#include "texts/fight.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
constexpr float popScale = 1.5f;
constexpr double urgentSeconds = 5;
constexpr float pulseFadeSeconds = 0.5f;
constexpr float pulseHoldSeconds = 1;
}

DODU_COMPONENT(CombatStartTimerUI);
DODU_COMPONENT(CombatClashTimerUI);
DODU_COMPONENT(WarningWaitOpponentUI);

void CombatStartTimerUI::Describe(Fields& fields)
{
    DODU_BIND(fields, timerText, ring);
}

void CombatStartTimerUI::OnCreate()
{
    GetWidget().SetAlpha(0);
    SetActive(false);
}

Routine CombatStartTimerUI::Show(Action fightCallback)
{
    // Text and ring are reset before the fade, as an earlier run leaves the fight word and a
    // hidden ring behind.
    timerText->SetText("3");
    ring->SetValue(1);
    ring->Parent()->SetActive(true);
    SetActive(true);
    co_await Tween::Fade(GetWidget(), 1, Pacing::startFadeSeconds);

    PlayEffect(Sound::Ready);
    // The end is fixed once, so slow frames do not stretch the countdown.
    for (const double end = Time::Real() + Pacing::startCountdownSeconds; Time::Real() < end;)
    {
        const double left = end - Time::Real();
        Pop(std::to_string(Numbers::Round(left)));
        ring->SetValue(static_cast<float>(left) / Pacing::startCountdownSeconds);
        co_await NextFrame();
    }

    PlayEffect(Sound::Combat);
    ring->Parent()->SetActive(false);
    Pop(Texts::fight::fight_token());
    // Called before the wait and the fade, so what it starts runs while the word is still on
    // screen.
    Invoke(fightCallback);
    co_await RealSeconds(MatchUtil::Constants::WAIT_TIME_AFTER_FIGHT_MESSAGE);
    co_await Tween::Fade(GetWidget(), 0, Pacing::startFadeSeconds);
    SetActive(false);
}

void CombatStartTimerUI::Pop(std::string text)
{
    // The countdown calls this every frame. Without the check the pop would restart each time and
    // the text would stay near its enlarged scale.
    if (text == timerText->GetText())
        return;
    timerText->SetText(std::move(text));
    timerText->SetLocalScale(popScale);
    Tween::Scale(timerText, 1, fadeSeconds).SetEase(Ease::OutBack);
}

void CombatClashTimerUI::Describe(Fields& fields)
{
    DODU_BIND(fields, totalTimeText, roundTimeText, ring);
    DODU_SETTINGS(fields, calmColor, urgentColor);
}

void CombatClashTimerUI::OnCreate()
{
    totalTimeText->SetActive(false);
    EventUtil::Tutorial::OnStartTutorial.Subscribe(this, [this] { pause = true; });
    EventUtil::Tutorial::OnStopTutorial.Subscribe(this, [this] { pause = false; });
}

void CombatClashTimerUI::StartTimer(int round)
{
    started = true;
    // The old routine has to stop first, or two clocks would write the same labels and each raise
    // an end event.
    startTimerCR.Stop();
    startTimerCR = StartTask(StartTimerCR(round));
}

void CombatClashTimerUI::StopTimer(bool stopCounter)
{
    // While the clock runs on, this flag alone turns the ring calm and selects the opponent's end
    // event, because the routine reads it anew each frame and once more at the end.
    started = false;
    if (stopCounter)
        startTimerCR.Stop();
}

Routine CombatClashTimerUI::StartTimerCR(int round)
{
    const auto& rules = *RuleManager::RulesData().gameRules;
    const bool isLesson = MatchManager::Instance()->Type() == TypeMatch::PVT;
    const int maxRounds = isLesson ? TutorialManager::Instance()->Enviroment().rounds : rules.maxRounds;
    const double roundTime = rules.timeRound;
    // Counts this round and those after it: in round 2 of 6 with 20 seconds each, 20 * (6 - 2 + 1)
    // = 100 seconds.
    const double totalTime = roundTime * (maxRounds - round + 1);
    totalTimeText->SetText(Texts::clash::header_middle_turn_token(round, maxRounds));
    totalTimeText->SetActive(true);

    // The computer can wait while the player answers a question, or while the game itself has the player wait.
    const bool waitsForDialogs = !Fight::IsAgainstPeople();
    for (double elapsed = 0; elapsed < roundTime;)
    {
        ShowSeconds(roundTime - elapsed, roundTime);
        EventUtil::Combat::OnRoundTime.Raise(SystemUtil::GetTimeMMSS(totalTime - elapsed), std::to_string(round));
        co_await NextFrame();
        if (pause)
        {
            co_await Until([this] { return !pause; });
            // Nothing was added during the wait; the reset also drops what had passed before it.
            elapsed = 0;
        }
        else if (!waitsForDialogs || PopupManager::Instance()->GetOpenModal().empty())
            elapsed += Time::RealDelta();
    }
    // The loop ends without drawing its last step, so the zero and the empty ring are set here.
    ShowSeconds(0, roundTime);
    (started ? EventUtil::Combat::OnRoundTimeEnd : EventUtil::Combat::OnRoundOpponentTimeEnd).Raise();
}

void CombatClashTimerUI::ShowSeconds(double left, double roundTime)
{
    // The cast drops the fraction, so 4.9 seconds left reads "4". The urgent colour begins below
    // 5, not at 5, and only while the player has yet to act.
    roundTimeText->SetText(std::to_string(static_cast<int>(left)));
    ring->SetValue(static_cast<float>(left / roundTime));
    ring->SetColor(started && left < urgentSeconds ? urgentColor : calmColor);
}

void WarningWaitOpponentUI::OnCreate()
{
    GetWidget().SetAlpha(0);
    SetActive(false);
}

void WarningWaitOpponentUI::Show()
{
    // Repeated calls leave a running pulse alone instead of starting its fade over.
    if (pulse.IsRunning())
        return;
    // A fade-out left by `Hide` would otherwise complete later and switch the banner off again.
    Tween::Kill(GetWidget());
    SetActive(true);
    pulse = StartTask(PulseCR());
}

void WarningWaitOpponentUI::Hide()
{
    // The routine stops before its tween is killed; otherwise it could start another fade against
    // the one below.
    pulse.Stop();
    Tween::Kill(GetWidget());
    Tween::Fade(GetWidget(), 0, pulseFadeSeconds).OnComplete(this, [this] { SetActive(false); });
}

Routine WarningWaitOpponentUI::PulseCR()
{
    while (true)
    {
        co_await Tween::Fade(GetWidget(), 1, pulseFadeSeconds);
        // One cycle takes 0.5 + 1 + 0.5 = 2 seconds.
        co_await Tween::Fade(GetWidget(), 0, pulseFadeSeconds).Delay(pulseHoldSeconds);
    }
}
}
