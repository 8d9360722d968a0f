#include "framework/kit/ToastMessage.h"

#include "engine/core/Log.h"

namespace framework {

void ToastMessage::Show(const std::string& richText) { engine::Log::Info("Toast: " + richText); }

}  // namespace framework
