// Which platform this session runs on, and the class code and nickname that a browser page address
// can carry. This is the device build: the platform is NotWebGL and there is never a pre-fill.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace framework {

enum class Platform : std::int32_t {
    WebGLUnknown = 0,
    WebGLWindows = 1,
    WebGLMacOS = 2,
    WebGLIPad = 3,
    WebGLChromeOS = 4,
    WebGLLinux = 5,
    WebGLAndroid = 6,
    WebGLIPhone = 7,
    NotWebGL = 8,
};

class PlatformChecker : public engine::Component {
public:
    static inline engine::Ref<PlatformChecker> instance;

    Platform currentPlatform = Platform::WebGLUnknown;
    std::string prefillClass;
    std::string prefillName;

    static Platform DetectOperatingSystem() { return Platform::NotWebGL; }
    // The page address is only read in a browser build.
    void CheckHostURL() {}

    // The platform of the live checker; the detected one when there is no checker.
    static Platform Current();
    static bool HasPrefill();

protected:
    // The platform is known from the start: the identity's first frame reads it, and the order of
    // first-frame steps between objects is not something to depend on.
    void OnCreate() override;
};

}  // namespace framework
