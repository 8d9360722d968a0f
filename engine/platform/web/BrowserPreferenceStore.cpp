/*
 * Turns typed preference values into tagged text for the browser's storage and back again. A write
 * puts the prefix before the key, encodes the value and hands both to BrowserStorage; a read goes
 * the other way, and text that does not decode is logged and treated as no value. The class keeps
 * no state here, so each call goes to the page's storage and no order of calls is needed.
 */
#include "engine/platform/web/BrowserPreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/web/BrowserStorage.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {
std::string StorageKey(std::string_view key) { return BrowserPreferenceStore::KEY_PREFIX + std::string(key); }
}  // namespace

// The first letter must match a case in Decode. An empty text becomes "s", which still differs
// from an empty entry.
std::string BrowserPreferenceStore::Encode(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "s" + *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return "i" + std::to_string(*number);
    // Padding to eight digits matters, because Decode refuses any other length: 1.0f is stored as
    // "f3f800000" and 0.0f as "f00000000".
    return fmt::format("f{:08x}", std::bit_cast<std::uint32_t>(std::get<float>(value)));
}

std::optional<PreferenceValue> BrowserPreferenceStore::Decode(std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    const std::string_view rest = stored.substr(1);
    const char* end = rest.data() + rest.size();
    switch (stored[0]) {
    case 's': return PreferenceValue(std::string(rest));
    case 'i': {
        std::int32_t number = 0;
        auto [ptr, error] = std::from_chars(rest.data(), end, number);
        // The whole rest must be a number that fits: "i-5" gives -5, while "i", "i12x" and
        // "i2147483648" give nothing.
        if (error != std::errc{} || ptr != end) return std::nullopt;
        return PreferenceValue(number);
    }
    case 'f': {
        std::uint32_t bits = 0;
        auto [ptr, error] = std::from_chars(rest.data(), end, bits, 16);
        if (error != std::errc{} || ptr != end || rest.size() != 8) return std::nullopt;
        return PreferenceValue(std::bit_cast<float>(bits));
    }
    default: return std::nullopt;
    }
}

// An entry that does not decode counts as absent here, and asking logs the error from Read.
bool BrowserPreferenceStore::HasKey(std::string_view key) const { return Read(key).has_value(); }

std::optional<PreferenceValue> BrowserPreferenceStore::Read(std::string_view key) const {
    std::optional<std::string> stored = BrowserStorage::Get(StorageKey(key));
    if (!stored) return std::nullopt;
    std::optional<PreferenceValue> value = Decode(*stored);
    if (!value) Log::Error(fmt::format("Preference store could not read {}: its stored value is not one of ours", key));
    return value;
}

bool BrowserPreferenceStore::Write(std::string_view key, PreferenceValue value) {
    if (BrowserStorage::Set(StorageKey(key), Encode(value))) return true;
    Log::Error(fmt::format("Preference store could not write {}: the browser's storage refused it (full or switched off)",
                           key));
    return false;
}

bool BrowserPreferenceStore::DeleteKey(std::string_view key) {
    // Nothing is decoded first, so an entry that Read rejects can still be deleted.
    if (BrowserStorage::Remove(StorageKey(key))) return true;
    Log::Error(fmt::format("Preference store could not delete {}: the browser's storage refused it", key));
    return false;
}

bool BrowserPreferenceStore::DeleteAll() {
    if (BrowserStorage::RemoveAllStartingWith(KEY_PREFIX)) return true;
    Log::Error("Preference store could not delete every key: the browser's storage refused it");
    return false;
}

}  // namespace engine
