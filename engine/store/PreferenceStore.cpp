/*
 * The typed getters share one template, which calls the store's virtual Read and falls back to the
 * caller's default.
 */
#include "engine/store/PreferenceStore.h"

namespace engine {

namespace {
template <typename T>
T ReadAs(const PreferenceStore& store, std::string_view key, T defaultValue) {
    auto value = store.Read(key);
    if (!value) return defaultValue;
    // The held type must match exactly, with no conversion: after SetInt stores 5, GetFloat gives
    // its default, not 5.0.
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return defaultValue;
}
}  // namespace

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadAs<std::string>(*this, key, std::string(defaultValue));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadAs<std::int32_t>(*this, key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(*this, key, defaultValue);
}

}  // namespace engine
