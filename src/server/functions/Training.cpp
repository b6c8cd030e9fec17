// What makes an avatar stronger: attributes, its hand of cards, rest, and the packs of the top level.

#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/avatars/Rest.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Packs.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
// The version of the rules for which the account last had its free reset. New accounts start with
// the present one, so ResetAllAvatarsSkps owes them nothing until the version changes.
constexpr const char* resetVersionKey = "resetAttVersion";

const OnAccountCreated nothingToReset([](Call& call) {
    UserData::Set(call, resetVersionKey, call.rules.avatarRules->ResetAttributesVersion);
});

// The starting values come from the catalogue, not from the avatar, so a reset is refused for an
// avatar that the catalogue does not list.
AvatarAttributeData BaseAttributes(const Call& call, const AvatarData& avatar)
{
    const auto listed = call.data.FindAvatar(avatar.content.id);
    Require(listed != nullptr, "unknown_item");
    return listed->content.at;
}

Json UpdateAvatarAttributes(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("characterId"));
    const auto wanted = FromJson<AvatarAttributeData>(call.arguments);
    const int most = RuleUtil::MaxAttribute(call.rules, avatar.content.lv);
    using Points = AvatarAttributeData;
    for (const auto attribute : {&Points::tc, &Points::en, &Points::st, &Points::fl, &Points::rs})
    {
        const int present = avatar.content.at.*attribute;
        // Points can be added here but not taken back. An attribute that is already above the
        // level's limit may stay where it is, but cannot grow: at 12 with a limit of 10, only 12
        // is accepted.
        Require(wanted.*attribute >= present && wanted.*attribute <= std::max(present, most), "invalid_skp_sum");
    }
    // The sum must match exactly, so all the points of the level are spent in one request. If the
    // level gives 30 and the avatar has 25 placed, the five new ones must all be in `wanted`.
    Require(wanted.Sum() == RuleUtil::FindAvatarLevel(call.rules, avatar.content.lv)->skp, "invalid_skp_sum");
    avatar.content.at = wanted;
    Avatars::Save(call, avatar);
    return {{"at", wanted}};
}

Json ResetAvatarSkps(Call& call)
{
    AvatarData avatar = Avatars::LoadCurrent(call);
    const AvatarAttributeData base = BaseAttributes(call, avatar);
    // Puts the base values in and compares the old ones with them. If no points were spent, it
    // returns before the item is consumed and before anything is saved.
    if (std::exchange(avatar.content.at, base) == base)
        return {{"error", "you_have_points_to_use"}, {"at", base}};
    Inventory::Consume(call, ProductId::resetSkillPoints);
    Avatars::Save(call, avatar);
    return {{"at", base}};
}

/// Free, but only once for each version of the rules.
Json ResetAllAvatarsSkps(Call& call)
{
    const std::string& version = call.rules.avatarRules->ResetAttributesVersion;
    Require(call.Text("AppVersion") == version, "invalid_version");
    // Read before the new version is written, or no reset would ever be due. An account without a
    // stored version is due one. A repeated request changes no attributes and just reports them,
    // so points placed since then survive.
    const bool due = UserData::Get(call, resetVersionKey) != version;
    UserData::Set(call, resetVersionKey, version);

    Json result = Json::object();
    for (const std::string& id : Avatars::IdsOf(call.db, call.account))
    {
        AvatarData avatar = Avatars::Load(call, id);
        if (due)
            avatar.content.at = BaseAttributes(call, avatar);
        Avatars::Save(call, avatar);
        result[id]["at"] = avatar.content.at;
    }
    return result;
}

/// The catalogue's card, carrying what its family has earned if any of it is held.
CardData CardAsHeld(Call& call, std::string_view cardId)
{
    const auto listed = call.data.FindCard(cardId);
    Require(listed != nullptr, "unknown_item");
    CardData card = *listed;
    const auto isKin = [&](const std::string& id) { return CardUtil::GetNumber(id) == CardUtil::GetNumber(cardId); };
    // Progress belongs to the family, that is, to all ids with the same number. Holding one tier
    // is enough for another tier to show the earned values. The catalogue's own card stays as it
    // was, since `card` is a copy.
    if (std::ranges::any_of(Inventory::CardIds(call), isKin))
    {
        const Inventory::CardProgress progress = Inventory::LoadProgress(call, cardId);
        card.content.lv = progress.lv;
        card.content.st = progress.st;
    }
    return card;
}

Json SwapCard(Call& call)
{
    const AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    const CardData leaving = CardAsHeld(call, call.Text("CurrentId"));
    const CardData coming = CardAsHeld(call, call.Text("NewId"));
    std::vector<std::string> hand = Avatars::Hand(call, avatar.characterId);
    const auto place = std::ranges::find(hand, leaving.itemId);
    Require(place != hand.end(), "card_not_in_hand");
    Require(Inventory::HasCard(call, coming.itemId), "card_not_owned");
    Require(CardUtil::MeetsRequirements(avatar, coming), "requirements_not_met");

    const int family = CardUtil::GetNumber(coming.itemId);
    // The first way to swap: another tier of the same family takes the place, without the tests
    // for a candidate.
    const bool otherTier = family == CardUtil::GetNumber(leaving.itemId) && coming.itemId != leaving.itemId;
    // The second way: a family that is not yet in the hand. With families 3, 7 and 9 in hand, 5
    // may replace 7 if the rules allow it, but 9 may not, as it would be there twice. Swapping a
    // card for itself fits neither way.
    const bool candidate = !CardUtil::IsFixed(leaving) && CardUtil::CanReplace(call.rules, coming, leaving) &&
                           std::ranges::count(hand, family, CardUtil::GetNumber) == 0;
    Require(otherTier || candidate, "invalid_swap");
    *place = coming.itemId;
    Avatars::SetHand(call, avatar.characterId, hand);
    return Json::object();
}

Json BuyCard(Call& call)
{
    const CardData card = CardAsHeld(call, call.Text("ItemId"));
    Require(!Inventory::HasCard(call, card.itemId), "card_already_owned");
    Require(CardUtil::MeetsRequirements(Avatars::LoadCurrent(call), card), "requirements_not_met");
    const std::string lower = CardUtil::MakeId(CardUtil::GetNumber(card.itemId), CardUtil::GetTier(card.itemId) - 1);
    // Tiers are bought in order: tier 3 needs tier 2 to be held. Where the catalogue has no card
    // one tier down, there is nothing to hold first.
    Require(!call.data.FindCard(lower) || Inventory::HasCard(call, lower), "previous_tier_not_owned");

    const auto price = ProductUtil::GetUnlockPrice(call.data.products, card);
    Require(price.has_value(), "not_for_sale");
    Wallet::Spend(call, price->currency, price->amount);
    const std::string instanceId = Inventory::AddCard(call, card.itemId);
    return {{"card", {{"unit", price->currency}, {"price", price->amount}, {"ItemInstanceId", instanceId}}}};
}

// The avatar is saved only after `change` returns, so a failed Require inside it leaves the stored
// rest as it was.
Json ChangeRest(Call& call, const std::function<void(EffectData&)>& change)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    change(avatar.content.ef.rest);
    Avatars::Save(call, avatar);
    return {{"rest", avatar.content.ef.rest}};
}

/// The video is offered once each time that the avatar runs out of rest, and gives one charge.
Json VideoAdsAvatarRestEffect(Call& call)
{
    return ChangeRest(call, [&](EffectData& rest) {
        // Moves the clock just past the end of the running charge: with `end` 1000 and `current`
        // 400 it advances by 601 ms. Without the offer, the rest is returned unchanged.
        if (rest.adsShow)
            Rest::Advance(call.rules, rest, std::chrono::milliseconds(rest.end - rest.current + 1));
    });
}

Json VideoAdsUpdateAfterNotSeen(Call& call)
{
    return ChangeRest(call, [](EffectData& rest) { rest.adsShow = false; });
}

Json UseAvatarRestEffect(Call& call)
{
    return ChangeRest(call, [&](EffectData& rest) {
        // Checked before the item is consumed, so that a fully rested avatar does not use one up.
        Require(rest.count < call.rules.progressionRules->xpRestSettings.max, "already_rested");
        Inventory::Consume(call, ProductId::restRecovery);
        Rest::Refill(call.rules, rest);
    });
}

Json UnlockNowAvatarPack(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    AvatarContentData& content = avatar.content;
    Require(content.xc && content.xc->current >= content.xc->xp, "pack_not_full");
    // A copy, because `content.xc` is replaced below while the type and the surplus of the full
    // pack are still needed.
    const AvatarPackData full = *content.xc;
    // Moved on before NextPack, which is handed `content` with the new `xr`. With 4 entries, 3
    // becomes 0 and `lastPack` is true. Surplus experience carries over: 130 of 100 starts the
    // next pack with 30.
    content.xr = (content.xr + 1) % static_cast<int>(call.rules.progressionRules->avatarPackProgression.size());
    content.xc = Experience::NextPack(call.rules, content, full.current - full.xp);
    Avatars::Save(call, avatar);
    return {{"pack", *content.xc},
            {"xr", content.xr},
            {"lastPack", content.xr == 0},
            {"rewards", Packs::Open(call, full.type)}};
}

const RegisterFunctions functions({
    {"updateAvatarAttributes", UpdateAvatarAttributes},
    {"resetAvatarSkps", ResetAvatarSkps},
    {"resetAllAvatarsSkps", ResetAllAvatarsSkps},
    {"swapCard", SwapCard},
    {"buyCard", BuyCard},
    {"videoAdsAvatarRestEffect", VideoAdsAvatarRestEffect},
    {"videoAdsUpdateAfterNotSeen", VideoAdsUpdateAfterNotSeen},
    {"useAvatarRestEffect", UseAvatarRestEffect},
    {"unlockNowAvatarPack", UnlockNowAvatarPack},
});
}
}
