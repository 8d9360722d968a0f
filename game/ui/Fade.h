// Fades an image in: on creation the image is made fully transparent, and FadeImages brings it to
// fully opaque over 2 s of real time, so that a paused game does not hold the fade.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class Fade : public engine::Component {
public:
    static inline engine::Ref<Fade> instance;
    static constexpr float FADE_SECONDS = 2;

    engine::Ref<engine::Image> fadeImage;

    void FadeImages();

protected:
    void OnCreate() override;
};

}  // namespace game
