#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"

namespace engine {

Platform& Platform::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetPlatform() : Native();
}

}  // namespace engine
