// Stands in for the outside sign-in providers: whoever names an identity gets a code for it. That proves nothing, so
// the operator has to allow it.

#include "protocol/Secrets.hpp"
#include "server/accounts/Credentials.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
NAMED_ENUM(Provider, SocialNet, Google, Apple)

constexpr std::chrono::minutes codeLifetime(5);

const RegisterSchema schema("identity codes", {R"(
    CREATE TABLE identity_codes (
        code TEXT PRIMARY KEY,
        provider TEXT NOT NULL,
        identity TEXT NOT NULL,
        expires_at INTEGER NOT NULL) STRICT)"});

void RequireStandIns(const Call& call)
{
    Require(call.settings.allowStandInSignIn, ErrorCode::NotAllowed, "This server takes no stand-in identities");
}

Json IssueIdentityCode(Call& call)
{
    RequireStandIns(call);
    const std::string code = Secrets::NewToken();
    call.db.Run("DELETE FROM identity_codes WHERE expires_at <= ?", call.now);
    call.db.Run("INSERT INTO identity_codes VALUES (?, ?, ?, ?)", Secrets::Fingerprint(code),
                EnumName(call.Arg<Provider>("Provider")), call.Text("Identity"), DateTime(call.now + codeLifetime));
    return {{"Code", code}};
}

/// A code that was issued while the setting allowed it proves no more once the operator has turned it off.
Credentials::Credential RedeemCode(Call& call)
{
    RequireStandIns(call);
    const auto row = call.db.One<std::tuple<std::string, std::string>>(
        "DELETE FROM identity_codes WHERE code = ? AND expires_at > ? RETURNING provider, identity",
        Secrets::Fingerprint(call.Text("Code")), call.now);
    Require(row.has_value(), ErrorCode::NotAllowed, "The code is used up or too old");
    return std::make_from_tuple<Credentials::Credential>(*row);
}

Json LinkIdentity(Call& call)
{
    const auto identity = RedeemCode(call);
    Require(Credentials::Owner(call.db, identity).value_or(call.account) == call.account, ErrorCode::AlreadyLinked,
            "The identity belongs to another account");
    Credentials::Link(call, identity);
    return Json::object();
}

Json SignInWithIdentity(Call& call)
{
    return Credentials::SignIn(call, RedeemCode(call));
}

const RegisterFunctions functions({
    {"IssueIdentityCode", IssueIdentityCode, Function::Unreplayed},
    {"LinkIdentity", LinkIdentity},
    {"SignInWithIdentity", SignInWithIdentity, Function::Open},
});
}
}
