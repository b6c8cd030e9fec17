/*
 * Plays the economy's functions as a signed-in player would, covering packs, accomplishments,
 * token videos, boosts, cards and daily gifts, and checks both the replies and the refusals. The
 * fixture's helpers set up a situation by writing player state directly inside a server call, and
 * the tests then send named functions through the player's connection. State carries over from
 * step to step within a test, so the order of calls matters. Waits pass by moving the server's
 * clock with Skip, not by sleeping. Many expected values are read from the shared rules, while
 * others, such as prices, are written out and depend on the rule data.
 */
#include "ServerTest.hpp"
#include "records/DailyGiftData.hpp"
#include "records/rules/PackPrice.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Counts a pack as won, and then refuses, which undoes it.
Json WinAndRefuseForTest(Call& call)
{
    PlayerState state = PlayerState::Load(call);
    ++state.packsWon;
    // The save has to come before the refusal: without it there would be no write to undo, and the
    // test that calls this would prove nothing.
    state.Save(call);
    Require(false, "no");
    return {};
}

const RegisterFunctions functions({{"winAndRefuseForTest", WinAndRefuseForTest}});

class EconomyTest : public ServerTest
{
protected:
    // Loads, changes and saves within one server call, for ana only. The change goes past the
    // checks of the player's functions, so a test can set a state that would otherwise take many
    // steps to reach.
    void ChangeState(const std::function<void(PlayerState&)>& change)
    {
        server.As(ana.id, [&](Call& call) {
            PlayerState state = PlayerState::Load(call);
            change(state);
            state.Save(call);
        });
    }

    // Adds a pack at the end of ana's list, so packs are indexed in the order they are given. The
    // end time equals the opening time, which leaves the whole wait ahead.
    void GivePack(std::string_view type)
    {
        PlayerPackData pack{*RuleUtil::FindPack(rules, type)};
        pack.endTime = pack.openTime;
        ChangeState([&](PlayerState& state) { state.packs.push_back(pack); });
    }

    int Balance(const char* currency)
    {
        return server.As(ana.id, [&](Call& call) { return Wallet::Balance(call, currency); });
    }

    // Uses Try because a refusal is the expected outcome. The reason is read from the "error"
    // field of the result, so this suits rules that the function itself refuses by, not service
    // errors.
    std::string RefusalOf(std::string function, Json arguments = {})
    {
        return JsonGet<std::string>(ana.Try(std::move(function), std::move(arguments)).result, "error");
    }

    DailyGiftUserData Gift(std::string function) { return FromJson<DailyGiftUserData>(ana.Call(std::move(function))); }

    const RuleData& rules = Testing::SharedGameData()->rules;
    // Positions in the list of packs, not identities: once the pack at 0 has left the list, the
    // next one answers to index 0.
    const Json first{{"Index", 0}};
    const Json second{{"Index", 1}};
};

TEST(PackPrice, FallsWithTheWaitAndRoundsHalvesToEven)
{
    PlayerPackData pack{{.openTime = 3'600'000, .tokenToOpen = 10}};
    EXPECT_EQ(PackUtil::TokenPrice(pack), 10);
    pack.unlocking = true;
    pack.endTime = pack.openTime;
    // The price is the share of the wait that is left: 1'620'000 of 3'600'000 is 0.45, times 10
    // tokens is 4.5, which goes to the even 4, while 1'980'000 gives 5.5 and goes to 6. A wait
    // already over by 900 costs 0, not less.
    for (const auto& [left, price] : {std::pair(1'620'000, 4), {1'980'000, 6}, {0, 0}, {-900, 0}})
    {
        pack.currentTime = pack.endTime - left;
        EXPECT_EQ(PackUtil::TokenPrice(pack), price) << left;
    }
}

// The server keeps states parsed, but what the store holds is what counts.
TEST_F(EconomyTest, AStateReadsAsStoredAfterAnUndoneSaveAndAChangeFromOutside)
{
    const auto packsWon = [&] {
        return server.As(ana.id, [](Call& call) { return PlayerState::Load(call).packsWon; });
    };
    ChangeState([](PlayerState& state) { state.packsWon = 3; });
    // The undone save had reached 4, so reading 3 afterwards shows that no parsed copy of it
    // stayed behind.
    EXPECT_EQ(ana.Try("winAndRefuseForTest").Refusal(), "no");
    EXPECT_EQ(packsWon(), 3);
    // Written straight to the store, past PlayerState::Save, so a kept state that is not compared
    // with the store would still say 3.
    server.Db().Run("UPDATE player_state SET state = json_set(state, '$.packsWon', 5)");
    EXPECT_EQ(packsWon(), 5);
}

TEST_F(EconomyTest, OnePackUnlocksAtATimeAndOpensOnlyWhenItsWaitIsOver)
{
    GivePack("gold");
    GivePack("silver");
    EXPECT_EQ(RefusalOf("startUnlockPack", {{"Index", -1}}), "unknown_pack");
    EXPECT_EQ(RefusalOf("videoAdsPack", first), "not_unlocking");
    EXPECT_EQ(RefusalOf("unlockNowPack", first), "not_enough_time");

    ana.Call("startUnlockPack", first);
    EXPECT_EQ(RefusalOf("startUnlockPack", second), "already_unlocking");
    EXPECT_EQ(RefusalOf("videoAllAdsPack", first), "no_ads_not_active");
    EXPECT_EQ(ana.Call("videoAdsPack", first)["pack"]["VideoAds"], 2);
    ChangeState([](PlayerState& state) { state.noAdsLeft = 1000; });
    // One video was watched before, leaving 2; watching the rest brings the pack to three hours
    // gained, one for each video.
    EXPECT_EQ(ana.Call("videoAllAdsPack", first)["pack"]["currentTime"], 3 * 3'600'000);
    EXPECT_EQ(RefusalOf("videoAdsPack", first), "no_videos_left");

    // With the three hours from videos this makes 7h 59min, still refused; the 59 seconds after it
    // bring 7h 59min 59s, which is accepted.
    server.Skip(5h - 1min);
    EXPECT_EQ(RefusalOf("unlockNowPack", first), "not_enough_time");
    server.Skip(59s);
    const Json left = ana.Call("unlockNowPack", first)["packs"];
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]["type"], "silver");
}

TEST_F(EconomyTest, TokensEndAWaitForNoMoreThanThePriceShown)
{
    GivePack("gold");
    GivePack("diamond");
    GivePack("bronze");
    ana.Call("startUnlockPack", first);
    server.Skip(3h + 59min);
    const int tokens = Balance(CurrencyCode::token);
    EXPECT_EQ(RefusalOf("unlockTokenPack", second), "insufficient_funds");
    // The price sent is the one the player saw. The pack costs 18 at this moment, so an offer of
    // 17 is refused and takes no tokens.
    EXPECT_EQ(RefusalOf("unlockTokenPack", {{"Index", 0}, {"Price", 17}}), "wrong_price");
    // Bronze is last in the list, so dealing with it leaves gold at index 0. No price is sent
    // here, which is allowed.
    EXPECT_EQ(ana.Call("unlockTokenPack", {{"Index", 2}})["tokens"], tokens - 6);
    EXPECT_EQ(ana.Call("unlockTokenPack", {{"Index", 0}, {"Price", 18}})["tokens"], tokens - 6 - 18);
    EXPECT_EQ(ana.Call("unlockTokenPack", first)["tokens"], tokens - 6 - 18);
}

TEST_F(EconomyTest, AccomplishmentsGoRoundTheirCycle)
{
    const auto& cycle = rules.progressionRules->accompProgression;
    for (std::size_t place = 0; place < cycle.size(); ++place)
    {
        // Also shows, from the second round on, that opening the previous pack cleared the
        // counter.
        EXPECT_EQ(RefusalOf("unlockNowAccomp"), "pack_not_full");
        ChangeState([&](PlayerState& state) { state.accomplishment.current = cycle[place].count; });
        const Json opened = ana.Call("unlockNowAccomp");
        EXPECT_EQ(opened["rewards"]["Type"], cycle[place].type);
        // The remainder wraps the last place round to the first, the same step at which lastPack
        // turns true.
        EXPECT_EQ(opened["accomp"]["type"], cycle[(place + 1) % cycle.size()].type);
        EXPECT_EQ(opened["lastPack"], place + 1 == cycle.size());
    }
}

TEST_F(EconomyTest, TokenVideosRunOutUntilTheCoolDownIsOver)
{
    const int most = rules.progressionRules->maxAds;
    const int each = ana.Call("videoAdsUpdateToken")["token"];
    EXPECT_EQ(RefusalOf("videoAllAdsUpdateToken"), "no_ads_not_active");
    ChangeState([](PlayerState& state) { state.noAdsLeft = 1000; });
    // One video is already used, so the rest pay most - 1 times the single reward.
    EXPECT_EQ(ana.Call("videoAllAdsUpdateToken")["token"], each * (most - 1));
    EXPECT_EQ(RefusalOf("videoAdsUpdateToken"), "not_enough_time");
    server.Skip(std::chrono::milliseconds(rules.progressionRules->adsTime));
    // Comparing the whole object checks that a new run begins at 1 and that the other fields are
    // back at their defaults.
    EXPECT_EQ(ana.Call("videoAdsUpdateToken")["ts"], ToJson(PlayerTokenAdsData{.count = 1}));
}

TEST_F(EconomyTest, ASecondBoostLengthensTheFirst)
{
    const Json item{{"ItemId", ProductId::xpBoost4x}};
    server.As(ana.id, [](Call& call) { Inventory::AddProduct(call, ProductId::xpBoost4x, 2); });
    // The wrong function must refuse without using up an item, since both of the two are needed
    // below.
    EXPECT_EQ(RefusalOf("useBoostPlayerEffect", item), "unknown_item");
    ana.Call("use4XBoostPlayerEffect", item);
    server.Skip(20min);
    const auto effect = FromJson<EffectData>(ana.Call("use4XBoostPlayerEffect", item)["boost4x"]);
    // The first boost has 60 - 20 = 40 minutes left, and the second adds its 60, which makes 100.
    EXPECT_EQ(effect.end - effect.current, 100 * 60'000);
    EXPECT_EQ(RefusalOf("use4XBoostPlayerEffect", item), "you_dont_have_item");
}

TEST_F(EconomyTest, CardsRiseByExperienceOrChecksAndTurnPremiumOnce)
{
    const Json held = ana.Call("getPlayerInventory")["cards"][0];
    const Json card{{"ItemInstanceId", held["itemInstanceId"]}};
    const auto train = [&](int xp) {
        server.As(ana.id, [&](Call& call) {
            Inventory::CardProgress progress = Inventory::LoadProgress(call, JsonText(held["itemId"]));
            progress.xp = xp;
            Inventory::SaveProgress(call, progress);
        });
    };
    EXPECT_EQ(bia.Try("updateLevelCard", card).result["error"], "card_not_owned");
    // Too little experience is no refusal: the card simply answers with the level it has.
    EXPECT_EQ(ana.Call("updateLevelCard", card)["lv"], 1);
    train(100);
    EXPECT_EQ(ana.Call("updateLevelCard", card)["lv"], 2);

    const int checks = Balance(CurrencyCode::check);
    EXPECT_EQ(ana.Call("buyCardUpgradeLevel", card),
              (Json{{"lv", 3}, {"xp", 120}, {"pm", 0}, {"unity", "CK"}, {"price", 75}}));
    EXPECT_EQ(Balance(CurrencyCode::check), checks - 75);
    // Only the experience changes; the stored level is still 3, yet the last step's experience is
    // enough for the refusal.
    train(rules.progressionRules->cardProgression.back().xp);
    EXPECT_EQ(RefusalOf("buyCardUpgradeLevel", card), "max_level");

    EXPECT_EQ(RefusalOf("makeCardPremium", card), "insufficient_funds");
    server.As(ana.id, [](Call& call) { Wallet::Grant(call, CurrencyCode::pdd, 1000); });
    EXPECT_EQ(ana.Call("makeCardPremium", card)["pm"], 1);
    EXPECT_EQ(RefusalOf("makeCardPremium", card), "already_premium");
}

TEST_F(EconomyTest, ACardGrowsOnlyAsFarAsTheCurrentAvatarsLevelAllows)
{
    const Json held = ana.Call("getPlayerInventory")["cards"][0];
    const Json card{{"ItemInstanceId", held["itemInstanceId"]}};
    const RuleGameClashLevelCapData& cap = rules.gameRules->clash.levelCapByAvatar.front();
    const auto& steps = rules.progressionRules->cardProgression;
    // The step just above the cap. Its experience is given to the card below, so that the avatar's
    // level is the only thing holding it back.
    const auto beyond = std::ranges::find(steps, cap.CardLevel + 1, &RuleProgressionCardData::cardLevel);
    ASSERT_NE(beyond, steps.end());
    server.As(ana.id, [&](Call& call) {
        Avatars::Add(call, "a_f_l_2", "Ana");
        Inventory::CardProgress progress = Inventory::LoadProgress(call, JsonText(held["itemId"]));
        progress.lv = cap.CardLevel;
        progress.xp = beyond->xp;
        Inventory::SaveProgress(call, progress);
    });

    const int checks = Balance(CurrencyCode::check);
    EXPECT_EQ(RefusalOf("updateLevelCard", card), "level_cap");
    EXPECT_EQ(RefusalOf("buyCardUpgradeLevel", card), "level_cap");
    EXPECT_EQ(Balance(CurrencyCode::check), checks);

    server.As(ana.id, [&](Call& call) {
        AvatarData avatar = Avatars::LoadCurrent(call);
        // One avatar level past the first cap entry is where that entry stops applying, so the
        // same card can now rise.
        Experience::Grant(call, avatar.content, RuleUtil::FindAvatarLevel(call.rules, cap.AvatarLevel + 1)->xp);
        Avatars::Save(call, avatar);
    });
    EXPECT_EQ(ana.Call("updateLevelCard", card)["lv"], cap.CardLevel + 1);
}

TEST_F(EconomyTest, GiftsComeOneADayAndTheRunRestartsOnlyWhenOverOrLapsed)
{
    using enum DailyGiftSituation;
    const RuleDailyGiftsData& gifts = *rules.dailyGiftRules;
    server.Skip(30 * 24h);
    EXPECT_EQ(Gift("getCurrentDailyGift").situation, FreeDailyGift);
    for (const RuleDailyGiftsItemsData& gift : gifts.DailyGifts)
    {
        const DailyGiftUserData opened = Gift("openDailyGift");
        EXPECT_EQ(opened.situation, NotEnoughTime);
        ASSERT_EQ(opened.itemsAdded.size(), 1);
        EXPECT_EQ(opened.itemsAdded.front().first, gift.item.starts_with("pack") ? "packRewards" : gift.item);
        // Asking for a reset in the middle of a run changes nothing, and a second opening on the
        // same day adds no item.
        EXPECT_EQ(Gift("resetDailyGift").userDailyGifts.numOpen, opened.userDailyGifts.numOpen);
        EXPECT_TRUE(Gift("openDailyGift").itemsAdded.empty());
        server.Skip(std::chrono::milliseconds(gifts.TimeToOpen));
    }
    // After the last gift the run does not start over by itself: opening only reports that a reset
    // is due.
    EXPECT_EQ(Gift("openDailyGift").situation, ResetDailyGift);
    EXPECT_EQ(Gift("resetDailyGift").situation, FreeDailyGift);

    Gift("openDailyGift");
    server.Skip(std::chrono::milliseconds(gifts.TimeToReset));
    // Exactly TimeToReset after the opening the run still stands; one second more and it has
    // lapsed.
    EXPECT_EQ(Gift("getCurrentDailyGift").situation, OpenDailyGift);
    server.Skip(1s);
    EXPECT_EQ(Gift("getCurrentDailyGift").situation, ResetDailyGift);
}
}
}
