// The JSON formatter of the game-data envelope: no whitespace, enumerations by name, absent values
// as null, 32-bit floats in the general form with at most 7 significant digits ("0.7534219",
// "1E-05", "1.234568E+07"), and a field of a base kind written with the fields of the kind it holds.
#pragma once

#include "engine/serial/JsonRecordWriter.h"
#include "engine/serial/JsonText.h"

#include <string>
#include <string_view>

namespace engine::serial {

class JsonFormatter {
public:
    static constexpr int FLOAT_DIGITS = 7;
    static constexpr int DOUBLE_DIGITS = 15;

    template <Record T>
    static std::string Format(const T& record) {
        std::string out;
        Writer::AppendValue(out, record);
        return out;
    }

    struct Style {
        template <class E>
        static void AppendEnum(std::string& out, E value) {
            if constexpr (NamedEnum<E>) {
                const std::string_view name = EnumName(value);
                if (!name.empty()) {
                    JsonText::AppendString(out, name);
                    return;
                }
                // A value without a name is written as its number, still as a name would be: quoted.
                std::string digits;
                JsonText::AppendInteger(digits, static_cast<long long>(value));
                JsonText::AppendString(out, digits);
            } else {
                JsonText::AppendInteger(out, static_cast<long long>(value));
            }
        }

        template <class F>
        static void AppendFloat(std::string& out, F value) {
            if constexpr (std::is_same_v<F, float>) {
                JsonText::AppendGeneral(out, value, FLOAT_DIGITS);
            } else {
                JsonText::AppendGeneral(out, static_cast<double>(value), DOUBLE_DIGITS);
            }
        }
    };

private:
    using Writer = JsonRecordWriter<Style>;
};

}  // namespace engine::serial
