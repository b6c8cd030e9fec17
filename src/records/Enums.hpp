#pragma once

#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// How the two bodies lie. `HundredKg` is side control, `FourStand` the turtle; `Fim` marks a fight ended by
/// submission, and no card has it.
NAMED_ENUM(Situation, HundredKg, Mounted, HalfGuard, HalfGuardDeep, ClosedGuard, OpenGuard, FourStand, Back, Standing,
           Fim)

/// A fighter's side of a situation.
NAMED_ENUM(Position, All, Bottom, Top)

NAMED_ENUM(CardType, FinishMove, Defense, GoBack, Sweep, PassGuard, OpenGuard, ReplaceGuard, Fall, StomachKnee,
           Transition, Exit, StopExit, FinishMoveOnTop, Counter, PullToGuard, DefenseTop)

/// How one card type fares against another.
NAMED_ENUM(Resolution, None, Win, Lose, Attributes, Tie)

NAMED_ENUM(CardCategory, Defensive, Finalization, Offensive, Battle, Control)

NAMED_ENUM(AttributeRequirement, None, Flexibility, Technique, Strength, Resistance, Energy)

/// The coach's remark after a clash.
NAMED_ENUM(SuccessRateAnimation, None, Impressive, Monster, Well_Done, Defended, Great, Good, Ok, Okdot, Humpf,
           Dominated, Damn, Comeon, Recoveryourself, Smashed, Owned, Attention)

/// The phases of a fight. The number is also the relay event code of the phase's message, and every state from
/// `EndPoint` on ends the fight.
NAMED_ENUM(StateMatch, Search, NotFound, Lobby, ReadyToPlay, StartGame, StartRound, EndResolution, StartChance,
           EndChance, EndRound, NewRound, EndPoint, EndFinalized, EndSurrender, EndDisqualified, EndDisconnection)

/// The kinds of fight: random online, friend challenge, sparring, scripted lesson, tournament event, quick lesson.
NAMED_ENUM(TypeMatch, PVP, PVF, PVE, PVT, PVA, PVL)

/// The result of a round or a fight, seen from one side.
NAMED_ENUM(ResolutionMatch, None, Draw, Win, Lose)

NAMED_ENUM(BadgeCategory, None, Legend, Conquest, All, Owner)

NAMED_ENUM(BadgeType, None, Explosive, Conquest)

NAMED_ENUM(DailyGiftSituation, RuleServerError, NoDailyGift, FreeDailyGift, ResetDailyGift, OpenDailyGift,
           NotEnoughTime)
} // namespace Ferrowind
