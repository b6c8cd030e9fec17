// Letters to a player's e-mail address, written to the outbox folder, and the pages that their links open: the proof
// that an address is the player's, and a forgotten password.

#include "base/Files.hpp"
#include "protocol/Form.hpp"
#include "protocol/Secrets.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Credentials.hpp"
#include "server/accounts/Passwords.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/accounts/SourceQuota.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/store/Schema.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
namespace
{
constexpr std::chrono::hours recoveryLifetime(1);
constexpr std::chrono::hours proofLifetime(24);
constexpr std::chrono::minutes pauseBetweenLetters(5);
constexpr int lettersToAnAddressPerHour = 3;
constexpr int lettersByAnAccountPerHour = 6;

const Wording recoverySubject{"Your new Dodu password", "Sua nova senha do Dodu"};
const Wording recoveryText{"Open this link within an hour to choose a new password. It works once.",
                           "Abra este link em até uma hora para escolher uma nova senha. Ele funciona uma só vez."};
const Wording takenText{
    "Someone, perhaps you, tried to sign in to Dodu or to give this address to another account, but this address "
    "already has an account and the password did not match it. If you forgot the password, open this link within an "
    "hour to choose a new one. It works once. If it was not you, ignore this letter.",
    "Alguém, talvez você, tentou entrar no Dodu ou dar este endereço a outra conta, mas este endereço já tem uma conta "
    "e a senha não era a dela. Se esqueceu a senha, abra este link em até uma hora para escolher uma nova. Ele "
    "funciona uma só vez. Se não foi você, ignore este e-mail."};
const Wording saveLabel{"Save", "Salvar"};
const Wording savedText{"Done. Sign in with your new password.", "Pronto. Entre com a sua nova senha."};

const Wording proofSubject{"Is this your address?", "Este endereço é seu?"};
const Wording proofText{
    "A Dodu account wants this address as its own. If it is yours, open this link within a day: the address then "
    "opens the account. It works once. If you did not ask for it, ignore this letter.",
    "Uma conta do Dodu quer este endereço como seu. Se ele for seu, abra este link em até um dia: o endereço passa a "
    "abrir a conta. Ele funciona uma só vez. Se não foi você quem pediu, ignore este e-mail."};
const Wording proofQuestion{"Give this address to your Dodu account?", "Dar este endereço à sua conta do Dodu?"};
const Wording proofLabel{"Yes, it is mine", "Sim, é meu"};
const Wording provedText{"Done. Sign in in the game with this address and your password.",
                         "Pronto. Entre no jogo com este endereço e a sua senha."};

const RegisterSchema schema("recovery", {R"(
    CREATE TABLE recovery_links (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        token TEXT NOT NULL UNIQUE,
        created_at INTEGER NOT NULL) STRICT)"});

// An address that an account asked for and that waits for its letter to be answered. It keeps nobody else from the
// address: many accounts may wait for it, and the first to be answered has it.
const RegisterSchema claims("address_claims", {R"(
    CREATE TABLE address_claims (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        email TEXT NOT NULL,
        opens_account INTEGER NOT NULL,
        token TEXT NOT NULL UNIQUE,
        created_at INTEGER NOT NULL) STRICT)"});

void Write(Call& call, const std::string& file, const std::string& to, const Wording& subject, const Wording& text,
           std::string_view page, std::string_view token, std::string_view language)
{
    Files::WriteAtomically(call.server.dataFolder / "outbox" / file,
                           fmt::format("To: {}\nSubject: {}\n\n{}\n\n{}/{}?token={}\n", to, subject.In(language),
                                       text.In(language), call.settings.publicAddress, page, token));
}

/// A letter with a link that sets a new password, unless the account had one within a few minutes.
void SendRecoveryLetter(Call& call, const AccountId& account, const std::string& email, const Wording& text)
{
    if (!Accounts::IsActive(call.db, account) ||
        call.db.Exists("SELECT 1 FROM recovery_links WHERE account_id = ? AND created_at > ?", account,
                       DateTime(call.now - pauseBetweenLetters)))
    {
        return;
    }
    const std::string token = Secrets::NewToken();
    call.db.Run("REPLACE INTO recovery_links VALUES (?, ?, ?)", account, Secrets::Fingerprint(token), call.now);
    Write(call, account + ".eml", email, recoverySubject, text, "recover", token, Accounts::Language(call.db, account));
}

/// What one account may have written, and what one network may have written to one address, in an hour. No bound
/// is shared by all who write to an address, as a stranger could then keep its owner's letter from it.
void CountLetterTo(Call& call, const std::string& email)
{
    if (call.request.source.empty())
        return;
    // Each address is one of so many shares, which bounds what the counts take.
    constexpr std::size_t shares = 1 << 18;
    const std::string toAddress =
        fmt::format("{} to {}", SourceQuota::NetworkOf(call.request.source), std::hash<std::string>{}(email) % shares);
    const std::string byAccount = "by " + call.account;
    SourceQuota& letters = call.server.lettersToAddresses;
    Require(letters.Taken(toAddress, call.now) < lettersToAnAddressPerHour &&
                letters.Taken(byAccount, call.now) < lettersByAnAccountPerHour,
            ErrorCode::TooManyAttempts, "Too many letters; wait a little");
    letters.Take(toAddress, 1, lettersToAnAddressPerHour, call.now);
    letters.Take(byAccount, 1, lettersByAnAccountPerHour, call.now);
}

/// The calling account waits for the address, and a letter asks there whether it is theirs. A repeated claim within
/// a few minutes writes no second letter, and the first one's link goes on working.
void Claim(Call& call, const std::string& email, bool opensAccount)
{
    const auto earlier = call.db.One<std::tuple<std::string, bool, DateTime>>(
        "SELECT email, opens_account, created_at FROM address_claims WHERE account_id = ?", call.account);
    const bool same = earlier && std::get<0>(*earlier) == email;
    opensAccount = opensAccount || (same && std::get<1>(*earlier));
    if (same && std::get<2>(*earlier) > call.now - pauseBetweenLetters)
    {
        call.db.Run("UPDATE address_claims SET opens_account = ? WHERE account_id = ?", opensAccount, call.account);
        return;
    }
    const std::string token = Secrets::NewToken();
    call.db.Run("REPLACE INTO address_claims VALUES (?, ?, ?, ?, ?)", call.account, email, opensAccount,
                Secrets::Fingerprint(token), call.now);
    Write(call, call.account + "-address.eml", email, proofSubject, proofText, "address", token,
          Accounts::Language(call.db, call.account));
}

/// Answers alike whether an account has the address or not, so that nobody learns which addresses are known here.
/// The account gets the address only once the letter is answered; when another account has it already, the letter
/// goes to that account's owner instead, with a way to a new password.
Json AddEmailAndPassword(Call& call)
{
    const auto email = Credentials::Email(call);
    Require(!Credentials::KeyOf(call.db, call.account, email.kind), ErrorCode::AlreadyLinked,
            "The account has an address already");
    const std::string hash = Passwords::Hash(call, call.account, call.Text("Password"));
    // Counted once the hash is done, as the call runs again then.
    CountLetterTo(call, email.key);
    Credentials::SetPasswordHash(call.db, call.account, hash);
    if (const auto owner = Credentials::Owner(call.db, email))
        SendRecoveryLetter(call, *owner, email.key, takenText);
    else
        Claim(call, email.key, true);
    return Json::object();
}

/// The account's own address is its contact at once; any other once its letter is answered.
Json SetContactEmail(Call& call)
{
    const auto email = Credentials::Email(call);
    if (Credentials::KeyOf(call.db, call.account, email.kind) == email.key)
    {
        call.db.Run("UPDATE accounts SET contact_email = ? WHERE id = ?", email.key, call.account);
        return Json::object();
    }
    CountLetterTo(call, email.key);
    Claim(call, email.key, false);
    return Json::object();
}

Json SendRecoveryEmail(Call& call)
{
    const auto email = Credentials::Email(call);
    if (const auto account = Credentials::Owner(call.db, email))
        SendRecoveryLetter(call, *account, email.key, recoveryText);
    return Json::object();
}

std::string TokenOfLink(const Call& call)
{
    return Secrets::Fingerprint(Form::FromQuery(QueryOf(call.request)).Field("token").value);
}

AccountId AccountOfLink(Call& call)
{
    const auto account =
        call.db.One<AccountId>("SELECT account_id FROM recovery_links WHERE token = ? AND created_at > ?",
                               TokenOfLink(call), DateTime(call.now - recoveryLifetime));
    Require(account.has_value(), ErrorCode::NotAllowed, "This link is used up or too old");
    return *account;
}

WebResponse Page(int status, std::string_view content)
{
    return {status, "text/html; charset=utf-8",
            fmt::format(R"(<!doctype html><meta name="viewport" content="width=device-width"><title>Dodu</title>)"
                        R"(<body style="font:18px sans-serif;max-width:24em;margin:4em auto">{}</body>)",
                        content)};
}

WebResponse FailurePage(const Failure& failure)
{
    return Page(StatusOf(failure.code), failure.message);
}

WebResponse ShowForm(Call& call)
{
    const std::string language = Accounts::Language(call.db, AccountOfLink(call));
    return Page(200, fmt::format(R"(<form method="post"><label>{} <input type="password" name="password" minlength="6")"
                                 R"( required autocomplete="new-password"></label> <button>{}</button></form>)",
                                 recoverySubject.In(language), saveLabel.In(language)));
}

WebResponse SetPassword(Call& call)
{
    const AccountId account = AccountOfLink(call);
    const std::string password = Form::FromBody(call.request).Field("password").value;
    Credentials::SetPasswordHash(call.db, account, Passwords::Hash(call, account, password));
    call.db.Run("DELETE FROM recovery_links WHERE account_id = ?", account);
    // Whoever has the letter is the owner, and signs in from here however many strangers guess elsewhere.
    Accounts::RememberPlace(call, account);
    // Whoever knew the old password may be signed in somewhere.
    Sessions::EndAll(call.db, account);
    return Page(200, savedText.In(Accounts::Language(call.db, account)));
}

struct AddressClaim
{
    AccountId account;
    std::string email;
    bool opensAccount = false;
};

AddressClaim ClaimOfLink(Call& call)
{
    const auto claim = call.db.One<std::tuple<AccountId, std::string, bool>>(
        "SELECT account_id, email, opens_account FROM address_claims WHERE token = ? AND created_at > ?",
        TokenOfLink(call), DateTime(call.now - proofLifetime));
    Require(claim && Accounts::IsActive(call.db, std::get<0>(*claim)), ErrorCode::NotAllowed,
            "This link is used up or too old");
    return {std::get<0>(*claim), std::get<1>(*claim), std::get<2>(*claim)};
}

// Opening the link only asks: mail readers that open links by themselves prove nothing.
WebResponse ShowProof(Call& call)
{
    const std::string language = Accounts::Language(call.db, ClaimOfLink(call).account);
    return Page(200, fmt::format(R"(<form method="post"><p>{}</p><button>{}</button></form>)",
                                 proofQuestion.In(language), proofLabel.In(language)));
}

WebResponse Prove(Call& call)
{
    const AddressClaim claim = ClaimOfLink(call);
    call.db.Run("DELETE FROM address_claims WHERE account_id = ?", claim.account);
    if (claim.opensAccount)
    {
        const Credentials::Credential email{"Email", claim.email};
        const auto owner = Credentials::Owner(call.db, email);
        if (owner && *owner != claim.account)
        {
            // Not a failure of the request, so that the claim stays deleted.
            return Page(StatusOf(ErrorCode::NotAllowed), "Another account has proved this address first");
        }
        const auto own = Credentials::KeyOf(call.db, claim.account, email.kind);
        if (own && *own != claim.email)
            return Page(StatusOf(ErrorCode::NotAllowed), "This account has another address already");
        Credentials::Give(call.db, claim.account, email);
    }
    call.db.Run("UPDATE accounts SET contact_email = ? WHERE id = ?", claim.email, claim.account);
    Accounts::RememberPlace(call, claim.account);
    return Page(200, provedText.In(Accounts::Language(call.db, claim.account)));
}

const RegisterFunctions functions({
    {"AddEmailAndPassword", AddEmailAndPassword},
    {"SetContactEmail", SetContactEmail},
    {"SendRecoveryEmail", SendRecoveryEmail, Function::Open},
});

const RegisterRoutes routes({
    {WebMethod::Get, "/recover", ShowForm, FailurePage},
    {WebMethod::Post, "/recover", SetPassword, FailurePage},
    {WebMethod::Get, "/address", ShowProof, FailurePage},
    {WebMethod::Post, "/address", Prove, FailurePage},
});
}
}
