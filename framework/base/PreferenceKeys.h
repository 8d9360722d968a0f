// The preference-store keys of the player's identity and the start-up flow.
#pragma once

namespace framework::keys {

inline constexpr const char* DEVICE_ID = "DeviceID";
inline constexpr const char* CLASS_CODE = "ClassCode";
inline constexpr const char* CLASS_DATE = "ClassDate";
inline constexpr const char* PLAYER_ID = "Player_ID";
inline constexpr const char* PLAYER_DATE = "Player_Date";
inline constexpr const char* SPLIT_TEST = "SplitTest";
inline constexpr const char* STARTUP_COMPLETE = "StartupComplete";

}  // namespace framework::keys
