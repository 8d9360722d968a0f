/*
 * Reads the device's reachability and hands the result to a callback one frame later.
 */
#include "framework/data/NetworkUtilities.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkReachability.h"

namespace framework {

engine::FrameTask NetworkUtilities::CheckInternetConnection(std::function<void(bool)> action) {
    // Taken before the wait, so a change during that frame goes unreported.
    const bool connected = engine::NetworkReachability::Of(engine::Engine::Current()).Current() !=
                           engine::Reachability::NotReachable;
    co_await engine::NextFrame{};
    if (action) action(connected);
}

}  // namespace framework
