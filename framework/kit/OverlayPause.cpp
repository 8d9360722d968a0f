#include "framework/kit/OverlayPause.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "framework/kit/TrialInProgress.h"

#include <algorithm>
#include <vector>

namespace framework {

namespace {

// The overlays and trial screens of one engine, kept with it, as weak handles: one that is
// destroyed simply drops out.
struct PauseWatch {
    std::vector<engine::Ref<OverlayPause>> overlays;
    std::vector<engine::Ref<TrialInProgress>> trials;
};

PauseWatch& Watch() {
    return engine::Engine::Current().Parts().Get<PauseWatch>();
}
std::vector<engine::Ref<OverlayPause>>& Overlays() {
    return Watch().overlays;
}
std::vector<engine::Ref<TrialInProgress>>& Trials() {
    return Watch().trials;
}

template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& ref) { return !ref; });
}

template <class T>
void Register(std::vector<engine::Ref<T>>& list, T* component) {
    Prune(list);
    if (std::none_of(list.begin(), list.end(), [&](const engine::Ref<T>& ref) { return ref.Get() == component; }))
        list.emplace_back(component);
}

void SetTimeScale(float scale) {
    if (engine::Engine* current = engine::Engine::CurrentOrNull()) current->Time().SetTimeScale(scale);
}

}  // namespace

void OverlayPause::Track(TrialInProgress* trial) { Register(Trials(), trial); }

void OverlayPause::OnEnable() {
    Register(Overlays(), this);
    shown = true;
    Refresh();
}

void OverlayPause::OnDisable() {
    const bool wasHeld = AnyHolding();
    shown = false;
    holding = false;
    Decide(wasHeld);
}

bool OverlayPause::AnyTrialShown() {
    Prune(Trials());
    return std::any_of(Trials().begin(), Trials().end(), [](const auto& trial) { return trial->IsShown(); });
}

bool OverlayPause::AnyHolding() {
    Prune(Overlays());
    return std::any_of(Overlays().begin(), Overlays().end(), [](const auto& overlay) { return overlay->holding; });
}

void OverlayPause::Refresh() { Decide(AnyHolding()); }

// Only a change of the overlays' hold touches the time scale, so a pause set by other means
// (SwitchOnPause) is left alone while no overlay holds one.
void OverlayPause::Decide(bool wasHeld) {
    const bool trialShown = AnyTrialShown();
    for (const engine::Ref<OverlayPause>& overlay : Overlays()) overlay->holding = overlay->shown && trialShown;
    const bool held = AnyHolding();
    if (held && !wasHeld) SetTimeScale(0);
    if (!held && wasHeld) SetTimeScale(1);
}

}  // namespace framework
