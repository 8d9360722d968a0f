// The player's identity as the preference store keeps it: the nickname, the class code, the
// split-test group and the device ID of the running engine's store. PlayerInfo's getters read it,
// and so do the uploads, which sit below the identity's entries and must not reach up to them.
#pragma once

#include <string>

namespace framework {

class StoredIdentity {
public:
    // "Player_ID", "" when absent.
    static std::string PlayerID();
    // "ClassCode", "" when absent.
    static std::string ClassCode();
    // "SplitTest" when the key exists (even if it is ""), otherwise "-".
    static std::string SplitTest();
    // "DeviceID", "" when absent.
    static std::string DeviceID();
};

}  // namespace framework
