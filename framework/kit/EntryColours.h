// The shared palette of the entry rows (class code, nickname): one pair of colours for a stored or
// accepted entry and one for an empty or refused one, for the button and for the background.
// The settings panel carries the same values; the entries paint with these.
#pragma once

#include "engine/core/Color.h"

namespace framework {

struct EntryColours {
    static constexpr engine::Color submitColour1{0.09f, 0.56f, 0.13f, 1};
    static constexpr engine::Color submitColour2{0.03f, 0.67f, 0.09f, 1};
    static constexpr engine::Color emptyColour1{0.09f, 0.46f, 0.56f, 1};
    static constexpr engine::Color emptyColour2{0, 0.59f, 0.79f, 1};
};

}  // namespace framework
