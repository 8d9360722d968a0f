// A line on a results screen while some run exists only in memory (the data folder was full or
// read-only): closing the app now would lose it, so the student is asked to keep it open. The
// line goes away by itself once the run is on the device.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/scenes/kit/SceneKit.h"

namespace engine {
class SceneObject;
}

namespace game::scenes {

class UnsavedRunNote : public engine::Component {
public:
    static constexpr const char* TEXT = "Keep the app open: your result is not saved on this device yet.";
    // Seconds between two looks; the state changes at most once a second.
    static constexpr float CHECK_SECONDS = 0.25f;

    engine::Ref<engine::SceneObject> line;

    // A run in memory only: in the history's keeping or the outbox's.
    static bool RunOnlyInMemory();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Update();
    float sinceCheck = 0;
};

// The note as a child of a results panel, in the given boxes of the panel.
void AddUnsavedRunNote(engine::SceneObject& panel, Box landscape, Box portrait);

}  // namespace game::scenes
