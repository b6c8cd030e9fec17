#pragma once

#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// Every sound of the game. The sound map lists each one's files under its name and number, as in "ButtonUI_8".
NAMED_ENUM(Sound, None, Menu, PreMatch, Fight, PostMatch, PostMatchWin, PostMatchLose, CardUI, ButtonUI, ClosePopupUI,
           ShuffleDeckUI, BuyDefault, OpenDefaultPack, WinCombat, LoseCombat, TieCombat, SucessClash, FailClash, Alert,
           Ready, Combat, Fault, FightStart, VoiceOverWeight, HeySweepFall, FightGeneral, Standing, OpenGuard,
           ClosedGuard, Back, Mounted, SideControl, ArmLock, Sweep, PassGuardFallTransitionGoBackGoMount, Chance,
           PosFightLose, PosFightPoints, PosFightComplete, PosFightContinue, PosFightGreenBar, PosFightXPLevel,
           PreFightCancel, PreFightCharacters, PreFightReady, PreFightFightOnline, PreFightGenericButton,
           PreFIghtTriangle1, PreFightTriangle2, PreFightVS, ShopGeneralButton, ShopGeneralItem, UIClickPack, UIClickXP,
           UIUnblock, UIUseXP, UIButtonShop, UIClaim, UIClickGift, UIClickItemToBuy, UIUse2XP, AvatarBuy,
           AvatarClickBuy, AvatarChangeClothes, AvatarCharacter, AvatarClose, AvatarEquip, AvatarItens,
           AvatarNotification, AvatarQuimono, AvatarSelectCharacter, AvatarStatsClose, AvatarStatsOpen,
           PackageClickPack, PackageItenUnpacking, PackageOk, PackageUnlocked, PackageBuy, ArsenalCardLevelUp,
           ArsenalGenericButton, ArsenalGreenButton, ArsenalInsuficientFunds, ArsenalOpenCard, ArsenalSelectCardSwipe,
           ArsenalUnlock, ArsenalUpgradePremiuimCard, ArsenalSwapCards, FightAdvantage, FightCardClash, FightCardMove,
           FightCardPreview, FightCardSelect, FightChangeNotification, FightPenalty, FightPoints, FightSubmissionBar,
           FightSubmissionPlayer1Push, FightSubmissionPlayer2Push, FightTurnResultsTableClose,
           FightTurnResultsTableOpen, FightSubmissionMiniGameResult, FightSubmissionMiniGameTrack,
           FightSubmissionReplay, FightRedGreenNumbersAppear, FightCardsSeparate, FightCrowdCheers, FightClashImpact,
           FightSubmissionReplayTransition, FightVoiceOverTest, LevelUpBeltStart, LevelUpBeltEnd, LevelUpBeltLevelling,
           LevelUpBeltNewBelt, LevelUpCardLevelUp, LevelUp2XP, ExplosionCard, FightStanceSuperiorityAppears,
           FightStanceSuperiorityImpact, FightFatigueImpact, FightOnline)
}
