// Starts libsodium once for the whole process; every user of it asks Ready() first.
#pragma once

namespace server {

class Sodium {
public:
    static bool Ready();
};

}  // namespace server
