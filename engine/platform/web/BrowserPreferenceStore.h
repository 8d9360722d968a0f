// The preference store of the browser build: one entry of the page's storage (localStorage) per
// key, under a prefix of its own, so it survives a reload and a closed tab. The value keeps its
// kind: "s" and the text, "i" and the decimal integer, or "f" and the float's 32 bits in hex, so a
// float reads back bit for bit. A write that the browser refuses (storage full or switched off) is
// reported as the desktop store reports a failed write: logged, false, the old value kept.
#pragma once

#include "engine/store/PreferenceStore.h"

#include <string>

namespace engine {

class BrowserPreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* KEY_PREFIX = "mindlab.pref.";

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    std::optional<PreferenceValue> Read(std::string_view key) const override;
    bool Write(std::string_view key, PreferenceValue value) override;

    static std::string Encode(const PreferenceValue& value);
    static std::optional<PreferenceValue> Decode(std::string_view stored);
};

}  // namespace engine
