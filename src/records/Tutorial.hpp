#pragma once

#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// Every guided step and lesson. The names are stored with the player's progress, so they never change.
NAMED_ENUM(Tutorial, None, FirstCombat, FirstAvatar, FirstHome, SKPHome, Sparring, Defense, Exit, Points, Chance,
           LearnFirst, LearnGuardBasic1, LearnGuardBasic2, LearnGuardAdvanced1, LearnGuardAdvanced2,
           LearnGroundControl1, LearnGroundControl2, LearnGroundControl3, LearnGroundControl4, SecondHome,
           AccomplishedPack, Arsenal1, ArsenalSwap, PVPUnlocked, PVPFinishedFinger, RankFinger, ZirazivodFinger,
           CustomizeFinger, ArsenalFinger, FirstSparringFatigue, ResetSkpLevel6, Sparring2, DailyGiftFinger, HomeEvents,
           HomeEventsFinger)
}
