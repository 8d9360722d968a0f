// Input as a queue of timestamped events taken once per frame: the frame's state is derived from
// its events, so a press and release between two frames both count; text arrives one character
// at a time.
#include "engine/input/InputState.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputState, APressedKeyIsDownForOneFrameAndAHeldKeyOnlyWentDownOnce) {
    InputState input;
    input.QueueKeyPress(Key::KeypadEnter);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::KeypadEnter));
    // The keypad's Enter counts as Return too.
    EXPECT_TRUE(input.ReturnWentDown());
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::KeypadEnter));
    EXPECT_FALSE(input.ReturnWentDown());

    input.QueueKeyDown(Key::Backspace);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::Backspace));
    input.QueueKeyRepeat(Key::Backspace);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyHeld(Key::Backspace));
    EXPECT_FALSE(input.KeyWentDown(Key::Backspace)) << "a repeat is not a new press";
    EXPECT_EQ(1u, input.KeyboardEvents().size()) << "but the focused field still gets it";
    input.QueueKeyUp(Key::Backspace);
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Backspace));

    // A key whose release the window never saw (it lost the keyboard) can go down again after.
    input.QueueKeyDown(Key::Escape);
    input.QueueReleaseOfHeldKeys();
    input.BeginFrame();
    // The press and its release share the first frame, and a key that went down counts as held for
    // that frame, so it takes a second BeginFrame to see it up.
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Escape));
    input.QueueKeyDown(Key::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::Escape));
}

TEST(InputState, APressAndReleaseBetweenTwoFramesBothCountInOrder) {
    Clock clock;
    // Events queued without a time take the clock's, so both pointer events read 2.5; the key
    // events carry their own 2.4 and 2.45.
    clock.Advance(2.5f);
    InputState input;
    input.SetClock(&clock);
    input.QueuePointerDown({10, 20});
    input.QueueKeyDown(Key::Return, 2.4);
    input.QueueKeyUp(Key::Return, 2.45);
    input.QueuePointerUp({10, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::Return)) << "a key tapped inside one frame still went down";
    EXPECT_TRUE(input.ReturnWentDown());
    EXPECT_TRUE(input.KeyHeld(Key::Return)) << "and counts as held for that frame";
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    // The pointer differs from a key here: pressed and released within one frame, it does not
    // count as held.
    EXPECT_FALSE(input.PointerHeld());
    ASSERT_EQ(4u, input.Events().size());
    const InputEventKind kinds[] = {InputEventKind::Pointer, InputEventKind::Keyboard, InputEventKind::KeyUp,
                                    InputEventKind::Pointer};
    // Events keep the order they were queued in, not the order of their times: 2.4 stays behind
    // 2.5.
    const double times[] = {2.5, 2.4, 2.45, 2.5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds[i], input.Events()[i].kind) << i;
        EXPECT_DOUBLE_EQ(times[i], input.Events()[i].time) << i;
    }
    // With nothing queued, the next BeginFrame clears the events and also ends the one-frame hold
    // of the tapped key.
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Return));
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.Events().empty());
}

TEST(InputState, PointerSamplesAndStateOfTheFrame) {
    InputState input;
    input.QueuePointerDown({10, 20});
    input.QueuePointerMove({15, 25});
    input.BeginFrame();
    EXPECT_EQ(2u, input.PointerSamples().size());
    EXPECT_TRUE(input.PointerWentDown());
    // The last sample gives the frame's position, while the press earlier in the same frame still
    // counts.
    EXPECT_EQ(Vec2(15, 25), input.PointerPosition());
    input.QueuePointerUp({15, 25});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    input.BeginFrame();
    EXPECT_TRUE(input.PointerSamples().empty());
    EXPECT_FALSE(input.PointerWentUp());
}

TEST(InputState, TextSplitsIntoCharactersAndBadBytesCannotSwallowWhatFollows) {
    struct Case {
        std::string text;
        std::vector<std::string> characters;
    };
    // Each byte that does not form a character becomes a replacement character of its own: the
    // cut-off pair gives two, and the b after the stray lead byte survives. That b is a separate
    // string because a C++ hex escape takes in every hex digit that follows, and b is one.
    const Case cases[] = {
        {"ab", {"a", "b"}},
        {"é€😀", {"é", "€", "😀"}},
        {std::string("a\xC3") + "b", {"a", "\xEF\xBF\xBD", "b"}},
        {"\xE2\x82", {"\xEF\xBF\xBD", "\xEF\xBF\xBD"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.characters, SplitUtf8(c.text));
    InputState input;
    input.QueueText("hé");
    input.BeginFrame();
    // One event for each character, not each byte: é takes two bytes in UTF-8, yet the text gives
    // two events, not three.
    EXPECT_EQ(2u, input.KeyboardEvents().size());
    EXPECT_EQ("hé", input.TypedText());
}

}  // namespace
}  // namespace engine
