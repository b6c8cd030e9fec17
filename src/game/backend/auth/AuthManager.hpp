#pragma once

#include "game/backend/auth/AuthProviders.hpp"
#include "game/core/Manager.hpp"
#include "protocol/Relay.hpp"
#include "records/BaseData.hpp"

namespace Ferrowind
{
/// Signs the player in, at start-up and on their own request, and holds the account for the whole game.
class AuthManager : public Manager<AuthManager>
{
public:
    /// Signs in the way that the last sign-in did. Ends only when there is an account.
    Routine InitializeCR();

    /// Null until a sign-in has completed, and after a sign-out.
    const std::shared_ptr<AuthData>& GetAuthData() const { return authData; }

    // These two are empty while nobody is signed in.
    std::string BackendId() const { return authData ? authData->backendId : ""; }
    /// The display name without its country suffix.
    std::string PlayerName() const;

    /// Two capital letters, or "Unknown".
    const std::string& Country() const { return country; }
    const Relay::Credentials& CustomRelayAuth() const { return customRelayAuth; }

    /// The kind of the last completed sign-in.
    static AuthTypes AuthType();

    // Whether the sign-in succeeded; rerun the start-up chain without its sign-in step then. After a failure the
    // player is in the account that they were in.
    Task<bool> SignInEmail(std::string email, std::string password);
    Task<bool> SignInSocialNet() { return SignInOutside(socialNetProvider); }
    Task<bool> SignInGoogle() { return SignInOutside(googleProvider); }
    Task<bool> SignInApple() { return SignInOutside(appleProvider); }
    /// Why the last of them that failed was turned down, such as `EmailNotConfirmed` for a new address that waits for
    /// its letter to be answered; nothing when the player gave up retrying.
    std::optional<ErrorCode> LastRefusal() const { return refusal; }

    Task<BackendReply> ResetPassword(std::string email) { return AuthManagerEmailProvider::ResetPassword(email); }

    /// False when the player gave up. Otherwise rerun the start-up chain with its sign-in step.
    Task<bool> SignOut();
    /// This device's half of a sign-out, which is all that is left to do when the account has been deleted.
    void ForgetAccount();

    /// Once the server has ended this device's session (left unused too long, or after a password reset elsewhere),
    /// opens a new one of the same account with the identity saved for the last sign-in, and a relay token with it.
    /// False when that identity no longer opens this account: the old session then stays as it was. Calls that fail
    /// together share one renewal.
    Future<bool> RenewSession();

    /// Raised by a sign-out, for whoever remembers something of the player beyond the start-up chain.
    Event<> signedOut;

    // Both cut the name to its limit. A failed reply that is `RefusedFor("NameNotAvailable")` or, for a rename,
    // `RefusedFor("you_dont_have_item")` has not been shown; any other means that the player gave up retrying.
    Task<BackendReply> FirstChangeDisplayName(std::string name) { return Rename("firstChangePlayerDisplayName", name); }
    Task<BackendReply> ChangeDisplayName(std::string name) { return Rename("changePlayerDisplayName", name); }

    /// Sets the name as it stands, with no dialog. The server lets this change the country suffix only.
    Task<BackendReply> UpdateDisplayName(std::string name);

private:
    using Attempt = std::function<Task<BackendReply>()>;

    Task<BackendReply> SignIn(AuthTypes kind);
    Routine Renew(Future<bool> done);
    Task<BackendReply> SignInForOneCycle();
    Task<bool> SignInOutside(AuthManagerOutsideProvider provider);
    Task<bool> SignInInteractively(AuthTypes kind, Attempt attempt, std::vector<ErrorCode> refusals);
    Routine ReturnToSession(std::string session);
    Routine OnSignInSuccess(std::string id);
    Task<BackendReply> GetProfile();
    Task<std::string> CreateDisplayName();
    Routine RecordDevice(std::string id);
    Routine RequestRelayToken(std::string id);
    Task<BackendReply> Rename(std::string function, std::string name);

    AuthManagerEmailProvider emailProvider;
    AuthManagerOutsideProvider socialNetProvider{AuthTypes::SocialNet, ErrorCode::SocialNetSignInFailed};
    AuthManagerOutsideProvider googleProvider{AuthTypes::Google, ErrorCode::GoogleSignInFailed};
    AuthManagerOutsideProvider appleProvider{AuthTypes::Apple, ErrorCode::AppleSignInFailed};

    AuthTypes authType = AuthTypes::Device; ///< Of the sign-in under way.
    std::shared_ptr<AuthData> authData;
    std::string country;
    Relay::Credentials customRelayAuth;
    std::optional<Future<bool>> renewal; ///< While one is under way.
    std::optional<ErrorCode> refusal;
};
}
