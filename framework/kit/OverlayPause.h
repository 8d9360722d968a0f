// Stops game time while its object, an overlay, is shown over a running trial (a shown
// TrialInProgress): the time scale is 0, as UIUtilities::SwitchOnPause sets it, until the last such
// overlay is hidden, so that a trial goes on exactly where it was. Overlays stack: the settings
// opened over the stop question keep the game paused until both are closed. Over any other screen
// an overlay changes nothing.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class TrialInProgress;

class OverlayPause : public engine::Component {
public:
    // Whether this overlay is what keeps game time still just now.
    bool IsHolding() const { return holding; }

    // Decides again whether any overlay stops game time; called when an overlay or a trial screen
    // is shown or hidden.
    static void Refresh();
    static bool AnyTrialShown();
    // A trial screen that pauses under overlays while it is shown.
    static void Track(TrialInProgress* trial);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown = false;
    bool holding = false;

    static void Decide(bool wasHeld);
    static bool AnyHolding();
};

}  // namespace framework
