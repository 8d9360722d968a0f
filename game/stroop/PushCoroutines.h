// The end-of-run pipeline of a Stroop run: the run record with every trial as engine JSON, the
// history entry from the first trial, then both uploads through the upload hub.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PushCoroutines : public engine::Component {
public:
    static engine::Ref<PushCoroutines> instance;

    void SaveToAmazon();

protected:
    void OnCreate() override { instance = this; }
};

}  // namespace game
