// A line over an empty leaderboard ("No runs on this device yet…"), so an empty board reads as
// empty rather than broken. It is scene content beside the board, never one of its rows, and it
// hides as soon as the board has a row.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game::scenes {

class EmptyBoardHint : public engine::Component {
public:
    engine::Ref<engine::SceneObject> board;

protected:
    void OnFirstFrame() override { Refresh(); }
    void OnFrame() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace game::scenes
