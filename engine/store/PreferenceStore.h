// The persistent key-value store of the player's identity, settings and results histories:
// strings, 32-bit integers and floats under string keys. Implementations only read and write
// typed values; the typed getters and their defaults live here so that every store agrees on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The value a key holds, with the type it was written with.
using PreferenceValue = std::variant<std::string, std::int32_t, float>;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Each write replaces the key's value and its type. Returns false (and logs) when the value
    // could not be stored on the device: the store then keeps what it held before, or, for a store
    // that could not be opened on the device at all, keeps the value for this run only, so that
    // false always means the value would not outlast closing the app.
    bool SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }
    bool SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }
    bool SetFloat(std::string_view key, float value) { return Write(key, value); }

    // A missing key, or a key written with another type, reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    virtual bool HasKey(std::string_view key) const = 0;

    // Both return false (and log) only when the store could not be changed; removing a key that
    // does not exist succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    virtual std::optional<PreferenceValue> Read(std::string_view key) const = 0;
    virtual bool Write(std::string_view key, PreferenceValue value) = 0;
};

}  // namespace engine
