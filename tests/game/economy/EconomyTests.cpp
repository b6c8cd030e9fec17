// Packs, boosts, videos, gifts and the shop, by touch.

#include "game/core/EventUtil.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/gift/DailyGiftManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/PlayerActions.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/social/ChallengeManager.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "texts/daily_gift.hpp"
#include "texts/ftue.hpp"
#include "texts/popup_pack.hpp"

namespace Ferrowind::Testing
{
namespace
{
using Fault = FaultyTransport::Fault;
using ServerState = Server::PlayerState;

constexpr double hour = 3600;

// Works with two copies of one account: the game's, reached through Me and Player, and the
// server's, reached through ChangeServer. A test prepares the server's copy, lets the game read
// it, acts by touch and then asks Drift whether the two still agree. The game does not learn of a
// change made on the server until it reloads or restarts, so a Drift taken before that would
// report the change itself.
class Economy : public GameTest
{
protected:
    static PlayerManager& Me() { return *PlayerManager::Instance(); }
    static PlayerData& Player() { return Me().GetPlayerData(); }
    static bool NoDialog() { return !PopupManager::Instance()->GetObject().IsActive(); }

    static void AddPack(const Server::Call& call, ServerState& state, std::string_view type)
    {
        // The pack is built from the server's own rule for its type, so the type must be one that
        // the rules know. Its end is set to the full opening time, as for a pack that nothing has
        // shortened yet.
        PlayerPackData& pack = state.packs.emplace_back(PlayerPackData{*RuleUtil::FindPack(call.rules, type)});
        pack.endTime = pack.openTime;
    }

    /// One slot and the victory pack are ready to be opened.
    static void FillPacks(Server::Call& call, ServerState& state)
    {
        AddPack(call, state, "bronze");
        // A slot is ready when it is unlocking and its current time has reached its end. The index
        // assumes that the account had no packs before; otherwise the bronze one would stand
        // further back and another pack would be finished in its place.
        state.packs[0].unlocking = true;
        state.packs[0].currentTime = state.packs[0].endTime;
        state.accomplishment.current = state.accomplishment.count;
    }

    void ChangeServer(const std::function<void(Server::Call&, ServerState&)>& change)
    {
        // The state is loaded, changed and saved within one server call. What a test changes in
        // state lasts because of the Save, while the wallet and inventory helpers are given the
        // call itself.
        OnServer([&](Server::Call& call) {
            ServerState state = ServerState::Load(call);
            change(call, state);
            state.Save(call);
        });
    }

    /// Starts on the home screen with an account that has been prepared on the server.
    void StartWith(const std::function<void(Server::Call&, ServerState&)>& change, DriverOptions options = {})
    {
        StartAsVeteran(std::move(options));
        ChangeServer(change);
        Reload();
        // The home screen was already up when the account changed, so after the reload the test
        // leaves it and comes back before it looks at anything there.
        EventUtil::Screen::OnSelected.Raise(Screen::MatchScreen, {});
        Tap("Back");
        AwaitHome();
    }

    void Restart()
    {
        game->Restart();
        AwaitHome();
    }

    void Look(std::string_view name, double after = 1)
    {
        game->Wait(after);
        Inspect(name);
    }

    /// Taps through a pack's prizes to its summary, and closes that.
    void Collect(std::string_view picture = {})
    {
        AwaitText("Tap to continue");
        // The polling does the tapping: each try taps Next if there is one, and the wait ends when
        // none is left and the summary is up. That way it copes with any number of prizes.
        Await("the summary", [&] { return !game->Tap("Next") && game->Shows("Chest opened!"); });
        if (!picture.empty())
            Look(picture, 1.6);
        Tap("Collect");
    }

    void TapSlot(int index)
    {
        Await("the dialogs to close", NoDialog);
        // Slots are counted in the order in which Targets lists them. A slot that does not exist
        // makes at() throw, so the tap cannot land somewhere else unnoticed.
        std::vector<Target> slots = game->Targets();
        std::erase_if(slots, [](const Target& target) { return target.name != "PackSlot"; });
        game->Tap(slots.at(index).centre);
    }

    static nlohmann::json Holdings(const PlayerData& player, const Json& products, const Json& cards)
    {
        // Brings either side's account into one form that can be compared. Products and cards are
        // keyed by their item id, so their order does not matter, but packs are a list and have to
        // be in the same order. A pack's times are left out, so clocks that differ a little do not
        // count as a difference.
        nlohmann::json all{{"wallet", {player.Token, player.Check, player.PDD}}, {"videos", player.ts.count}};
        for (const PlayerPackPtr& pack : player.pk)
            all["packs"].push_back({pack->type, pack->unlocking, pack->videoAds});
        for (const ProductData& product : FromJson<std::vector<ProductData>>(products))
            all["products"][product.itemId] = product.remainingUses;
        for (const CardData& card : FromJson<std::vector<CardData>>(cards))
            all["cards"][card.itemId] = {card.content.xp, card.content.lv, card.content.pm};
        return all;
    }

    /// How the game's copy differs from what the server holds.
    nlohmann::json Drift()
    {
        nlohmann::json held;
        OnServer([&](Server::Call& call) {
            const ServerState state = ServerState::Load(call);
            // The server's balances, videos and packs are put into the game's own type, so that
            // Holdings can treat both sides alike.
            const PlayerData player{.Token = Server::Wallet::Balance(call, "TK"),
                                    .Check = Server::Wallet::Balance(call, "CK"),
                                    .PDD = Server::Wallet::Balance(call, "PD"),
                                    .ts = state.tokenAds,
                                    .pk = FromJson<std::vector<PlayerPackPtr>>(ToJson(state.packs))};
            held = Holdings(player, ToJson(Server::Inventory::DescribeProducts(call)),
                            Server::Inventory::DescribeCards(call));
        });
        // The result is a JSON Patch, the list of steps that would turn the game's copy into the
        // server's. With 39 tokens here and 40 there, it holds one replace at /wallet/0. When both
        // agree it is an empty array, which is what none is compared with.
        return nlohmann::json::diff(
            Holdings(Player(), ToJson(Me().ProductsInPlayerInventory()), ToJson(Me().CardsInPlayerInventory())), held);
    }

    const nlohmann::json none = nlohmann::json::array();
};

// Wraps a task in a routine that drops its result, so tasks with different results fit into one
// list and can be spawned alike. The task is taken by value and so lives as long as the routine
// that waits for it.
template <class T>
Routine Do(Task<T> task)
{
    co_await task;
}
}

TEST_F(Economy, AWonPackIsStartedShortenedAndPaidForAndItsTimerOutlivesARestart)
{
    StartWith([](Server::Call& call, ServerState& state) {
        AddPack(call, state, "gold");
        AddPack(call, state, "diamond");
        state.accomplishment.current = 1;
        // Spends all but 40 tokens, whatever the account started with. That is too little for the
        // price of 60 asked below and enough for the 17 after it.
        Server::Wallet::Spend(call, "TK", Server::Wallet::Balance(call, "TK") - 40);
    });
    TapSlot(0);
    Look("pack-locked");
    Tap("OpenNow");
    Tap("Refuse");
    Tap("StartUnlock");
    // The last digit is left open here, and the seconds further down, because the clock runs on
    // while the test waits.
    AwaitText("07:59:5");
    Look("home-packs");

    TapSlot(0);
    Look("pack-unlocking");
    Tap("Video");
    AwaitText("06:59:");
    // The times add up from 8 hours: the video takes off one, which leaves 06:59, and these three
    // leave 03:59. The restart in between shows that the remaining time does not depend on the
    // running game.
    game->Skip(3 * hour);
    Restart();
    AwaitText("03:59:");

    // With the request held, no answer can come from the server. The dialog that follows must
    // therefore come from the game's own comparison of 60 with its 40 tokens.
    game->Fault("unlockTokenPack", Fault::Hold, 1);
    TapSlot(1);
    AwaitText(Texts::popup_pack::open_pack_queued("")); // It waits its turn, with no clock running for it yet.
    Tap("OpenNow");
    AwaitText("60");
    Tap("OK");
    game->Fault("unlockTokenPack", Fault::Hold, 0);

    TapSlot(0);
    AwaitText("Open now 17");
    Tap("OpenNow");
    AwaitText("Tap to continue");
    Look("pack-prize", 1.2);
    Collect("pack-summary");
    // The price is paid and the chest's own tokens come in, while the diamond chest stays behind
    // as the one pack left.
    EXPECT_EQ(Player().Token, 40 - 17 + RuleUtil::FindPack(RuleManager::RulesData(), "gold")->token);
    EXPECT_EQ(Player().pk.size(), 1);
    EXPECT_EQ(Drift(), none);
}

// A chest's slot and its dialog say its time alike, and each amount agrees with its name.
TEST_F(Economy, AChestReadsTheSameInItsSlotAndItsDialog)
{
    StartWith([](Server::Call& call, ServerState& state) { AddPack(call, state, "bronze"); });
    const RulePackTypeData& bronze = *RuleUtil::FindPack(RuleManager::RulesData(), "bronze");
    ASSERT_EQ(bronze.token, 1); // the one amount that a plural name would misname
    const std::string time = PackUtil::OpenTimeText(bronze.openTime);
    EXPECT_TRUE(game->Shows(time));
    TapSlot(0);
    AwaitText(Texts::popup_pack::unlock_time_token(time));
    const std::vector<std::string> shown = game->Texts();
    EXPECT_THAT(shown, testing::Contains(Texts::popup_pack::item_token_one()));
    EXPECT_THAT(shown, testing::Not(testing::Contains(Texts::popup_pack::item_token())));

    // Its summary shares the tiles evenly between rows, in a dialog no wider than they need.
    Tap("OpenNow");
    game->Wait(1);
    game->Tap("Accept");
    AwaitText("Tap to continue");
    // Taps through the prizes as Collect does, but stops at the summary, which has to stay open to
    // be measured.
    Await("the summary", [&] { return !game->Tap("Next") && game->Shows("Chest opened!"); });
    Look("pack-summary-bronze", 1.6);
    const Ref<Widget> grid = game->GetEngine().scene.Root().Find("allItemGainedContent").As<Widget>();
    const int tiles = static_cast<int>(grid->ChildCount());
    const int columns = grid->GetLayout().columns;
    // Rounds up, so a row that is partly filled counts as a row: 5 tiles in 3 columns need 2 rows.
    const int rows = (tiles + columns - 1) / columns;
    // An even split leaves each row at most one tile short and at least one row full. Five tiles
    // in 3 columns leave 1 gap in 2 rows, which passes; in 4 columns they would leave 3 and fail.
    EXPECT_LE(rows * columns - tiles, rows - 1) << tiles << " tiles in " << columns << " columns";
    Tap("Collect");
}

TEST_F(Economy, ACancelledOpeningRevealsNothingNotEvenThePackBefore)
{
    StartWith(FillPacks);
    Look("home-ready");
    // The victory pack is opened first so that there is an earlier reveal which a cancelled
    // opening could wrongly show again.
    Tap("VictoryPack");
    Collect();
    AwaitText("0/5");

    // One refusal is enough: the first try meets it and is cancelled, and the second try goes
    // through. Nothing may be revealed in between, and the pack must still be there to open.
    game->Fault("unlockNowPack", Fault::Refuse, 1);
    TapSlot(0);
    Tap("Cancel");
    Await("the dialogs to close", NoDialog);
    TapSlot(0);
    Collect();
    EXPECT_TRUE(Player().pk.empty());
}

TEST_F(Economy, TheRevealShowsEachCardsGainAndSkipsWhatItCannotShow)
{
    StartAsVeteran();
    const CardList& cards = Me().CardsInPlayerInventory();
    const auto gain = [&](int card, int oldXp, int xp, int check) {
        return Json{{"ItemInstanceId", cards[card]->itemInstanceId}, {"oldXp", oldXp}, {"xp", xp}, {"check", check}};
    };
    // The reveal is fed by hand, without the server. Of its five entries four are shown: the one
    // that has nothing but an unknown instance id is passed over, while the last, whose instance
    // is unknown too, also names its item and appears as a new card.
    Spawn(Popups::RevealPack(
        {{"XpCard", 90},
         {"cards",
          {gain(0, 10, 100, 0), Json{{"ItemInstanceId", "?"}}, gain(1, 1850, 1850, 40), gain(2, 1900, 1990, 0)}},
         {"premiumToAdd", {Json{{"ItemInstanceId", "?"}, {"ItemId", cards[3]->itemId}}}}}));
    for (const auto& [text, levelsUp] :
         {std::pair("40/40", true), {"XP is full", false}, {"1900/1900", false}, {"New card!", false}})
    {
        AwaitText(text);
        Look(levelsUp ? "pack-card" : "pack-card-new", 3.5);
        EXPECT_EQ(game->Shows("Level up!"), levelsUp) << text;
        Tap("Next");
    }
    Tap("Collect");

    // Entries without a usable amount are skipped: the boost with an empty object and the word
    // among the numbers. The rest make five prizes, and both amounts in the check list get a prize
    // of their own.
    Spawn(Popups::RevealItems(ParseJson(
        R"({"_4xpboost1": {"UsesIncrementedBy": 2}, "xpboost1": {}, "check": [5, "many", 7], "token": [1],
            "pack": ["gold"]})")));
    for (const std::string_view text : {"+2", "+5", "+7", "+1", "Gold chest"})
    {
        AwaitText(text);
        if (text == "+1") // A single one of a currency is named in the singular.
            EXPECT_THAT(game->Texts(), testing::Contains(Texts::popup_pack::item_token_one()));
        Tap("Next");
    }
    Await("the dialog to close", NoDialog, 2);
}

TEST_F(Economy, TheShopSellsEachKindOfProductAtItsPrice)
{
    StartWith([](Server::Call& call, ServerState&) { Server::Wallet::Grant(call, "TK", 300); });
    const auto buy = [&](const std::string& id, int price) {
        // Taken before the purchase, so the wait below is for this product's price and not for a
        // fixed balance. Payment and goods are awaited apart, because a pack has to be tapped
        // through before its dialogs close.
        const int tokens = Player().Token;
        Tap("Product " + id);
        Look("shop-" + id);
        EXPECT_THAT(game->Find("Buy").value().text, testing::HasSubstr(std::to_string(price)));
        Tap("Buy");
        Await("the payment", [&] { return Player().Token == tokens - price; });
        if (id.starts_with("pack"))
            Collect();
        Await("the goods", NoDialog);
    };

    const int checks = Player().Check;
    Tap("Shop");
    Look("shop");
    buy("check1", 20);
    EXPECT_EQ(Player().Check, checks + 1000);
    buy("noads", 80);
    EXPECT_GT(Player().nad, 0);
    Tap("Boosts");
    Look("shop-boosts");
    buy("4xpboost5", 100);
    // The product bought is a bundle, and what the inventory counts is its five single boosts.
    EXPECT_EQ(Me().Uses("4xpboost1"), 5);
    Tap("Chests");
    Look("shop-chests");
    buy("packsilver", 28);
    EXPECT_EQ(Drift(), none);

    // Killed after paying, before the goods arrive.
    Tap("Product packbronze");
    Tap("Buy");
    game->Wait(1);
    // The fixture's own Restart would wait for the home screen, but here the chest that was paid
    // for opens first and has to be collected before home appears.
    game->Restart();
    Collect();
    AwaitHome();
    EXPECT_EQ(Me().Uses("packbronze"), 0);
    EXPECT_EQ(Drift(), none);
}

TEST_F(Economy, ABoostCountsInTheNextFightAndFillsTheTopLevelsPack)
{
    StartWith([](Server::Call& call, ServerState&) {
        Server::Inventory::AddProduct(call, "4xpboost1");
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        // The large grant takes the avatar to the top level. Its bar is then set to 150 short of
        // full, a gap that the one boosted fight below has to close.
        Server::Experience::Grant(call, avatar.content, 10'000'000);
        avatar.content.xc->current = avatar.content.xc->xp - 150;
        Server::Avatars::Save(call, avatar);
    });
    Tap("Boost4X");
    Tap("Accept");
    AwaitText("00:59:5");
    Look("home-boost");
    // The account was given a single boost, which is now in use, so the same button leads to the
    // shop instead.
    Tap("Boost4X");
    Await("the boosts of the shop", [&] { return game->Find("Product 4xpboost5").has_value(); });

    ChallengeManager::PVEAction();
    Tap("Ready");
    AwaitScene("CombatScene");
    FightPlayer player(*game);
    player.PlayToEnd();
    player.Leave();
    AwaitText("4× XP boost");
    AwaitText("Level-up reward");
    Look("pack-level");
    Tap("Open");
    Collect();
    EXPECT_EQ(Drift(), none);
}

TEST_F(Economy, TheCoachIntroducesTheFirstPacksAndThenTheGiftLeadsOnToTheEvents)
{
    StartAsVeteran();
    ChangeServer([](Server::Call& call, ServerState& state) {
        FillPacks(call, state);
        // A veteran has finished the tutorials, so these four are struck from the record and the
        // others stay finished and out of the way. The game reads the record anew when it
        // restarts.
        Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
        for (const char* name : {"FirstHome", "AccomplishedPack", "DailyGiftFinger", "HomeEvents"})
            finished.erase(name);
        Server::UserData::Set(call, "tutorials", DumpJson(finished));
    });
    game->Restart();
    const auto guide = [&](std::string_view text, Tutorial finishes) {
        AwaitText(text);
        Look("guide-" + std::string(EnumName(finishes)));
        // Some guides have a button and others do not; without one, a fixed point low on the
        // screen is tapped. The step ends when the tutorial is recorded as finished, not merely
        // when its text is gone.
        game->Tap(game->Find("GuideButton").value_or(Target{.centre = {960, 900}}).centre);
        Await("the record", [&] { return TutorialUtil::TutorialFinished(finishes); });
    };
    guide(Texts::ftue::pack_victory_description_token(), Tutorial::AccomplishedPack);
    AwaitHome();
    TapSlot(0);
    guide("Your first chest", Tutorial::FirstHome);
    Collect();
    Tap("DailyGift");
    Tap("Close");
    guide(Texts::ftue::home_events_text(), Tutorial::HomeEvents);
}

TEST_F(Economy, AVideoPaysOnlyWhenWatchedToItsEndAndNoAdsPaysWithoutOne)
{
    StartAsVeteran();
    const int tokens = Player().Token;
    // Goes up with each pause of the music and down with each resumption, so 0 after the video was
    // closed early means that the music is playing again.
    int paused = 0;
    EventUtil::Sound::OnPauseMusic.Subscribe(&Me(), [&] { ++paused; });
    EventUtil::Sound::OnContinueMusic.Subscribe(&Me(), [&] { --paused; });
    Tap("FreeTokens");
    Tap("Close");
    Await("the dialogs to close", NoDialog);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(Player().Token, tokens);

    Tap("FreeTokens");
    Tap("OK");
    EXPECT_EQ(Player().Token, tokens + 2);

    OnServer([](Server::Call& call) { Server::Inventory::AddProduct(call, ProductId::noAds); });
    // The product was added on the server behind the game's back, so the game has to be told to
    // look before the next tap.
    Run(Me().UpdateNoAds());
    Tap("FreeTokens");
    AwaitText("You earned 8", 2);
    Look("no-ads-reward");
    Tap("OK");
    AwaitText("03:59:5");
    Look("home-no-ads");
    EXPECT_FALSE(game->Find("FreeTokens"));
}

TEST_F(Economy, TheGiftIsClaimedDayAfterDayAndStartsOverWhenItLapses)
{
    StartAsVeteran();
    Tap("DailyGift");
    // Days 1 to 6 each show a single prize and then the wait for the next, while day 7 opens a
    // chest that is tapped through to its summary.
    for (int day = 1; day <= 7; ++day)
    {
        if (day == 3)
            Look("gift");
        Tap("Claim");
        if (day < 7)
        {
            AwaitText("It's yours!");
            Look("gift-opened", 1.2);
            Tap("Next");
        }
        else
            Collect();
        if (day < 7)
            AwaitText("19:59:");
        EXPECT_EQ(Drift(), none) << day;
        // The wait shown is just under 20 hours, so this skip makes the next gift due.
        game->Skip(20 * hour);
    }

    game->Wait(1);
    Tap("Close");
    Tap("DailyGift");
    Tap("Accept");
    Tap("Claim");
    AwaitText("+200");
    Tap("Next");
    // Nine days on, the gift is only reported as late. Two more days, eleven in all, make the run
    // lapse, and claiming then asks whether to start over.
    game->Skip(9 * 24 * hour);
    game->Wait(1);
    Tap("Close");
    Tap("DailyGift");
    AwaitText("Too late");
    Look("gift-late");
    game->Skip(2 * 24 * hour);
    Tap("Claim");
    AwaitText("Start over?");
    EXPECT_EQ(Drift(), none);

    Tap("Refuse");
    Tap("Close");
    Await("the dialogs to close", NoDialog);
    // Opened again, the lapsed run calls only the day that was claimed so.
    Tap("DailyGift");
    Tap("Refuse");
    game->Wait(1);
    Look("gift-lapsed");
    EXPECT_EQ(std::ranges::count(game->Texts(), Texts::daily_gift::claimed_daily_gift()), 1);
    Tap("Close");
    Await("the dialogs to close", NoDialog);
    // Without an answer the gift has nothing to show, so cancelling has to close it and not leave
    // an empty dialog behind.
    game->Fault("getCurrentDailyGift", Fault::Refuse, 1);
    Tap("DailyGift");
    Tap("Cancel");
    Await("the empty gift to close", NoDialog);
}

// A gift that comes due while the player stays at home lights its dot then.
TEST_F(Economy, TheGiftsDotComesWhenTheNextGiftIsDue)
{
    StartAsVeteran();
    // Looks the icon up afresh each time, and asks about the whole hierarchy, since an icon under
    // a hidden parent is not on show either.
    const auto dot = [] { return Scene::Current().Root().Find("newDailyGiftIcon")->IsActiveInHierarchy(); };
    Await("the dot", dot);
    Tap("DailyGift");
    Tap("Claim");
    AwaitText("It's yours!");
    game->Wait(1.2);
    Tap("Next");
    game->Wait(1);
    Tap("Close");
    Await("the dialogs to close", NoDialog);
    EXPECT_FALSE(dot());
    // TimeToOpen is in milliseconds and Skip takes seconds. For a wait of T this stops at T - 60,
    // and with the 3 seconds below the gift is still not due. The 61 that follow carry it to at
    // least T + 4.
    game->Skip(static_cast<double>(RuleManager::RulesData().dailyGiftRules->TimeToOpen) / 1000 - 60);
    game->Wait(3);
    EXPECT_FALSE(dot());
    game->Skip(61);
    Await("the dot again", dot, 10);
}

TEST_F(Economy, EverythingFitsInPortugueseOnATablet)
{
    StartWith(
        [](Server::Call& call, ServerState& state) {
            FillPacks(call, state);
            AddPack(call, state, "diamond");
            Server::Wallet::Grant(call, "TK", 200);
        },
        {.size = {1200, 900}, .language = "pt_BR"});
    // The targets form one path through the screens, each tap relying on where the one before it
    // led, so the order cannot be changed freely.
    for (const char* target : {"DailyGift", "Close", "Shop", "Bônus", "Product recuperacaobonus5", "Cancel", "Baús",
                               "Product packdiamond", "Buy", "Close", "Back", "VictoryPack"})
    {
        Tap(target);
        Look(fmt::format("pt-{}", target));
    }
    Tap("Close");
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::EMOTES);
    Tap("Product emoss");
    Look("pt-emote");
    Tap("Cancel");
    Look("pt-emotes");
}

// The game applies each reply once, so whatever the server paid twice or lost shows as a drift between the two.
TEST_F(Economy, RandomActionsOverABadConnectionNeverPayTwiceOrLoseAnything)
{
    StartAsVeteran();
    // A fixed seed makes the same choices in each run, so a failure that names a day and a step
    // can be met again.
    Random random(14);
    // With no packs left, an empty one is handed over, so the actions are also tried on a pack
    // that the server does not hold.
    const auto pack = [&] {
        return Player().pk.empty() ? std::make_shared<PlayerPackData>() : random.Pick(Player().pk);
    };
    const auto card = [&] { return random.Pick(Me().CardsInPlayerInventory()); };
    const std::vector<std::string> products{"packbronze", "packgold", "check1", "token1", "xpboost5", "noads"};
    const std::vector<std::function<Routine()>> actions{
        [&] { return Do(PlayerActions::StartUnlockPack(pack())); },
        [&] { return Do(PlayerActions::VideoAdsPack(pack())); },
        [&] { return Do(PlayerActions::VideoAllAdsPack(pack())); },
        [&] { return Do(PlayerActions::UnlockTokenPack(pack(), 60)); },
        [&] { return Do(PlayerActions::UnlockNowPack(pack())); },
        [&] { return Do(PlayerActions::UnlockNowAccomp()); },
        [&] { return Do(PlayerActions::UpdateTokenAds()); },
        [&] { return Do(PlayerActions::UpdateAllTokenAds()); },
        [&] { return Do(PlayerActions::UsePlayerBoostItem()); },
        [&] { return Do(PlayerActions::UpdateLevelCard(card())); },
        [&] { return Do(PlayerActions::BuyCardUpgradeLevel(card())); },
        [&] { return Do(PlayerActions::MakeCardPremium(card())); },
        [&] { return Do(DailyGiftManager::OpenDailyGift()); },
        [&] { return Do(Purchases::BuyFromShop(ProductUtil::Find(random.Pick(products)))); },
        [&] { return Do(Purchases::BuyFromShop(ProductUtil::Find(random.Pick(products)))); },
    };
    // Answers whatever dialogs an action brings up until done holds. Retry is tapped as long as
    // retries are left, and after that the first of Cancel, OK and Close that can be found, one
    // button per round of polling.
    const auto settle = [&](const std::function<bool()>& done, int retries) {
        Await("the action to end", [&] {
            if (retries > 0 && game->Tap("Retry"))
                --retries;
            else
                std::ignore = game->Tap("Cancel") || game->Tap("OK") || game->Tap("Close");
            game->Wait(0.25);
            return done();
        });
    };

    for (int day = 0; day < 6; ++day)
    {
        ChangeServer([&](Server::Call& call, ServerState& state) {
            while (state.packs.size() < 3)
                AddPack(call, state, random.Pick(call.rules.progressionRules->packProgression));
            state.accomplishment.current = state.accomplishment.count;
            Server::Wallet::Grant(call, "TK", 60);
        });
        game->Restart();
        settle(InitializerManager::InitializeComplete, 0);
        AwaitHome();
        // The day before ended with a reply lost for good, so the two copies may have parted. The
        // restart has to bring them together again by reading the server's state.
        ASSERT_EQ(Drift(), none) << "at the start of day " << day;
        EXPECT_EQ(Me().Uses("packbronze") + Me().Uses("packgold"), 0);

        constexpr int steps = 16;
        for (int step = 1; step <= steps; ++step)
        {
            // The day's last reply is lost for good; before that the player retries until the connection holds.
            const bool givesUp = step == steps;
            // Before the last step there are as many retries as faults, so with 2 faults the third
            // attempt gets through. The last step has 9 faults and no retries, and its first
            // failure is dismissed.
            const int faults = givesUp ? 9 : random.Range(0, 3);
            game->Fault("*", givesUp || random.Chance(0.6f) ? Fault::LoseReply : Fault::Refuse, faults);
            const RoutineHandle action = Spawn(random.Pick(actions)());
            settle([&] { return !action.IsRunning() && NoDialog(); }, givesUp ? 0 : faults);
            // An action may send fewer requests than there were faults; the leftovers are cleared
            // so that they do not hit the next step or the restart.
            game->Fault("*", Fault::Refuse, 0);
            // After the last step a difference is allowed, since the server may have acted on a
            // request whose reply never came.
            ASSERT_TRUE(givesUp || Drift() == none) << "day " << day << ", step " << step << ": " << Drift();
            ASSERT_GE(std::min({Player().Token, Player().Check, Player().PDD}), 0);
            // Lets timers run down between the actions. Sixteen steps of 1.5 hours make up the 24
            // hours of a day.
            game->Skip(1.5 * hour);
        }
    }
}
}
