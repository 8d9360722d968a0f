#include "server/auth/PasswordHasher.h"

#include "server/auth/Sodium.h"

#include <sodium.h>

namespace server {

std::optional<std::string> PasswordHasher::Hash(std::string_view password) {
    if (!Sodium::Ready()) return std::nullopt;
    char text[crypto_pwhash_STRBYTES];
    // The interactive limits (64 MiB, a fraction of a second) keep a sign-in quick on a school
    // laptop while still making a guessed password expensive to try.
    if (crypto_pwhash_str_alg(text, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(text);
}

bool PasswordHasher::Verify(const std::string& stored, std::string_view password) {
    if (!Sodium::Ready()) return false;
    if (stored.rfind("$argon2id$", 0) != 0) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

}  // namespace server
