/*
 * Drives the wardrobe screen end to end: items and services are bought, worn, coloured and taken
 * off, and avatars are created, switched and deleted, with taps by name in a running game. Most
 * tests go through Open, which fixes the wallet on the server, restarts the game and walks from
 * home to the wardrobe. After that they compare three views of the same state: what the screen
 * offers, what the 3D character shows, and what the current avatar and the balances say. Since
 * many taps end in a server call, results are awaited before they are checked.
 */
#include "engine/render/Model.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/screens/customize/CustomizeUI.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/RuleUtil.hpp"
#include "server/accounts/UserData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/player/Wallet.hpp"
#include "support/FightPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/Pupil.hpp"
#include "texts/common.hpp"
#include "texts/customize.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::ElementsAre;

class WardrobeTest : public GameTest
{
protected:
    // Leaves the wardrobe open with exactly the given balances. The draws option is overwritten
    // here, so a caller's own value for it has no effect.
    void Open(int tokens, int checks, DriverOptions options = {})
    {
        options.draws = WantsPictures();
        StartAsVeteran(options);
        OnServer([&](Server::Call& call) {
            for (const auto& [currency, amount] : {std::pair("TK", tokens), std::pair("CK", checks)})
            {
                // Spending the whole balance before granting makes the result independent of what
                // the veteran starts with. Open(90, 0) ends at 90 tokens, whatever was there
                // before.
                Server::Wallet::Spend(call, currency, Server::Wallet::Balance(call, currency));
                Server::Wallet::Grant(call, currency, amount);
            }
        });
        // The wallet was changed behind the running game's back, so the game starts anew before a
        // test reads a balance from it.
        game->Restart();
        Reopen();
    }

    // Needs a game that is at home or on its way there; from any other screen AwaitHome has
    // nothing to wait for.
    void Reopen()
    {
        AwaitHome();
        Tap("Customize");
        AwaitWardrobe();
    }

    void AwaitWardrobe()
    {
        // After a switch or a deletion the old wardrobe can still be on screen, and its HATS entry
        // would satisfy the wait below at once. The second gives it time to go.
        game->Wait(1);
        Await("the wardrobe", [&] { return game->Find("HATS").has_value(); });
    }

    /// The first tile that shows, of an item that the player does not own.
    std::string ForSale(std::string_view category)
    {
        // The category stays open after the call, so the caller can tap the returned id directly.
        Tap(category);
        game->Wait(0.1);
        // Targets include buttons and tabs as well as tiles; only names that are known products
        // count.
        for (const Target& target : game->Targets())
            if (ProductUtil::Find(target.name) && !CustomizeUtil::IsMine(target.name))
                return target.name;
        throw std::runtime_error("Nothing is for sale");
    }

    Ref<CharacterMPHelper> Character()
    {
        return game->GetEngine().scene.Root().GetComponentInChildren<CharacterMPHelper>();
    }

    // Names of what is really visible on the head: inactive children and children without a Model
    // of their own are left out. The object names equal the product ids, which lets tests compare
    // the two.
    std::vector<std::string> OnHead()
    {
        game->Wait(0.1);
        std::vector<std::string> ids;
        for (const Ref<Object>& child : Character()->HeadContainer()->Children())
            if (child->IsActive() && child->GetComponent<Model>())
                ids.push_back(child->Name());
        return ids;
    }

    static AvatarPtr Current() { return AvatarManager::Instance()->CurrentAvatar(); }
    // Null when the current avatar does not wear the item, so callers test the result before they
    // read its content.
    static ProductPtr Worn(std::string_view id) { return ProductUtil::Find(Current()->content.iv, id); }

    void EnterName(const std::string& name)
    {
        Tap("nameInput");
        game->Type(name);
        Tap("Ok");
    }

    // Deleting asks twice. The second question is awaited by its text because both are answered by
    // a button named Accept, and a tap too early would hit the first one again.
    void Delete()
    {
        Tap("DeleteAction");
        Tap("Accept");
        AwaitText(Texts::customize::delete_confirmation_realy_token());
        Tap("Accept");
    }
};

TEST_F(WardrobeTest, AnItemOfEachCategoryIsBoughtWornAndTakenOff)
{
    // With no tokens at all, each purchase below has to be paid in checks.
    Open(0, 100'000);
    Inspect("wardrobe");
    for (const char* category :
         {"GI", "UPPER_BODY", "HAIR", "BEARD", "HATS", "GLASSES", "HEAD_PHONES", "MASKS", "EARRINGS"})
    {
        const std::string id = ForSale(category);
        // Read before the purchase, so that the difference further down is the price of this one
        // item.
        const int checks = ContentUtil::GetBalance(CurrencyCode::check);
        Tap(id);
        Tap("buyButton");
        Tap("equipButton");
        // The button's changed label shows that wearing has gone through; the same equipButton
        // then takes the item off.
        AwaitText(Texts::customize::unequipe_token());
        EXPECT_TRUE(Worn(id)) << id;
        EXPECT_EQ(checks - ContentUtil::GetBalance(CurrencyCode::check),
                  ProductUtil::GetValueNumber(*ProductUtil::Find(id)));
        game->Wait(1);
        Inspect(fmt::format("wardrobe-{}", category));
        Tap("equipButton");
        Await("taking off", [&] { return !Worn(id); });
    }
    // Taking off the bought hair does not bring back the hair that the avatar started with, so the
    // head ends up bare.
    EXPECT_THAT(OnHead(), testing::IsEmpty());
}

TEST_F(WardrobeTest, ColourAndTurnAreKeptAndAFailedChangeSpringsBack)
{
    Open(0, 100'000, {.size = {1024, 768}, .language = "pt_BR"});
    const std::string hair = ForSale("HAIR");
    // Reads the colour from the material on the model, not from the saved data, so a picture that
    // disagrees with the data is noticed.
    const auto shown = [&](const std::string& id) {
        return Character()->HeadContainer()->Find(id)->GetComponentInChildren<MeshRenderer>()->GetMaterial().color;
    };
    Tap(hair);
    Tap("#C02A2A");
    Tap("buyButton");
    Tap("equipButton");
    // Worn is null until the purchase and the equipping are done, hence the check before its
    // colour is read.
    Await("red hair", [&] { return Worn(hair) && Worn(hair)->content.cl == "#C02A2A"; });
    // The hair is owned and worn by now, so a tap on a colour is stored without another purchase.
    Tap("#219927");
    Await("green hair", [&] { return Worn(hair)->content.cl == "#219927"; });
    // Refuses just the next colour change. The model must then fall back to the last stored
    // colour, 219927, and not keep the refused 93278F.
    game->Fault("setCustomizeColor", FaultyTransport::Fault::Refuse, 1);
    Tap("#93278F");
    Tap("Cancel");
    game->Wait(1);
    EXPECT_EQ(shown(hair), Color::Hex(0x219927));
    Inspect("wardrobe-narrow");

    const std::string beard = ForSale("BEARD");
    // Here the colour is chosen while the beard is only tried on, and it must survive the
    // purchase. The hair is checked again afterwards because each item keeps a colour of its own.
    for (const std::string& target :
         {beard, std::string("#E0A957"), std::string("buyButton"), std::string("equipButton")})
        Tap(target);
    Await("a blond beard", [&] { return Worn(beard) && Worn(beard)->content.cl == "#E0A957"; });
    EXPECT_EQ(shown(beard), Color::Hex(0xE0A957));
    EXPECT_EQ(shown(hair), Color::Hex(0x219927));

    const std::string hat = ForSale("HATS");
    // The turn is tapped once while the hat is tried on and once while it is worn. Only if both
    // are kept does rt end at 180.
    for (const std::string& target : {hat, std::string("rotationButton"), std::string("buyButton"),
                                      std::string("equipButton"), std::string("rotationButton")})
        Tap(target);
    Await("a hat worn backwards", [&] { return Worn(hat) && Worn(hat)->content.rt == 180; });
}

TEST_F(WardrobeTest, WhatWasOnlyTriedOnComesOffBeforeThePicture)
{
    // Empty balances make the purchase below fail, so the mask can never become the player's own.
    Open(0, 0);
    const std::string mask = ForSale("MASKS");
    Tap(mask);
    EXPECT_THAT(OnHead(), testing::Contains(mask));
    Tap("buyButton");
    AwaitText(Texts::common::error_token());
    Tap("Close");
    // Going back to the list drops the item being tried on; the starting hair is all that remains,
    // and the buy button goes with the mask.
    Tap("notowned");
    EXPECT_THAT(OnHead(), ElementsAre("hairmale1"));
    game->Wait(0.5);
    EXPECT_FALSE(game->Find("buyButton"));

    Tap(mask);
    // Remembered before leaving, because a new picture is recognised by being a different texture,
    // not by its pixels.
    const TexturePtr before = AvatarManager::Instance()->Picture(Current()->characterId);
    Tap("Back");
    // Checked without waiting: the mask has to be gone from the head as soon as Back is handled,
    // or it could get into the picture.
    EXPECT_FALSE(Character()->HeadContainer()->Find(mask));
    Await("a new picture", [&] { return AvatarManager::Instance()->Picture(Current()->characterId) != before; });
}

TEST_F(WardrobeTest, TheNextFightHasTheNewHairGiAndEmotes)
{
    Open(0, 100'000);
    std::vector<std::string> bought;
    for (const char* category : {"HAIR", "GI"})
    {
        // Order matters: bought[0] is the hair and bought[1] the gi, and both are looked up by
        // index in the fight.
        Tap(bought.emplace_back(ForSale(category)));
        Tap("buyButton");
        Tap("equipButton");
    }
    // Last before first, so the fight has to keep the chosen order and cannot pass by listing
    // emotes in catalogue order.
    const std::vector emotes{AvatarUtil::GetEmotes().back(), AvatarUtil::GetEmotes().front()};
    Tap("Back");
    Run(AvatarManager::Instance()->SaveAvatarEmotes(emotes));

    FightPlayer player(*game);
    MatchManager::Instance()->PVEMatch(TypeMatch::PVP);
    player.Enter();
    player.AwaitTurn();
    Tap("Emotes");
    game->Wait(1);
    Inspect("wardrobe-fight");

    // The scene holds more than one fighter, so the player's is found through the hair just
    // bought: from that object upwards to the character that wears it. The gi's texture is its
    // second material.
    const auto fighter = game->GetEngine().scene.Root().Find(bought[0])->GetComponentInParents<CharacterLPHelper>();
    EXPECT_EQ(fighter->AvatarRenderer()->Materials()[1].texture,
              Content::Current().LoadTexture("Textures/Customize(Props)/Kimonos/" + bought[1] + "_mll.jpg"));
    std::vector<std::string> offered;
    // In the fight, the targets that are products are the emotes on offer, which filters out the
    // other buttons.
    for (const Target& target : game->Targets())
        if (ProductUtil::Find(target.name))
            offered.push_back(target.name);
    EXPECT_EQ(offered, emotes);
}

TEST_F(WardrobeTest, AvatarsAreBoughtSwitchedAndDeletedDownToANewFirstOne)
{
    Open(5000, 0);
    const std::string first = Current()->characterId;
    const int tokens = ContentUtil::GetBalance(CurrencyCode::token);
    for (const char* name : {"Bia", "Cris"})
    {
        Tap("NewAvatar");
        Tap("Accept");
        AwaitScene("AvatarScene");
        // These three choices make up the id checked below: f for Female, s for Strong and 2 for
        // Skin2 give a_f_s_2.
        for (const char* choice : {"Female", "Strong", "Skin2"})
            Tap(choice);
        EXPECT_THAT(OnHead(), ElementsAre("hairfemale1"));
        Inspect("avatar-new");
        Tap("saveAvatarBtn");
        EnterName(name);
        Reopen();
        EXPECT_EQ(std::pair(AvatarUtil::AvatarName(*Current()), Current()->content.id),
                  std::pair(std::string(name), std::string("a_f_s_2")));
    }
    EXPECT_EQ(tokens - ContentUtil::GetBalance(CurrencyCode::token), 2 * ProductUtil::GetAvatarPrice());
    // With the first avatar, Bia and Cris the team has three members, and no further one is
    // offered. The current avatar is female, so there is no beard category either.
    EXPECT_FALSE(game->Find("NewAvatar"));
    EXPECT_FALSE(game->Find("BEARD"));
    Inspect("wardrobe-team");

    Tap(first);
    AwaitWardrobe();
    EXPECT_EQ(Current()->characterId, first);
    // Each deletion removes the current avatar and lands in the wardrobe of a remaining one, so
    // the count goes from three to two and then to one.
    for (const std::size_t left : {2, 1})
    {
        Delete();
        AwaitWardrobe();
        EXPECT_EQ(AvatarManager::Instance()->Avatars().size(), left);
    }
    Delete();
    AwaitScene("AvatarScene");
    // With no avatar left there is nothing to return to, so the creation screen has no way out
    // except saving.
    EXPECT_FALSE(game->Find("cancelBtn"));
    Inspect("avatar-first");
    Tap("saveAvatarBtn");
    Tap("Cancel");
    Tap("saveAvatarBtn");
    EnterName("Davi");
    AwaitScene("HomeScene");
    // The same total as before the deletions: the replacement for the last avatar costs nothing.
    EXPECT_EQ(tokens - ContentUtil::GetBalance(CurrencyCode::token), 2 * ProductUtil::GetAvatarPrice());
}

TEST_F(WardrobeTest, ATurnLetGoWhileTheAvatarChangesOpensNoWardrobeOfTheOldOne)
{
    Open(5000, 0);
    const std::string first = Current()->characterId;
    Tap("NewAvatar");
    Tap("Accept");
    AwaitScene("AvatarScene");
    Tap("saveAvatarBtn");
    EnterName("Bia");
    Reopen();
    // The switch below means something only if the new avatar is the current one.
    ASSERT_NE(Current()->characterId, first);

    // The wardrobe's turntable is pressed, the first avatar's tile is chosen (as a second finger would), and the
    // turntable is let go just after the wardrobe has closed: that is a click on the avatar.
    const Ref<CustomizeUI> wardrobe = game->GetEngine().scene.Root().GetComponentInChildren<CustomizeUI>();
    const Rect area = wardrobe->GetObject().Find("CharacterInteraction")->AsWidget()->WorldRect();
    const Vec2 turntable = area.min + area.Size() / 2.f;
    game->Send({.type = WindowEvent::Type::PointerDown, .position = turntable});
    // Raised directly, since the pointer is still down on the turntable and a normal tap would
    // disturb that press.
    EventUtil::Avatar::OnChangeAvatar.Raise(first);
    // The reference turns empty once the old wardrobe is destroyed; only then is the pointer
    // released.
    ASSERT_TRUE(game->WaitUntil([&] { return !wardrobe; }));
    game->Send({.type = WindowEvent::Type::PointerUp, .position = turntable});
    AwaitWardrobe();
    // Leaves time for a second wardrobe to open late, which would otherwise slip past the checks.
    game->Wait(3);

    EXPECT_EQ(Current()->characterId, first);
    EXPECT_THAT(game->TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("did not close"))));
}

TEST_F(WardrobeTest, ABlueBeltWithNoPointsLeftIsShownTheResetOnce)
{
    StartAsVeteran({.draws = WantsPictures()});
    OnServer([](Server::Call& call) {
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        const RuleProgressionAvatarData& level = *RuleUtil::FindAvatarLevel(call.rules, 6);
        avatar.content.lv = level.level;
        avatar.content.xp = level.xp;
        // Tops up one attribute until the sum equals what the level grants. If skp were 10 and the
        // attributes summed to 7, en would rise by 3 and no point would be left to spend.
        avatar.content.at.en += level.skp - avatar.content.at.Sum();
        Server::Avatars::Save(call, avatar);
        Json finished = ParseJson(Server::UserData::Get(call, "tutorials").value());
        // Only this entry goes; the veteran's other tutorials stay finished and bring up no
        // dialogs of their own.
        finished.erase("ResetSkpLevel6");
        Server::UserData::Set(call, "tutorials", DumpJson(finished));
    });
    game->Restart();
    Tap("Refuse"); // The proposal to sign in comes first.

    Pupil pupil(*game);
    pupil.onDialog = [&](const std::string& name) { Inspect(name); };
    // The first dialog appears at home, and the second only after the wardrobe has been opened.
    pupil.FollowUntil([&] { return !pupil.seen.empty(); });
    Tap("Customize");
    pupil.FollowUntil([] { return TutorialUtil::TutorialFinished(Tutorial::ResetSkpLevel6); });
    EXPECT_THAT(pupil.seen, ElementsAre("TutorialLevel6ResetSkp1Modal", "TutorialLevel6ResetSkp2Modal"));

    // A new start reads the finished tutorials back from the server, so this also proves that the
    // end was stored.
    game->Restart();
    Reopen();
    EXPECT_THAT(TutorialManager::Instance()->OpenModals(), testing::IsEmpty());
}

TEST_F(WardrobeTest, TheServicesAreBoughtAndUsed)
{
    // Exactly what the three services cost together, as the zero balance at the end confirms.
    Open(90, 0);
    Tap("ChangeNameAction");
    Tap("Accept");
    // The player puts the new name off and comes back to it, so the service must still be usable
    // after the dialog was left.
    Tap(Texts::customize::later_token());
    Tap("ChangeNameAction");
    Tap("Accept");
    EnterName(" II");
    Await("the new name", [&] { return AvatarUtil::AvatarName(*Current()).ends_with(" II"); });

    Tap("resetSkpButton");
    Tap("Accept");
    Tap("ResetAvatarAction");
    Tap("Accept");
    AwaitScene("AvatarScene");
    Tap("Heavy");
    Tap("saveAvatarBtn");
    Tap("Ok");
    AwaitScene("HomeScene");
    EXPECT_EQ(Current()->content.tp, 1);
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::token), 0);
    // The bought reset was used up by saving the avatar, not kept for another time.
    EXPECT_EQ(PlayerManager::Instance()->Uses(ProductId::resetAvatar), 0);
}
}
}
