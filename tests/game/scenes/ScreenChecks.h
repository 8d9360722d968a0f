// Checks of a screen drawn headless, in the terms a student meets it: every shown text lies on the
// screen, fits its box and is at least the small size of the type scale; every shown button is on
// the screen, is a touch target of at least 44 px each way and covers no other button.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixture {

inline constexpr float SMALL_TYPE = 17;
inline constexpr float TOUCH_TARGET = 44;

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool OnScreen(const engine::Rect& r, engine::Vec2 screen) {
    return r.x >= -1 && r.y >= -1 && r.x + r.width <= screen.x + 1 && r.y + r.height <= screen.y + 1;
}

inline void ExpectReadableTexts(engine::SceneObject& screen, engine::Vec2 size, const std::string& shot) {
    for (engine::Text* text : screen.GetComponentsInChildren<engine::Text>()) {
        if (text->Content().empty()) continue;
        const std::string where = shot + " " + text->Object().Path();
        EXPECT_TRUE(OnScreen(text->Object().Transform().WorldRect(), size)) << where;
        const engine::TextLayout& layout = text->Layout();
        EXPECT_LE(layout.height, text->Object().Transform().Size().y + 1) << where;
        EXPECT_LE(layout.width, text->Object().Transform().Size().x * 1.04f + 1) << where;
        EXPECT_GE(text->ResolvedFontSize(), SMALL_TYPE) << where;
    }
}

inline void ExpectTouchTargets(engine::SceneObject& screen, engine::Vec2 size, const std::string& shot) {
    std::vector<engine::Button*> buttons;
    for (engine::Button* button : screen.GetComponentsInChildren<engine::Button>()) buttons.push_back(button);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect a = buttons[i]->Object().Transform().WorldRect();
        const std::string where = shot + " " + buttons[i]->Object().Path();
        EXPECT_TRUE(OnScreen(a, size)) << where;
        EXPECT_GE(a.width, TOUCH_TARGET) << where;
        EXPECT_GE(a.height, TOUCH_TARGET) << where;
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(a, buttons[j]->Object().Transform().WorldRect()))
                << where << " covers " << buttons[j]->Object().Path();
    }
}

}  // namespace fixture
