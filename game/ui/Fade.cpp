/*
 * Starts the image hidden and, when asked, tweens its alpha up on the image's own object; with no
 * image set, both steps leave everything as it is.
 */
#include "game/ui/Fade.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenPlayer.h"

namespace game {

void Fade::OnCreate() {
    // The Fade created last is the one instance refers to.
    instance = this;
    if (engine::Image* image = fadeImage.Get()) image->SetColor(image->GetColor().WithAlpha(0));
}

void Fade::FadeImages() {
    engine::Log::Info("Entered the FadeImages function");
    if (engine::Image* image = fadeImage.Get()) {
        engine::Tween fade = engine::Tween::Alpha(*image, 0, 1, FADE_SECONDS);
        fade.timeMode = engine::TimeMode::Real;
        engine::TweenPlayer::On(image->Object()).Play(std::move(fade));
    }
    engine::Log::Info("Exiting the FadeImages function");
}

}  // namespace game
