#pragma once

#include "game/core/Manager.hpp"
#include "game/localization/LanguageManager.hpp"
#include "records/CardData.hpp"
#include "records/FriendData.hpp"
#include "records/Json.hpp"
#include "records/PlayerData.hpp"
#include "records/ProductData.hpp"

namespace Ferrowind
{
struct BackendReply;

/// The game's copy of all that the server keeps of the player apart from the avatars: wallet, boosts, packs and
/// inventories. It is loaded at start-up; from then on each reply is mirrored into it (see PlayerState.hpp).
///
/// An operation shows its own failures but no busy dialog, and tells whether it succeeded.
class PlayerManager : public Manager<PlayerManager>
{
public:
    Routine InitializeCR();

    PlayerData& GetPlayerData() { return playerData; }
    CardList& CardsInPlayerInventory() { return cardsInPlayerInventory; }
    ProductList& ProductsInPlayerInventory() { return productsInPlayerInventory; }

    /// How many of a product the player holds.
    int Uses(std::string_view productId) const;

    /// In lower case, as the flags are named; "unknown" when the sign-in reported none.
    const std::string& Country() const { return country; }
    bool UserAdsConsent() const { return userAdsConsent; }

    /// Stores that the present terms are accepted, and the consent to personalised advertisements.
    Routine UpdateTerms(bool consent);

    /// Opens a bought pack, and gives its rewards; null when that failed.
    Task<Json> UnlockNowPackBuy(std::string productId);
    /// The same, and ends when the player has seen them.
    Routine OpenBoughtPack(std::string productId);

    /// Turns held no-ads items into time. It shows no failure.
    Task<bool> UpdateNoAds();

    /// `country` is a two-letter code in either case.
    Task<bool> ChangeCountry(std::string code);
    Task<bool> UpdateLanguage(CountryCode code);
    /// Shows no failure.
    static Task<bool> DeleteAccount();
    void UpdateUserBundle(std::string bundleId);
    /// Nothing when the player gave up.
    static Task<std::optional<std::vector<FriendData>>> GetPlayerFriends();

private:
    Routine GetInventoryCR();
    Routine GetPlayerStartDataCR();
    Routine GetPlayerInfosCR();
    void ReadUserData(const Json& userData);
    Routine AskForTermsCR();
    Routine UnlockFailPacksCR();
    Routine UpdateContentTimersCR();

    PlayerData playerData;
    CardList cardsInPlayerInventory;
    ProductList productsInPlayerInventory;
    std::string country;
    bool userAdsConsent = false;
    RoutineHandle updateContentTimersCR;
};
}
