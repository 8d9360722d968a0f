/*
 * Reads the identity straight from the current engine's preference store on each call. Nothing is
 * cached here, so a changed entry shows at the next call, and an engine must be running before any
 * getter is used.
 */
#include "framework/base/StoredIdentity.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "framework/base/PreferenceKeys.h"

namespace framework {

namespace {
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
}  // namespace

std::string StoredIdentity::PlayerID() {
    return Prefs().GetString(keys::PLAYER_ID);
}

std::string StoredIdentity::ClassCode() {
    return Prefs().GetString(keys::CLASS_CODE);
}

std::string StoredIdentity::SplitTest() {
    return Prefs().HasKey(keys::SPLIT_TEST) ? Prefs().GetString(keys::SPLIT_TEST) : "-";
}

std::string StoredIdentity::DeviceID() {
    return Prefs().GetString(keys::DEVICE_ID);
}

}  // namespace framework
