/*
 * Records its own visibility first and only then calls Refresh, because that decision reads
 * IsShown from each tracked screen.
 */
#include "framework/kit/TrialInProgress.h"

#include "framework/kit/OverlayPause.h"

namespace framework {

void TrialInProgress::OnEnable() {
    shown = true;
    OverlayPause::Track(this);
    OverlayPause::Refresh();
}

void TrialInProgress::OnDisable() {
    shown = false;
    OverlayPause::Refresh();
}

}  // namespace framework
