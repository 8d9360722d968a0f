// Pieces of JSON text shared by the engine JSON writer and the JSON formatter: escaped strings and
// the two number forms. All of them are independent of the process locale.
#pragma once

#include <string>
#include <string_view>

namespace engine::serial {

class JsonText {
public:
    // Quotes and escapes a string: double quote, backslash and control characters are escaped;
    // other text is kept as UTF-8. Bytes that are not valid UTF-8 become U+FFFD so that the text
    // stays valid JSON and reads back.
    static void AppendString(std::string& out, std::string_view text);

    // Shortest text that reads back as the same value ("812.5", "0.1"); non-finite values as null.
    static void AppendShortest(std::string& out, float value);
    static void AppendShortest(std::string& out, double value);

    // General form with at most `digits` significant digits, trailing zeros dropped, exponent form
    // when the decimal exponent is below -4 or at least `digits` ("1E-05", "1.234568E+07").
    // Non-finite values as null.
    static void AppendGeneral(std::string& out, double value, int digits);

    static void AppendInteger(std::string& out, long long value);
    static void AppendUnsigned(std::string& out, unsigned long long value);
};

}  // namespace engine::serial
