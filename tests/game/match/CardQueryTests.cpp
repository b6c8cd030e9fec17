/*
 * Runs the started game and checks what its card and product helpers answer from the catalogue and
 * the player's own cards. Most tests first change the local player's avatar or cards, then let
 * Verified mark the catalogue's cards, and finally look single cards up again with CardUtil::Find
 * to read the marks. The order matters, since the marks reflect the player as he was when Verified
 * ran.
 */
#include "MatchTest.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "texts/common.hpp"
#include "texts/product.hpp"
#include "texts/rule.hpp"

namespace Ferrowind::Testing
{
namespace
{
using CardQueries = MatchTest;
using testing::ElementsAre;

// Filters a copy of the catalogue's list, so the catalogue keeps its cards of other situations.
// The list holds pointers, so the marks set by the verification also show on the cards that the
// tests find in the catalogue afterwards.
CardList Verified(Situation situation)
{
    CardList cards = ProductManager::Instance()->cardCatalog;
    std::erase_if(cards, [&](const CardPtr& card) { return card->content.at->st != situation; });
    MatchUtil::VerifyUpgradeInHandTierAndInvalidCards(MatchUtil::GetCardsToUseInMatch(cards));
    return cards;
}

// Needs at least count groups and a card in each one, because neither first nor front checks for
// that.
std::vector<std::string> FirstNames(const std::vector<CardGroup>& groups, std::size_t count)
{
    std::vector<std::string> names;
    for (const CardGroup& group : std::span(groups).first(count))
    {
        names.push_back(group.front()->displayName);
    }
    return names;
}

TEST_F(CardQueries, StartUpRetriesRulesAndCataloguesUntilTheyCome)
{
    for (const auto& [function, message] : {std::pair("GetTitleData", Texts::rule::get_rules_fail_token()),
                                            {"getCardCatalog", Texts::product::get_cards_to_buy_fail_token()}})
    {
        // The sign-in reads title data too.
        game->Restart();
        Await("the sign-in", [] { return AuthManager::Instance() && AuthManager::Instance()->GetAuthData(); });
        // One refusal is asked for, so that the retry tapped below can go through.
        game->Fault(function, FaultyTransport::Fault::Refuse, 1);
        AwaitText(message);
        Tap(Texts::common::retry_token());
        Await("the start", InitializerManager::InitializeComplete);
        EXPECT_EQ(MatchUtil::Tables().Game().maxRounds, 12);
        EXPECT_TRUE(CardUtil::Find("174_T0"));
    }
}

TEST_F(CardQueries, TheNextTierOpensOnlyWhenEveryRequirementIsMet)
{
    // Copied by value, because the catalogue is reset in each pass below while these thresholds
    // must stay.
    const CardAttributeData asks = *CardUtil::Find("9_T1")->content.at;
    AvatarContentData& avatar = LocalPlayer::Avatar()->content;
    CardContentData& owned = CardUtil::Find(LocalPlayer::OwnedCards(), "9_T0")->content;
    // The optional has to hold a value before the address of its t1 is taken in the next
    // statement.
    owned.st.emplace();
    const std::pair<int*, int> requirements[] = {
        {&avatar.lv, asks.lr}, {&avatar.at.st, asks.av}, {&owned.lv, asks.ml}, {&owned.st->t1, asks.mu}};

    // Each pass leaves one requirement short by exactly one and the others exactly met, so a
    // needed level of 5 is tried at 4. The last pass, with nullptr, matches no address and meets
    // all four, which shows that reaching a threshold is enough.
    for (const int* lacking : std::initializer_list<int*>{&avatar.lv, &avatar.at.st, &owned.lv, &owned.st->t1, nullptr})
    {
        for (const auto& [value, needed] : requirements)
        {
            *value = value == lacking ? needed - 1 : needed;
        }
        ProductManager::Instance()->ResetCardCatalog();
        Verified(Situation::Standing);
        EXPECT_EQ(CardUtil::Find("9_T1")->tierUpgrade, lacking == nullptr);
        // Being open for an upgrade does not make the tier playable: it stays invalid in the last
        // pass too, while the owned 9_T0 stays valid. The tier after next does not open either.
        EXPECT_TRUE(CardUtil::Find("9_T1")->invalid);
        EXPECT_FALSE(CardUtil::Find("9_T0")->invalid);
        EXPECT_FALSE(CardUtil::Find("9_T2")->tierUpgrade);
    }
}

TEST_F(CardQueries, EveryTierShowsItsFamilysProgress)
{
    // The experience goes to the owned 9_T0 but is read from 9_T2, a tier the player does not own.
    CardUtil::Find(LocalPlayer::OwnedCards(), "9_T0")->content.xp = 50;
    Verified(Situation::Standing);
    const CardPtr tier = CardUtil::Find("9_T2");
    EXPECT_TRUE(tier->upgrade);
    EXPECT_FALSE(tier->inventory);
    EXPECT_FLOAT_EQ(CardUtil::GetXPPercent(*tier), 1.25f);
    // At level 8 there is no progress left to show, and -1 says so.
    tier->content.lv = 8;
    EXPECT_EQ(CardUtil::GetXPPercent(*tier), -1);
}

TEST_F(CardQueries, ListsComeInTheirOrders)
{
    PlayerManager::Instance()->CardsInPlayerInventory().push_back(CardUtil::Clone(*CardUtil::Find("99_T0")));
    std::vector<CardGroup> groups = CardUtil::GetCardsGroup(Verified(Situation::Standing));
    // Turned round so that the expected orders must come from the sorting and not from the order
    // in which the groups were built.
    std::ranges::reverse(groups);

    std::vector<CardGroup> swaps = CardUtil::GetValidCardsGroups(groups, *CardUtil::Find("9_T0"), true);
    CardUtil::OrderSwapCards(swaps);
    EXPECT_EQ(swaps.size(), 14u);
    EXPECT_THAT(FirstNames(swaps, 3), ElementsAre("99", "94", "6"));

    CardUtil::OrderAllCards(groups);
    EXPECT_THAT(FirstNames(groups, 5), ElementsAre("24", "23", "1", "9", "17"));
    EXPECT_EQ(groups[5].front()->content.at->tp, CardType::PullToGuard);

    CardList hand;
    for (const char* id : {"37_T0", "36_T0", "9_T0", "17_T0", "153_T0", "169_T0"})
    {
        CardUtil::FixedCard(*hand.emplace_back(CardUtil::Find(id)));
    }
    CardUtil::OrderHandCards(hand);
    EXPECT_THAT(CardUtil::GetIds(ToJson(hand)), ElementsAre("169_T0", "153_T0", "17_T0", "9_T0", "36_T0", "37_T0"));
}

TEST_F(CardQueries, EveryCardAndShopProductHasItsLabels)
{
    for (const CardPtr& card : ProductManager::Instance()->cardCatalog)
    {
        // One of the two labels may be missing for a card, but not both.
        EXPECT_FALSE(CardUtil::GetCardTypeLabel(*card).empty() ||
                     CardUtil::GetSituationLabel(card->content.at->st).empty());
        EXPECT_EQ(CardUtil::GetCardPriceLabel(*card), ProductUtil::GetValueToUnlockCard(*card));
    }
    EXPECT_EQ(ProductUtil::GetItemTitleTokenForShop(*ProductUtil::Find("check1")), "1000 checks");
    for (const auto& [id, key] : {std::pair("cardxpboost1", "xpboostcards_info_token"),
                                  {"4xpboost5", "doublexpboost_info_token"},
                                  {"xpboost1", "xpboost_info_token"},
                                  {"packgold", ""}})
    {
        EXPECT_EQ(ProductUtil::GetItemTokenInfoForShop(*ProductUtil::Find(id)), key);
    }
    EXPECT_EQ(ClashUtil::FatiqueToDisplay(0.75f), "-12.5%");
    EXPECT_EQ(ClashUtil::ClashBonusToDisplay(3), "+40%");
}
}
}
