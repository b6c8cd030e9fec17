/*
 * Checks the profile screen, from the season figures and the turning fighter to the badges
 * arranged on it. Fights, friendships and badges are written directly on the server, after which
 * the screen is opened through the menus or by a profile request and read back. The badge tests
 * follow an arrangement from the editor through saving to the profile and the next lobby, and back
 * to the saved state when saving fails. Server data has to be in place before the screen that
 * loads it is opened.
 */
#include "SocialScreenTest.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/screens/badges/BadgeModals.hpp"
#include "game/screens/profile/ProfileUI.hpp"
#include "game/social/ChallengeManager.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Badges.hpp"
#include "support/Veteran.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::ElementsAre;

class Profile : public SocialScreenTest
{
protected:
    void OpenOwn()
    {
        Tap("Settings");
        Tap("ProfileTab");
        Settle();
    }

    // An empty account means the player's own, the one that the call already carries. An ID may be
    // given twice.
    void GrantBadges(const std::vector<std::string>& ids, const std::string& account = {})
    {
        OnServer([&](Server::Call& call) {
            call.account = account.empty() ? call.account : account;
            for (const std::string& id : ids)
                Server::Badges::Grant(call, id);
        });
    }

    // Needs an open profile, since the Badges button is on it.
    void OpenEditor()
    {
        Tap("Badges");
        Tap("Arrange");
        Settle();
    }

    // The first tap picks up what lies at one place and the second names its target. Either end
    // may be a slot or a spare badge. The path starts at the modal because the collection names
    // its cards by badge ID as well.
    void Move(std::string_view from, std::string_view to)
    {
        TapAt({"PopupBadge1Modal", from, "swapButton"});
        TapAt({"PopupBadge1Modal", to});
    }

    // Gives one entry for each slot in order, with an empty string for an empty slot, so that gaps
    // can be compared too.
    static std::vector<std::string> BadgesOnProfile()
    {
        std::vector<std::string> ids;
        for (const Ref<BadgeCardUI>& card : At({"badgeUI"})->GetComponentsInChildren<BadgeCardUI>())
            ids.push_back(card->Id());
        return ids;
    }
};

TEST_F(Profile, WithoutFightsKeepsAClearedChartAndItsAvatarTurns)
{
    OpenOwn();
    // With no fights there is nothing to divide by, and the share must still read 0.0%.
    EXPECT_TRUE(game->Shows("Wins: 0 (0.0%)"));
    for (const char* absent : {"Challenge", "AddFriend", "NextAvatar", "PreviousAvatar"})
        EXPECT_FALSE(game->Find(absent)) << absent;
    EXPECT_EQ(OpenDialogs(), 0u);
    Inspect("profile-own");

    const auto turntable = At<AvatarTurntableUI>({"ProfileCharacterInteraction"});
    const Vec2 centre = turntable->GetWidget().CanvasPosition();
    game->Drag(centre, centre + Vec2(200, 0));
    EXPECT_LT(turntable->Model()->GetObject().LocalEuler().y, 170);
}

/// Draws the profile at one shape of window.
class ProfileAtShape : public Profile, public testing::WithParamInterface<glm::ivec2>
{
protected:
    // Always draws, unlike the suites that do so only when pictures are wanted, because the test
    // reads pixels.
    void SetUp() override { StartAsVeteran({.size = GetParam(), .draws = true}); }

    Bitmap Frame()
    {
        game->GetEngine().Draw();
        return game->GetEngine().GetRenderer()->ReadFrame();
    }
};

TEST_P(ProfileAtShape, ShowsTheFighter)
{
    OpenOwn();
    const Ref<Object> fighter = At<AvatarTurntableUI>({"ProfileCharacterInteraction"})->Model()->GetObject();
    const Bitmap shown = Frame();
    // Hiding the fighter is the only change made between the two frames, so the pixels that differ
    // are the ones it covers.
    fighter->SetActive(false);
    const Bitmap empty = Frame();
    fighter->SetActive(true);

    // Each differing pixel adds 1. At 960 by 540 the window has 518,400 pixels, so more than
    // 10,368 must change, well under the 25,920 of a twentieth.
    int changed = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            changed += shown.At(x, y) != empty.At(x, y);
    // A fighter standing whole in the left panel covers about a twentieth of the window.
    EXPECT_GT(changed, shown.width * shown.height / 50);
}

// The three shapes of the template test, at a smaller scale.
INSTANTIATE_TEST_SUITE_P(, ProfileAtShape,
                         testing::Values(glm::ivec2(960, 540), glm::ivec2(1000, 450), glm::ivec2(800, 600)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(Profile, ShowsEachAvatarsSeasonAndOffersFriendshipOrAFight)
{
    const Other bia = AddPlayer("Bia_BR", {"Tigresa", "Onça"}, false);
    OnServer([&](Server::Call& call) {
        // The fights have to be counted as Bia's, so the call acts for her account.
        call.account = bia.id;
        using enum ResolutionMatch;
        // Ten fights in all: 4 + 2 = 6 wins, 3 losses and 1 draw, hence 60, 30 and 10 per cent.
        // They go to her second avatar, so the test has to leaf on once to see them.
        for (const auto [result, end, times] : {std::tuple{Win, StateMatch::EndFinalized, 4},
                                                {Win, StateMatch::EndSurrender, 2},
                                                {Lose, StateMatch::EndPoint, 3},
                                                {Draw, StateMatch::EndPoint, 1}})
            for (int fight = 0; fight < times; ++fight)
                Server::Standings::CountFight(call, bia.avatars[1], {TypeMatch::PVP, result, end}, 10);
    });
    const ProfileRequest request{.id = bia.id, .displayName = "Bia_BR", .country = "br"};
    ASSERT_TRUE(Run(OpenProfile(request)));
    Tap("NextAvatar");
    Settle();
    for (const char* line : {"Onça", "Wins: 6 (60.0%)", "Losses: 3 (30.0%)", "Draws: 1 (10.0%)"})
        EXPECT_TRUE(game->Shows(line)) << line;
    // The gauge of the losses reaches over that of the wins: 0.6 + 0.3 = 0.9.
    EXPECT_NEAR(At<Gauge>({"defeatImage"})->Value(), 0.9f, 0.001f);
    // Only the two wins by surrender count here.
    EXPECT_EQ(TextAt({"winDisconnectText"}), "2");
    EXPECT_TRUE(game->Find("AddFriend") && !game->Find("Challenge"));
    Inspect("profile-other");

    Tap("PreviousSeason");
    Settle();
    EXPECT_TRUE(game->Shows("Wins: 0 (0.0%)"));

    // Giving up on the list of friends leaves no busy dialog behind.
    Open(Screen::HomeScreen);
    // The friendship is made on the server, so the profile can't offer a challenge until the list
    // of friends arrives. The first request for it is refused and given up; the later visit gets
    // it and shows Challenge.
    OnServer([&](Server::Call& call) { Server::Friendships::Add(call.db, call.account, bia.id); });
    game->Fault("GetFriendsList", FaultyTransport::Fault::Refuse, 1);
    ASSERT_TRUE(Run(OpenProfile(request)));
    Tap("Cancel");
    Settle();
    EXPECT_EQ(OpenDialogs(), 0u);

    Open(Screen::HomeScreen);
    ASSERT_TRUE(Run(OpenProfile(request)));
    Tap("Challenge");
    AwaitScene("LobbyScene");
}

TEST_F(Profile, ArrangedBadgesShowOnItAndInTheNextLobby)
{
    GrantBadges({"Badge_Rank_1", "Badge_Rank_1", "Badge_Rank_2", "Badge_Rank_3", "Badge_Rank_5"});
    OpenOwn();
    OpenEditor();
    Move("Badge_Rank_1", "Slot 0");
    Move("Badge_Rank_2", "Slot 1");
    Move("Badge_Rank_5", "Slot 5");
    // Slots 0, 1 and 5 now hold ranks 1, 2 and 5. The trade puts 2 in slot 0 and 1 in slot 1, then
    // 3 replaces 2, and then 3 moves on to slot 2, leaving slot 0 empty.
    Move("Slot 0", "Slot 1");       // Two slots trade places.
    Move("Slot 0", "Badge_Rank_3"); // A slot takes a spare badge.
    Move("Slot 0", "Slot 2");       // The slot that it leaves is empty.
    Inspect("badges-editor");
    TapAt({"Slot 5", "removeButton"});
    // A badge is picked up but never put down. Saving in this state must keep the arrangement as
    // it was.
    TapAt({"Slot 1", "swapButton"});
    Inspect("badges-choosing");
    Tap("Save");
    Settle();
    Inspect("badges");
    Tap("Close");
    Settle();
    EXPECT_THAT(BadgesOnProfile(), ElementsAre("", "Badge_Rank_1", "Badge_Rank_3", "", "", ""));
    Inspect("profile-badges");

    TapAt({"Shown 1"});
    EXPECT_TRUE(game->Shows(BadgeDescription("Badge_Rank_1")));
    Inspect("badge-detail");
    Tap("Close");

    ChallengeManager::PVEAction();
    Await("the lobby", [&] { return game->Find("Ready").has_value(); });
    Settle();
    // The lobby keeps the gaps: slot 0 is empty, so its badge is hidden and the one from slot 2
    // stays third.
    EXPECT_FALSE(At({"badgesLobbyUILocal", "Badge 0"})->IsActive());
    EXPECT_EQ(At<Image>({"badgesLobbyUILocal", "Badge 2"})->GetTexture(),
              Content::Current().LoadTexture("Textures/Badges/Badge_Rank_3.png"));
    Inspect("lobby-badges");
}

TEST_F(Profile, TheBadgeOfAFinishedSeasonIsAnnouncedAtHome)
{
    OnServer([](Server::Call& call) {
        Server::Standings::CountFight(call, Server::Avatars::CurrentId(call).value(),
                                      {TypeMatch::PVP, ResolutionMatch::Win, StateMatch::EndPoint}, 10);
    });
    // Moves 190 days on, 16,416,000 seconds, so that the season of the counted fight is over at
    // the next start.
    game->Skip(190 * 24 * 3600);
    game->Restart();
    // ApproachHome runs again at each poll, which keeps leading the game towards home until the
    // announcement shows.
    Await("the badge", [&] {
        ApproachHome(*game);
        return game->Shows("New badge!");
    });
    Settle();
    EXPECT_TRUE(game->Shows(BadgeTitle("Badge_Rank_1")));
    Inspect("badge-earned");
}

TEST_F(Profile, AFailedSaveSaysSoAndBringsTheSavedBadgesBack)
{
    GrantBadges({"Badge_Rank_1"});
    OpenOwn();
    OpenEditor();
    Move("Badge_Rank_1", "Slot 0");
    // This save succeeds and sets the state that the failed one must return to.
    Tap("Save");
    Tap("Arrange");
    Settle();
    Move("Slot 0", "Slot 3");
    game->Fault("installBadgesMG", FaultyTransport::Fault::Refuse, 10);
    Tap("Save");
    AwaitText("couldn't save your badges");
    // Both views must drop the move to slot 3: the profile and the editor's own slots.
    EXPECT_THAT(BadgesOnProfile(), ElementsAre("Badge_Rank_1", "", "", "", "", ""));
    EXPECT_EQ(At<BadgeCardUI>({"Slot 0"})->Id(), "Badge_Rank_1");
}

TEST_F(Profile, AnotherPlayersCollectionHoldsOnlyTheirBadgesAndNoEditor)
{
    const Other bia = AddPlayer("Bia", {"Tigresa"}, true);
    GrantBadges({"Conquest_Event_Pro_1"}, bia.id);
    Run(OpenProfile({.id = bia.id, .displayName = "Bia"}));
    Tap("Badges");
    Settle();
    EXPECT_FALSE(game->Find("Arrange") || game->Find("ownerFilter"));
    // Bia owns a badge, yet the view that opens first is empty; hers appears only under AllBadges.
    EXPECT_TRUE(game->Shows("No badges here yet"));

    Tap("AllBadges");
    EXPECT_TRUE(At({"Conquest_Event_Pro_1"})->IsActiveInHierarchy());
    EXPECT_FALSE(At({"Conquest_Event_Pro_1", "countText"})->IsActive());
    // A badge that she doesn't own stays hidden even there.
    EXPECT_FALSE(At({"Conquest_Event_Rookie_1"})->IsActiveInHierarchy());
}
}
}
