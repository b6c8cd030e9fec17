#include "game/match/LocalPlayer.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/tutorial/TutorialManager.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"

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
    const std::string& country = AuthManager::Instance()->Country();
    return country == "Unknown" ? "" : Strings::Lower(country);
}

int SeasonScore()
{
    return 0;
}

AvatarPtr Avatar()
{
    return AvatarManager::Instance()->CurrentAvatar();
}

const CardList& OwnedCards()
{
    return PlayerManager::Instance()->cardsInPlayerInventory;
}

CardList HandCards()
{
    CardList cards;
    for (const std::string& id : AvatarManager::Instance()->cardsInAvatarInventory)
    {
        cards.push_back(CardUtil::Find(OwnedCards(), id));
    }
    std::erase(cards, nullptr);
    return cards;
}

bool HasInHand(std::string_view itemId)
{
    return std::ranges::count(AvatarManager::Instance()->cardsInAvatarInventory, itemId) > 0;
}

bool HasFinished(Tutorial tutorial)
{
    return TutorialManager::Instance()->finished.contains(tutorial);
}

LessonSetting Lesson()
{
    const TutorialManager& tutorials = *TutorialManager::Instance();
    return {tutorials.situation, tutorials.position, tutorials.rounds, tutorials.biotype};
}

void ApplyCardUse(const std::string& displayName, const Json& result)
{
    CardContentData& card = CardUtil::GetTiers(OwnedCards(), displayName).at(0)->content;
    card.xp = JsonGet<int>(result, "xp");
    card.lv = JsonGet<int>(result, "lv");
    card.pm = JsonGet<int>(result, "pm");
    card.st = JsonGet<CardStatisticData>(result, "st");
}

void ApplyReward(const Json& result)
{
    AvatarContentData& avatar = Avatar()->content;
    avatar.xp = JsonGet(result, "xpAvatar", avatar.xp);
    avatar.lv = JsonGet(result, "lv", avatar.lv);
    avatar.xc = JsonGet<AvatarPackData>(result, "avatarPack");
    PlayerManager::Instance()->playerData.Check += JsonGet<int>(result, "check");
    EventUtil::Currency::OnUpdateCurrencies.Raise();
}

void ApplySettlement(const Json& result)
{
    PlayerData& player = PlayerManager::Instance()->playerData;
    player.Token += JsonGet<int>(result, "token");
    player.PDD += JsonGet<int>(result, "pdd");
    player.ef = JsonGet(result, "playerEffects", player.ef);
    player.ts = JsonGet(result, "tokenData", player.ts);
    player.pk = JsonGet<std::vector<PlayerPackPtr>>(result, "playerPack");
    player.ac = JsonGet(result, "playerAccomp", player.ac);
    Avatar()->content.ef = JsonGet(result, "avatarEffects", Avatar()->content.ef);
    Avatar()->content.xr = JsonGet<int>(result, "xr");
    ApplyReward(result);
}
}
