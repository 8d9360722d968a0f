#include "game/ui/ScoreText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

namespace {

// Rounds a plain decimal text ("-812.345", "0.125", "12") half away from zero to two decimals.
std::string RoundTwoDecimals(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string fraction = point == std::string_view::npos ? "" : std::string(text.substr(point + 1));
    if (whole.empty()) whole = "0";
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    std::string out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

std::string NotFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatScore(float value) {
    if (!std::isfinite(value)) return NotFinite(value);
    // Seven significant digits ("8.123450e+02"), written out as a plain decimal and rounded as
    // text, so that no binary neighbour of the decimal value decides the rounding.
    char scientific[64];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, static_cast<double>(value),
                                       std::chars_format::scientific, 6);
    const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    const bool negative = text.front() == '-';
    // The point goes after digit (exponent + 1); pad with zeros on either side as needed.
    const int pointAt = exponent + 1;
    std::string plain;
    if (pointAt <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<int>(digits.size())) {
        plain = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        plain = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." + digits.substr(static_cast<std::size_t>(pointAt));
    }
    return RoundTwoDecimals((negative ? "-" : "") + plain);
}

std::string FormatScore(double value) {
    if (!std::isfinite(value)) return NotFinite(value);
    // The exact binary value in fixed form: a double has at most 1074 fraction digits.
    static thread_local char exact[1500];
    const auto written = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, 1074);
    return RoundTwoDecimals(std::string_view(exact, static_cast<std::size_t>(written.ptr - exact)));
}

}  // namespace game
