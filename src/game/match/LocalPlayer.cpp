/*
 * Puts the local player behind plain functions: reads are passed on to the managers at each call,
 * and the server's replies are written back into the player's state. Nothing is stored here.
 * `ApplySettlement` already includes `ApplyReward`, so a reply given to the first must not go to
 * the second as well.
 */
#include "game/match/LocalPlayer.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/social/RankManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "records/Json.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind::LocalPlayer
{
std::string AccountId()
{
    return AuthManager::Instance()->BackendId();
}

std::string DisplayName()
{
    return AuthManager::Instance()->PlayerName();
}

std::string Country()
{
    const std::string& country = PlayerManager::Instance()->Country();
    // Callers see an unknown country as an empty text and need not know the marker word.
    return country == "unknown" ? "" : country;
}

int SeasonScore()
{
    // The last page may have been another avatar's.
    const RankManager::Page& page = RankManager::Instance()->LastSeasonRank();
    // The order matters: the page, its current entry and the avatar may each be missing and are
    // tested before they are read.
    const bool isOwn = page && page->current && Avatar() && page->current->avatarId == Avatar()->characterId;
    return isOwn ? page->current->score : 0;
}

AvatarPtr Avatar()
{
    return AvatarManager::Instance()->CurrentAvatar();
}

const CardList& OwnedCards()
{
    // This refers to a list held elsewhere, so later changes show through it, while `HandCards`
    // returns a list of its own.
    return PlayerManager::Instance()->CardsInPlayerInventory();
}

CardList HandCards()
{
    return AvatarManager::Instance()->CardsInAvatarInventory();
}

bool HasInHand(std::string_view itemId)
{
    return std::ranges::count(AvatarManager::Instance()->CardsInAvatarHand(), itemId) > 0;
}

bool HasFinished(Tutorial tutorial)
{
    return TutorialManager::Instance()->IsFinished(tutorial);
}

LessonSetting Lesson()
{
    const TutorialEnviroment& lesson = TutorialManager::Instance()->Enviroment();
    // The values are matched by position, so their order must follow the fields of
    // `LessonSetting`.
    return {lesson.situation, lesson.position, lesson.rounds, lesson.biotype};
}

void ApplyCardUse(const std::string& displayName, const Json& result)
{
    // Three plain integers in a row: experience, level and `pm` could be swapped without the
    // compiler noticing.
    ContentUtil::UpdateCardInUserInventory(displayName, JsonGet<int>(result, "xp"), JsonGet<int>(result, "lv"),
                                           JsonGet<int>(result, "pm"), JsonGet<CardStatisticData>(result, "st"));
}

void ApplyReward(const Json& result)
{
    ContentUtil::UpdateXPAvatar(JsonAt(result, "xpAvatar"));
    ContentUtil::UpdateLevelAvatar(JsonAt(result, "lv"));
    ContentUtil::UpdateAvatarPack(JsonAt(result, "avatarPack"));
    ContentUtil::UpdateCheckPlayer(JsonGet<int>(result, "check"));
    // Boosts are added to the inventory only for a positive count.
    if (const int boosts = JsonGet<int>(result, "itemNewLevelReward"); boosts > 0)
        ContentUtil::AddItemInUserInventory(ProductId::xpBoost, boosts);
}

void ApplySettlement(const Json& result)
{
    // Read before anything is applied, because `ApplyReward` below updates the level and the old
    // one would be lost. There must be a current avatar by now.
    const int oldLevel = Avatar()->content.lv;
    ContentUtil::UpdateTokenPlayer(JsonGet<int>(result, "token"));
    ContentUtil::UpdatePDDPlayer(JsonGet<int>(result, "pdd"));
    ContentUtil::UpdatePlayerEffects(JsonAt(result, "playerEffects"));
    ContentUtil::UpdatePlayerAdsToken(JsonAt(result, "tokenData"));
    ContentUtil::UpdateUserPackTimer(JsonAt(result, "playerPack"));
    ContentUtil::UpdateUserAccomp(JsonAt(result, "playerAccomp"));
    ContentUtil::UpdateAvatarEffects(JsonAt(result, "avatarEffects"));
    ContentUtil::UpdateAvatarPackNumber(JsonAt(result, "xr"));
    ApplyReward(result);

    // Going from level 4 to 6 in one settlement sends a single event, with level 6; an unchanged
    // level sends none.
    if (const int level = Avatar()->content.lv; level > oldLevel)
    {
        // Read after the updates, so the event carries the balances as they stand once the
        // settlement is applied.
        const PlayerData& player = PlayerManager::Instance()->GetPlayerData();
        Analytics::CallAction("LevelUpAction",
                              {{"level", level}, {"CK", player.Check}, {"TK", player.Token}, {"PD", player.PDD}});
    }
}
}
