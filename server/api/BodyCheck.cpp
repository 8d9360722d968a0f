/*
 * Tests the encoding of request bodies, digests them and compares keys, using libsodium for the
 * last two. The methods do not depend on each other and can be called in any order.
 */
#include "server/api/BodyCheck.h"

#include <sodium.h>

namespace server {

bool BodyCheck::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            length = 2;
            point = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
            point = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
            point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            // Each following byte adds six bits: 0xC3 0xA9 starts with 0x03, then 0x03 << 6 | 0x29
            // gives 0xE9.
            point = (point << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < SMALLEST[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

std::string BodyCheck::Hash(std::string_view body) {
    // Idempotent and safe from any thread; libsodium asks for it before its first use.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                       nullptr, 0);
    // Two digits for each of the 32 digest bytes and one place for the closing zero make 65.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

bool BodyCheck::SameKey(std::string_view given, std::string_view expected) {
    // An empty expected key matches nothing, not even an empty given one. Equal lengths are needed
    // because sodium_memcmp reads the same number of bytes from both.
    if (given.size() != expected.size() || expected.empty()) return false;
    return sodium_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace server
