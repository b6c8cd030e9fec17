/*
 * Signs the player in, keeps the account's data, and renews or ends its session. At start-up the
 * saved kind of sign-in is tried first and the device after it, while a sign-in that the player
 * asks for runs through `SignInInteractively` and goes back to the earlier session on failure.
 * Both end in `OnSignInSuccess`, which publishes `authData` only when profile, device record and
 * relay token are ready. `authType` belongs to the attempt under way; the saved preference belongs
 * to the last one that completed.
 */
#include "game/backend/auth/AuthManager.hpp"

#include "base/Strings.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/PushManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/AccountRules.hpp"
#include "texts/auth.hpp"
#include "texts/common.hpp"
#include "texts/player.hpp"

namespace Ferrowind
{
namespace
{
using BackendUtil::GetServices;

constexpr const char* authTypeKey = "BackendAuthType";
constexpr const char* lastAccountKey = "Identify";

constexpr int triesOfSavedKind = 3;
constexpr double secondsBetweenTries = 1;
constexpr int silentProfileRetries = 2;
constexpr double secondsBetweenProfileTries = 3;

bool IsShutOut(const BackendReply& reply)
{
    return reply.Is(ErrorCode::AccountBanned) || reply.Is(ErrorCode::AccountBeingDeleted);
}

/// What went wrong, without blaming the player's details for the server's load or its brake.
std::string FailureText(const BackendReply& reply)
{
    if (reply.Is(ErrorCode::Busy))
        return Texts::auth::server_busy_token();
    if (reply.Is(ErrorCode::TooManyAttempts))
        return Texts::auth::too_many_tries_token();
    return Texts::auth::signin_fail_token();
}
}

Routine AuthManager::InitializeCR()
{
    authData = nullptr;
    BackendReply reply;
    // Ends only with a success, since a failed cycle leads to a dialog and then to a whole new
    // cycle.
    while (!(reply = co_await SignInForOneCycle()))
    {
        if (reply.Is(ErrorCode::AccountBanned))
            co_await Popups::Fatal(Texts::common::error_token(), Texts::auth::account_banned_token());
        if (reply.Is(ErrorCode::AccountBeingDeleted))
            co_await Popups::Fatal(Texts::common::error_token(), Texts::auth::account_start_delete_token());
        co_await Popups::RetryOrQuit(FailureText(reply));
    }
    co_await OnSignInSuccess(reply.Get<std::string>("BackendId"));
}

std::string AuthManager::PlayerName() const
{
    return authData ? AccountRules::WithoutCountry(authData->displayName) : "";
}

AuthTypes AuthManager::AuthType()
{
    const auto saved = static_cast<AuthTypes>(Preferences::Current().GetInt(authTypeKey));
    // A saved number that matches no kind has no name, and falls back to the device.
    return EnumName(saved).empty() ? AuthTypes::Device : saved;
}

Task<BackendReply> AuthManager::SignIn(AuthTypes kind)
{
    authType = kind;
    if (kind == AuthTypes::Device)
        co_return co_await AuthManagerDeviceProvider::SignIn();
    co_return co_await AuthManagerBoundProvider(kind).SignIn();
}

// The saved kind a few times, and then the device alone.
Task<BackendReply> AuthManager::SignInForOneCycle()
{
    for (int attempt = 0; attempt < triesOfSavedKind; ++attempt)
    {
        BackendReply reply = co_await SignIn(AuthType());
        if (reply || IsShutOut(reply))
            co_return reply;
        // Trying the same identity again would not change these answers, so the remaining tries
        // are skipped and the device is used at once.
        if (reply.Is(ErrorCode::AccountNotFound) || reply.Is(ErrorCode::NoContactEmail) ||
            reply.Is(ErrorCode::CustomIdNotFound))
        {
            break;
        }
        co_await RealSeconds(secondsBetweenTries);
    }
    // Reached after three failed tries too. Success here makes the device the saved kind, through
    // `authType`.
    co_return co_await SignIn(AuthTypes::Device);
}

Future<bool> AuthManager::RenewSession()
{
    // Callers that come while a renewal runs get the same future, so only one sign-in is sent for
    // all of them.
    if (!renewal)
    {
        renewal.emplace();
        Spawn(Renew(*renewal));
    }
    return *renewal;
}

Routine AuthManager::Renew(Future<bool> done)
{
    const std::string id = BackendId();
    const std::string before = GetServices().Backend().Session();
    const AuthTypes kind = AuthType();
    // Never a new account: the game would go on showing the old one's state.
    bool same = false;
    // With nobody signed in there is no account to compare with, so the renewal fails without a
    // try.
    if (!id.empty())
    {
        const BackendReply reply = kind == AuthTypes::Device ? co_await AuthManagerDeviceProvider::SignIn(false)
                                                             : co_await AuthManagerBoundProvider(kind).SignIn();
        // A sign-in that works but opens another account counts as a failure, and the old session
        // is put back below.
        same = reply && reply.Get<std::string>("BackendId") == id;
    }
    if (same)
    {
        // The new relay token and push registration go with the new session, and come before the
        // waiting calls are told to repeat.
        co_await RequestRelayToken(id);
        if (const auto pushes = PushManager::Instance())
            pushes->RegisterAgain();
    }
    else
        GetServices().Backend().SetSession(before);
    SystemUtil::Log<AuthManager>(same ? "RenewSession: success" : "RenewSession: fail");
    // Cleared before the waiting calls wake, so that one which fails again can start a new renewal
    // instead of getting this finished one. `done` is a copy and outlives the reset.
    renewal.reset();
    done.Resolve(same);
}

Task<bool> AuthManager::SignInEmail(std::string email, std::string password)
{
    // The lambda holds copies of the email and password, as it may run again after each retry
    // dialog.
    return SignInInteractively(
        AuthTypes::Email, [=, this] { return emailProvider.SignInEmail(email, password); },
        {ErrorCode::WrongEmailOrPassword, ErrorCode::WrongPassword, ErrorCode::EmailNotConfirmed});
}

Task<bool> AuthManager::SignInOutside(AuthManagerOutsideProvider provider)
{
    return SignInInteractively(provider.Kind(), [provider] { return provider.SignInOutside(); },
                               {provider.CancelCode()});
}

Task<bool> AuthManager::SignInInteractively(AuthTypes kind, Attempt attempt, std::vector<ErrorCode> refusals)
{
    // Saved only by `OnSignInSuccess`, so a failed attempt leaves `AuthType` with the earlier
    // kind.
    authType = kind;
    refusal.reset();
    const std::string sessionBefore = GetServices().Backend().Session();
    BackendReply reply;
    while (!(reply = co_await attempt()))
    {
        // The listed codes end the attempt without a dialog and are kept for `LastRefusal`. Other
        // failures get the retry dialog, and `refusal` stays empty if the player gives up there.
        const bool refused = std::ranges::any_of(refusals, [&](ErrorCode code) { return reply.Is(code); });
        if (refused || !co_await Popups::Retry(FailureText(reply)))
        {
            if (refused)
                refusal = reply.serviceError->code;
            co_await ReturnToSession(sessionBefore);
            co_return false;
        }
    }
    co_await OnSignInSuccess(reply.Get<std::string>("BackendId"));
    co_return true;
}

// A sign-in that broke off half-way may have moved this device already, and an account that only this device opens
// would then be lost.
Routine AuthManager::ReturnToSession(std::string session)
{
    // An unchanged session means that the attempt never got as far as signing in, so there is
    // nothing to undo.
    if (GetServices().Backend().Session() == session)
        co_return;
    GetServices().Backend().SetSession(session);
    // The old session must be set first, because the device is linked to the account of the
    // current session. The loop goes on until that works or the player gives up.
    while (!co_await AuthManagerDeviceProvider::Link())
    {
        if (!co_await Popups::Retry(Texts::auth::signin_fail_token()))
            break;
    }
}

Routine AuthManager::OnSignInSuccess(std::string id)
{
    const auto languages = LanguageManager::Instance();
    // The language comes first, so that the dialogs of the steps below can use its texts.
    if (!co_await languages->SetRemoteLanguage(languages->Code()))
        co_await Popups::Quit();

    const BackendReply profile = co_await GetProfile();
    country = profile.Get<std::string>("Country");
    if (country.empty())
        country = "Unknown";

    const auto account = std::make_shared<AuthData>();
    account->backendId = id;
    account->displayName = profile.Get<std::string>("DisplayName");
    if (account->displayName.empty())
        account->displayName = co_await CreateDisplayName();

    co_await RecordDevice(id);
    co_await RequestRelayToken(id);
    // Set only now, as other code takes a non-null `authData` for a completed sign-in.
    authData = account;
    Preferences::Current().SetInt(authTypeKey, static_cast<int>(authType));
    Preferences::Current().Flush();
}

Task<BackendReply> AuthManager::GetProfile()
{
    const TextToken failure = Texts::auth::get_profile_fail_token;
    for (int retry = 0; retry < silentProfileRetries; ++retry)
    {
        // Only `ProfileNotReady` comes back as a failure here; `OrQuit` deals with the others.
        // After two silent tries, each followed by 3 seconds of waiting, the last call expects
        // nothing and so shows its dialog.
        if (BackendReply profile = co_await ServerCall("GetProfile").Expect(ErrorCode::ProfileNotReady).OrQuit(failure))
            co_return profile;
        co_await RealSeconds(secondsBetweenProfileTries);
    }
    co_return co_await ServerCall("GetProfile").OrQuit(failure);
}

Task<std::string> AuthManager::CreateDisplayName()
{
    while (true)
    {
        const std::string name = SystemUtil::GetUniqueID();
        // A name that is taken leads to another round with a newly requested one. Other failures
        // stay inside `OrQuit`.
        if (co_await ServerCall("SetDisplayName", {{"DisplayName", name}})
                .Expect(ErrorCode::NameNotAvailable)
                .OrQuit(Texts::auth::update_displayname_fail_token))
        {
            co_return name;
        }
    }
}

Routine AuthManager::RecordDevice(std::string id)
{
    Json data{{"identify", GetServices().DeviceFingerprint()}};
    // Must be read before the new id is saved. If account A was used here last and B signs in now,
    // "SameIdentify" is A; when B signs in again, it is left out.
    if (const std::string before = Preferences::Current().GetString(lastAccountKey); !before.empty() && before != id)
        data["SameIdentify"] = before;
    Preferences::Current().SetString(lastAccountKey, id);
    co_await ServerCall("UpdateUserData", {{"Data", data}}).OrQuit(Texts::auth::signin_fail_token);
}

Routine AuthManager::RequestRelayToken(std::string id)
{
    const BackendReply reply =
        co_await ServerCall("GetRelayToken", {{"AppId", GetServices().Settings().Environment().relayAppId}})
            .OrQuit(Texts::auth::request_relay_token_fail_token);
    customRelayAuth = {.username = id, .token = reply.Get<std::string>("Token")};
}

Task<bool> AuthManager::SignOut()
{
    while (true)
    {
        const BackendReply reply = co_await AuthManagerDeviceProvider::SignOut();
        // `CustomIdNotLinked` means that the device is already free of the account, which is what
        // a sign-out wants.
        if (reply || reply.Is(ErrorCode::CustomIdNotLinked))
            break;
        if (!co_await Popups::Retry(Texts::auth::signout_fail_token()))
            co_return false;
    }
    // Local data goes only after the server has let the device go, so giving up in the dialog
    // leaves the player signed in.
    ForgetAccount();
    co_return true;
}

void AuthManager::ForgetAccount()
{
    authData = nullptr;
    // The id under `lastAccountKey` stays, so that `RecordDevice` can still name this account when
    // another one signs in.
    Preferences::Current().Delete(authTypeKey);
    googleProvider.SignOut();
    socialNetProvider.SignOut();
    emailProvider.SignOut();
    Preferences::Current().Flush();
    // Raised last, so that listeners already find `authData` null.
    signedOut.Raise();
}

Task<BackendReply> AuthManager::Rename(std::string function, std::string name)
{
    name = Strings::Left(name, AccountRules::maxNameLength);
    co_return co_await ServerCall(function, {{"DisplayName", name}})
        .Expect("NameNotAvailable")
        .Expect("you_dont_have_item")
        .OrRetry(Texts::player::change_name_fail_token)
        .Apply([account = authData, name](const Json&) {
            // The server keeps the country that the name carried, and so does the flag beside it.
            const std::string& before = account->displayName;
            // If the old name has 9 characters and `WithoutCountry` leaves 6, the last 3 are added
            // to the new name. The sum is built before the assignment, so `before` may refer to
            // the very text being replaced.
            account->displayName = name + before.substr(AccountRules::WithoutCountry(before).size());
            EventUtil::Player::OnNameChange.Raise();
            EventUtil::Analytics::OnChangeName.Raise(name);
        });
}

Task<BackendReply> AuthManager::UpdateDisplayName(std::string name)
{
    // Without a remedy, a failure is only logged and returned, and the local name stays as it was.
    co_return co_await ServerCall("SetDisplayName", {{"DisplayName", name}})
        .Apply([account = authData, name](const Json&) { account->displayName = name; });
}
}
