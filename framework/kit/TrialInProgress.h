// Marks a screen on which trials are being timed. While one is shown, every overlay that opens
// (an OverlayPause) stops game time, so that the trial's clock, which sums game time, counts
// nothing of what the student spent in the overlay.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class TrialInProgress : public engine::Component {
public:
    bool IsShown() const { return shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown = false;
};

}  // namespace framework
