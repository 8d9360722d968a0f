// The page's storage (localStorage) as text keys and values, for the preference store and the
// device's id. Writes are synchronous: a value set is kept when the call returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::BrowserStorage {

std::optional<std::string> Get(std::string_view key);
// False when the browser refused the value (storage full or switched off).
bool Set(std::string_view key, std::string_view value);
bool Remove(std::string_view key);
bool RemoveAllStartingWith(std::string_view prefix);

}  // namespace engine::BrowserStorage
