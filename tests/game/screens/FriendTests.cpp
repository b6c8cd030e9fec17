/*
 * Drives the social screen by tapping named widgets and checks what then stands on the screen.
 * Other players are put straight onto the test server, so the game learns of them through its own
 * requests, and a fault set on one request shows how a refusal is handled. Rows are addressed by
 * player ID, and the shared helper opens a row's menu before it taps an entry there. Dialogs have
 * to be closed and settled before the next step, which is why the count of open ones is checked so
 * often.
 */
#include "SocialScreenTest.hpp"
#include "texts/friend.hpp"

namespace Ferrowind::Testing
{
namespace
{
class Friends : public SocialScreenTest
{
protected:
    static int RowCount() { return At({"contentContainer"})->ChildCount(); }

    void Choose(const Other& other, std::string_view entry)
    {
        Tap("Friend " + other.id);
        Tap(entry);
        Settle();
    }
};

TEST_F(Friends, AnInvitationThatCannotGoOutSaysWhy)
{
    const Other bia = AddPlayer("Bia", {}, true);
    Tap("Social");
    // An unknown ID and the player's own ID share one message; Bia was added as a friend already,
    // so hers gets another.
    for (const auto& [id, message] : {std::pair<std::string, const char*>{"NOBODY", "Check the ID"},
                                      {AuthManager::Instance()->BackendId(), "Check the ID"},
                                      {bia.id, "is already your friend"}})
    {
        Tap("Invite");
        Tap("idInput");
        game->Type(id);
        Tap("Ok");
        AwaitText(message);
        Tap("Close");
        Settle();
        // Closing the message must take the invitation dialog with it, or the next turn would
        // start on top of the old one.
        EXPECT_EQ(OpenDialogs(), 0u);
    }
}

TEST_F(Friends, TheListFollowsTheServerAndAFriendCanBeRemoved)
{
    // Only one request is refused, so after Cancel the list has to recover without being opened
    // again.
    game->Fault("GetFriendsList", FaultyTransport::Fault::Refuse, 1);
    Tap("Social");
    Tap("Cancel");
    Settle();
    EXPECT_EQ(OpenDialogs(), 0u);
    game->Wait(60);
    EXPECT_EQ(RowCount(), 0);
    Inspect("friends-empty");

    const Other bia = AddPlayer("Bia_BR", {"Tigresa"}, true);
    for (const char* name : {"Kenji_JP", "Marta_PT", "Sam_US", "Nowhere"})
        AddPlayer(name, {}, true);
    // Nothing is tapped between adding the five friends and counting them: the open screen must
    // fetch the list by itself.
    game->Wait(60);
    EXPECT_EQ(RowCount(), 5);

    Tap("Friend " + bia.id);
    const Rect area = At<Widget>({"listContainer"})->WorldRect();
    // Y grows upwards, so the menu may not stick out above the list; 0.01 allows for rounding.
    EXPECT_LE(At<Widget>({"FriendPopupMenuUI"})->WorldRect().max.y, area.max.y + 0.01f);
    Inspect("friends");
    Tap("Remove");
    AwaitText("Remove Bia from your friends?");
    Tap("Accept");
    AwaitText("no longer on your list");
    Settle();
    EXPECT_EQ(RowCount(), 4);
}

/// A server that tells every profile the country it stands in.
class FriendsOfACountry : public Friends
{
protected:
    void SetUp() override
    {
        StartAsVeteran({.adjustServer = [](Server::Setup& setup) { setup.settings.country = "PT"; }});
    }
};

// A friend's flag is that of the name's suffix, else that of the first place of the profile.
TEST_F(FriendsOfACountry, AFriendWithoutASuffixFliesTheFlagOfTheirProfile)
{
    const Other bia = AddPlayer("Bia_BR", {"Tigresa"}, true);
    const Other sam = AddPlayer("Sam", {"Rocha"}, true);
    Tap("Social");
    Settle();
    const auto flag = [](const Other& other) {
        return At({"Friend " + other.id, "flagImage"})->GetComponent<Image>()->GetTexture();
    };
    // A missing texture would also differ from a loaded one, so both must exist before the
    // comparison means anything.
    ASSERT_TRUE(flag(bia) && flag(sam));
    EXPECT_NE(flag(bia), flag(sam));
    Inspect("friends-flags");
    Choose(sam, "Profile");
    EXPECT_TRUE(At({"userFlag"})->IsActiveInHierarchy());
}

TEST_F(Friends, ThePickerLeafsThroughAvatarsAndClosesWhenThereAreNone)
{
    const Other bia = AddPlayer("Bia", {"Tigresa", "Onça"}, true);
    const Other newcomer = AddPlayer("Sam", {}, true);
    Tap("Social");
    Choose(newcomer, "Challenge");
    EXPECT_TRUE(game->Shows("no avatar yet"));
    Tap("Close");
    Settle();
    EXPECT_EQ(OpenDialogs(), 0u);

    Choose(bia, "Challenge");
    Tap("NextAvatar");
    Settle();
    EXPECT_TRUE(game->Shows("Onça"));
    EXPECT_TRUE(game->Shows(Texts::friend_::challenge_no_fights_token())); // not an empty chart
    Inspect("friends-picker");
    Tap("Cancel");

    // The picker was left at the second avatar, yet the profile is expected to show the first.
    Choose(bia, "Profile");
    EXPECT_TRUE(game->Shows("Tigresa"));
    Tap("Back");
    // Invite belongs to the friends screen, so this tap also checks that Back returned there.
    Tap("Invite");
}

TEST_F(Friends, AChallengeThatTheFriendsGameNeverTakesUpEndsWithAWord)
{
    const Other bia = AddPlayer("Bia", {"Tigresa"}, true);
    Tap("Social");
    Choose(bia, "Challenge");
    Tap("Accept");
    AwaitScene("LobbyScene");
    // The challenge must still be waiting after 30; the message then has up to 60 more to appear.
    game->Wait(30);
    EXPECT_EQ(game->SceneName(), "LobbyScene");
    AwaitText(Texts::friend_::friend_challenge_away_token(), 60);
    game->Wait(1);
    Inspect("friend-away");
    Tap("Close");
    AwaitHome();
}
}
}
