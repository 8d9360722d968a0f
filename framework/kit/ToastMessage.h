// The app's toast: a short rich-text message in the default form (2 seconds, black style, bottom
// centre, moved clear of the buttons). Framework code shows every toast through here, so that the
// form is decided in one place. A message of the system's own (a terse line such as "No Class
// Code Added") is shown under a plain sentence that says what happened and what to do; the log
// line keeps the message as it was asked for.
#pragma once

#include <string>

namespace framework {

class ToastMessage {
public:
    static constexpr float DURATION = 2.0f;

    static void Show(const std::string& richText);
    // The text the toast shows for a message: the message itself, or a sentence and the message.
    static std::string Shown(const std::string& richText);
};

}  // namespace framework
