/*
 * Wraps libsodium for random tokens, hashes and comparison; making a token or a fingerprint first
 * checks that the library has started.
 */
#include "protocol/Secrets.hpp"

#include <sodium.h>

#include <array>
#include <span>
#include <stdexcept>

namespace Ferrowind::Secrets
{
namespace
{
std::string Hex(std::span<const unsigned char> bytes)
{
    std::string text(bytes.size() * 2, '\0');
    // The function also writes a closing zero, which lands on the string's own terminator, hence
    // the size plus one.
    sodium_bin2hex(text.data(), text.size() + 1, bytes.data(), bytes.size());
    return text;
}

void RequireAvailable()
{
    if (!Available())
        throw std::runtime_error("The system has no source of random numbers");
}
}

bool Available()
{
    // `sodium_init` returns a negative number only on failure, and 1 when it had already run.
    static const bool available = sodium_init() >= 0;
    return available;
}

std::string NewToken()
{
    RequireAvailable();
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes);
}

std::string Fingerprint(std::string_view token)
{
    RequireAvailable();
    std::array<unsigned char, 20> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(hash);
}

bool Equal(std::string_view left, std::string_view right)
{
    // `sodium_memcmp` takes one length for both sides, so the sizes must match first.
    return left.size() == right.size() && sodium_memcmp(left.data(), right.data(), left.size()) == 0;
}
}
