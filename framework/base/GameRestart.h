// Restarts the app in place: unloads every scene, destroys every object that persists across
// loads, and loads the start-up scene again. Requested by creating an object named "RESTART"
// with this component; it runs on that object's first frame and removes the object at the end.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace framework {

class GameRestart : public engine::Component {
public:
    static constexpr const char* RESTART_OBJECT = "RESTART";
    static constexpr const char* REBOOT_SCENE = "RebootScene";

    std::int32_t scenesUnloading = 0;

    // Creates the restart object in the active scene.
    static void Request();

    void RebootGame();
    void DestroyPersistentObjects();
    void LoadNextScene();

protected:
    void OnFirstFrame() override { RebootGame(); }

private:
    void OnSceneUnloaded();
};

}  // namespace framework
