// Checks and digests of a request body: whether it is UTF-8 text (the database keeps text, and
// PostgreSQL refuses anything else), and its hash, by which a body posted twice is known again.
#pragma once

#include <string>
#include <string_view>

namespace server {

class BodyCheck {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;  // 1 MiB; a longer body gets 413

    static bool IsUtf8(std::string_view text);
    // BLAKE2b-256 of the body, in lower-case hexadecimal.
    static std::string Hash(std::string_view body);
    // Equal keys, compared in time that does not depend on where they differ.
    static bool SameKey(std::string_view given, std::string_view expected);
};

}  // namespace server
