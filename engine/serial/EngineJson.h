// The engine JSON writer: a record's fields in declaration order, compact, enumerations as their
// integers, booleans as true/false, floats in the shortest text that reads back as the same value.
// This is the text of trial records, run records and the stored histories.
#pragma once

#include "engine/serial/Fields.h"
#include "engine/serial/JsonText.h"

#include <string>
#include <string_view>

namespace engine::serial {

class EngineJson {
public:
    template <Record T>
    static std::string Write(const T& record) {
        std::string out;
        AppendValue(out, record);
        return out;
    }

    template <Record T>
    static void Append(std::string& out, const T& record) {
        AppendValue(out, record);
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
            JsonText::AppendInteger(out, static_cast<long long>(value));
        } else if constexpr (Integer<U> && std::is_signed_v<U>) {
            JsonText::AppendInteger(out, value);
        } else if constexpr (Integer<U>) {
            JsonText::AppendUnsigned(out, value);
        } else if constexpr (std::is_floating_point_v<U>) {
            JsonText::AppendShortest(out, value);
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
            static_assert(sizeof(U) == 0, "EngineJson cannot write this field type");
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
