// The walk that both JSON writers share: a record's fields in declaration order, compact, with
// vectors, arrays, absent values (null), variants of records and nested records. A style decides
// the two things the writers differ in: how an enumeration and how a floating-point number read.
#pragma once

#include "engine/serial/Fields.h"
#include "engine/serial/JsonText.h"

#include <string>
#include <string_view>

namespace engine::serial {

// Chooses the JSON form of a value from its static type and appends it to a string the caller
// owns. AppendValue recurses into elements, pointees and variant alternatives; a record goes
// through VisitFields, which hands its fields to a FieldWriter that calls AppendValue again for
// each value. The nesting of the output thus follows the call stack, and the only state besides
// the output string is a first-element flag local to each array or record.
template <class Style>
class JsonRecordWriter {
public:
    template <class U>
    static void AppendValue(std::string& out, const U& value) {
        // The first matching branch wins and only that one is instantiated, so a type needs just
        // the operations of its own case.
        if constexpr (std::is_same_v<U, bool>) {
            out.append(value ? "true" : "false");
        } else if constexpr (std::is_enum_v<U>) {
            Style::AppendEnum(out, value);
        } else if constexpr (Integer<U> && std::is_signed_v<U>) {
            JsonText::AppendInteger(out, value);
        } else if constexpr (Integer<U>) {
            JsonText::AppendUnsigned(out, value);
        } else if constexpr (std::is_floating_point_v<U>) {
            Style::AppendFloat(out, value);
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
            // The generic lambda is needed because a function template cannot itself be passed to
            // std::visit; it picks the AppendHeld instance for the alternative held.
            std::visit([&out](const auto& held) { AppendHeld(out, held); }, value);
        } else if constexpr (Record<U>) {
            out.push_back('{');
            FieldWriter writer{out};
            VisitFields(value, writer);
            out.push_back('}');
        } else {
            // The condition depends on U, so it fires only when a type reaches this branch; a
            // plain false could be rejected even with no such type.
            static_assert(sizeof(U) == 0, "this JSON writer cannot write this field type");
        }
    }

private:
    struct FieldWriter {
        std::string& out;
        // Held per writer, so a nested record starts its own comma count and leaves the outer one
        // alone.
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
    static void AppendHeld(std::string& out, const U& held) {
        if constexpr (std::is_same_v<U, std::monostate>) {
            out.append("null");
        } else {
            AppendValue(out, held);
        }
    }
};

}  // namespace engine::serial
