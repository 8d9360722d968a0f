// The connectivity check: what the device believes about its connection, reported one frame later.
// No request is sent.
#pragma once

#include "engine/core/FrameTask.h"

#include <functional>

namespace framework {

class NetworkUtilities {
public:
    // Connected unless the device reports the internet as not reachable (a carrier network and a
    // local network both count). The caller starts the task on one of its components.
    static engine::FrameTask CheckInternetConnection(std::function<void(bool)> action);
};

}  // namespace framework
