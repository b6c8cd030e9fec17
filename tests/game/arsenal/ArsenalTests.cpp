/*
 * Plays the arsenal screen by taps and drags against a live server, then checks the hand, the
 * cards and the balances that result. Most tests begin with OpenWith, which starts a veteran,
 * alters the account on the server, reloads the client and only then opens the screen. Where a
 * change must last, a test reloads once more, so that what it reads comes from the server and not
 * from what the client remembers. Cards go by number and tier, as in 9_T0, and the tests count on
 * the veteran holding 9_T0 but not 6_T0 at the start.
 */
#include "game/arsenal/list/ArsenalListUI.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/popups/PopupBaseModal.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Wallet.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Pupil.hpp"
#include "texts/arsenal.hpp"
#include "texts/common.hpp"

#include <set>

namespace Ferrowind::Testing
{
namespace
{
using namespace Server;

class Arsenal : public GameTest
{
protected:
    void Open()
    {
        AwaitHome();
        Tap("Arsenal");
        Await("the arsenal", [&] { return game->Shows(Texts::arsenal::view_all_token()); });
        game->Wait(0.5);
    }

    /// Opens it for a player who has that much of every currency, after `change` on the server.
    void OpenWith(int funds, const std::function<void(Server::Call&)>& change = {}, DriverOptions options = {})
    {
        StartAsVeteran(std::move(options));
        OnServer([&](Server::Call& call) {
            for (const char* currency : {CurrencyCode::token, CurrencyCode::check, CurrencyCode::pdd})
            {
                // The whole balance is spent before the grant, so the player ends with exactly
                // `funds` whatever a veteran starts with. This also makes a fund of 0 mean an
                // empty purse.
                Wallet::Spend(call, currency, Wallet::Balance(call, currency));
                Wallet::Grant(call, currency, funds);
            }
            // Runs last, so that `change` finds the purse already set.
            Invoke(change, call);
        });
        // The client was started before the server changed the account, so it has to load it anew
        // before the screen opens.
        Reload();
        Open();
    }

    // Sets the level, experience and uses outright instead of adding to them, and keeps the rest
    // of the stored progress. Leaving out `uses` sets them to 0.
    static void Train(Server::Call& call, std::string_view cardId, int level, int xp, int uses = 0)
    {
        Inventory::CardProgress progress = Inventory::LoadProgress(call, cardId);
        progress.lv = level;
        progress.xp = xp;
        progress.st.t1 = uses;
        Inventory::SaveProgress(call, progress);
    }

    // Lifts the avatar to level 30 with its five attributes at the most that level allows, so that
    // its own level and attributes do not stand in the way of what a test does with cards.
    static void MakeExpert(Server::Call& call)
    {
        AvatarData avatar = Avatars::LoadCurrent(call);
        const int most = RuleUtil::MaxAttribute(call.rules, 30);
        avatar.content.lv = 30;
        avatar.content.at = {most, most, most, most, most};
        Avatars::Save(call, avatar);
    }

    // The table starts at level 1, so level 2 is read from index 1. It reads the rules of the
    // running game, which is why the tests call it inside the change given to OpenWith, after the
    // start.
    static int XpOfLevel(int level)
    {
        return RuleManager::RulesData().progressionRules->cardProgression.at(level - 1).xp;
    }

    /// Drags the list by touch until the whole tile of the card is in view while the list rests. The list builds its
    /// tiles as it scrolls, so the tile may not exist before the finger has brought the cards above it in. Each turn
    /// back halves the drag, since the list glides on after the finger lifts.
    void Reveal(std::string_view cardId)
    {
        constexpr int mostDrags = 60;
        const auto list = Scene::Current().FindFirst<ArsenalListUI>();
        const Ref<ScrollView> scroll = list->GetComponent<ScrollView>();
        const Rect view = scroll->WorldRect();
        float reach = 300;
        int heading = 0;
        for (int drags = 0; drags < mostDrags; ++drags)
        {
            const Ref<ArsenalCardHolderUI> tile = list->FindTile(cardId);
            // A tile that is not built yet gets an empty place, which is never compared: a missing
            // tile counts as lying further down.
            const Rect place = tile ? tile->GetWidget().WorldRect() : Rect{};
            if (tile && place.min.y >= view.min.y && place.max.y <= view.max.y)
                return;
            // A finger that moves up brings the cards below into view.
            const int wanted = !tile || place.min.y < view.min.y ? 1 : -1;
            // The first drag has no heading before it and so is no turn. After that the reach goes
            // 300, 150, 75 with each turn, which stops the list from swinging past the tile for
            // ever.
            if (heading != 0 && wanted != heading)
                reach /= 2;
            heading = wanted;
            // The drag is centred on the view. With a reach of 300 and a heading of 1 the finger
            // goes from 150 below the centre to 150 above it.
            const Vec2 half(0, static_cast<float>(heading) * reach / 2);
            game->Drag(view.Centre() - half, view.Centre() + half);
            // No offset is expected to be -1, so the first look cannot pass. The list rests once
            // two looks in a row find the same offset.
            float last = -1;
            Await("the list to rest", [&] { return std::exchange(last, scroll->Offset()) == scroll->Offset(); });
        }
        FAIL() << "no drag brought card " << cardId << " into view";
    }

    /// How many badges that tell of an unusable card are showing.
    static int Warnings()
    {
        // An icon counts only when all its parents are active as well, so badges in a hidden part
        // of the screen are left out.
        return std::ranges::count_if(Scene::Current().FindAll<ArsenalBadgesUI>(), [](const auto& badges) {
            return badges->GetObject().Find("invalidIcon")->IsActiveInHierarchy();
        });
    }

    void Choose(const std::string& cardId, std::string_view option)
    {
        Tap("Card " + cardId);
        Tap(option);
    }

    // The two seconds give the purchase time to go through before a test looks at its result.
    void Accept()
    {
        Tap("Accept");
        game->Wait(2);
    }

    /// Taps whatever the lesson's hand points at.
    void FollowTheHand(std::string_view expected)
    {
        game->Wait(1);
        const auto hands = Scene::Current().FindAll<TooltipPointingHandUI>();
        // With two hands the player could not tell which to follow, and with none the lesson is
        // stuck. The assertion also guards front() below.
        ASSERT_EQ(hands.size(), 1u) << expected;
        Inspect(fmt::format("arsenal-hand-{}", expected));
        EXPECT_THAT(HandFaults(), testing::IsEmpty()) << expected;
        // The hand sits under the widget it points at, so the centre of its parent is the target.
        // It is compared with the centre of the expected button before the tap, because the tap
        // moves the lesson on.
        const Vec2 pointedAt = hands.front()->GetWidget().ParentWidget()->WorldRect().Centre();
        ASSERT_TRUE(game->Find(expected)) << expected;
        EXPECT_LT(glm::distance(game->Find(expected)->centre, pointedAt), 20) << expected;
        Tap(expected);
    }

    void CloseGuide(std::string_view name)
    {
        Await(name, [&] { return bool(Scene::Current().Find(name)); });
        game->Wait(1);
        Inspect(fmt::format("arsenal-{}", name));
        // A tap in the middle of the screen is enough to close a guide. The wait for its end keeps
        // the next step from tapping into a guide that is still there.
        game->Tap(Display::Size() / 2.f);
        Await("its end", [&] { return !Scene::Current().Find(name); });
    }
};

TEST_F(Arsenal, ANewPlayerFollowsTheHandToANewCardWhichIsDealtAndKept)
{
    for (const auto& [size, language] :
         {std::pair(glm::ivec2(1280, 720), "en_US"), std::pair(glm::ivec2(960, 720), "pt_BR")})
    {
        SCOPED_TRACE(language);
        StartAsVeteran({.size = size, .language = language});
        OnServer([](Server::Call& call) {
            // Only these three lessons are struck off. The others stay finished, so no other
            // lesson steps in between.
            Json finished = ParseJson(UserData::Get(call, "tutorials").value());
            for (const char* lesson : {"Arsenal1", "ArsenalSwap", "ArsenalFinger"})
                finished.erase(lesson);
            UserData::Set(call, "tutorials", DumpJson(finished));
        });
        // The lessons changed on the server after the game had started, so the manager has to read
        // them again before the arsenal opens.
        Run(TutorialManager::Instance()->InitializeCR());
        Open();
        for (const char* guide : {"Welcome", "HandMenu", "PositionMenu", "AllCards"})
            CloseGuide(fmt::format("TutorialArsenal{}1Modal", guide));

        FollowTheHand("Tab Standing");
        // The player strays here, against the hand. The hand must then point at SwitchView to lead
        // back before it goes on to the card.
        Tap("SwitchView");
        for (const char* step : {"SwitchView", "Card 9_T0", "Swap", "Card 6_T0", "Unlock", "Accept"})
            FollowTheHand(step);
        CloseGuide("TutorialArsenalSwap1Modal");
        FollowTheHand("ConfirmSwap");
        game->Wait(1);
        FollowTheHand("Back");
        EXPECT_TRUE(TutorialUtil::TutorialFinished(Tutorial::ArsenalFinger));

        // After a restart the hand can only come from what was saved, so the fight shows that the
        // swap was kept and is really dealt.
        game->Restart();
        AwaitHome();
        MatchManager::Instance()->PVEMatch(TypeMatch::PVE);
        FightPlayer player(*game);
        player.Enter();
        player.AwaitTurn();
        EXPECT_TRUE(game->Find("Card 6_T0"));
        EXPECT_FALSE(game->Find("Card 9_T0"));
    }
}

TEST_F(Arsenal, ACardGainsAnEarnedLevelABoughtLevelAndPremium)
{
    constexpr int funds = 100'000;
    OpenWith(funds, [](Server::Call& call) {
        MakeExpert(call);
        // Level 1 with the experience of level 2 is a level earned but not yet taken, which is
        // what makes LevelUp appear. Once taken, nothing is left over for another, so the button
        // must go.
        Train(call, "9_T0", 1, XpOfLevel(2));
    });
    Tap("LevelUp");
    game->Wait(2);
    EXPECT_EQ(ArsenalCards::Look("9_T0")->content.lv, 2);
    EXPECT_FALSE(game->Find("LevelUp"));

    // Read before buying, since the price is worked out from the card as it stands: it is at level
    // 2 now and at level 3 afterwards.
    const float levelPrice = ProductUtil::GetValueToBuyUpgradeCardNumber(*ArsenalCards::Look("9_T0"));
    Choose("9_T0", "BuyLevel");
    Accept();
    Choose("9_T0", "Premium");
    Accept();
    Tap("Card 9_T0");
    game->Wait(0.5);
    EXPECT_FALSE(game->Find("Premium"));

    Reload();
    EXPECT_EQ(ArsenalCards::Look("9_T0")->content.lv, 3);
    EXPECT_EQ(ArsenalCards::Look("9_T0")->content.pm, 1);
    // Only the bought level is missing from this balance, which also shows that the earned one
    // cost nothing. Premium is paid in the other currency.
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::check), funds - levelPrice);
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::pdd), funds - ProductUtil::GetValueToMakePremiumCardNumber());
}

TEST_F(Arsenal, AHigherTierIsEarnedBoughtAndUsed)
{
    OpenWith(100'000, [](Server::Call& call) {
        MakeExpert(call);
        Train(call, "9_T0", 8, XpOfLevel(8), 10'000);
    });
    Choose("9_T0", "Info");
    // The player owns only 9_T0, so this tier is two steps away and cannot be had yet. Previous
    // leads to 9_T1, which can.
    Tap("Tier 2");
    game->Wait(0.5);
    Inspect("arsenal-info-locked");
    EXPECT_FALSE(game->Find("Promote")) << "the tier before it is not owned";
    EXPECT_TRUE(game->Shows(Texts::arsenal::previous_tier_token()));

    Tap("Previous");
    Tap("Promote");
    Accept();
    Inspect("arsenal-info-owned");
    Tap("Use");
    Await("the new tier", [&] { return game->Find("Card 9_T1").has_value(); });
    Reload();
    EXPECT_TRUE(LocalPlayer::HasInHand("9_T1"));
    EXPECT_FALSE(LocalPlayer::HasInHand("9_T0"));
}

TEST_F(Arsenal, EachRefusalSaysWhyAndChangesNothing)
{
    OpenWith(0);
    // Here "check" is the text of an icon, the tick, and not the currency of the same name. A
    // refusal that wore it would look like a success.
    const auto wearsTick = [&] {
        for (const Ref<PopupBaseModal>& dialog : game->GetEngine().scene.FindAll<PopupBaseModal>())
            for (const Ref<Icon>& icon : dialog->GetObject().GetComponentsInChildren<Icon>())
                if (icon->IsActiveInHierarchy() && icon->GetText() == "check")
                    return true;
        return false;
    };
    const auto expectRefusal = [&](const std::string& message) {
        // Only the text before the first tag is awaited. A message without a tag is awaited whole,
        // since find then gives npos and substr takes everything.
        AwaitText(message.substr(0, message.find('<')));
        EXPECT_FALSE(wearsTick()) << message;
        Tap("Close");
        game->Wait(1);
    };
    const auto checks = [](float value) { return PackUtil::AmountText("check", static_cast<int>(value)); };
    const auto points = [](float value) { return PackUtil::AmountText("pdd", static_cast<int>(value)); };
    Choose("9_T0", "BuyLevel");
    expectRefusal(Texts::common::no_check_buy_token(
        checks(ProductUtil::GetValueToBuyUpgradeCardNumber(*ArsenalCards::Look("9_T0")))));
    // The menu of the card outlives the refusal, so Premium is tapped without choosing the card
    // again.
    Tap("Premium");
    expectRefusal(Texts::common::no_pdd_buy_token(points(ProductUtil::GetValueToMakePremiumCardNumber())));
    Tap("Swap");
    Tap("Card 6_T0");
    Tap("Unlock");
    expectRefusal(
        Texts::common::no_pdd_buy_token(points(ProductUtil::GetValueToUnlockCardNumber(*CardUtil::Find("6_T0")))));
    // A card that was refused must not have been put up for the swap either.
    EXPECT_FALSE(game->Find("ConfirmSwap"));

    // Taken as a copy, because OpenWith starts the game again. The card stands at the cap with
    // enough experience for the next level, so the cap alone can refuse it. MakeExpert is left
    // out, as the avatar has to stay at its low level.
    const auto cap = RuleManager::RulesData().gameRules->clash.levelCapByAvatar.front();
    OpenWith(100'000, [&](Server::Call& call) { Train(call, "9_T0", cap.CardLevel, XpOfLevel(cap.CardLevel + 1)); });
    Tap("LevelUp");
    expectRefusal(Texts::arsenal::update_cap_token(cap.AvatarLevel + 1));
    EXPECT_EQ(ArsenalCards::Look("9_T0")->content.lv, cap.CardLevel);
}

TEST_F(Arsenal, AnOwnedCardFromTheCollectionTakesThePlaceOfOneOfTheHand)
{
    OpenWith(0, [](Server::Call& call) { Inventory::AddCard(call, "6_T0"); });
    Tap("SwitchView");
    game->Wait(0.5);
    Reveal("6_T0");
    Choose("6_T0", "Swap");
    // Taps on the card in the hand take turns: the first picks its slot, the second gives it up
    // and the third picks it again, so that the swap can be confirmed.
    Tap("Card 9_T0");
    Tap("Card 9_T0");
    game->Wait(0.5);
    EXPECT_FALSE(game->Find("ConfirmSwap")) << "a second tap empties the slot";
    Tap("Card 9_T0");
    Tap("ConfirmSwap");
    game->Wait(2);
    EXPECT_TRUE(LocalPlayer::HasInHand("6_T0"));
    EXPECT_FALSE(LocalPlayer::HasInHand("9_T0"));
}

TEST_F(Arsenal, APremiumCardIsPaidInTokens)
{
    constexpr int funds = 1000;
    OpenWith(funds, MakeExpert);
    Tap("SwitchView");
    Tap("Tab Mounted");
    game->Wait(0.5);
    Reveal("161_T0");
    Inspect("arsenal-premium-offer");
    Tap("Buy");
    AwaitText(Texts::arsenal::arsenal_buy_premium());
    Accept();
    const float price = ProductUtil::GetValueToUnlockCardNumber(*CardUtil::Find("161_T0"));
    // Checked here and again after the reload, so that the client's own sum and the server's must
    // both agree with the price.
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::token), funds - price);

    Reload();
    EXPECT_TRUE(ArsenalCards::Look("161_T0")->inventory);
    EXPECT_EQ(ArsenalCards::Look("161_T0")->content.pm, 1);
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::token), funds - price);
    // The card is premium from the start, yet this currency is untouched: the tokens paid for
    // everything.
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::pdd), funds);
}

TEST_F(Arsenal, ACardThatTheAvatarMayNotUseIsFlaggedUntilItIsSwappedOut)
{
    OpenWith(0, [](Server::Call& call) {
        const std::string avatar = Avatars::LoadCurrent(call).characterId;
        // The card is put into the hand on the server, past the checks of the screen. The
        // veteran's hand has to hold 9_T0, whose place it takes.
        std::vector<std::string> hand = Avatars::Hand(call, avatar);
        *std::ranges::find(hand, "9_T0") = "25_T0";
        Inventory::AddCard(call, "25_T0");
        Avatars::SetHand(call, avatar, hand);
    });
    Inspect("arsenal-invalid");
    EXPECT_EQ(Warnings(), 2) << "its tile and its tab";
    Choose("25_T0", "Swap");
    Tap("Card 9_T0");
    Tap("ConfirmSwap");
    game->Wait(2);
    EXPECT_TRUE(LocalPlayer::HasInHand("9_T0"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(Arsenal, ATierPickedInTheInfoPanelIsTheOneSwappedIn)
{
    // Both tiers are owned, so either could go into the hand. The test taps 6_T0 and moves on to
    // 6_T1 in the panel, and the one picked last must win.
    OpenWith(0, [](Server::Call& call) {
        MakeExpert(call);
        Inventory::AddCard(call, "6_T0");
        Inventory::AddCard(call, "6_T1");
        Train(call, "6_T0", 8, XpOfLevel(8), 10'000);
    });
    const auto play = [&](std::initializer_list<const char*> steps) {
        for (const char* step : steps)
            Tap(step);
        game->Wait(2);
    };
    play({"Card 9_T0", "Swap", "Card 6_T0", "CandidateInfo", "Next", "Choose", "ConfirmSwap"});
    EXPECT_TRUE(LocalPlayer::HasInHand("6_T1"));

    // The first half left 9_T0 out of the hand, which this half needs: it now goes from the
    // collection into the place of 1_T0.
    play({"SwitchView"});
    Reveal("9_T0");
    play({"Card 9_T0", "Info", "Replace", "Card 1_T0", "ConfirmSwap"});
    EXPECT_TRUE(LocalPlayer::HasInHand("9_T0"));
    EXPECT_FALSE(LocalPlayer::HasInHand("1_T0"));
}

TEST_F(Arsenal, ACardTappedAsTheListGlidesOnKeepsItsMenu)
{
    OpenWith(0);
    Tap("SwitchView");
    game->Wait(0.5);
    // There is no wait after the drag, so the tap lands while the list still moves.
    game->Drag({960, 300}, {960, 600});
    Tap("Card 3_T0");
    game->Wait(0.5);
    EXPECT_TRUE(game->Find("Info")) << "the finger holds the list, so the menu stays";
}

TEST_F(Arsenal, CardsScrolledIntoViewAtAScreenfulASecondWereFilledInBeforeTheyCame)
{
    OpenWith(0);
    Tap("SwitchView");
    game->Wait(1);
    ScrollView& list = *Scene::Current().FindFirst<ArsenalListUI>()->GetComponent<ScrollView>();
    const Rect screen{Vec2(0), Display::Size()};
    std::set<std::string> filled; // By the end of the frame before.
    std::set<std::string> inView;
    int arrivals = 0;
    game->WaitUntil(
        [&] {
            // Each look first judges the tiles that came into view and only then updates `filled`,
            // so a tile has to have been filled by the look before. Turning the two round would
            // let a tile filled on arrival pass.
            for (const Ref<ArsenalCardHolderUI>& tile : Scene::Current().FindAll<ArsenalCardHolderUI>())
            {
                const Rect rect = tile->GetWidget().WorldRect();
                const bool seen = rect.max.x > screen.min.x && rect.min.x < screen.max.x && rect.max.y > screen.min.y &&
                                  rect.min.y < screen.max.y;
                // A tile counts once, on its first arrival. Those in view before the list has
                // moved are passed over, as they had no chance to be filled ahead.
                if (seen && inView.insert(tile->Id()).second && list.Offset() > 0)
                {
                    ++arrivals;
                    EXPECT_TRUE(filled.contains(tile->Id())) << tile->Id() << " was made as it came into view";
                }
                if (tile->CardHolder()->IsActiveInHierarchy())
                    filled.insert(tile->Id());
                else
                    filled.erase(tile->Id());
            }
            // At sixty frames a second, 18 a frame makes 1080 a second.
            list.SetOffset(list.Offset() + 18);
            return list.Offset() >= list.MaxOffset();
        },
        60);
    // Without this the test would pass if the list never moved or held no tiles.
    EXPECT_GT(arrivals, 100);
}

TEST_F(Arsenal, SwitchingViewsQuicklyNeverDoublesAGroup)
{
    OpenWith(0);
    // Five taps are an odd number, so the view ends up switched. A view built twice, or left over
    // from an earlier tap, would bring the count above nine.
    for (int taps = 1; taps <= 5; ++taps)
        game->Tap("SwitchView");
    game->Wait(1);
    EXPECT_EQ(Scene::Current().FindAll<ArsenalGroupUI>().size(), 9u);
    game->Tap("SwitchView");
    game->Tap("SwitchView");
    // The two taps before cancel out, so the tab is chosen in the same view as above and leaves
    // its one group.
    game->Tap("Tab Mounted");
    game->Wait(1);
    EXPECT_EQ(Scene::Current().FindAll<ArsenalGroupUI>().size(), 1u);
}

TEST_F(Arsenal, ThePreviewPlaysTheMoveTurnsByDragAndLeadsBack)
{
    OpenWith(0);
    Choose("9_T0", "Preview");
    game->Wait(1.2);
    const auto fighters = Scene::Current().FindAll<CharacterLPHelper>();
    ASSERT_EQ(fighters.size(), 2u);
    Inspect("arsenal-preview");
    // Heads this close mean that the two are in the move together and not standing apart.
    EXPECT_LT(glm::distance(fighters[0]->Head()->Position(), fighters[1]->Head()->Position()), 1.5f);

    game->Drag({900, 500}, {1200, 500});
    // The drag turns the parent of the fighter, so the fighter's own angles would not show it.
    EXPECT_LT(fighters[0]->GetObject().Parent()->LocalEuler().y, -45);
    Tap("ClosePreview");
    // These taps are the check that the preview led back, since they need the arsenal and its menu
    // to be there again.
    Tap("Card 9_T0");
    Tap("Info");
}

TEST_F(Arsenal, NothingOverflowsInEitherLanguage)
{
    for (const DriverOptions& options : {DriverOptions{}, DriverOptions{.size = {1024, 768}, .language = "pt_BR"}})
    {
        OpenWith(500, [](Server::Call& call) { Train(call, "9_T0", 1, XpOfLevel(2), 3); }, options);
        // The order matters, as each step needs what the ones before it opened. Close and the two
        // ClosePanel clear the way to the tabs.
        for (const char* step : {"Card 9_T0", "Swap", "Card 6_T0", "CandidateInfo", "Next", "TierInfo", "Close",
                                 "ClosePanel", "ClosePanel", "Tab HalfGuardDeep", "BottomButton", "SwitchView"})
        {
            Tap(step);
            game->Wait(0.6);
            // The test expects nothing itself: it relies on Inspect to find the faults in each
            // state.
            Inspect(fmt::format("arsenal-{}-{}", options.language, step));
        }
        game->Drag({960, 300}, {960, 900});
        game->Wait(0.2);
        Inspect(fmt::format("arsenal-{}-scrolled", options.language));
    }
}
}
}
