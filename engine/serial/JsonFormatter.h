// The JSON formatter of the game-data envelope: no whitespace, enumerations by name, absent values
// as null, 32-bit floats in the general form with at most 7 significant digits ("0.7534219",
// "1E-05", "1.234568E+07"), and a field of a base kind written with the fields of the kind it holds.
#pragma once

#include "engine/serial/Fields.h"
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
        AppendValue(out, record);
        return out;
    }

private:
    struct FieldWriter {
        std::string& out;
        bool first = true;

        template <class U>
        void operator()(std::string_view name, const U& value) {
            if (!first) out.push_back(',');
            first = false;
            JsonText::AppendString(out, name);
            out.push_back(':');
            AppendValue(out, value);
        }
    };

    template <class U>
    static void AppendValue(std::string& out, const U& value) {
        if constexpr (std::is_same_v<U, bool>) {
            out.append(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<U>) {
            AppendEnum(out, value);
        } else if constexpr (Integer<U> && std::is_signed_v<U>) {
            JsonText::AppendInteger(out, value);
        } else if constexpr (Integer<U>) {
            JsonText::AppendUnsigned(out, value);
        } else if constexpr (std::is_same_v<U, float>) {
            JsonText::AppendGeneral(out, value, FLOAT_DIGITS);
        } else if constexpr (std::is_floating_point_v<U>) {
            JsonText::AppendGeneral(out, static_cast<double>(value), DOUBLE_DIGITS);
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            JsonText::AppendString(out, std::string_view(value));
        } else if constexpr (IsVector<U>::value || IsStdArray<U>::value) {
            out.push_back('[');
            bool first = true;
            for (const auto& element : value) {
                if (!first) out.push_back(',');
                first = false;
                AppendValue(out, element);
            }
            out.push_back(']');
        } else if constexpr (IsOptional<U>::value || IsOwningPointer<U>::value) {
            if (value) {
                AppendValue(out, *value);
            } else {
                out.append("null");
            }
        } else if constexpr (IsVariant<U>::value) {
            std::visit([&out](const auto& held) { AppendHeld(out, held); }, value);
        } else if constexpr (Record<U>) {
            out.push_back('{');
            FieldWriter writer{out};
            VisitFields(value, writer);
            out.push_back('}');
        } else {
            static_assert(sizeof(U) == 0, "JsonFormatter cannot write this field type");
        }
    }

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

    template <class U>
    static void AppendHeld(std::string& out, const U& held) {
        if constexpr (std::is_same_v<U, std::monostate>) {
            out.append("null");
        } else {
            AppendValue(out, held);
        }
    }
};

}  // namespace engine::serial
