#pragma once

#include "engine/Api.hpp"
#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// The coach's remarks over the menus. Each dialog's object bears its name.
NAMED_ENUM(Guide, TutorialHome1Modal, TutorialHome2Modal, TutorialHome3Modal, TutorialHomeEvents,
           TutorialHomeFightOnlineModal, TutorialLearn1Modal, TutorialAccomplishedPack1Modal, TutorialDailyGift1Modal,
           TutorialAvatar1Modal, TutorialAvatarCustomize1Modal, TutorialLevel6ResetSkp1Modal,
           TutorialLevel6ResetSkp2Modal, TutorialSKP1Modal, TutorialSKP2Modal, TutorialArsenal1Modal,
           TutorialArsenalWelcome1Modal, TutorialArsenalHandMenu1Modal, TutorialArsenalPositionMenu1Modal,
           TutorialArsenalAllCards1Modal, TutorialArsenalSwap1Modal, TutorialZiraZivod1Modal,
           TutorialZirazivodWelcome1Modal, TutorialPostMatchNewLevelAdsModal)

/// Opens a guide at once, with a spotlight on `targets` if there are any. `text` is for the two guides that have none
/// of their own. The result may be dropped, or awaited until the player has closed the guide.
///
///     co_await ShowGuide(Guide::TutorialArsenalAllCards1Modal, {allCardsButton});
///     co_await TutorialUtil::Finish(Tutorial::Arsenal1);
RoutineHandle ShowGuide(Guide guide, std::vector<Ref<Widget>> targets = {}, std::string text = {});

/// Whether the player has done the sparring and the lesson that online fights need.
bool IsOnlineUnlocked();

/// The same; when not, it opens the checklist of what is left.
bool CheckOnlineUnlocked();
}
