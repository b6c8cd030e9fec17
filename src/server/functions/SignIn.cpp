// Signing in with a device's id or an e-mail address, and tying both to an account.

#include "server/accounts/Accounts.hpp"
#include "server/accounts/Credentials.hpp"
#include "server/accounts/Passwords.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/accounts/SourceQuota.hpp"
#include "server/dispatch/Functions.hpp"

namespace Ferrowind::Server
{
namespace
{
/// An argument that must be one of the operator's.
std::string KnownId(const Call& call, std::string_view name, const std::vector<std::string>& known)
{
    std::string id = call.Text(name);
    if (std::ranges::find(known, id) == known.end())
        throw Rejection(ErrorCode::NotAllowed, std::string(name) + ": not one of this server's");
    return id;
}

Json SignInWithCustomId(Call& call)
{
    KnownId(call, "TitleId", call.settings.titleIds);
    return Credentials::SignIn(call, Credentials::Device(call));
}

/// Strangers' guesses at one address share this count, whatever their addresses; each address has one of so many
/// shares, which bounds what the counts take.
std::string ShareOfGuesses(const Credentials::Credential& email)
{
    constexpr std::size_t shares = 1 << 18;
    return std::to_string(std::hash<std::string>{}(email.key) % shares);
}

/// From where its account has been opened before, wrong passwords count for the address and the source together, so
/// that a stranger cannot lock the owner out. From anywhere else, all tries at the address count together, so that
/// spreading them over many addresses gains nothing. An address that no account has, or that waits for its letter to
/// be answered, takes as long, is braked alike and is answered alike.
Json SignInWithEmail(Call& call)
{
    const auto email = Credentials::Email(call);
    const auto account = Credentials::Owner(call.db, email);
    const bool known = account && Accounts::IsKnownPlace(call, *account);
    const std::string tries = email.key + " from " + call.request.source;
    const std::string share = ShareOfGuesses(email);
    FailureBrake& brake = call.server.passwordFailures;
    SourceQuota& strangers = call.server.strangersGuesses;
    const int strangersLimit = call.settings.guessesPerAccountPerHour;
    const bool counted = !call.request.source.empty();
    Require(brake.MayTry(tries, call.now) && (known || !counted || strangers.Taken(share, call.now) < strangersLimit),
            ErrorCode::TooManyAttempts, "Too many wrong passwords; wait a little");

    const std::string hash = account ? Credentials::PasswordHash(call.db, *account) : "";
    if (!Passwords::Matches(call, call.Text("Password"), hash, known))
    {
        brake.Failed(tries, call.now);
        if (!known && counted)
            strangers.Take(share, 1, strangersLimit, call.now);
        // The game makes a new account for an address that has none. A stranger cannot tell that from a wrong
        // password: the letter that the new account's address gets goes to the owner when the address is taken.
        Require(account && (known || !counted), ErrorCode::AccountNotFound,
                "No account opens with this address and password");
        throw Rejection(ErrorCode::WrongEmailOrPassword, "Wrong e-mail address or password");
    }
    brake.Succeeded(tries);
    return Accounts::SignIn(call, *account);
}

Json LinkCustomId(Call& call)
{
    const auto device = Credentials::Device(call);
    const bool force = call.OptionalArg<bool>("Force").value_or(false);
    Require(force || Credentials::Owner(call.db, device).value_or(call.account) == call.account,
            ErrorCode::AlreadyLinked, "The device belongs to another account");
    Credentials::Link(call, device);
    return Json::object();
}

Json UnlinkCustomId(Call& call)
{
    Require(Credentials::Unlink(call, Credentials::Device(call)), ErrorCode::CustomIdNotLinked,
            "The device is not linked to this account");
    return Json::object();
}

Json GetRelayToken(Call& call)
{
    return {{"Token", Sessions::IssueRelayToken(call, KnownId(call, "AppId", call.settings.relayAppIds))}};
}

const RegisterFunctions functions({
    {"SignInWithCustomId", SignInWithCustomId, Function::Open},
    {"SignInWithEmail", SignInWithEmail, Function::Open},
    {"LinkCustomId", LinkCustomId},
    {"UnlinkCustomId", UnlinkCustomId},
    {"GetRelayToken", GetRelayToken, Function::Unreplayed},
});
}
}
