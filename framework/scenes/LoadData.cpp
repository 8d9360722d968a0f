/*
 * Builds the upload hub from its template unless a hub already exists, and logs an error when the
 * template is missing.
 */
#include "framework/scenes/LoadData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/data/DataController.h"

namespace framework {

void LoadData::OnCreate() {
    engine::Engine& current = GetEngine();
    if (!current.Templates().Contains(TEMPLATE_NAME)) {
        engine::Log::Error("MyDataController must be placed at Assets/Scripts/Data/Resources/MyDataController");
        return;
    }
    myDataController = TEMPLATE_NAME;
    if (DataController* hub = DataController::instance.Get()) {
        engine::Log::Info("DataController = " + hub->Object().Name());
        return;
    }
    engine::SceneObject* created = current.Templates().Instantiate(TEMPLATE_NAME, &Object());
    if (!created) return;
    // The hub is created under this object, so it is detached first; as a child it would go away
    // with its parent.
    created->SetParent(nullptr);
    current.Scenes().MarkPersistent(*created);
}

}  // namespace framework
