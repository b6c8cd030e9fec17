/*
 * Opens server sessions for a device, an e-mail address or an outside identity, and ties the
 * resulting accounts to the device's id. The sign-ins go through OpenSession, which stores the
 * session that later requests need. The e-mail and outside flows open an account first and then
 * call Bind, which links the device's id on the server and saves it under a preference of the
 * provider's kind. A later start only has to read that preference and sign in with the id.
 */
#include "game/backend/auth/AuthProviders.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/PopupIdentity1Modal.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/popups/PopupManager.hpp"

namespace Ferrowind
{
namespace
{
using BackendUtil::GetServices;

Task<BackendReply> OpenSession(std::string function, Json arguments)
{
    arguments["TitleId"] = GetServices().Settings().titleId;
    // A new account starts with the news and messages in the language of this device.
    arguments["Language"] = LanguageManager::Instance()->Language().substr(0, 2);
    // The session is replaced only on success, so a failed attempt leaves the one in use as it
    // was.
    BackendReply reply = co_await ServerCall(function, arguments);
    if (reply)
        GetServices().Backend().SetSession(reply.Get<std::string>("Session"));
    co_return reply;
}

Task<BackendReply> SignInWithCustomId(std::string customId, bool createAccount)
{
    // This is no coroutine but hands on OpenSession's task, whose by-value parameters keep the
    // name and the arguments alive after the return.
    return OpenSession("SignInWithCustomId", {{"CustomId", customId}, {"CreateAccount", createAccount}});
}

bool HasContactEmail(const BackendReply& signIn)
{
    return !signIn.Get<std::string>("ContactEmail").empty();
}
}

Task<BackendReply> AuthManagerDeviceProvider::SignIn(bool createAccount)
{
    return SignInWithCustomId(GetServices().DeviceId(), createAccount);
}

Task<BackendReply> AuthManagerDeviceProvider::Link()
{
    co_return co_await ServerCall("LinkCustomId", {{"CustomId", GetServices().DeviceId()}, {"Force", true}});
}

Task<BackendReply> AuthManagerDeviceProvider::SignOut()
{
    co_return co_await ServerCall("UnlinkCustomId", {{"CustomId", GetServices().DeviceId()}});
}

Task<BackendReply> AuthManagerBoundProvider::SignIn() const
{
    // Without a saved binding the answer is a failure at once, and the server isn't asked.
    if (AuthCustomID().empty())
        co_return BackendReply::Failure(ErrorCode::CustomIdNotFound, "Custom ID not found");
    BackendReply reply = co_await SignInWithCustomId(AuthCustomID(), false);
    if (reply && kind == AuthTypes::Email && !HasContactEmail(reply))
        co_return BackendReply::Failure(ErrorCode::NoContactEmail, "The account has no contact address");
    co_return reply;
}

void AuthManagerBoundProvider::SignOut() const
{
    Preferences::Current().Delete(PreferenceKey());
}

// A failed `signIn` passes straight through, so callers can hand over a sign-in's result without
// testing it first.
Task<BackendReply> AuthManagerBoundProvider::Bind(BackendReply signIn) const
{
    if (!signIn)
        co_return signIn;
    if (BackendReply link = co_await AuthManagerDeviceProvider::Link(); !link)
        co_return link;
    // The binding is saved only after the link has succeeded; otherwise the next start would sign
    // in with an id that doesn't lead to this account.
    Preferences::Current().SetString(PreferenceKey(), GetServices().DeviceId());
    Preferences::Current().Flush();
    // Callers go on to read the sign-in's fields, such as the contact address, so its reply is
    // returned and not the link's.
    co_return signIn;
}

std::string AuthManagerBoundProvider::AuthCustomID() const
{
    return Preferences::Current().GetString(PreferenceKey());
}

// The kind's name ends the key, so the bindings of different kinds are kept side by side.
std::string AuthManagerBoundProvider::PreferenceKey() const
{
    return "BackendIdPassGuid" + std::string(EnumName(kind));
}

Task<BackendReply> AuthManagerEmailProvider::Create(Json login)
{
    // The device's account has to be open, and is made if need be, before an address can be added
    // to it.
    BackendReply signIn = co_await AuthManagerDeviceProvider::SignIn();
    if (!signIn)
        co_return signIn;
    BackendReply added = co_await ServerCall("AddEmailAndPassword", login);
    co_return added ? signIn : added;
}

Task<BackendReply> AuthManagerEmailProvider::SignInEmail(std::string email, std::string password) const
{
    // OpenSession adds its fields to a copy, so Create still gets just these two.
    const Json login{{"Email", email}, {"Password", password}};
    BackendReply signIn = co_await OpenSession("SignInWithEmail", login);
    if (signIn.Is(ErrorCode::AccountNotFound))
    {
        // The address becomes this account's once the player answers the letter that the server sends to it, and
        // then opens it here like any other.
        if (BackendReply bound = co_await Bind(co_await Create(login)); !bound)
            co_return bound;
        co_return BackendReply::Failure(ErrorCode::EmailNotConfirmed, "The address waits for its letter's answer");
    }

    signIn = co_await Bind(signIn);
    if (!signIn || HasContactEmail(signIn))
        co_return signIn;
    // The reply in hand was made before the address was set, so the account is signed in to again.
    // Bind has already saved the id that SignIn reads.
    if (BackendReply contact = co_await ServerCall("SetContactEmail", {{"Email", email}}); !contact)
        co_return contact;
    co_return co_await SignIn();
}

Task<BackendReply> AuthManagerEmailProvider::ResetPassword(std::string email)
{
    const std::string& templateId = GetServices().Settings().Environment().recoveryTemplateId;
    co_return co_await ServerCall("SendRecoveryEmail", {{"Email", email}, {"TemplateId", templateId}});
}

Task<BackendReply> AuthManagerOutsideProvider::SignInOutside() const
{
    Future<std::string> choice;
    ShowModal<PopupIdentity1Modal>()->Setup(choice.Resolver());
    const std::string identity = co_await choice;
    if (identity.empty())
        co_return BackendReply::Failure(cancelCode, "Canceled");

    BackendReply code = co_await GetAuthToken(identity);
    if (!code)
        co_return code;
    BackendReply link = co_await ServerCall("LinkIdentity", code.result);
    if (link)
        co_return co_await Bind(co_await SignInWithCustomId(GetServices().DeviceId(), false));

    // After any other failure, going on would hide the player's progress behind a new, empty account.
    if (!link.Is(ErrorCode::AlreadyLinked))
        co_return link;
    // The link attempt has used up the first code, so the sign-in needs another for the same
    // identity.
    code = co_await GetAuthToken(identity);
    if (!code)
        co_return link;
    co_return co_await Bind(co_await OpenSession("SignInWithIdentity", code.result));
}

Task<BackendReply> AuthManagerOutsideProvider::GetAuthToken(std::string identity) const
{
    BackendReply code =
        co_await ServerCall("IssueIdentityCode", {{"Provider", EnumName(kind)}, {"Identity", identity}});
    // A refusal takes on this provider's own cancel code, which callers can treat like a closed
    // dialog, but keeps the server's message.
    co_return code.Is(ErrorCode::NotAllowed) ? BackendReply::Failure(cancelCode, code.serviceError->message) : code;
}
}
