/*
 * Applies parts of server replies to the records held by `PlayerManager` and to the current
 * avatar. It keeps no state of its own: the small accessors return references, so each write lands
 * in the shared records. Some functions replace a value and others add to it, and the two must not
 * be confused, because a reply applied the wrong way leaves the client with other numbers than the
 * server. Changes to a balance through `UpdateCurrency` or `ApplyRewards` end with an event, after
 * which listeners can read the new amounts.
 */
#include "game/player/PlayerState.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "records/AccountRules.hpp"

namespace Ferrowind::ContentUtil
{
namespace
{
PlayerData& Player()
{
    return PlayerManager::Instance()->GetPlayerData();
}

ProductList& Products()
{
    return PlayerManager::Instance()->ProductsInPlayerInventory();
}

CardList& Cards()
{
    return PlayerManager::Instance()->CardsInPlayerInventory();
}

// Null leaves the field alone, so a reply that omits a part doesn't wipe what is held.
template <class Field>
void Replace(Field& field, const Json& json)
{
    if (!json.is_null())
        field = FromJson<Field>(json);
}

/// The first fight is fought before there is an avatar.
void ChangeAvatar(const std::function<void(AvatarContentData&)>& change)
{
    if (const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar())
        change(avatar->content);
}

// The type to convert to follows from the member pointer, so one function serves numbers and whole
// records alike. Without a current avatar nothing happens.
template <class Field>
void ReplaceOnAvatar(Field AvatarContentData::* field, const Json& json)
{
    ChangeAvatar([&](AvatarContentData& content) { Replace(content.*field, json); });
}

// Null for an unknown currency. `GetBalance` then gives 0, and `UpdateCurrency` changes no
// balance.
int* FindBalance(std::string_view currency)
{
    if (currency == CurrencyCode::token)
        return &Player().Token;
    if (currency == CurrencyCode::check)
        return &Player().Check;
    return currency == CurrencyCode::pdd ? &Player().PDD : nullptr;
}

bool HasLastPack()
{
    return std::ranges::any_of(Player().pk, &PlayerPackData::lastPack);
}

RankAvatarData ToRankRow(const EventRankData& row)
{
    // The statistics are filled by way of JSON: the row is written out and read back as the other
    // type, which picks the members it knows. The country goes into two fields.
    return {.userId = row.user_id,
            .userName = row.user_name,
            .userCountry = row.country,
            .avatarId = row.avatar_id,
            .avatarName = row.avatar_name,
            .avatarLevel = row.avatar_level,
            .country = row.country,
            .score = row.score,
            .rank = row.rank,
            .matches = row.matches,
            .statistics = FromJson<RankStatisticsData>(ToJson(row)),
            .inResult = row.inResult};
}
}

void UpdateUserPackTimer(const Json& json)
{
    // Must be read before the list is replaced. The report is sent only on the step from no last
    // pack to one, so further updates that still hold it don't repeat the report.
    const bool hadLastPack = HasLastPack();
    Player().pk = FromJson<std::vector<PlayerPackPtr>>(json);
    if (!hadLastPack && HasLastPack())
        Analytics::Report("VictoryPackCycle");
}

void UpdateUserAccomp(const Json& json)
{
    Replace(Player().ac, json);
}

void UpdatePlayerEffects(const Json& json)
{
    Replace(Player().ef, json);
}

void UpdatePlayerAdsToken(const Json& json)
{
    Replace(Player().ts, json);
}

void UpdateAvatarPack(const Json& json)
{
    ChangeAvatar([&](AvatarContentData& content) { content.xc = FromJson<AvatarPackData>(json); });
}

void UpdateAvatarPackNumber(const Json& json)
{
    ChangeAvatar([&](AvatarContentData& content) { content.xr = FromJson<int>(json); });
}

void UpdateRestAvatar(const Json& json)
{
    // `rest` lies inside `ef` and can't be named by a pointer to a member of the avatar's content,
    // so `Replace` is called directly. `UpdateAvatarEffects` overwrites the whole of `ef`, and
    // this part with it.
    ChangeAvatar([&](AvatarContentData& content) { Replace(content.ef.rest, json); });
}

void UpdateAvatarEffects(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::ef, json);
}

void UpdateXPAvatar(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::xp, json);
}

void UpdateLevelAvatar(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::lv, json);
}

void UpdateAvatarEmotes(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::em, json);
}

void UpdateAvatarETexts(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::tm, json);
}

void UpdateAvatarEvents(const Json& json)
{
    ReplaceOnAvatar(&AvatarContentData::ev, json);
}

int GetBalance(std::string_view currency)
{
    const int* balance = FindBalance(currency);
    return balance ? *balance : 0;
}

// The amount is a difference and may be negative. The event is raised even if the currency is
// unknown.
void UpdateCurrency(std::string_view currency, int amount)
{
    if (int* balance = FindBalance(currency))
        *balance += amount;
    EventUtil::Currency::OnUpdateCurrencies.Raise();
}

void UpdateTokenPlayer(int amount)
{
    UpdateCurrency(CurrencyCode::token, amount);
}

void UpdateCheckPlayer(int amount)
{
    UpdateCurrency(CurrencyCode::check, amount);
}

void UpdatePDDPlayer(int amount)
{
    UpdateCurrency(CurrencyCode::pdd, amount);
}

void UpdateCurrenciesAfterPurchase(std::string_view currency, int price)
{
    // Takes the price as a positive number: a balance of 100 and a price of 30 leave 70.
    UpdateCurrency(currency, -price);
}

void RemoveProductInUserInventory(std::string_view id)
{
    // Takes one use. An entry with 2 stays with 1, and an entry with 1 is erased. `held` is a
    // pointer of its own, so the list can drop the entry while it is in use here.
    if (const ProductPtr held = ProductUtil::Find(Products(), id); held && --held->remainingUses <= 0)
        std::erase(Products(), held);
}

void AddItemInUserInventory(std::string_view productId, int quantity)
{
    ProductPtr held = ProductUtil::Find(Products(), productId);
    // The catalog is searched only if the player holds none. A product found in neither place is
    // ignored.
    const ProductPtr listed = held ? nullptr : ProductUtil::Find(productId);
    if (listed)
    {
        // A copy, because the count is changed below and the catalog's own entry must keep its
        // value.
        held = Products().emplace_back(Copy(listed));
        if (held->content.id.empty())
            held->content.id = held->itemId;
    }
    if (held)
        held->remainingUses += quantity;
}

void AddRewardItemsInUserInventory(const Json& json)
{
    for (const Json& item : json)
        AddRewardItemInUserInventory(item);
}

void AddRewardItemInUserInventory(const Json& json)
{
    const auto reward = FromJson<ProductPtr>(json);
    if (!reward)
        return;
    // Has to come before the search below, which goes by this id.
    if (reward->content.id.empty())
        reward->content.id = reward->itemId;
    // The reward carries the new total, so it is assigned: with 2 held and 5 in the reward the
    // player has 5, not 7. `AddItemInUserInventory` adds instead.
    if (const ProductPtr held = ProductUtil::Find(Products(), reward->content.id))
        held->remainingUses = reward->remainingUses;
    else
        Products().push_back(reward);
}

void AddCardInUserInventory(const CardPtr& card)
{
    // A second card of the same kind raises the count of the held one. Otherwise the given object
    // itself goes into the list, and the caller shares it.
    if (const CardPtr held = CardUtil::Find(Cards(), card->itemId))
        ++held->remainingUses;
    else
        Cards().push_back(card);
}

void AddRewardCardsInUserInventory(const Json& json)
{
    if (!json.is_null())
        std::ranges::for_each(CardUtil::GetInventory(json), AddCardInUserInventory);
}

void UpdateRewardCardsInUserInventory(const Json& json)
{
    for (const Json& entry : json)
    {
        // Searches by instance id, which names one particular held card and not its kind.
        const auto card =
            std::ranges::find(Cards(), JsonText(JsonAt(entry, "ItemInstanceId")), &CardData::itemInstanceId);
        // An entry pays either in currency or in experience. With a "check" of 50 the balance
        // grows by 50 and the card keeps its "xp"; without one, "xp" is assigned as the new total,
        // and an unknown card is skipped.
        if (const int check = JsonGet<int>(entry, "check"); check > 0)
            Player().Check += check;
        else if (card != Cards().end())
            (*card)->content.xp = JsonGet<int>(entry, "xp");
    }
}

void ApplyRewards(const Json& rewards)
{
    // Adds to the balances directly and not through `UpdateCurrency`, so that the event is raised
    // once, at the end, when cards and items are in place too.
    Player().Token += JsonGet<int>(rewards, "Token");
    Player().Check += JsonGet<int>(rewards, "Check");
    Player().PDD += JsonGet<int>(rewards, "PDD");
    UpdateRewardCardsInUserInventory(JsonAt(rewards, "cards"));
    AddRewardCardsInUserInventory(JsonAt(rewards, "premiumToAdd"));
    AddRewardItemsInUserInventory(JsonAt(rewards, "itemsToAdd"));
    EventUtil::Currency::OnUpdateCurrencies.Raise();
}

CardPtr UpdateCardInUserInventoryLevel(std::string_view displayName, int level)
{
    const CardGroup tiers = CardUtil::GetTiers(Cards(), displayName);
    if (tiers.empty())
        return nullptr;
    // Only the first card of the group gets the level, and that card is returned. The functions
    // below build on this and pass on its null when the player holds none of that name.
    tiers.front()->content.lv = level;
    return tiers.front();
}

CardPtr UpdateCardInUserInventoryXPLevelPremium(std::string_view displayName, int level, int xp, int pm)
{
    const CardPtr card = UpdateCardInUserInventoryLevel(displayName, level);
    if (card)
    {
        card->content.xp = xp;
        card->content.pm = pm;
    }
    return card;
}

CardPtr UpdateCardInUserInventory(std::string_view displayName, int xp, int level, int premium,
                                  const CardStatisticData& statistic)
{
    // The order of the numbers differs: this function takes experience before level, the called
    // one level before experience. All are plain integers, so the compiler wouldn't notice a swap.
    const CardPtr card = UpdateCardInUserInventoryXPLevelPremium(displayName, level, xp, premium);
    if (card)
        card->content.st = statistic;
    return card;
}

std::string GetCurrencySprite(std::string_view currency)
{
    static const OrderedMap<std::string, std::string> sprites{
        {CurrencyCode::token, "token"}, {CurrencyCode::check, "check"}, {CurrencyCode::pdd, "pdd"}};
    // An unknown currency gives an empty name, and so an empty string instead of a tag without a
    // sprite.
    const std::string name = sprites.ValueOr(std::string(currency), "");
    return name.empty() ? "" : "<sprite name=\"" + name + "\">";
}

std::string GetCountry(std::string_view displayName)
{
    return AccountRules::CountryOf(displayName);
}

std::string GetPlayerDisplayName(std::string_view displayName)
{
    return AccountRules::WithoutCountry(displayName);
}

RankData GetRankDataFromEventData(std::string_view avatarId, const EventData& eventData)
{
    RankData ranking{.board = eventData._id};
    for (const EventRankData& row : eventData.ranks)
    {
        ranking.list.push_back(ToRankRow(row));
        // Each row goes into the list, but `current` is the first one that matches both the event
        // and the avatar. It stays empty if the avatar isn't ranked.
        if (!ranking.current && row.event_id == eventData._id && row.avatar_id == avatarId)
            ranking.current = ranking.list.back();
    }
    return ranking;
}
}
