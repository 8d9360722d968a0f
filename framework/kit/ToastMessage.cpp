#include "framework/kit/ToastMessage.h"

#include "engine/core/Log.h"
#include "engine/ui/Toast.h"

namespace framework {

namespace {
struct Sentence {
    const char* start;  // the message begins with this
    const char* sentence;
};

const Sentence SENTENCES[] = {
    {"Pushed Game Data to: ", "Your results were sent to your teacher."},
    {"Failed to push Game Data to: ", "Your results could not be sent to your teacher. They are kept on this device."},
    {"No Class Code Added", "Type your portal code first."},
    {"No Student ID Added", "Type a nickname first."},
    {"No Internet Connection", "You are offline. Check the Wi-Fi and try again."},
    {"Name: ", "Welcome back!"},
    {"Portal Code: ", "Welcome back!"},
};
}  // namespace

std::string ToastMessage::Shown(const std::string& richText) {
    for (const Sentence& s : SENTENCES)
        if (richText.starts_with(s.start))
            return std::string("<b>") + s.sentence + "</b>\n<size=17><color=#c8d3d8>" + richText + "</color></size>";
    return richText;
}

// The line in the log lets a scripted run or a support log show what the student was told.
void ToastMessage::Show(const std::string& richText) {
    engine::Log::Info("Toast: " + richText);
    engine::Toast::Show(Shown(richText), DURATION);
}

}  // namespace framework
