// A preference store that lives in memory only, for tests and for runs that must leave no trace.
#pragma once

#include "engine/store/PreferenceStore.h"

#include <map>

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return values.contains(key); }
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    bool Write(std::string_view key, PreferenceValue value) override;

private:
    std::map<std::string, PreferenceValue, std::less<>> values;
};

}  // namespace engine
