/*
 * Loads the player's state from the server at start-up and keeps it current between replies.
 * `InitializeCR` fetches the inventory, the timers and the balances in turn, and then uses up what
 * was bought but not yet applied. From the second fetch on, a background routine moves the timers
 * forward locally. Later operations write to the server first and change the local copy once that
 * has succeeded, except for the advertisement consent and the bought bundles, which are set
 * locally at once.
 */
#include "game/player/PlayerManager.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/core/util/Ticker.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/ConsentModals.hpp"
#include "texts/common.hpp"
#include "texts/pack.hpp"
#include "texts/player.hpp"
#include "texts/policy.hpp"

namespace Ferrowind
{
namespace
{
ServerCall SetProfileLanguage(CountryCode code)
{
    const std::string_view name = EnumName(code);
    // Keeps the part before the underscore, so a name such as en_US is sent as en. A name without
    // one is sent whole, because `find` then gives `npos`.
    return ServerCall("SetProfileLanguage", {{"Language", name.substr(0, name.find('_'))}});
}

ServerCall WriteUserData(const Json& values)
{
    return ServerCall("UpdateUserData", {{"Data", values}});
}

// Used as a check on the reply: an inventory without cards counts as a failed call and not as an
// empty collection.
bool HasCards(const Json& inventory)
{
    return !JsonGet<CardList>(inventory, "cards").empty();
}

// All three effects must be there, since they are read as one record and the clock then advances
// each of them.
bool HasAllBoosts(const Json& startData)
{
    const auto isThere = [&](const char* boost) { return JsonMember(JsonAt(startData, "effects"), boost) != nullptr; };
    return std::ranges::all_of(std::array{"boost", "boostCard", "boost4x"}, isThere);
}

// Adds the whole lap, so `current` may pass `end`: 95 of 100 with a lap of 10 becomes 105 and then
// stays. Readers must take anything from `end` upwards as finished.
void Run(std::int64_t& current, std::int64_t end, std::int64_t elapsed)
{
    if (current < end)
        current += elapsed;
}
}

int PlayerManager::Uses(std::string_view productId) const
{
    // The store may keep a product in more than one entry.
    int uses = 0;
    for (const ProductPtr& held : productsInPlayerInventory)
        if (held->itemId == productId)
            uses += held->remainingUses;
    return uses;
}

// Can be run again, as it drops the old timer routine and data first. The order counts: opened
// packs add to the balances, which `GetPlayerInfosCR` assigns outright, so they must come after
// it. They and the no-ads items also need the inventory.
Routine PlayerManager::InitializeCR()
{
    // Otherwise the old loop would go on beside the new one and count the time twice.
    updateContentTimersCR.Stop();
    playerData = {};
    co_await GetInventoryCR();
    co_await GetPlayerStartDataCR();
    co_await GetPlayerInfosCR();
    co_await UnlockFailPacksCR();
    // `UpdateNoAds` shows no failure of its own, so the question is asked here, and the start-up
    // doesn't end until the call succeeds.
    while (!co_await UpdateNoAds())
        co_await Popups::RetryOrQuit(Texts::common::noad_error_token());
}

Routine PlayerManager::GetInventoryCR()
{
    const BackendReply reply =
        co_await ServerCall("getPlayerInventory").Check(HasCards).OrQuit(Texts::player::get_inventory_fail_token);
    cardsInPlayerInventory = CardUtil::GetInventory(JsonAt(reply.result, "cards"));
    productsInPlayerInventory = reply.Get<ProductList>("products");
}

Routine PlayerManager::GetPlayerStartDataCR()
{
    co_await SetProfileLanguage(LanguageManager::Instance()->Code()).OrQuit(Texts::player::change_language_fail_token);
    const BackendReply reply =
        co_await ServerCall("getAllPlayerStartData").Check(HasAllBoosts).OrQuit(Texts::player::get_effects_fail_token);
    playerData.ef = reply.Get<PlayerEffectData>("effects");
    playerData.ts = reply.Get<PlayerTokenAdsData>("tokenData");
    playerData.pk = reply.Get<std::vector<PlayerPackPtr>>("playerPack");
    // Optional: a player without such a pack has no record, and the shelf then shows none.
    playerData.ac = JsonFind<PlayerAccompData>(reply.result, "playerAccomp");
    playerData.pr = reply.Get<std::vector<std::string>>("packEvent");
    // Started only when the timers have been read. The handle is kept so that `InitializeCR` can
    // stop the loop.
    updateContentTimersCR = StartTask(UpdateContentTimersCR());
}

Routine PlayerManager::GetPlayerInfosCR()
{
    const BackendReply reply = co_await ServerCall("GetPlayerCombinedInfo").OrQuit(Texts::player::get_infos_fail_token);
    const Json& balances = JsonAt(reply.result, "VirtualCurrency");
    playerData.Token = JsonGet<int>(balances, CurrencyCode::token);
    playerData.Check = JsonGet<int>(balances, CurrencyCode::check);
    playerData.PDD = JsonGet<int>(balances, CurrencyCode::pdd);

    // The country is part of the display name, where `ChangeCountry` puts it. The one from the
    // sign-in is only the fallback.
    country = ContentUtil::GetCountry(AuthManager::Instance()->GetAuthData()->displayName);
    if (country.empty())
        country = Strings::Lower(AuthManager::Instance()->Country());

    const Json& userData = JsonAt(reply.result, "UserData");
    ReadUserData(userData);
    // A player who never accepted reads as -1, which is below any policy number from 0 up. With 2
    // stored and 3 in the rules the terms are shown again, and with 3 stored they are not.
    if (JsonGet<int>(userData, "pl", -1) < RuleManager::RulesData().gameRules->policy)
        co_await AskForTermsCR();

    const std::string& version = RuleManager::RulesData().avatarRules->ResetAttributesVersion;
    const auto applied = Numbers::ParseDecimal(JsonText(JsonAt(userData, "resetAttVersion")));
    // Compared as numbers and not as text, and only a higher version in the rules resets the
    // avatars.
    if (Numbers::ParseDecimal(version) > applied)
        co_await AvatarManager::Instance()->ResetAllAvatarsSKPs(version);
}

void PlayerManager::ReadUserData(const Json& userData)
{
    const auto isTrue = [&](const char* key) {
        // The flags are stored as text, and `UpdateTerms` writes them with a capital letter, hence
        // the comparison without case.
        return Strings::EqualsIgnoringCase(JsonText(JsonAt(userData, key)), "true");
    };
    NewsManager::Instance()->gameNewsVersion = JsonText(JsonAt(userData, "news"));
    playerData.dn = isTrue("dn");
    playerData.cn = isTrue("cn");
    // A player who was never asked has no such entry, and the present value then stays.
    if (userData.contains("adConsent"))
        userAdsConsent = isTrue("adConsent");
    if (const auto bundles = JsonFind<std::string>(userData, "bundlesBought"))
        playerData.listBundlesBought = FromJson<std::vector<std::string>>(ParseJson(*bundles));
}

// Asks for the terms and then for the consent. Nothing is stored before both are answered, so a
// player who quits at the second is asked for both next time.
Routine PlayerManager::AskForTermsCR()
{
    Future<> terms;
    ShowModal<PopupService1Modal>()->Setup(terms.Resolver(), SystemUtil::QuitApplication);
    co_await terms;
    Future<bool> consent;
    ShowModal<PopupService2Modal>()->Setup(consent.Resolver(), SystemUtil::QuitApplication);
    co_await UpdateTerms(co_await consent);
}

Routine PlayerManager::UpdateTerms(bool consent)
{
    userAdsConsent = consent;
    co_await WriteUserData(
        {{"pl", std::to_string(RuleManager::RulesData().gameRules->policy)}, {"adConsent", consent ? "True" : "False"}})
        .OrQuit(Texts::policy::fail_update_policy_token);
}

// Packs that were paid for just before the game ended.
Routine PlayerManager::UnlockFailPacksCR()
{
    // Walks a copy of the list, because the body awaits and the catalog could change meanwhile.
    // The uses are counted once per product: 2 held uses mean two attempts, and a pack that fails
    // again can't keep the loop going.
    for (const ProductPtr& product : ProductList(ProductManager::Instance()->productCatalog))
        if (ProductUtil::GetFilter(*product) == ProductFilter::PACKS)
            for (int left = Uses(product->content.id); left > 0; --left)
                co_await OpenBoughtPack(product->content.id);
}

Task<Json> PlayerManager::UnlockNowPackBuy(std::string productId)
{
    // The held item is removed in the same callback that credits the rewards, so after a failure
    // it stays in the inventory and `UnlockFailPacksCR` finds it at the next start.
    const BackendReply reply = co_await ServerCall("unlockNowPackBuy", {{"ItemId", productId}})
                                   .OrRetry(Texts::pack::buy_package_fail_open_token)
                                   .Apply([productId](const Json& result) {
                                       ContentUtil::RemoveProductInUserInventory(productId);
                                       ContentUtil::ApplyRewards(JsonAt(result, "rewards"));
                                   });
    co_return JsonAt(reply.result, "rewards");
}

Routine PlayerManager::OpenBoughtPack(std::string productId)
{
    co_await Popups::RevealPack(co_await UnlockNowPackBuy(std::move(productId)));
}

Task<bool> PlayerManager::UpdateNoAds()
{
    co_return bool(co_await ServerCall("useNoAds").Apply([this](const Json& result) {
        playerData.nad = JsonGet(result, "nad", playerData.nad);
        // Drops the whole entry and not a single use, whatever its count.
        std::erase(productsInPlayerInventory, ProductUtil::Find(productsInPlayerInventory, ProductId::noAds));
    }));
}

Routine PlayerManager::UpdateContentTimersCR()
{
    // Waits about a second between rounds but adds the measured lap, so a late round loses no
    // time.
    for (Ticker ticker;; co_await Seconds(1))
    {
        const std::int64_t elapsed = ticker.Lap();
        // A pack that isn't unlocking gets a lap of 0 and so keeps its time. There is no await
        // inside the round, so no other routine replaces the list during the walk.
        for (const PlayerPackPtr& pack : playerData.pk)
            Run(pack->currentTime, pack->endTime, pack->unlocking ? elapsed : 0);
        Run(playerData.ts.currentTime, playerData.ts.endTime, elapsed);
        for (EffectData* boost : {&playerData.ef.boost, &playerData.ef.boostCard, &playerData.ef.boost4x})
            Run(boost->current, boost->end, elapsed);
        // Counts down, unlike the timers above, and stops at 0: 5 left and a lap of 8 give 0 and
        // not -3.
        playerData.nad = std::max<std::int64_t>(0, playerData.nad - elapsed);
    }
}

Task<bool> PlayerManager::ChangeCountry(std::string code)
{
    // The name Player1 with the code fr becomes Player1_FR.
    const std::string name = AuthManager::Instance()->PlayerName() + "_" + Strings::Upper(code);
    // Retries until the server takes the name or the player gives up. The local country and the
    // event follow only after success.
    while (!co_await AuthManager::Instance()->UpdateDisplayName(name))
        if (!co_await Popups::Retry(Texts::player::change_country_fail_token()))
            co_return false;
    country = Strings::Lower(code);
    EventUtil::Player::OnCountryChange.Raise();
    co_return true;
}

Task<bool> PlayerManager::UpdateLanguage(CountryCode code)
{
    // The second step runs only if the first succeeded, and the local language is switched after
    // both, so a failure leaves the game in its present language.
    if (!co_await SetProfileLanguage(code).OrRetry(Texts::player::change_language_fail_token) ||
        !co_await LanguageManager::Instance()->SetRemoteLanguage(code))
        co_return false;
    LanguageManager::Instance()->SetLocalLanguage(code);
    EventUtil::Language::OnLanguageChange.Raise();
    co_return true;
}

Task<bool> PlayerManager::DeleteAccount()
{
    co_return bool(co_await ServerCall("deleteAccount"));
}

void PlayerManager::UpdateUserBundle(std::string bundleId)
{
    // A bundle that is already listed causes neither a second entry nor a call.
    if (std::ranges::count(playerData.listBundlesBought, bundleId) > 0)
        return;
    playerData.listBundlesBought.push_back(std::move(bundleId));
    // Sends the whole list, since the stored value is replaced. Nobody waits for the call, so the
    // purchase isn't held up by it.
    WriteUserData({{"bundlesBought", DumpJson(playerData.listBundlesBought)}})
        .RetrySilently("UpdateUserBundle")
        .Start();
}

Task<std::optional<std::vector<FriendData>>> PlayerManager::GetPlayerFriends()
{
    const BackendReply reply = co_await ServerCall("GetFriendsList").OrRetry(Texts::player::get_friend_list_fail_token);
    // An empty list means a player without friends, while no value means that the call gave none.
    co_return JsonFind<std::vector<FriendData>>(reply.result, "Friends");
}
}
