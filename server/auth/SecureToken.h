// Random tokens for sessions and sign-in forms. The browser holds the token; the server keeps only
// its digest, and derives the form token of a page from it, so a stolen database holds no usable
// session and a form token reveals nothing of the cookie it belongs to.
#pragma once

#include <string>
#include <string_view>

namespace server {

class SecureToken {
public:
    // 32 random bytes as 64 lower-case hex digits.
    static std::string New();

    // The digest kept in the store in place of the token (BLAKE2b, hex).
    static std::string Digest(std::string_view token);

    // The anti-forgery token that forms of a page carry: a keyed digest of the cookie's token, so
    // only a page served to that browser can hold it.
    static std::string FormToken(std::string_view token);

    // Compares two tokens in time that does not depend on where they differ.
    static bool Equal(std::string_view a, std::string_view b);

    // True for text of 64 hex digits, the only shape a token of ours has.
    static bool WellFormed(std::string_view token);
};

}  // namespace server
