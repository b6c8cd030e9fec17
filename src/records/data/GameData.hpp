#pragma once

#include "records/AvatarData.hpp"
#include "records/BadgeData.hpp"
#include "records/CardData.hpp"
#include "records/EventSchedule.hpp"
#include "records/rules/RuleUtil.hpp"

#include <filesystem>
#include <map>
#include <stdexcept>

namespace Ferrowind
{
/// What a new account holds.
struct StarterData
{
    OrderedMap<std::string, int> balances;
    std::vector<std::string> cards; ///< Owned from the start, and every new avatar's hand.
    std::vector<std::string> products;

    JSON_FIELDS(balances, cards, products)
};

struct FightPay
{
    int xp = 0;
    int check = 0;
    int pdd = 0;
    int token = 0;

    JSON_FIELDS(xp, check, pdd, token)
};

/// What fights pay; content/rules/FightRewards.json explains each field.
struct FightRewardData
{
    FightPay win;
    FightPay draw;
    FightPay lose;
    OrderedMap<TypeMatch, float> kinds;
    int fullRounds = 0;
    int submissionXp = 0;
    int pointsXp = 0;
    std::array<int, 3> premiumXp{};
    float restedShare = 0;
    int cardXp = 0;
    int abandonPenalty = 0;

    JSON_FIELDS(win, draw, lose, kinds, fullRounds, submissionXp, pointsXp, premiumXp, restedShare, cardXp,
                abandonPenalty)
};

/// Data that is missing, unreadable or would break the game. The message has a line for each fault.
class GameDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The rules and catalogues that a server plays by.
struct GameData
{
    /// Reads and checks the "Server" folder of the built content. Throws `GameDataError`.
    static GameData Load(const std::filesystem::path& folder);

    RuleData rules;
    CardList cards;
    AvatarList avatars;
    ProductList products;
    std::vector<BadgeInfoData> badges;
    StarterData starter;
    FightRewardData rewards;
    std::vector<EventSeries> events;

    // The same as JSON text, ready to be served.
    RuleUtil::Documents titleData; ///< The rule documents and "BadgeInfos".
    std::string cardCatalogJson;
    std::string avatarCatalogJson;
    std::string productCatalogJson;

    /// Where each card stands in `cards`, by id, once `Load` has read them.
    std::map<std::string, std::size_t, std::less<>> cardPlaces;

    // By catalogue id; null when there is none.
    std::shared_ptr<const CardData> FindCard(std::string_view itemId) const;
    std::shared_ptr<const AvatarData> FindAvatar(std::string_view itemId) const;
    std::shared_ptr<const ProductData> FindProduct(std::string_view itemId) const;
};

/// Everything in the data that would hang, crash or derail the game, each naming the card, product or rule.
std::vector<std::string> FindFaults(const GameData& data);
}
