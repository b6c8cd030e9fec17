/*
 * Sends each player action to the server and writes the reply into the local state. The public
 * functions choose a server function, a failure text and a way of mirroring, and hand them to a
 * few shared helpers that do the awaiting. The writing happens in the `Apply` callback, so a
 * caller that resumes finds the state already changed. Packs are named to the server by their
 * slot, cards by their instance id and boosts by their item id.
 */
#include "game/player/PlayerActions.hpp"

#include "game/backend/ServerCall.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/pack.hpp"
#include "texts/player.hpp"

namespace Ferrowind::PlayerActions
{
namespace
{
PlayerData& Player()
{
    return PlayerManager::Instance()->GetPlayerData();
}

Task<std::optional<int>> CollectTokens(const char* function)
{
    // The "token" of the reply is an amount and not a balance: with 20 tokens held, a reply of 5
    // leads to 25. The same 5 is returned, so that the caller can show it.
    const BackendReply reply = co_await ServerCall(function)
                                   .Expect("")
                                   .OrRetry(Texts::player::update_tokens_ads_fail_token)
                                   .Apply([](const Json& result) {
                                       ContentUtil::UpdatePlayerAdsToken(JsonAt(result, "ts"));
                                       ContentUtil::UpdateTokenPlayer(JsonGet<int>(result, "token"));
                                   });
    co_return JsonFind<int>(reply.result, "token");
}

Json SlotOf(const PlayerPackPtr& pack)
{
    // Compares pointers and not contents, so the pack must be the very object in the player's
    // list. The third pack gives index 2, and one that is no longer listed gives -1.
    const auto slot = std::ranges::find(Player().pk, pack);
    return {{"Index", slot == Player().pk.end() ? -1 : slot - Player().pk.begin()}};
}

// Common end of the start, video and token actions, which differ only in the call. The callback
// holds its own pointer to the record, which therefore outlives the wait for the server.
Task<bool> ChangeTimer(PlayerPackPtr pack, ServerCall call)
{
    co_return bool(co_await call.Apply([pack](const Json& result) {
        if (const Json* timer = JsonMember(result, "pack"))
        {
            pack->currentTime = JsonGet<std::int64_t>(*timer, "currentTime");
            pack->endTime = JsonGet<std::int64_t>(*timer, "endTime");
            pack->videoAds = JsonGet(*timer, "VideoAds", pack->videoAds);
            // Set for any reply with a timer, even if the pack was still locked and was paid for
            // at once. `PackTimeUI` waits for this flag.
            pack->unlocking = true;
        }
        // Here "tokens" is the new balance and is assigned, unlike the "token" in `CollectTokens`,
        // which is added. Without it the balance stays.
        Player().Token = JsonGet(result, "tokens", Player().Token);
    }));
}

/// `mirror` takes in what the reply says beside the rewards.
Task<Json> OpenPack(ServerCall call, void (*mirror)(const Json&))
{
    // `mirror` is a plain function pointer, so the lambdas given to it can't capture anything. It
    // runs before the rewards are credited.
    const BackendReply reply =
        co_await call.OrRetry(Texts::pack::token_package_fail_open_token).Apply([mirror](const Json& result) {
            mirror(result);
            ContentUtil::ApplyRewards(JsonAt(result, "rewards"));
        });
    co_return JsonAt(reply.result, "rewards");
}

// What tells one boost from another. The member pointer lets `UseBoost` write the right effect
// without a branch for each.
struct Boost
{
    const char* function;
    const char* item;
    const char* member;
    EffectData PlayerEffectData::* effect;
    TextToken failure;
};

Task<bool> UseBoost(Boost boost)
{
    co_return bool(co_await ServerCall(boost.function, {{"ItemId", boost.item}})
                       .OrRetry(boost.failure)
                       .Apply([boost](const Json& result) {
                           // The item is used up only together with the effect. A reply that lacks
                           // the effect changes neither.
                           if (const auto effect = JsonFind<EffectData>(result, boost.member))
                           {
                               Player().ef.*boost.effect = *effect;
                               ContentUtil::RemoveProductInUserInventory(boost.item);
                           }
                       }));
}

// Updates the caller's card and also the one that the inventory finds by name, as they need not be
// the same object. A reply without "lv" keeps the level.
void MirrorLevel(CardData& card, const Json& result)
{
    card.content.lv = JsonGet(result, "lv", card.content.lv);
    ContentUtil::UpdateCardInUserInventoryLevel(card.displayName, card.content.lv);
}

void MirrorPurchase(CardData& card, const Json& result)
{
    CardContentData& content = card.content;
    content.lv = JsonGet(result, "lv", content.lv);
    content.xp = JsonGet(result, "xp", content.xp);
    content.pm = JsonGet(result, "pm", content.pm);
    // The reply names the currency and the price, and the price is subtracted from that balance.
    ContentUtil::UpdateCurrenciesAfterPurchase(JsonGet<std::string>(result, "unity"), JsonGet<int>(result, "price"));
    ContentUtil::UpdateCardInUserInventoryXPLevelPremium(card.displayName, content.lv, content.xp, content.pm);
}

// `mirror` changes the given card in place. The result is a separate copy, so later changes to the
// held card don't reach it.
Task<CardPtr> ChangeCard(CardPtr card, const char* function, TextToken failure, void (*mirror)(CardData&, const Json&))
{
    const BackendReply reply = co_await ServerCall(function, {{"ItemInstanceId", card->itemInstanceId}})
                                   .OrRetry(failure)
                                   .Apply([card, mirror](const Json& result) { mirror(*card, result); });
    // The presence of "lv" in the reply decides between a copy and null.
    co_return JsonMember(reply.result, "lv") ? std::make_shared<CardData>(*card) : nullptr;
}
}

Task<std::optional<int>> UpdateTokenAds()
{
    return CollectTokens("videoAdsUpdateToken");
}

Task<std::optional<int>> UpdateAllTokenAds()
{
    return CollectTokens("videoAllAdsUpdateToken");
}

Task<bool> StartUnlockPack(PlayerPackPtr pack)
{
    return ChangeTimer(
        pack, ServerCall("startUnlockPack", SlotOf(pack)).OrRetry(Texts::pack::start_unlock_package_fail_token));
}

Task<bool> VideoAdsPack(PlayerPackPtr pack)
{
    return ChangeTimer(pack, ServerCall("videoAdsPack", SlotOf(pack)).OrRetry(Texts::pack::video_package_fail_token));
}

Task<bool> VideoAllAdsPack(PlayerPackPtr pack)
{
    return ChangeTimer(pack,
                       ServerCall("videoAllAdsPack", SlotOf(pack)).OrRetry(Texts::pack::video_package_fail_token));
}

Task<bool> UnlockTokenPack(PlayerPackPtr pack, int price)
{
    Json order = SlotOf(pack);
    // The price that the caller held against the balance goes along. The balance afterwards comes
    // from the reply and not from this number.
    order["Price"] = price;
    return ChangeTimer(pack, ServerCall("unlockTokenPack", order).OrRetry(Texts::pack::token_package_fail_token));
}

Task<Json> UnlockNowPack(PlayerPackPtr pack)
{
    // The reply replaces the whole list of packs. `pack` is then no longer one of the slots, and
    // `SlotOf` would give -1 for it.
    return OpenPack(ServerCall("unlockNowPack", SlotOf(pack)),
                    [](const Json& result) { ContentUtil::UpdateUserPackTimer(JsonAt(result, "packs")); });
}

Task<Json> UnlockNowAccomp()
{
    // Needs no slot index, since the player has a single accomplishment record.
    return OpenPack(ServerCall("unlockNowAccomp"), [](const Json& result) {
        ContentUtil::UpdateUserAccomp(JsonAt(result, "accomp"));
        if (JsonGet<bool>(result, "lastPack"))
            Analytics::Report("AchievementPackCycle");
    });
}

Task<bool> UsePlayerBoostItem()
{
    return UseBoost({"useBoostPlayerEffect", ProductId::xpBoost, "boost", &PlayerEffectData::boost,
                     Texts::player::use_player_boost_fail_token});
}

Task<bool> UsePlayer4XBoostItem()
{
    return UseBoost({"use4XBoostPlayerEffect", ProductId::xpBoost4x, "boost4x", &PlayerEffectData::boost4x,
                     Texts::player::use_player_boost_4x_fail_token});
}

Task<bool> UsePlayerBoostCardItem()
{
    return UseBoost({"useBoostCardPlayerEffect", ProductId::cardXpBoost, "boostCard", &PlayerEffectData::boostCard,
                     Texts::player::use_player_boost_card_fail_token});
}

Task<CardPtr> UpdateLevelCard(CardPtr card)
{
    // Mirrors the level only. The two purchases below also take the price from the wallet.
    return ChangeCard(std::move(card), "updateLevelCard", Texts::player::update_player_card_fail_token, MirrorLevel);
}

Task<CardPtr> BuyCardUpgradeLevel(CardPtr card)
{
    return ChangeCard(std::move(card), "buyCardUpgradeLevel", Texts::player::buy_update_player_card_fail_token,
                      MirrorPurchase);
}

Task<CardPtr> MakeCardPremium(CardPtr card)
{
    return ChangeCard(std::move(card), "makeCardPremium", Texts::player::make_player_card_premium_fail_token,
                      MirrorPurchase);
}
}
