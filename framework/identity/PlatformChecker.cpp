/*
 * Answers platform and pre-fill queries from the live checker; without one, the platform is
 * detected directly and no pre-fill is reported.
 */
#include "framework/identity/PlatformChecker.h"

namespace framework {

void PlatformChecker::OnCreate() {
    instance = this;
    currentPlatform = DetectOperatingSystem();
}

Platform PlatformChecker::Current() {
    if (PlatformChecker* checker = instance.Get()) return checker->currentPlatform;
    return DetectOperatingSystem();
}

bool PlatformChecker::HasPrefill() {
    PlatformChecker* checker = instance.Get();
    return checker && (!checker->prefillClass.empty() || !checker->prefillName.empty());
}

}  // namespace framework
