// A test upload of both envelopes, marked "TEST" in place of the game identifier, so that a
// teacher can see that the app reaches the class's game-data service. The first instance is kept.
#pragma once

#include "engine/core/Component.h"

namespace framework {

class DummyPush : public engine::Component {
public:
    static inline engine::Ref<DummyPush> testDataPusher;

    void PushTest();
    void PushTestOld();

protected:
    void OnCreate() override;
};

}  // namespace framework
