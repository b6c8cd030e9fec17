// What the game reads of a player at start-up, purchases, and the end of an account.

#include "records/FriendData.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Slots.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Packs.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
Json GetPlayerInventory(Call& call)
{
    return {{"cards", Inventory::DescribeCards(call)}, {"products", Inventory::DescribeProducts(call)}};
}

Json GetAllPlayerStartData(Call& call)
{
    // One load serves all five parts, so they describe the same moment.
    const PlayerState state = PlayerState::Load(call);
    return {{"effects", state.effects},
            {"tokenData", state.tokenAds},
            {"playerPack", state.packs},
            {"playerAccomp", state.accomplishment},
            {"packEvent", state.eventPacks}};
}

Json GetPlayerCombinedInfo(Call& call)
{
    // Each of the three codes gets an entry, whatever its balance, so the game need not handle a
    // missing currency.
    Json balances;
    for (const char* currency : {CurrencyCode::token, CurrencyCode::check, CurrencyCode::pdd})
        balances[currency] = Wallet::Balance(call, currency);
    return {{"VirtualCurrency", balances}, {"UserData", UserData::All(call)}};
}

/// The game says what it expects to pay, so that a player is never charged another price than the one shown.
void Pay(Call& call, const Price& price)
{
    // This check must come before the comparison. Otherwise a call that names an empty currency
    // and the matching amount would pass for a product that has no price.
    Require(!price.currency.empty(), "not_for_sale");
    // Currency and amount must both match. If the catalogue says 30 and the call says 25, the
    // purchase ends here, before anything is spent.
    Require(Price{call.Text("VirtualCurrency"), call.Arg<int>("Price")} == price, "wrong_price");
    Wallet::Spend(call, price.currency, price.amount);
}

// Buys the right to make an avatar, not the avatar itself. The slot added here waits until
// GrantCharacterToUser consumes it and gives the avatar a name.
void BuyAvatarSlot(Call& call, const std::string& id)
{
    const auto avatar = call.data.FindAvatar(id);
    Require(avatar != nullptr, "unknown_item");
    // Avatars are sold for tokens only. ValueOr gives 0 where the entry lists no token price, and
    // Pay then expects the call to name 0 as well.
    Pay(call, {CurrencyCode::token, avatar->virtualCurrencyPrices.ValueOr(CurrencyCode::token, 0)});
    Slots::Add(call, id);
    // Every slot bought brings one product for resetting skill points along with it.
    Inventory::AddProduct(call, ProductId::resetSkillPoints);
}

void BuyProduct(Call& call, const std::string& id)
{
    const auto product = call.data.FindProduct(id);
    Require(product != nullptr, "unknown_item");
    // A product whose content has a non-empty "gp" counts as cosmetic and is refused while the
    // player still has a use of it. Other products may be bought again and again.
    const bool isCosmetic = !product->content.at.gp.empty();
    Require(!isCosmetic || Inventory::Uses(call, id) == 0, "already_owned");
    Pay(call, {ProductUtil::GetCurrency(*product), static_cast<int>(ProductUtil::GetValueNumber(*product))});

    // A product can stand for several items and currencies at once. Goods are handed out only
    // after Pay has returned, and an item that is listed twice is added twice.
    const ProductGoods goods = ProductUtil::Expand(call.data.products, *product);
    for (const std::string& item : goods.items)
        Inventory::AddProduct(call, item);
    for (const auto& [currency, amount] : goods.currencies)
        Wallet::Grant(call, currency, amount);
}

Json PurchaseItem(Call& call)
{
    // "Avatars" is the only catalogue told apart. Any other value of CatalogVersion is looked up
    // among the products, where an id that is not found is refused as "unknown_item".
    const std::string id = call.Text("ItemId");
    if (call.Text("CatalogVersion") == "Avatars")
        BuyAvatarSlot(call, id);
    else
        BuyProduct(call, id);
    return {{"ItemId", id}};
}

Json UnlockNowPackBuy(Call& call)
{
    const std::string id = call.Text("ItemId");
    const auto product = call.data.FindProduct(id);
    // An unknown id and a product that is no pack get the same refusal. The null test comes first
    // because GetFilter needs the product itself.
    Require(product && ProductUtil::GetFilter(*product) == ProductFilter::PACKS, "unknown_pack");
    // The pack is used up before its rewards are drawn, and the instance id in the answer is read
    // after that use is gone.
    Inventory::Consume(call, id);
    return {{"pack", {{"ItemInstanceId", Inventory::InstanceId(call, id)}}},
            {"rewards", Packs::Open(call, ProductUtil::GetPackType(id))}};
}

Json UseNoAds(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    // Turns all the player's uses into time in one call: three uses add three times noAdsTime. The
    // loop ends because each round consumes one use, and it saves in the same round, so that time
    // and uses move together. With no use left, the call just reports the stored time.
    while (Inventory::Uses(call, ProductId::noAds) > 0)
    {
        Inventory::Consume(call, ProductId::noAds);
        state.noAdsLeft += call.rules.progressionRules->noAdsTime;
        state.Save(call);
    }
    return {{"nad", state.noAdsLeft}};
}

Json GetFriendsList(Call& call)
{
    std::vector<FriendData> friends;
    // Reads friendships from the caller's side only, so a friend is listed when a row has the
    // caller as account_id.
    for (const auto& id :
         call.db.All<AccountId>("SELECT friend_id FROM friendships WHERE account_id = ?", call.account))
    {
        // The current avatar sorts first. Where none is marked as current, the lowest id is taken,
        // so the choice stays the same from call to call.
        const auto avatar = call.db.One<std::tuple<std::string, int>>(
            "SELECT id, lv FROM avatars WHERE account_id = ? ORDER BY is_current DESC, id LIMIT 1", id);
        // The reference is good only until the vector grows again, so it must not be kept beyond
        // this round. A friend without avatars keeps the default avatar id and level.
        FriendData& entry = friends.emplace_back(FriendData{id, Accounts::DisplayName(call.db, id)});
        if (avatar)
            std::tie(entry.avatarId, entry.avatarLevel) = *avatar;
        // Every profile here names the one place that the server stands for, as its own profile does.
        if (!call.settings.country.empty())
            entry.locations.push_back({call.settings.country});
    }
    return {{"Friends", friends}};
}

/// All that others could see goes. The account's row stays, so that its sign-ins are told what became of it.
Json DeleteAccount(Call& call)
{
    // The row in accounts is kept, so no ON DELETE CASCADE that hangs on it runs. Each table has
    // to be cleared by a statement of its own, and a new table with visible data needs one here
    // too.
    call.db.Run("DELETE FROM pictures WHERE account_id = ?", call.account);
    call.db.Run("DELETE FROM theme_pictures WHERE account_id = ?", call.account);
    call.db.Run("DELETE FROM avatars WHERE account_id = ?", call.account);
    // The numbered parameter binds the account once for both columns, so friends lose their side
    // of the friendship too.
    call.db.Run("DELETE FROM friendships WHERE account_id = ?1 OR friend_id = ?1", call.account);
    call.db.Run("DELETE FROM friend_invitations WHERE inviter_id = ?1 OR invited_id = ?1", call.account);
    call.db.Run("DELETE FROM badges WHERE account_id = ?", call.account);
    // Its devices start afresh; an e-mail address or an outside identity is told that the account is being deleted.
    call.db.Run("DELETE FROM credentials WHERE account_id = ? AND kind = 'Device'", call.account);
    // The key becomes NULL rather than empty because NULL equals nothing in SQL: a search by name
    // no longer finds the account, and many deleted accounts can have it side by side.
    call.db.Run("UPDATE accounts SET status = 'deleted', display_name = '', name_key = NULL WHERE id = ?",
                call.account);
    return Json::object();
}

// The strings are the names that the game calls, and their case differs from that of the functions
// in places, so renaming a function must leave its string alone.
const RegisterFunctions functions({
    {"getPlayerInventory", GetPlayerInventory},
    {"getAllPlayerStartData", GetAllPlayerStartData},
    {"GetPlayerCombinedInfo", GetPlayerCombinedInfo},
    {"PurchaseItem", PurchaseItem},
    {"unlockNowPackBuy", UnlockNowPackBuy},
    {"useNoAds", UseNoAds},
    {"GetFriendsList", GetFriendsList},
    {"deleteAccount", DeleteAccount},
});
}
}
