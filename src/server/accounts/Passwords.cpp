#include "server/accounts/Passwords.hpp"

#include "protocol/Secrets.hpp"
#include "records/AccountRules.hpp"

#include <sodium.h>

namespace Ferrowind::Server::Passwords
{
std::string Hash(Call& call, std::string password)
{
    Require(AccountRules::IsPasswordValid(password), ErrorCode::BadRequest, "The password is too short");
    const bool weak = call.server.disposable;
    const std::string hash = call.Await([weak, password = std::move(password)] {
        char text[crypto_pwhash_STRBYTES] = {};
        const auto passes = weak ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
        const auto memory = weak ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
        const bool done = Secrets::Available() && crypto_pwhash_str_alg(text, password.data(), password.size(), passes,
                                                                        memory, crypto_pwhash_ALG_ARGON2ID13) == 0;
        return std::string(done ? text : "");
    });
    Require(!hash.empty(), ErrorCode::ServerFault, "The password could not be hashed");
    return hash;
}

bool Matches(Call& call, std::string password, const std::string& hash)
{
    // The work returns the hash that matched, as the password may be changed while it runs.
    const std::string matched = call.Await([hash, password = std::move(password)] {
        const bool same =
            Secrets::Available() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
        return same ? hash : std::string();
    });
    return !matched.empty() && matched == hash;
}
}
