// The value axis of a chart: a top value and a tick step that are round numbers (1, 2 or 5 times a
// power of ten), so the gridlines read easily.
#pragma once

namespace server {

struct ChartScale {
    double top = 1;
    double step = 1;

    // A scale whose top is at least `largest` with four to eight ticks; 0 and below give 0..1.
    // For counts, `wholeSteps` keeps every tick a whole number.
    static ChartScale For(double largest, bool wholeSteps = false);
};

}  // namespace server
