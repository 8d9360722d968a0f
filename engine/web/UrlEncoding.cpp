/*
 * Builds URL query strings: BuildQuery joins the pairs and passes names and values through
 * EncodeQueryValue, which works byte by byte and so needs no knowledge of UTF-8 characters.
 */
#include "engine/web/UrlEncoding.h"

namespace engine {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
}  // namespace

std::string EncodeQueryValue(std::string_view utf8) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    // Room for the worst case, three characters for a byte.
    encoded.reserve(utf8.size() * 3);
    for (char character : utf8) {
        // Unsigned, because a negative char would give an index outside HEX below.
        auto byte = static_cast<unsigned char>(character);
        if (IsUnreserved(byte)) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        // An empty query marks the first pair; even an empty name and value leave "=" behind, so
        // the test holds for later ones.
        if (!query.empty()) query += '&';
        query += EncodeQueryValue(name);
        query += '=';
        query += EncodeQueryValue(value);
    }
    return query;
}

}  // namespace engine
