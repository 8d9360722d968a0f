/*
 * Looks the fonts up on the current platform at every call.
 */
#include "engine/render/FontLibrary.h"

#include "engine/platform/Platform.h"

namespace engine {

FontLibrary& FontLibrary::Shared() { return Platform::Current().Fonts(); }

}  // namespace engine
