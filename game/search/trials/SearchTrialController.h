// What the two trial controllers of the visual search share: spawning a trial's symbols at the
// spawn marker (the target in half of the trials on average), timing the answer against the
// recorder's clock, recording it, and moving on to the next trial or to the results screen. The
// frames from the first trial to the last answer are audited.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameAudit.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "wire/SearchEnums.h"

#include <string>

namespace game {

class SearchTrialController : public engine::Component {
public:
    // Destroys the previous trial's symbols and spawns the next trial's.
    void SpawnExperiment();
    // The answer to the current trial: true when the student says the target is present.
    void PlayerResponse(bool response);

    bool HasTarget() const { return hasTarget; }
    int NumObjects() const { return numObjects; }
    int CurTrialNum() const { return curTrialNum; }

protected:
    virtual PatternType Kind() const = 0;
    virtual const std::string& TemplateName() const = 0;
    virtual std::string SymbolPrefix() const = 0;
    virtual void ShowTarget(engine::SceneObject& symbol) = 0;
    virtual void ShowDistractor(engine::SceneObject& symbol) = 0;
    virtual void Answered(float milliseconds) { (void)milliseconds; }
    // The trial panel that the symbols are spawned into.
    void UseGamePanel();

private:
    engine::Ref<engine::SceneObject> parent;
    int curTrialNum = 0;
    engine::Vec2 spawnPosition;
    bool hasTarget = false;
    float spawnTime = 0;
    int numObjects = 0;
    engine::FrameAuditRun auditRun;
};

}  // namespace game
