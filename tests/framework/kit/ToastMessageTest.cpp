// A toast of the system's own terse messages reads as a sentence first, with the message kept
// under it; a message that already is a sentence (the class register's own) is shown as it came.
#include "framework/kit/ToastMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(ToastMessage, PutsAPlainSentenceAboveTheSystemsOwnMessages) {
    struct Case {
        const char* message;
        const char* sentence;  // null: shown unchanged
    };
    const Case cases[] = {
        {"Pushed Game Data to: <b><color=yellow>\nAB12</color></b>", "Your results were sent to your teacher."},
        {"Failed to push Game Data to: <b><color=yellow>\nAB12</color></b>", "Your results could not be sent"},
        {"No Class Code Added", "Type your portal code first."},
        {"No Student ID Added", "Type a nickname first."},
        {"No Internet Connection", "You are offline."},
        {"Name: <b><color=yellow>sam</color></b>\nNo Portal Code", "Welcome back!"},
        {"There is no class with this code.", nullptr},
    };
    for (const Case& c : cases) {
        const std::string shown = framework::ToastMessage::Shown(c.message);
        if (!c.sentence) {
            EXPECT_EQ(shown, c.message);
            continue;
        }
        EXPECT_TRUE(shown.starts_with(std::string("<b>") + c.sentence)) << shown;
        EXPECT_NE(shown.find(c.message), std::string::npos) << "the message itself stays: " << shown;
    }
}

}  // namespace
