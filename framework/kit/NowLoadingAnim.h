// A loading line that animates its dots: "Now Loading..", "Now Loading...", "Now Loading.",
// 0.3 s each, for as long as its object lives.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace framework {

class NowLoadingAnim : public engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.3f;

    engine::Ref<engine::Text> myText;

protected:
    void OnCreate() override;

private:
    engine::FrameTask Animate();
};

}  // namespace framework
