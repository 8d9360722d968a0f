// The app's toast: a short rich-text message in the default form (2 seconds, black style, bottom
// centre). Framework code shows every toast through here, so that the form is decided in one place.
#pragma once

#include <string>

namespace framework {

class ToastMessage {
public:
    static constexpr float DURATION = 2.0f;

    static void Show(const std::string& richText);
};

}  // namespace framework
