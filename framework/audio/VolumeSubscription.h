// The two volume subscriptions of a source or listener on the AudioControl. The control may be
// destroyed first (a restart frees the persistent objects before the scene's), so it is held
// through a handle and only unsubscribed from while it still exists.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/audio/AudioControl.h"

#include <functional>

namespace framework {

class VolumeSubscription {
public:
    VolumeSubscription() = default;
    VolumeSubscription(const VolumeSubscription&) = delete;
    VolumeSubscription& operator=(const VolumeSubscription&) = delete;
    ~VolumeSubscription() { Unsubscribe(); }

    void Subscribe(AudioControl& control, std::function<void(float)> onMusic, std::function<void(float)> onFx) {
        Unsubscribe();
        subscribed = control;
        music = control.MusicVolumeChanged.Subscribe(std::move(onMusic));
        fx = control.FxVolumeChanged.Subscribe(std::move(onFx));
    }

    void Unsubscribe() {
        if (AudioControl* control = subscribed.Get()) {
            control->MusicVolumeChanged.Unsubscribe(music);
            control->FxVolumeChanged.Unsubscribe(fx);
        }
        subscribed.Reset();
    }

private:
    engine::Ref<AudioControl> subscribed;
    engine::SubscriptionId music, fx;
};

}  // namespace framework
