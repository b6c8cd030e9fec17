// A forgotten password: a letter in the outbox folder, and the page that its link opens.

#include "base/Files.hpp"
#include "protocol/Form.hpp"
#include "protocol/Secrets.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Credentials.hpp"
#include "server/accounts/Passwords.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/store/Schema.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
namespace
{
// The letter's text promises an hour in words, so a change here needs a change there in both
// languages.
constexpr std::chrono::hours linkLifetime(1);
constexpr std::chrono::minutes pauseBetweenLetters(5);

// Also the label of the password field in ShowForm, so it has to make sense in both places.
const Wording subject{"Your new Dodu password", "Sua nova senha do Dodu"};
const Wording letterText{"Open this link within an hour to choose a new password. It works once.",
                         "Abra este link em até uma hora para escolher uma nova senha. Ele funciona uma só vez."};
const Wording saveLabel{"Save", "Salvar"};
const Wording savedText{"Done. Sign in with your new password.", "Pronto. Entre com a sua nova senha."};

// With the account as primary key, there is at most one link per account. The token column holds
// the fingerprint, never the token itself.
const RegisterSchema schema("recovery", {R"(
    CREATE TABLE recovery_links (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        token TEXT NOT NULL UNIQUE,
        created_at INTEGER NOT NULL) STRICT)"});

/// Answers alike whether an account has the address or not, so that nobody learns which addresses are known here.
Json SendRecoveryEmail(Call& call)
{
    const auto email = Credentials::Email(call);
    const auto account = Credentials::Owner(call.db, email);
    // Three cases end quietly: no account, an account that is not active, and a link made less
    // than five minutes ago. After a letter at 12:00, a request at 12:03 sends nothing and one at
    // 12:06 sends a new letter. The account is tested first because the other two tests read it.
    if (!account || !Accounts::IsActive(call.db, *account) ||
        call.db.Exists("SELECT 1 FROM recovery_links WHERE account_id = ? AND created_at > ?", *account,
                       DateTime(call.now - pauseBetweenLetters)))
    {
        return Json::object();
    }

    const std::string token = Secrets::NewToken();
    const std::string language = Accounts::Language(call.db, *account);
    // REPLACE drops the account's earlier row, so a new letter makes the link in the previous one
    // useless. The plain token goes only into the letter, and a link is later recognised by taking
    // its fingerprint again.
    call.db.Run("REPLACE INTO recovery_links VALUES (?, ?, ?)", *account, Secrets::Fingerprint(token), call.now);
    // The file is named after the account, so a newer letter takes the place of one that still
    // lies in the outbox.
    Files::WriteAtomically(call.server.dataFolder / "outbox" / (*account + ".eml"),
                           fmt::format("To: {}\nSubject: {}\n\n{}\n\n{}/recover?token={}\n", email.key,
                                       subject.In(language), letterText.In(language), call.settings.publicAddress,
                                       token));
    return Json::object();
}

// Finds whose link was opened, for the form and for saving alike. It only reads, so opening or
// reloading the form does not use the link up; SetPassword does that.
AccountId AccountOfLink(Call& call)
{
    // The token is read from the query for both methods, never from the body. The comparison is
    // strict: a link made at 12:00 still works at 12:59 and is refused at 13:00.
    const auto account =
        call.db.One<AccountId>("SELECT account_id FROM recovery_links WHERE token = ? AND created_at > ?",
                               Secrets::Fingerprint(Form::FromQuery(QueryOf(call.request)).Field("token").value),
                               DateTime(call.now - linkLifetime));
    Require(account.has_value(), ErrorCode::NotAllowed, "This link is used up or too old");
    return *account;
}

// The content is placed in the page as it is, since ShowForm passes markup. Plain text from
// elsewhere would have to be escaped before it comes here.
WebResponse Page(int status, std::string_view content)
{
    return {status, "text/html; charset=utf-8",
            fmt::format(R"(<!doctype html><meta name="viewport" content="width=device-width"><title>Dodu</title>)"
                        R"(<body style="font:18px sans-serif;max-width:24em;margin:4em auto">{}</body>)",
                        content)};
}

// Both routes name this as their answer to a failure, so a used or expired link shows a readable
// page with the fitting status.
WebResponse FailurePage(const Failure& failure)
{
    return Page(StatusOf(failure.code), failure.message);
}

WebResponse ShowForm(Call& call)
{
    // The link is checked before the form is shown, so nobody types a new password for a link that
    // has already run out.
    const std::string language = Accounts::Language(call.db, AccountOfLink(call));
    // The form names no action, so the browser posts it to the address it came from, query
    // included. That is how the token reaches SetPassword.
    return Page(200, fmt::format(R"(<form method="post"><label>{} <input type="password" name="password" minlength="6")"
                                 R"( required autocomplete="new-password"></label> <button>{}</button></form>)",
                                 subject.In(language), saveLabel.In(language)));
}

WebResponse SetPassword(Call& call)
{
    const AccountId account = AccountOfLink(call);
    const std::string password = Form::FromBody(call.request).Field("password").value;
    Credentials::SetPasswordHash(call.db, account, Passwords::Hash(call, account, password));
    // This makes the link work once: a second post finds no row and gets the failure page. The
    // account was read from that row above, so the deletion must come after it.
    call.db.Run("DELETE FROM recovery_links WHERE account_id = ?", account);
    // Whoever has the letter is the owner, and signs in from here however many strangers guess elsewhere.
    Accounts::RememberPlace(call, account);
    // Whoever knew the old password may be signed in somewhere.
    Sessions::EndAll(call.db, account);
    return Page(200, savedText.In(Accounts::Language(call.db, account)));
}

// Open, like the functions for signing in, because whoever forgot a password has no session yet.
// The account is found by the address instead of call.account.
const RegisterFunctions functions({{"SendRecoveryEmail", SendRecoveryEmail, Function::Open}});

const RegisterRoutes routes({
    {WebMethod::Get, "/recover", ShowForm, FailurePage},
    {WebMethod::Post, "/recover", SetPassword, FailurePage},
});
}
}
