/*
 * Plays the account dialogs by tapping and typing in a running game, with a server behind it.
 * SetUp signs the device in and keeps the account's id in firstId; later ids are compared with it
 * to tell whether a dialog kept, switched or restored the account. OpenSignIn clears signedIn and
 * the dialog's callback sets it, so AwaitSuccess has to follow a sign-in started through one of
 * the helpers. Letters are read from the server's outbox, where file names begin with the
 * account's id.
 */
#include "BackendTest.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/ConsentModals.hpp"
#include "game/popups/account/PopupCountry1Modal.hpp"
#include "game/popups/account/PopupSignIn1Modal.hpp"
#include "game/popups/account/PopupUserName1Modal.hpp"
#include "texts/auth.hpp"
#include "texts/common.hpp"
#include "texts/signin.hpp"

namespace Ferrowind::Testing
{
namespace
{
constexpr const char* address = "ana@example.org";
constexpr const char* password = "armbar-77";

class AccountDialogs : public BackendTest
{
protected:
    void SetUp() override
    {
        Start();
        firstId = AwaitSignIn();
    }

    void OpenSignIn()
    {
        // Cleared before the dialog opens, so that AwaitSuccess cannot be satisfied by an earlier
        // sign-in.
        signedIn = false;
        ShowModal<PopupSignIn1Modal>()->Setup({}, [this] { signedIn = true; });
    }

    // Typing adds to what the field already holds and does not replace it.
    void Fill(std::string_view field, std::string text)
    {
        Tap(field);
        game->Type(std::move(text));
    }

    void SignInByEmail(const char* secret = password)
    {
        OpenSignIn();
        Tap("EmailAction");
        Fill("emailField", address);
        Fill("passField", secret);
        Inspect("sign-in-email");
        Tap("SignEmailAction");
    }

    /// A new address opens the account once the letter sent to it is answered.
    void SignInWithNewAddress()
    {
        // Read before signing in, because the letter that confirms the address is named after the
        // account that asked for it.
        const std::string account = AuthManager::Instance()->BackendId();
        SignInByEmail();
        CloseMessage(Texts::signin::confirm_send_token());
        EXPECT_FALSE(signedIn);
        EXPECT_EQ(AuthManager::Instance()->BackendId(), account);
        EXPECT_EQ(AnswerLetter(account + "-address.eml"), 200);
        // Only starts the second sign-in; the caller waits for it with AwaitSuccess.
        SignInByEmail();
    }

    void SignInOutside()
    {
        OpenSignIn();
        Tap("SignGoogleAction");
        Tap("IdentityB");
    }

    // Waits for the dialog's callback first and then for the game's own sign-in, whose account id
    // it returns.
    std::string AwaitSuccess()
    {
        Await("the sign-in", [this] { return signedIn; });
        return AwaitSignIn();
    }

    void CloseMessage(const std::string& text)
    {
        // Waiting for the text checks the message and also makes sure that Close belongs to it and
        // not to the form below.
        AwaitText(text);
        Tap("Close");
    }

    /// Returns the id of the fresh account that the device then gets.
    std::string SignOut()
    {
        Spawn(MakeRoutine([]() -> Routine { co_await AuthManager::Instance()->SignOut(); }));
        // The restart must not come before the auth data is gone, or the game could start with the
        // old sign-in.
        Await("the sign-out", [] { return !AuthManager::Instance()->GetAuthData(); });
        return Restart();
    }

    std::string Restart()
    {
        game->Restart();
        return AwaitSignIn();
    }

    std::string firstId;
    bool signedIn = false;
};

// Until the letter is answered, each attempt only asks for confirmation and the account remains a
// device account. Afterwards the address opens that same account, also from a device that has
// since been given another one.
TEST_F(AccountDialogs, AnEmailAddressKeepsTheAccountAndOpensItAgain)
{
    SignInByEmail();
    AwaitText(Texts::signin::confirm_send_token());
    game->Wait(1);
    Inspect("sign-in-check-mail");
    CloseMessage(Texts::signin::confirm_send_token());
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Device) << "the address is not the account's yet";
    SignInByEmail();
    CloseMessage(Texts::signin::confirm_send_token());
    EXPECT_EQ(AnswerLetter(firstId + "-address.eml"), 200);
    SignInByEmail();
    EXPECT_EQ(AwaitSuccess(), firstId);
    EXPECT_EQ(Restart(), firstId);
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Email);

    const std::string secondId = SignOut();
    EXPECT_NE(secondId, firstId);
    SignInByEmail("wrong one");
    CloseMessage(Texts::auth::signin_fail_token());
    // A wrong password must leave the player on the account the device has now.
    EXPECT_EQ(AuthManager::Instance()->BackendId(), secondId);

    SignInByEmail();
    EXPECT_EQ(AwaitSuccess(), firstId);
    EXPECT_EQ(Restart(), firstId);
}

TEST_F(AccountDialogs, CancellingABrokenSignInKeepsTheDevicesAccount)
{
    SignInWithNewAddress();
    AwaitSuccess();
    const std::string deviceAccount = SignOut();

    // The server moves the device, and the game never hears of it.
    game->Fault("LinkCustomId", LoseReply, 1);
    // The fault lets LinkCustomId succeed on the server but loses its reply once, so the game
    // cannot know which account the device belongs to.
    SignInByEmail();
    Tap("Cancel");
    CloseMessage(Texts::auth::signin_fail_token());

    EXPECT_FALSE(signedIn);
    // The restart signs in by device, so it shows that cancelling gave the device back to its own
    // account.
    EXPECT_EQ(Restart(), deviceAccount);
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Device);
}

TEST_F(AccountDialogs, AnOutsideIdentitySwitchesAccountsOnlyWhenItHasOne)
{
    // Refused once only: Retry gets through, and the game then reports that this identity has no
    // account yet. Picking it again links it to the current one.
    game->Fault("LinkIdentity", Refuse, 1);
    SignInOutside();
    Tap("Retry");
    AwaitText(Texts::signin::identity_info_token());
    game->Wait(1);
    Inspect("sign-in-identity");
    Tap("IdentityB");
    EXPECT_EQ(AwaitSuccess(), firstId);

    EXPECT_NE(SignOut(), firstId);
    // The identity is linked by now, so it switches accounts at once, without the message or a
    // second pick.
    SignInOutside();
    EXPECT_EQ(AwaitSuccess(), firstId);
    EXPECT_EQ(Restart(), firstId);
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Google);
}

TEST_F(AccountDialogs, TheFormsCheckTheirInputAndAResetWritesALetter)
{
    SignInByEmail("short");
    CloseMessage(Texts::signin::invalid_pass_token());
    Tap("ResetAction");
    Tap("SignResetAction");
    CloseMessage(Texts::signin::invalid_email_token());
    Fill("resetField", address);
    Inspect("sign-in-reset");
    Tap("SignResetAction");
    // The server tells nobody which addresses it knows, and writes no letter for an unknown one.
    AwaitText(Texts::signin::reset_send_token());
    game->Wait(1);
    Inspect("sign-in-reset-sent");
    CloseMessage(Texts::signin::reset_send_token());
    // Holds only because nothing in this test has sent a letter so far; the sign-in with a new
    // address further down creates the folder.
    EXPECT_FALSE(exists(game->DataFolder() / "outbox"));
    Tap("BackAction");
    game->Wait(1);
    Inspect("sign-in-menu");
    Tap("Close");

    SignInWithNewAddress();
    AwaitSuccess();
    OpenSignIn();
    Tap("EmailAction");
    Tap("ResetAction");
    Fill("resetField", address);
    Tap("SignResetAction");
    AwaitText(Texts::signin::reset_send_token());
    // A reset letter is named by the bare id, while a letter confirming an address has "-address"
    // after it.
    EXPECT_TRUE(exists(game->DataFolder() / "outbox" / (firstId + ".eml")));
}

TEST_F(AccountDialogs, TheFirstNameMustBeFree)
{
    // Takes the name directly in the database. The key is in lower case, and the " Ana" typed
    // below still collides with it despite its capital and leading space.
    Db().Run("INSERT INTO accounts (id, created_at, display_name, name_key) VALUES ('OTHER', 0, 'Ana', 'ana')");
    bool named = false;
    ShowModal<PopupUserName1Modal>()->Setup([&] { named = true; });
    Fill("nameInput", " ");
    // A name of blanks alone offers no Ok button.
    EXPECT_FALSE(game->Find("Ok"));
    game->Type("Ana");
    Inspect("first-name");
    Tap("Ok");
    CloseMessage(Texts::common::player_name_already_in_use_token());

    Fill("nameInput", " Paula");
    Tap("Ok");
    Await("the name", [&] { return named; });
    Restart();
    // The field collects " ", "Ana" and " Paula" in turn, and the leading space is kept in the
    // name.
    EXPECT_EQ(AuthManager::Instance()->PlayerName(), " Ana Paula");
}

TEST_F(AccountDialogs, ConsentAndCountryReachTheirCallers)
{
    // The optional consent starts off, as the game reads a player who never chose; a tap gives it.
    for (const bool ticked : {false, true})
    {
        // Left empty until the callback runs, so a dialog that never answers fails even where
        // false is expected.
        std::optional<bool> consent;
        ShowModal<PopupService2Modal>()->Setup([&](bool given) { consent = given; }, {});
        game->Wait(1);
        Inspect("privacy");
        EXPECT_FALSE(IsDrawn("consentOn"));
        if (ticked)
            Tap("ConsentAction");
        EXPECT_EQ(IsDrawn("consentOn"), ticked);
        Tap("Accept");
        game->Wait(1);
        EXPECT_EQ(consent, ticked);
    }

    std::optional<FlagData> country;
    // The dialog may also answer with no country, so value() below throws unless one was really
    // chosen.
    ShowModal<PopupCountry1Modal>()->Setup("br", [&](std::optional<FlagData> chosen) { country = chosen; });
    game->Wait(2);
    Inspect("countries");
    Tap("Country_br");
    EXPECT_EQ(country.value().name, "Brazil");
}

TEST_F(AccountDialogs, AnAccountIsPlayedOnOneDeviceAtATime)
{
    TestServer server(Reach::Network);
    TestPlayer other(server);
    // The address is registered on the other player's account first, so the game's sign-in joins
    // that account instead of asking for confirmation.
    other.AddEmail({{"Email", address}, {"Password", password}});
    other.Listen();

    // Starts the game again on the shared server, in place of the one from SetUp.
    Start({.server = server.Url()});
    AwaitSignIn();
    SignInByEmail();
    EXPECT_EQ(AwaitSuccess(), other.id);
    // The line opens once the game has saved its token, on the home screen.
    Scene::Current().Load("HomeScene");
    Await("the push line", [this] { return game->GetServices().Push().IsListening(); });
    game->Wait(1);
    // The push names the device that took over, which lets the other one see that it is not meant
    // itself.
    EXPECT_EQ(other.NextPush()["Data"]["DeviceID"], game->GetServices().DeviceFingerprint());

    // The session that the game replaced is over: the other device signs in again, as it does at its start.
    EXPECT_TRUE(other.Try("disconnectOldDevices", {{"DeviceID", "the other"}}).RefusedFor("anoter_device_connected"));
    other.SignIn("SignInWithEmail", {{"Email", address}, {"Password", password}});
    // Now the roles are reversed: the other device claims the account with a fresh session, and
    // the game must end with the matching message.
    other.Call("disconnectOldDevices", {{"DeviceID", "the other"}});
    ExpectEnd(Texts::common::new_device_connected_token());
}
}
}
