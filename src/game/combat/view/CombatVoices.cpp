/*
 * Plays the coach's shouts from two separate routines, one for advice during the round and one for
 * cheers during a move. Each public method stops its own routine before it may start it again, so
 * the same voice never runs twice at once. What is shouted is looked up at the moment of the
 * shout, from the local side's situation or card.
 */
#include "game/combat/view/CombatVoices.hpp"

#include "game/combat/Fight.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/RuleManager.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind
{
using namespace Fight;
using namespace MatchUtil::Constants;

namespace
{
constexpr float firstAdviceSeconds = 3;
constexpr int advicePerRound = 3;

Sound AdviceFor(Situation situation)
{
    switch (situation)
    {
    case Situation::HundredKg: return Sound::SideControl;
    case Situation::Mounted: return Sound::Mounted;
    case Situation::ClosedGuard: return Sound::ClosedGuard;
    case Situation::OpenGuard: return Sound::OpenGuard;
    case Situation::Back: return Sound::Back;
    case Situation::Standing: return Sound::Standing;
    default: return Sound::FightGeneral;
    }
}

void IDLEAnimationVoice()
{
    // For a situation without its own advice the list holds FightGeneral twice.
    SoundManager::Instance()->PlayEffect({AdviceFor(Side(true).model.sn), Sound::FightGeneral});
}

void SituationAnimationVoice()
{
    const CardData& card = *Side(true).card;
    // The general cheer is always in the list, so it is never empty, whatever the card.
    std::vector cheers{Sound::FightGeneral};
    if (std::ranges::count(VOICE_CARD_IDS, CardUtil::GetNumber(card.itemId)) > 0)
        cheers.push_back(Sound::ArmLock);
    if (std::ranges::count(VOICE_CARD_TYPES, card.content.at->tp) > 0)
        cheers.push_back(Sound::PassGuardFallTransitionGoBackGoMount);
    SoundManager::Instance()->PlayEffect(cheers);
}
}

void CombatVoices::IDLEVoice(bool play)
{
    idleVoiceCR.Stop();
    if (play)
        idleVoiceCR = StartRoutine(IDLEVoiceCR());
}

void CombatVoices::ClashVoice(bool play)
{
    clashVoiceCR.Stop();
    // A clash that the local side didn't win only silences earlier cheers.
    if (play && Result(true).wn)
        clashVoiceCR = StartRoutine(ClashVoiceCR());
}

Routine CombatVoices::IDLEVoiceCR()
{
    // Whole seconds, with the fraction dropped: a round of 50 gives 16, so advice comes at about
    // 3, 19 and 35 seconds.
    const int period = RuleManager::RulesData().gameRules->timeRound / advicePerRound;
    co_await Seconds(firstAdviceSeconds);
    // The loop has no exit of its own; IDLEVoice ends it by stopping the handle.
    while (true)
    {
        IDLEAnimationVoice();
        co_await Seconds(period);
    }
}

Routine CombatVoices::ClashVoiceCR()
{
    // Two cheers at most, the second one gap after the first.
    for (const float pause : {WAIT_TIME_GENERAL_SOUND_ANIMATION_START, WAIT_TIME_GENERAL_SOUNDANIMATION_GAP})
    {
        co_await Seconds(pause);
        SituationAnimationVoice();
    }
}
}
