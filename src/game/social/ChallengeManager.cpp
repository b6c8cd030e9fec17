/*
 * Opens the lobby scene with the kind of fight to set up there, and hands a refused or cancelled
 * friend challenge to the push service. The actions do not run the two checks themselves, so a
 * caller that needs them must ask before starting a fight.
 */
#include "game/social/ChallengeManager.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/PushManager.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/match/cards/CardVerification.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "texts/match.hpp"

namespace Ferrowind::ChallengeManager
{
namespace
{
void OpenLobby(Values arguments)
{
    RouteManager::Instance()->LoadScene(Routes::LobbyScene, std::move(arguments));
}
}

bool CheckCanFightOnline()
{
    // The cards are looked at only once online play is unlocked, so the player gets one message at
    // a time: the checklist or the card error.
    return CheckOnlineUnlocked() && CheckHands();
}

bool CheckHands()
{
    for (const CardPtr& card : AvatarManager::Instance()->CardsInAvatarInventory())
    {
        // Must come before `invalid` is read, so that the flag is judged afresh. The first bad
        // card ends the loop, and so only one error is shown.
        MatchUtil::VerifyInvalidCard(*card);
        if (card->invalid)
        {
            Popups::ShowError(Texts::match::avatar_has_invalid_cards_token());
            return false;
        }
    }
    return true;
}

void PVPAction()
{
    OpenLobby({TypeMatch::PVP});
}

void PVEAction()
{
    OpenLobby({TypeMatch::PVE});
}

void PVLAction()
{
    OpenLobby({TypeMatch::PVL});
}

void PVAAction(EventPtr data)
{
    OpenLobby({TypeMatch::PVA, std::move(data)});
}

void PVFAction(std::string roomId, std::string playerId, std::string avatarId, bool owner)
{
    OpenLobby({TypeMatch::PVF, std::move(roomId), std::move(playerId), std::move(avatarId), owner});
}

void PVFRefuseAction(const std::string& playerId)
{
    PushManager::Instance()->RefuseChallengeFriend(playerId);
}

void PVFCancelAction(const std::string& playerId)
{
    PushManager::Instance()->CancelChallengeFriend(playerId);
}
}
