#include "framework/kit/ToastMessage.h"

#include "engine/core/Log.h"
#include "engine/ui/Toast.h"

namespace framework {

// The line in the log lets a scripted run or a support log show what the student was told.
void ToastMessage::Show(const std::string& richText) {
    engine::Log::Info("Toast: " + richText);
    engine::Toast::Show(richText, DURATION);
}

}  // namespace framework
