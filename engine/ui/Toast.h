// Short messages at the bottom centre of the screen (or, where something is there, the nearest spot
// clear of every button, text and kept area such as a chart, narrower and taller if it must):
// white rich text on a black rounded panel, shown for 2 s by default, one after another when
// several are asked for. Where the screen has no such spot, the message waits, its time not
// running, until the screen changes (at most MAX_WAIT_SECONDS, then it is dropped). The toast lives on its
// own canvas above every other one in the persistent-objects scene, made when first needed (and
// again after a restart has destroyed it); it never takes the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Describable.h"

#include <deque>
#include <string>

namespace engine {

class Canvas;
class CanvasGroup;
class Text;

class Toast : public Component, public Describable {
public:
    static constexpr float DEFAULT_SECONDS = 2.0f;
    static constexpr float FADE_SECONDS = 0.15f;
    static constexpr int SORTING_ORDER = 30000;
    static constexpr float MAX_WAIT_SECONDS = 6.0f;

    static void Show(std::string richText, float seconds = DEFAULT_SECONDS);
    // The toast of the running engine, or null when none has been shown.
    static Toast* Instance();

    // The message on screen now (empty when none), and how many wait after it.
    const std::string& CurrentMessage() const { return current; }
    // The message is waiting for a free place on the screen.
    bool IsWaiting() const { return showing && !placed; }
    std::size_t Waiting() const { return queue.size(); }

    std::string_view KindName() const override { return "Toast"; }
    void DescribeFields(nlohmann::json& fields) const override;

protected:
    void OnFrame() override;

private:
    struct Message {
        std::string text;
        float seconds;
    };
    std::deque<Message> queue;
    std::string current;
    float shownFor = 0;
    float currentSeconds = 0;
    float waitedFor = 0;
    bool showing = false;
    bool placed = false;
    Ref<Text> label;
    Ref<CanvasGroup> group;
    Ref<SceneObject> panel;

    static Toast& Create();
    void Enqueue(Message message);
    void StartNext();
    void AskForNextFrame() const;
    void FitPanel();
};

}  // namespace engine
