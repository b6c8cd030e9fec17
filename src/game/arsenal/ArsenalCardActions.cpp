/*
 * Carries out what the player can do to a card, as coroutines that end in true only when the
 * server call has succeeded. The paid actions build an offer and hand it, with a purchase that has
 * not started, to one shared selling step. Analytics reports of the result come after that step,
 * so a refusal or a failure leaves only the click recorded. The two level actions also check the
 * avatar's level cap before anything is sent.
 */
#include "game/arsenal/ArsenalCardActions.hpp"

#include "game/arsenal/cards/ArsenalCards.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerActions.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "texts/arsenal.hpp"
#include "texts/common.hpp"

namespace Ferrowind::ArsenalCardActions
{
namespace
{
// The price is worked out once, when the offer is built, so the funds check, the accept button and
// the purchase report all use the same number.
struct Offer
{
    const char* currency;
    int price;
    std::string question;
    TextToken acceptLabel;
    Sound sold;
};

int UnlockPrice(const CardData& card)
{
    return static_cast<int>(ProductUtil::GetValueToUnlockCardNumber(card));
}

/// `purchase` starts only once the player has agreed to an offer that they can afford.
Task<bool> Sell(Offer offer, Task<CardPtr> purchase)
{
    // Funds come before the question, so the player is never asked to agree to a price that this
    // check has turned down.
    if (!Purchases::RequireFunds(offer.currency, offer.price))
        co_return false;
    if (!co_await Popups::Ask(std::nullopt, offer.question, offer.acceptLabel(offer.price),
                              Texts::common::refuse_token()))
        co_return false;
    // Made only after the answer and held to the end of the coroutine, so it spans the server call
    // and goes away on both the failing and the successful path.
    const BusyDialog busy;
    if (!co_await purchase)
        co_return false;
    PlayEffect(offer.sold);
    co_return true;
}

void ReportPurchase(const std::string& type, const std::string& id, const Offer& offer)
{
    Analytics::CallAction("InAppPurchaseAction", {{"purchaseType", type},
                                                  {"purchaseId", id},
                                                  {"purchaseAmount", 1},
                                                  {"purchasePrice", offer.price},
                                                  {"purchaseCurrency", offer.currency}});
}

void ReportLevel(const std::string& eventName, const CardData& card)
{
    // Looks the card up again by id instead of reading the level from the card passed in, because
    // the report has to give the level after the action.
    Analytics::Report(eventName, {{"CardID", card.itemId}, {"CardLevel", ArsenalCards::Look(card.itemId)->content.lv}});
}

/// Whether the avatar's level allows the card another. If not, it says which level would.
bool RequireRoomToGrow(const CardData& card)
{
    const int avatarLevel = AvatarManager::Instance()->CurrentAvatar()->content.lv;
    const RuleData& rules = RuleManager::RulesData();
    if (RuleUtil::CardMayGrow(rules, avatarLevel, card.content.lv))
        return true;
    // The cap row's AvatarLevel counts as the last avatar level under that cap: a row with 10
    // makes the notice name 11. The row is dereferenced unchecked, so one must exist whenever
    // CardMayGrow refuses.
    Popups::ShowNotice(Texts::arsenal::update_cap_token(RuleUtil::FindLevelCap(rules, avatarLevel)->AvatarLevel + 1));
    return false;
}
}

Task<bool> LevelUp(CardPtr card)
{
    // Raised before the cap check, so refused tries are counted as clicks too.
    EventUtil::Analytics::OnBtnClick.Raise("BtnCardLevelUp");
    if (!RequireRoomToGrow(*card))
        co_return false;
    const BusyDialog busy;
    if (!co_await PlayerActions::UpdateLevelCard(card))
        co_return false;
    PlayEffect(Sound::PosFightXPLevel);
    ReportLevel("CardLevelUp", *card);
    co_return true;
}

Task<bool> BuyLevel(CardPtr card)
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnCardUpgrade");
    const Offer offer{CurrencyCode::check, static_cast<int>(ProductUtil::GetValueToBuyUpgradeCardNumber(*card)),
                      Texts::arsenal::arsenal_upgrade(), Texts::arsenal::buy_upgrade_token, Sound::AvatarBuy};
    // The order matters: when the cap refuses, the right side is not evaluated and no purchase
    // task is even created.
    if (!RequireRoomToGrow(*card) || !co_await Sell(offer, PlayerActions::BuyCardUpgradeLevel(card)))
        co_return false;
    ReportLevel("CardUpgrade", *card);
    ReportPurchase(card->itemId, "UpgradeCard", offer);
    co_return true;
}

Task<bool> MakePremium(CardPtr card)
{
    Analytics::Report("BtnCardPremium", {{"CardID", card->itemId}});
    const Offer offer{CurrencyCode::pdd, static_cast<int>(ProductUtil::GetValueToMakePremiumCardNumber()),
                      Texts::arsenal::arsenal_make_premium(), Texts::arsenal::make_premium_token,
                      Sound::ArsenalUpgradePremiuimCard};
    if (!co_await Sell(offer, PlayerActions::MakeCardPremium(card)))
        co_return false;
    Analytics::Report("CardMadePremium", {{"CardID", card->itemId}});
    ReportPurchase(card->itemId, "CardMadePremium", offer);
    co_return true;
}

Task<bool> Unlock(CardPtr card)
{
    // Read once, before the purchase, so that the click, the offer and both reports agree on the
    // kind of card even if its record changes meanwhile.
    const bool premium = card->content.pm == 1;
    EventUtil::Analytics::OnBtnClick.Raise(premium ? "BtnBuyPremiumCard" : "BtnUnlockCard");
    // A premium card is priced in `token` and any other in `pdd`; the amount comes from the same
    // function for both.
    const Offer offer = premium ? Offer{CurrencyCode::token, UnlockPrice(*card), Texts::arsenal::arsenal_buy_premium(),
                                        Texts::arsenal::buy_card_token, Sound::PackageBuy}
                                : Offer{CurrencyCode::pdd, UnlockPrice(*card), Texts::arsenal::arsenal_unlock(),
                                        Texts::arsenal::unlock_card_token, Sound::ArsenalUnlock};
    if (!co_await Sell(offer, Purchases::BuyCard(card->itemId)))
        co_return false;
    Analytics::Report(premium ? "BuyPremiumCard" : "UnlockCard", {{"CardID", card->itemId}});
    ReportPurchase(card->itemId, premium ? "NewPremiumCard" : "NewCard", offer);
    co_return true;
}

Task<bool> BuyTier(CardPtr card)
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnUpgradeCardTier");
    const Offer offer{CurrencyCode::pdd, UnlockPrice(*card),
                      Texts::arsenal::upgrade_veteran_token(CardUtil::GetTier(card->itemId)),
                      Texts::arsenal::buy_upgrade_veteran_token, Sound::UIUnblock};
    // A tier is bought by its own item id through the same call as a first unlock; only the texts,
    // the sound and the reports differ.
    if (!co_await Sell(offer, Purchases::BuyCard(card->itemId)))
        co_return false;
    Analytics::Report("UpgradeCardTier");
    ReportPurchase("UpgradeCardTier", card->itemId, offer);
    co_return true;
}

Routine Swap(CardPtr leaving, CardPtr coming)
{
    const BusyDialog busy;
    if (!co_await AvatarManager::Instance()->SwapCard(leaving, coming))
        co_return;
    PlayEffect(Sound::PackageOk);
    // Raised only after a successful swap and while the busy dialog still exists; ArsenalUI
    // answers by rebuilding its list.
    EventUtil::Arsenal::OnSwapCard.Raise();
}
}
