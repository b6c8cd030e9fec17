/*
 * Applies the fight rules to the running game: each function fetches the loaded rules, the
 * catalogues, the player or the current entities from their managers and leaves the decision to
 * the rule code. The functions about a round read the clash result kept on the entity of the side
 * asked for, so they may be called only once that side's clash has been resolved. The rest can be
 * used outside a clash.
 */
#include "game/match/MatchUtil.hpp"

#include "fight/opponent/OpponentBuilder.hpp"
#include "fight/rules/Hands.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/opponent/NameUtil.hpp"
#include "game/player/ProductManager.hpp"
#include "texts/tutorial.hpp"

namespace Ferrowind::MatchUtil
{
namespace
{
constexpr std::array NPC_COUNTIES = {"br", "pt", "us"};

const MatchManagerModel& RoundResult(bool isLocal)
{
    return MatchManager::Instance()->Entity(isLocal)->clashResult.value();
}

OpponentBuilder Builder()
{
    return {Tables(), Rng()};
}
}

MatchTables Tables()
{
    const ProductManager& products = *ProductManager::Instance();
    return {RuleManager::RulesData(), products.cardCatalog, products.avatarCatalog, products.productCatalog};
}

CardList GetCardsInHand(const CardList& cards, Situation situation, Position position)
{
    return Hands::Draw(RuleManager::RulesData(), cards, situation, position);
}

bool VerifyDestroyCard(const CardData& card, bool isLocal)
{
    // The card is judged against what the other side played, hence the negated side.
    return Hands::IsDestroyed(RuleManager::RulesData(), card, MatchManager::Instance()->Entity(!isLocal)->card.get());
}

int GetPenaltySkiped(bool isLocal)
{
    return RoundResult(isLocal).np ? 1 : 0;
}

int GetPenaltyDefense(bool isLocal)
{
    return RoundResult(isLocal).dp ? 1 : 0;
}

int GetPenaltyAdvantages(bool isLocal)
{
    return RoundResult(isLocal).pa;
}

int GetPenaltyPoints(bool isLocal)
{
    return RoundResult(isLocal).pp;
}

int GetAdvantages(bool isLocal)
{
    // The clash result counts what the other side's penalty gave along with what was won by play.
    // With an `av` of 3 and a `pa` of 1 on the other side, this gives 2.
    return RoundResult(isLocal).av - GetPenaltyAdvantages(!isLocal);
}

int GetPoints(bool isLocal)
{
    return RoundResult(isLocal).pt - GetPenaltyPoints(!isLocal);
}

AvatarPtr CreateAvatarRandom(int minLevel, int maxLevel, int biotype, bool limitedLevel)
{
    const AvatarPtr player = limitedLevel ? LocalPlayer::Avatar() : nullptr;
    // The player's level takes part in the draw only with `limitedLevel` and once an avatar is
    // known; otherwise the range alone is passed on.
    const int level =
        Builder().DrawLevel(minLevel, maxLevel, player ? std::optional(player->content.lv) : std::nullopt);
    AvatarPtr avatar = Builder().RandomAvatar(level, biotype);
    avatar->characterName = NameUtil::GetRandomAvatarName(avatar->content.gd);
    return avatar;
}

std::string PlayerName()
{
    const std::string name = LocalPlayer::DisplayName();
    return name.empty() ? Texts::tutorial::your_user_tutorial_token() : name;
}

std::string Country(bool isLocal)
{
    // The opponent's country is never looked up here, so each call for that side draws again and
    // two calls may differ.
    const std::string own = isLocal ? LocalPlayer::Country() : "";
    return own.empty() ? Rng().Pick(NPC_COUNTIES) : own;
}

AttributeFlush CapAvatar(AvatarData& localAvatar, const AvatarData& remoteAvatar)
{
    return FlushAttributes(*RuleManager::RulesData().avatarRules, localAvatar, remoteAvatar);
}
}
