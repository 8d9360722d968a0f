/*
 * Keeps preferences in an ordered map that lasts as long as the object; deletes and writes report
 * no failures, so they return true.
 */
#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
    // The map's transparent comparator lets find take the view directly, without building a
    // std::string.
    auto found = values.find(key);
    if (found != values.end()) values.erase(found);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    values.clear();
    return true;
}

std::optional<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool MemoryPreferenceStore::Write(std::string_view key, PreferenceValue value) {
    values.insert_or_assign(std::string(key), std::move(value));
    return true;
}

}  // namespace engine
