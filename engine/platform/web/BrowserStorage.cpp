/*
 * Wraps the page's imported storage functions in C++ strings. Keys and values travel as pointer
 * and length, since a string_view need not end in a zero byte.
 */
#include "engine/platform/web/BrowserStorage.h"

#include "engine/platform/web/WebImports.h"

namespace engine::BrowserStorage {

std::optional<std::string> Get(std::string_view key) {
    std::string value(256, '\0');
    int length = mindlab_storage_get(key.data(), static_cast<int>(key.size()), value.data(), static_cast<int>(value.size()));
    if (length < 0) return std::nullopt;
    // A length above the buffer's size means the value did not fit: one of 300 bytes makes the
    // buffer grow from 256 to 300 and is fetched again.
    if (static_cast<std::size_t>(length) > value.size()) {
        value.resize(static_cast<std::size_t>(length));
        length = mindlab_storage_get(key.data(), static_cast<int>(key.size()), value.data(), length);
        if (length < 0) return std::nullopt;
    }
    // Cuts off the unused zero bytes; a length of 0 gives an empty string, not nullopt.
    value.resize(static_cast<std::size_t>(length));
    return value;
}

bool Set(std::string_view key, std::string_view value) {
    return mindlab_storage_set(key.data(), static_cast<int>(key.size()), value.data(), static_cast<int>(value.size())) !=
           0;
}

bool Remove(std::string_view key) { return mindlab_storage_remove(key.data(), static_cast<int>(key.size())) != 0; }

bool RemoveAllStartingWith(std::string_view prefix) {
    return mindlab_storage_clear_prefix(prefix.data(), static_cast<int>(prefix.size())) != 0;
}

}  // namespace engine::BrowserStorage
