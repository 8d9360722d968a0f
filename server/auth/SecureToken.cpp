/*
 * Makes random tokens and derives two values from a token: a plain digest for the store and a
 * digest keyed with the token for forms. Tokens and digests alike come out of Hex as 64 lower-case
 * digits.
 */
#include "server/auth/SecureToken.h"

#include "server/auth/Sodium.h"

#include <sodium.h>

#include <array>
#include <cstdlib>

namespace server {
namespace {

constexpr std::size_t TOKEN_BYTES = 32;
constexpr std::string_view FORM_TOKEN_PURPOSE = "mindlab form token";

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and pop_back leaves
    // 64.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// An empty key gives the unkeyed hash. BLAKE2b takes keys of up to 64 bytes, exactly a token's
// length, so a larger TOKEN_BYTES would break FormToken.
std::string Blake2b(std::string_view message, std::string_view key) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return Hex(digest.data(), digest.size());
}

}  // namespace

std::string SecureToken::New() {
    if (!Sodium::Ready()) std::abort();  // without a random source no token may be handed out
    std::array<unsigned char, TOKEN_BYTES> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string SecureToken::Digest(std::string_view token) {
    Sodium::Ready();
    return Blake2b(token, {});
}

std::string SecureToken::FormToken(std::string_view token) {
    Sodium::Ready();
    return Blake2b(FORM_TOKEN_PURPOSE, token);
}

bool SecureToken::Equal(std::string_view a, std::string_view b) {
    // sodium_memcmp reads the same number of bytes from both, so the lengths must match first.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool SecureToken::WellFormed(std::string_view token) {
    if (token.size() != TOKEN_BYTES * 2) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace server
