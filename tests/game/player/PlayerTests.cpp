/*
 * Checks that what the game holds for the player, such as wallet, goods, cards and avatars, stays
 * equal to what the server holds. Most operations go through a helper that runs one, notes the
 * game's holdings, reloads them from the server and compares the two. Where a test needs a state
 * that play would not reach quickly, it changes the server's data directly and then reloads, since
 * the game would not know of it otherwise. Other tests cover consent, dialogs, pictures, videos,
 * reports and the tutorial's spotlight.
 */
#include "base/Files.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/CardRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/player/Wallet.hpp"
#include "support/GameTest.hpp"
#include "texts/social.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::HasSubstr;

class Player : public GameTest
{
protected:
    static PlayerManager& Me() { return *PlayerManager::Instance(); }
    static AvatarManager& Avatars() { return *AvatarManager::Instance(); }

    // The id has to be in the catalogue, because the result of the search is dereferenced without
    // a check.
    static AvatarPtr Listed(std::string_view id)
    {
        return *std::ranges::find(ProductManager::Instance()->avatarCatalog, id, &AvatarData::itemId);
    }

    // Grants 50,000 of each currency on the server. The reload is needed because the game has its
    // own copy of the balances and would still show the old ones.
    void StartRich()
    {
        StartAsVeteran();
        OnServer([](Server::Call& call) {
            for (const char* currency : {"TK", "CK", "PD"})
                Server::Wallet::Grant(call, currency, 50'000);
        });
        Reload();
    }

    /// All that the game mirrors, in a form that does not depend on order.
    static nlohmann::json Holdings()
    {
        const PlayerData& player = Me().GetPlayerData();
        nlohmann::json all{{"wallet", {player.Token, player.Check, player.PDD}},
                           {"hand", Avatars().CardsInAvatarHand()}};
        for (const ProductPtr& product : Me().ProductsInPlayerInventory())
            all["products"][product->itemId] = product->remainingUses;
        for (const CardPtr& card : Me().CardsInPlayerInventory())
            all["cards"][card->itemId] = {card->itemInstanceId, card->content.xp, card->content.lv, card->content.pm};
        for (const AvatarPtr& avatar : Avatars().Avatars())
        {
            // Works on a copy, so that clearing the field below leaves the game's avatar alone.
            // With it set to zero on both sides, a difference in that field alone does not count.
            AvatarContentData content = avatar->content;
            content.ef.rest.current = 0;
            // The way through text turns the project's own JSON into the library's type, whose
            // diff is used for the comparison.
            all["avatars"][avatar->characterId] = nlohmann::json::parse(DumpJson(ToJson(content)));
        }
        return all;
    }

    // Catches operations that succeed on the server but update the game's copy wrongly, or the
    // other way round. The holdings must be read before the reload, which overwrites them. An
    // empty diff means that they are equal; otherwise the failure shows the paths that differ.
    void ExpectMirrored(std::string_view after)
    {
        const nlohmann::json mirrored = Holdings();
        Reload();
        EXPECT_EQ(nlohmann::json::diff(mirrored, Holdings()), nlohmann::json::array()) << after;
    }

    // Runs the operation, which must answer true, and then compares both sides under the same
    // name.
    void Expect(std::string_view what, Task<bool> operation)
    {
        EXPECT_TRUE(Run(std::move(operation))) << what;
        ExpectMirrored(what);
    }

    void Buy(const std::string& id) { Expect(id, Purchases::BuyProduct(id)); }
};
}

TEST_F(Player, ANewAccountMustAcceptTheTermsOnceAndHasItsStarterGoods)
{
    Start();
    Tap("Refuse");
    // Refusing ends the game, and the terms are asked for again at the next start.
    EXPECT_FALSE(game->IsRunning());

    game->Restart();
    Tap("Accept");
    game->Wait(1);
    Tap("Accept");
    Await("start-up", InitializerManager::InitializeComplete);
    EXPECT_EQ(Me().GetPlayerData().Check, 500);
    EXPECT_TRUE(CardUtil::Find(Me().CardsInPlayerInventory(), "9_T0"));
    EXPECT_EQ(Avatars().CurrentAvatar(), nullptr);
    // The optional consent was left as it came, off, so the advertisements learn of no one.
    EXPECT_FALSE(Me().UserAdsConsent());
    EXPECT_FALSE(game->GetServices().Ads().billboard.user);

    // Nothing is tapped this time. If the terms were asked for again, start-up would not complete
    // and the wait would fail.
    game->Restart();
    Await("start-up", InitializerManager::InitializeComplete);
}

// A refused choice of emotes or phrases is offered again rather than only told.
TEST_F(Player, ARefusedEmoteChoiceGetsTheRetryDialog)
{
    StartAsVeteran();
    // The result is shared with the routine, so it still exists if a failed wait makes the test
    // return while the routine is running.
    const auto saved = std::make_shared<std::optional<bool>>();
    const RoutineHandle saving = Spawn([](std::shared_ptr<std::optional<bool>> result) -> Routine {
        *result = co_await AvatarManager::Instance()->SaveAvatarEmotes({"no_such_emote"});
    }(saved));
    AwaitText(Texts::social::invalid_emote_token());
    // The same refusal has to appear a second time, which shows that the retry really repeats the
    // operation. Only Cancel ends it, with false as the answer.
    Tap("Retry");
    AwaitText(Texts::social::invalid_emote_token());
    Tap("Cancel");
    Await("the operation's end", [&] { return !saving.IsRunning(); });
    EXPECT_EQ(*saved, false);
}

TEST_F(Player, AConsentThatTheServerDoesNotMentionIsKeptAcrossAReload)
{
    StartAsVeteran();
    Run(Me().UpdateTerms(true));
    ASSERT_TRUE(Me().UserAdsConsent());
    // Removes the stored entry, so the next answer from the server says nothing about consent. The
    // game must then keep the yes it has and not fall back to no.
    OnServer([](Server::Call& call) {
        call.db.Run("DELETE FROM user_data WHERE account_id = ? AND key = 'adConsent'", call.account);
    });
    Reload();
    EXPECT_TRUE(Me().UserAdsConsent());
}

// A chain of operations on one account, where the order matters: the gi and the hair must be
// bought before they are put on, coloured, turned or taken off. After each step the holdings are
// compared with the server's.
TEST_F(Player, AfterEveryOperationTheGameHoldsWhatTheServerHolds)
{
    StartRich();
    for (const char* id : {"check2", "xpboost5", "trocarnomeavatar", "resetaravatar", "kimononavyblue", "hairmale2"})
        Buy(id);
    Expect("rename", Avatars().ChangeAvatarName("Zé"));
    Expect("gi", Avatars().EquipCustomize("kimononavyblue", 0, std::nullopt));
    Expect("hair", Avatars().EquipCustomize("hairmale2", 0, "#787878"));
    Expect("colour", Avatars().SetColor("hairmale2", "#C02A2A"));
    Expect("turn", Avatars().SetRotate("hairmale2", 180));
    Expect("undress", Avatars().UnequipCustomize("kimononavyblue"));
    Expect("no gi", Avatars().SetGI());
    Expect("emotes", Avatars().SaveAvatarEmotes({"emoss", "emcry"}));
    Expect("rebuild", Avatars().ResetAvatarAll("Bia", 2, 1, "a_f_s_2"));

    // The bought card takes the place of 9_T0, one of the starter cards, which is why it is looked
    // up in the inventory first.
    const CardPtr bought = Run(Purchases::BuyCard("6_T0"));
    Expect("swap", Avatars().SwapCard(CardUtil::Find(Me().CardsInPlayerInventory(), "9_T0"), bought));

    // Buying a pack and opening it are two operations, and the holdings are compared only after
    // both.
    EXPECT_TRUE(Run(Purchases::BuyProduct("packdiamond")));
    EXPECT_EQ(Run(Me().UnlockNowPackBuy("packdiamond"))["Type"], "diamond");
    ExpectMirrored("a pack");

    // The steps that follow need much experience and a rest that offers a video. Both are written
    // on the server, which the reload then brings into the game.
    OnServer([](Server::Call& call) {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        Server::Experience::Grant(call, avatar.content, 10'000'000);
        avatar.content.ef.rest = {.end = 3'600'000, .adsShow = true};
        Server::Avatars::Save(call, avatar);
    });
    Reload();
    Expect("top-level pack", Avatars().UnlockNowAvatarPack());
    Expect("rest video", Avatars().UpdateAvatarRestAds());
    // The video must have been counted once before the item deals with the rest.
    EXPECT_EQ(Avatars().CurrentAvatar()->content.ef.rest.count, 1);
    Expect("rest item", Avatars().UseAvatarRestItem());

    // A restart builds everything up from nothing, so this also finds values that a mere reload
    // would have left standing.
    const nlohmann::json before = Holdings();
    game->Restart();
    Await("start-up", InitializerManager::InitializeComplete);
    EXPECT_EQ(Holdings(), before);
}

TEST_F(Player, AvatarsAreBoughtSwitchedAndDeleted)
{
    StartRich();
    const std::string first = Avatars().CurrentAvatar()->characterId;
    Run(Avatars().BuyAvatar("Bia", Listed("a_f_h_4")));
    EXPECT_EQ(Avatars().CurrentAvatar()->characterName, "Bia");
    ExpectMirrored("a second avatar");

    // Buying makes the new avatar the current one, so its id can be read here.
    const std::string second = Avatars().CurrentAvatar()->characterId;
    Expect("switch", Avatars().ChangeCurrentAvatar(""));
    EXPECT_EQ(Avatars().CurrentAvatar()->characterId, first);
    // The answer names the avatar that takes over, which is the second one after the first has
    // been deleted.
    EXPECT_EQ(Run(Avatars().DeleteAvatar(first)), second);
    EXPECT_EQ(Run(Avatars().DeleteAvatar(second)), "");
    EXPECT_TRUE(Avatars().Avatars().empty());
}

TEST_F(Player, ASecondAvatarIsBoughtByTouchAtThePriceItShows)
{
    StartRich();
    const int tokens = Me().GetPlayerData().Token;
    // Balance and price are read before the purchase, as the button's label and the final balance
    // are both checked against them.
    const int price = ProductUtil::GetAvatarPrice();
    Tap("Customize");
    Tap("NewAvatar");
    Tap("Accept");
    AwaitScene("AvatarScene");
    Tap("Female");
    Tap("saveAvatarBtn");

    // The label is read as plain text after typesetting, so markup must have been resolved by
    // then. A remaining angle bracket would mean that the player sees a raw tag.
    const std::string label = [&] {
        Await("the name dialog", [] { return bool(Scene::Current().Find("Ok")); });
        return Scene::Current().Find("Ok")->FindPart<Button>()->Label()->Typeset().PlainText();
    }();
    EXPECT_THAT(label, HasSubstr(std::to_string(price)));
    EXPECT_THAT(label, testing::Not(HasSubstr("<")));
    Tap("nameInput");
    game->Type("Bia");
    Tap("Ok");
    AwaitHome();

    EXPECT_EQ(Avatars().Avatars().size(), 2u);
    EXPECT_EQ(Avatars().CurrentAvatar()->characterName, "Bia");
    EXPECT_EQ(Me().GetPlayerData().Token, tokens - price);
    ExpectMirrored("an avatar bought by touch");
}

TEST_F(Player, APurchaseWhoseReplyIsLostIsPaidAndDeliveredOnce)
{
    StartRich();
    const int tokens = Me().GetPlayerData().Token;
    const int boosts = Me().Uses("xpboost1");
    // Two replies to the purchase get lost after the server has been asked, so the game has to
    // repeat it. The price of 10 may still be taken only once and one boost delivered.
    game->Fault("PurchaseItem", FaultyTransport::Fault::LoseReply, 2);
    Buy("xpboost1");
    EXPECT_EQ(Me().GetPlayerData().Token, tokens - 10);
    EXPECT_EQ(Me().Uses("xpboost1"), boosts + 1);

    EXPECT_EQ(Run(Purchases::BuyFromShop(ProductUtil::Find("noads"))), Purchases::BuySituations::ITEM_BOUGHT);
    EXPECT_GT(Me().GetPlayerData().nad, 0);
    ExpectMirrored("no ads");
}

TEST_F(Player, AHeadPictureComesBackFromTheServer)
{
    StartAsVeteran();
    Future<bool> uploaded;
    Avatars().UploadAvatarPicture(Texture::FromBitmap(Bitmap(24, 27, Color::White())), "some-opponent",
                                  uploaded.Resolver());
    // The upload reports through the resolver, and the download must not begin before it is over.
    Await("the upload", [&] { return uploaded.IsOver(); });
    EXPECT_EQ(Run(AvatarManager::GetAvatarPictureCR("some-opponent"))->Size(), Vec2(24, 27));
    EXPECT_EQ(Run(AvatarManager::GetAvatarPictureCR("../nobody")), nullptr);
}

TEST_F(Player, AnOwnPictureAskedForStopsTheDownloadBeforeWhichAnswersThatItStopped)
{
    StartAsVeteran();
    // The two pictures differ in width, 24 against 31, so the size alone tells which of them came
    // back.
    for (const auto& [id, width] : {std::pair("first", 24), std::pair("second", 31)})
    {
        Future<bool> uploaded;
        Avatars().UploadAvatarPicture(Texture::FromBitmap(Bitmap(width, 27, Color::White())), id, uploaded.Resolver());
        Await("the upload", [&] { return uploaded.IsOver(); });
    }
    std::optional<AvatarManager::PictureAnswer> first;
    std::optional<AvatarManager::PictureAnswer> second;
    // Both requests are started without a wait between them, so the second comes while the first
    // is still under way.
    Spawn(MakeRoutine([&]() -> Routine { first = co_await Avatars().GetAvatarPicture("first"); }));
    Spawn(MakeRoutine([&]() -> Routine { second = co_await Avatars().GetAvatarPicture("second"); }));
    Await("both answers", [&] { return first && second; });
    // A stopped download and a missing picture both come without a picture; only this flag tells
    // them apart, as the last lines show for an unknown id.
    EXPECT_TRUE(first->stopped);
    EXPECT_EQ(first->picture, nullptr);
    EXPECT_FALSE(second->stopped);
    ASSERT_NE(second->picture, nullptr);
    EXPECT_EQ(second->picture->Size(), Vec2(31, 27));

    // One alone runs to its end, and a missing picture is an answer too.
    EXPECT_FALSE(Run(Avatars().GetAvatarPicture("first")).stopped);
    const AvatarManager::PictureAnswer none = Run(Avatars().GetAvatarPicture("nobody"));
    EXPECT_FALSE(none.stopped);
    EXPECT_EQ(none.picture, nullptr);
}

TEST_F(Player, AVideoPaysOnlyWhenWatchedToItsEnd)
{
    StartAsVeteran();
    AdsManager& ads = *AdsManager::Instance();
    EXPECT_TRUE(Run(ads.SeeVideo()));

    std::optional<bool> rewarded;
    Spawn(MakeRoutine([&]() -> Routine { rewarded = co_await ads.SeeVideo(); }));
    game->Wait(2);
    Inspect("video");
    Tap("Close");
    // Compared as an optional: an empty one would not equal false, so closing the video must have
    // brought the answer already.
    EXPECT_EQ(rewarded, false);

    // With no video on offer the answer is false as well, but this time the player is told why.
    game->GetServices().Ads().outage = "no fill";
    EXPECT_FALSE(Run(ads.SeeVideo()));
    AwaitText("no video to watch");
}

TEST_F(Player, ReportsGoToABoundedLocalFile)
{
    StartAsVeteran();
    // The reported sum adds the pack's own 5 to the cards' 2 and 0, which makes 7.
    AnalyticsUtil::SendPackInfo(ParseJson(R"({"Type": "gold", "Check": 5, "cards": [{"check": 2}, {"check": 0}]})"));
    game->Wait(0.1);
    EXPECT_THAT(Files::Read(game->DataFolder() / "analytics.jsonl"),
                HasSubstr(R"("name":"PackOpen","parameters":{"PackName":"gold","check":7,"CardXP":1})"));

    const auto file = game->DataFolder() / "small.jsonl";
    // Every line is written through a new log object, so the limit of 500 bytes has to hold for
    // what is already in the file and not just for what one object has written.
    for (int line = 0; line < 100; ++line)
        ReportLog(file, 500).Record(0, "event", {{"line", line}});
    EXPECT_LE(file_size(file), 500u);
}

TEST_F(Player, TheSpotlightFollowsItsTargetsALiftedWidgetTakesTouchesAndPopupsLieOnTop)
{
    StartAsVeteran().Wait(5);
    const auto parse = [](std::string_view xml) { return Content::Current().ParseTemplate(xml, "Test.xml"); };
    const Ref<Object> scene = parse(R"(<Canvas order="50"><Button name="one" style="primary" text="One" x="-400"/>
                                       <Button name="two" style="primary" text="Two" x="400"/></Canvas>)")
                                  .Instantiate();
    const Ref<Widget> one = scene->Find("one").As<Widget>(), two = scene->Find("two").As<Widget>();
    TutorialManager& tutorials = *TutorialManager::Instance();
    const RoutineHandle guide = ShowGuide(Guide::TutorialArsenalAllCards1Modal, {one});
    const auto modal = tutorials.OpenModals().back();
    // Gives the overlay a second target besides the one the guide was opened with. A tap on it
    // will later end the step.
    modal->GetObject().GetComponentInChildren<TutorialOverlay>()->Follow(1, two);
    TutorialUtil::CreatePointingHand(two, PointFrom::Below);
    Tween::MoveY(one, 200, 0.5f);
    game->Wait(1);
    Inspect("spotlight");
    const Ref<Dimmer> dimmer = modal->GetObject().GetComponentInChildren<Dimmer>();
    // The canvas centre lies at 960, 540. The first button stands 400 to the left and has been
    // moved up to 200, which gives 560, 740; the second stands 400 to the right, at 1360, 540. The
    // light must have followed the moving button.
    EXPECT_EQ(dimmer->Light(0).centre, Vec2(560, 740));
    EXPECT_EQ(dimmer->Light(1).centre, Vec2(1360, 540));
    // The light falls on this button, yet the overlay still lies above it, so it cannot be touched
    // until it is lifted over the overlay below.
    EXPECT_FALSE(game->Find("two"));

    tutorials.OverHolder().Set("key", two);
    EXPECT_TRUE(game->Find("two"));
    // The popup has to lie above even the lifted button. Closing it must not count as a touch on
    // the guide, which goes on running.
    Popups::ShowError("On top");
    Tap("Close");
    game->Wait(1);
    EXPECT_TRUE(guide.IsRunning());

    Tap("two");
    Await("the step's end", [&] { return !guide.IsRunning(); });
    // Clearing the key puts the button back under its old parent, and at the place where it stood
    // before.
    tutorials.OverHolder().Set("key", nullptr);
    EXPECT_EQ(two->Parent(), scene);
    EXPECT_EQ(two->CanvasPosition(), Vec2(1360, 540));
}
}
