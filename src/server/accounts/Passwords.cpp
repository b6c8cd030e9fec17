/*
 * Hashes and checks passwords with Argon2id, which is slow on purpose, so both operations hand the
 * work to `Call::Await` under lanes that bound how much runs at once. The work captures its own
 * copies of the password, the hash and the strength, and touches nothing of the call. A failure
 * comes back as an empty text, which `Hash` turns into an error and `Matches` into false.
 */
#include "server/accounts/Passwords.hpp"

#include "protocol/Secrets.hpp"
#include "records/AccountRules.hpp"

#include <sodium.h>

namespace Ferrowind::Server::Passwords
{
namespace
{
/// A hash with the server's strength, or an empty text when that fails.
std::string HashNow(bool weak, const std::string& password)
{
    char text[crypto_pwhash_STRBYTES] = {};
    const auto passes = weak ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = weak ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    const bool done = Secrets::Available() && crypto_pwhash_str_alg(text, password.data(), password.size(), passes,
                                                                    memory, crypto_pwhash_ALG_ARGON2ID13) == 0;
    return done ? text : "";
}

// An empty account or source adds no lane, so `Matches`, which names no account, is limited by its
// source alone.
std::vector<SlowLane> Lanes(const Call& call, const AccountId& account)
{
    std::vector<SlowLane> lanes;
    if (!account.empty())
        lanes.push_back({"password of " + account, 1});
    if (!call.request.source.empty())
        lanes.push_back({"passwords from " + call.request.source, call.settings.passwordChecksPerSource});
    return lanes;
}
}

std::string Hash(Call& call, const AccountId& account, std::string password)
{
    Require(AccountRules::IsPasswordValid(password), ErrorCode::BadRequest, "The password is too short");
    const bool weak = call.server.disposable;
    const std::string hash =
        call.Await([weak, password = std::move(password)] { return HashNow(weak, password); }, Lanes(call, account));
    Require(!hash.empty(), ErrorCode::ServerFault, "The password could not be hashed");
    return hash;
}

bool Matches(Call& call, std::string password, const std::string& hash, bool urgent)
{
    // The work returns the hash that matched, as the password may be changed while it runs.
    const bool weak = call.server.disposable;
    const std::string matched = call.Await(
        [weak, hash, password = std::move(password)] {
            if (hash.empty())
                return HashNow(weak, password).substr(0, 0);
            // The stored hash names its own strength, so `weak` plays no part here.
            const bool same =
                Secrets::Available() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
            return same ? hash : std::string();
        },
        Lanes(call, {}), urgent);
    // Without the first test, a failed check against an empty `hash` would compare two empty texts
    // and let the password pass.
    return !matched.empty() && matched == hash;
}
}
