/*
 * Picks the round top value and tick step of a value axis.
 */
#include "server/dashboard/charts/ChartScale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace server {

ChartScale ChartScale::For(double largest, bool wholeSteps) {
    if (!(largest > 0) || !std::isfinite(largest)) return wholeSteps ? ChartScale{1, 1} : ChartScale{1, 0.25};
    const double rough = largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // For 430, rough is 86 and power is 10, so 10, 20 and 50 fall short, 100 is taken and the top
    // becomes 500.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    if (wholeSteps) step = std::max(1.0, std::round(step));
    return {std::ceil(largest / step) * step, step};
}

}  // namespace server
