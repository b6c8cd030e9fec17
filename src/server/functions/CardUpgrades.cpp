// Levelling a family of cards and making it premium.

#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "records/rules/RuleUtil.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
/// The family of the held card that the request names.
Inventory::CardProgress ChosenFamily(Call& call)
{
    // The id in the request is compared with the instance ids of the cards that the account holds,
    // and progress is loaded by the card id found there. An id that matches none of them ends the
    // call with "card_not_owned".
    const std::vector<std::string> held = Inventory::CardIds(call);
    const auto instanceOf = [&](const std::string& id) { return Inventory::InstanceId(call, id); };
    const auto card = std::ranges::find(held, call.Text("ItemInstanceId"), instanceOf);
    Require(card != held.end(), "card_not_owned");
    return Inventory::LoadProgress(call, *card);
}

/// Cards are levelled for the whole account, but only as far as the current avatar's level allows.
void RequireRoomToGrow(Call& call, const Inventory::CardProgress& family)
{
    // An account without a current avatar has no cap. The family's level is the one it has before
    // it is raised, so this has to run ahead of RaiseLevel.
    if (const std::optional<std::string> current = Avatars::CurrentId(call))
        Require(RuleUtil::CardMayGrow(call.rules, Avatars::Load(call, *current).content.lv, family.lv), "level_cap");
}

// The level follows from the experience but never falls: a family at level 5 whose experience is
// worth only level 4 stays at 5. Saving is left to the caller.
void RaiseLevel(const Call& call, Inventory::CardProgress& family)
{
    family.lv = std::max(family.lv, RuleUtil::CardLevelAt(call.rules, family.xp));
}

// The family comes in already changed, and is saved only after Spend has taken the price. The
// answer repeats the price along with the new state.
Json Sell(Call& call, const Inventory::CardProgress& family, const Price& price)
{
    Wallet::Spend(call, price.currency, price.amount);
    Inventory::SaveProgress(call, family);
    return {
        {"lv", family.lv}, {"xp", family.xp}, {"pm", family.pm}, {"unity", price.currency}, {"price", price.amount}};
}

// Collects the level that experience from play has already earned, at no cost.
Json UpdateLevelCard(Call& call)
{
    Inventory::CardProgress family = ChosenFamily(call);
    RequireRoomToGrow(call, family);
    RaiseLevel(call, family);
    Inventory::SaveProgress(call, family);
    return {{"lv", family.lv}};
}

Json BuyCardUpgradeLevel(Call& call)
{
    Inventory::CardProgress family = ChosenFamily(call);
    const auto& steps = call.rules.progressionRules->cardProgression;
    // Finds the first step that asks for more experience than the family has, so the steps must be
    // sorted by experience. With steps at 0, 100 and 250, a family at exactly 100 gets 250 as its
    // next step, and one at 250 has none left.
    const auto next = std::ranges::upper_bound(steps, family.xp, {}, &RuleProgressionCardData::xp);
    Require(next != steps.end(), "max_level");
    RequireRoomToGrow(call, family);

    const CardData card{.content = {.xp = family.xp}};
    // The price is worked out from the experience before the purchase, so this must come before
    // the next line raises it.
    const auto checks = static_cast<int>(ProductUtil::GetValueToBuyUpgradeCardNumber(call.rules, card));
    family.xp = next->xp;
    RaiseLevel(call, family);
    return Sell(call, family, {CurrencyCode::check, checks});
}

Json MakeCardPremium(Call& call)
{
    Inventory::CardProgress family = ChosenFamily(call);
    // Checked before anything is charged, so a second request for the same family costs nothing.
    Require(family.pm == 0, "already_premium");
    const auto upgrade = call.data.FindProduct(ProductId::premiumCard);
    Require(upgrade != nullptr, "not_for_sale");
    family.pm = 1;
    return Sell(call, family,
                {ProductUtil::GetCurrency(*upgrade), static_cast<int>(ProductUtil::GetValueNumber(*upgrade))});
}

const RegisterFunctions functions({
    {"updateLevelCard", UpdateLevelCard},
    {"buyCardUpgradeLevel", BuyCardUpgradeLevel},
    {"makeCardPremium", MakeCardPremium},
});
}
}
