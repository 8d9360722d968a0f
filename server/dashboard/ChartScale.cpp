/*
 * Picks an axis top and a round tick step of 1, 2 or 5 times a power of ten, aiming for about five
 * steps.
 */
#include "server/dashboard/ChartScale.h"

#include <cmath>
#include <initializer_list>

namespace server {

ChartScale ChartScale::For(double largest) {
    if (!(largest > 0) || !std::isfinite(largest)) return {1, 0.25};
    const double rough = largest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // For 430, rough is 86 and power 10; 10, 20 and 50 are too small, so step is 100 and the top
    // 500.
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * power;
        if (step >= rough) break;
    }
    return {std::ceil(largest / step) * step, step};
}

}  // namespace server
