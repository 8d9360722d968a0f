// The split-test group entry: a two-position switch ("A" at 0, "B" otherwise) that a tap flips and
// a drag sets, stored only on submit. It also keeps the split-test row of the settings.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace framework {

class SplitTestHandler : public engine::Component {
public:
    static inline engine::Ref<SplitTestHandler> instance;
    // How an entry went, for the start-up screen to follow: the group stored, or cleared.
    static inline engine::Event<> OnSplitSuccessEvent;
    static inline engine::Event<> OnSplitResetEvent;

    engine::Ref<engine::Slider> abSlider;
    engine::Ref<engine::Text> abText;
    engine::Ref<engine::Image> abHandle;
    engine::Color lightBlue{0.55f, 0.78f, 0.95f, 1};
    engine::Color lightRed{0.96f, 0.6f, 0.58f, 1};
    bool valueChanged = false;
    bool pointerDown = false;
    engine::Ref<engine::Text> settingsText;
    engine::Ref<engine::SceneObject> settingsTick;
    engine::Ref<engine::SceneObject> resetButton;

    void ValueSet(float value);
    void PointerDown();
    void PointerUp() { pointerDown = false; }
    void SubmitSplit();
    void ResetSplit();
    void DataReset();
    void ClearInput();
    void CheckSave();
    void DisplayA();
    void DisplayB();

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    engine::Event<float>::Connection sliderChanged;
    engine::Event<>::Connection sliderPressed;
    engine::Event<>::Connection sliderReleased;

    void Display(float value, const engine::Color& colour, const char* group);
    engine::FrameTask Tap();
};

}  // namespace framework
