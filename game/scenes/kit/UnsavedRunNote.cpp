/*
 * Polls the run history and the upload outbox, and shows a warning line while either holds a run
 * that is only in memory. AddUnsavedRunNote builds the line hidden and hands it to the component,
 * which turns it on or off.
 */
#include "game/scenes/kit/UnsavedRunNote.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/data/UploadOutbox.h"
#include "game/results/PersistentData.h"
#include "game/scenes/kit/OrientationBox.h"

namespace game::scenes {

bool UnsavedRunNote::RunOnlyInMemory() {
    const PersistentData* history = PersistentData::instance.Get();
    return (history && history->HasRunsOnlyInMemory()) || framework::UploadOutbox::Current().HeldCount() > 0;
}

void UnsavedRunNote::OnEnable() {
    sinceCheck = 0;
    Update();
}

void UnsavedRunNote::OnFrame() {
    // Unscaled time, so the checks go on while the game's time is slowed or stopped.
    sinceCheck += GetEngine().Time().UnscaledDeltaTime();
    if (sinceCheck < CHECK_SECONDS) return;
    sinceCheck = 0;
    Update();
}

void UnsavedRunNote::Update() {
    engine::SceneObject* shown = line.Get();
    const bool inMemory = RunOnlyInMemory();
    if (shown && shown->ActiveSelf() != inMemory) shown->SetActive(inMemory);
}

void AddUnsavedRunNote(engine::SceneObject& panel, Box landscape, Box portrait) {
    engine::Text& text = Label(panel, "unsavedRunNote", landscape, UnsavedRunNote::TEXT, 20,
                               engine::TextAnchor::MiddleCenter, Palette::warning, true);
    Fit(text, 17);
    text.SetRaycastTarget(false);
    engine::SceneObject& line = text.Object();
    Orient(line, landscape, portrait);
    line.SetActive(false);
    // The component sits on the panel and not on the line, because it must go on checking while
    // the line is hidden.
    panel.AddComponent<UnsavedRunNote>().line = &line;
}

}  // namespace game::scenes
