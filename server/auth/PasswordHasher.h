// Teacher passwords: hashed with libsodium's argon2id into its self-describing text form, so the
// stored text carries its own salt and cost and can be checked without any other setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

class PasswordHasher {
public:
    // The argon2id text of the password, or nothing when libsodium could not start or ran out of
    // memory (a caller must then refuse to store the teacher).
    static std::optional<std::string> Hash(std::string_view password);

    // True when the password matches the stored text. A stored text that is not an argon2id text
    // never matches.
    static bool Verify(const std::string& stored, std::string_view password);
};

}  // namespace server
