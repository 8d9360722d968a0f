// Reads JSON text into records (the same field lists the writers walk). Members that are missing or
// null keep the record's defaults; unknown members are skipped. A text that is not JSON, or a
// value of the wrong type, gives an error result naming the member; nothing throws. The text is
// read in one pass straight into the record, without building a document first.
#pragma once

#include "engine/serial/Fields.h"
#include "engine/serial/JsonCursor.h"
#include "engine/serial/Result.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine::serial {

class JsonReader {
public:
    // Reads into a default-constructed record.
    template <Record T>
    static Result<T> Read(std::string_view text) {
        T record{};
        Status status = ReadInto(text, record);
        if (!status) return Error{status.ErrorMessage()};
        return record;
    }

    // Reads over the values already in `record`; on an error `record` is left as it was.
    template <Record T>
    static Status ReadInto(std::string_view text, T& record) {
        JsonCursor cursor(text);
        Context context;
        T copy = record;
        if (!ReadValue(cursor, copy, context) || !cursor.AtEnd()) return Error{Message(cursor, context)};
        record = std::move(copy);
        return {};
    }

private:
    // Records nested deeper than this (only a record type that holds itself through a pointer
    // can nest without end) are refused rather than read by ever deeper recursion.
    static constexpr int MAX_DEPTH = 128;

    struct Context {
        int depth = 0;
        std::string path;
        std::string expected;
        std::string found;
    };

    static std::string Message(const JsonCursor& cursor, const Context& context);
    static bool Fail(JsonCursor& cursor, Context& context, JsonKind kind, std::string_view expected);
    static std::size_t PushMember(Context& context, std::string_view name);
    static std::size_t PushIndex(Context& context, std::size_t index);
    static void Pop(Context& context, std::size_t size) { context.path.resize(size); }
    static bool ParseDouble(std::string_view literal, double& value);

    struct FieldMatcher {
        std::string_view key;
        JsonCursor& cursor;
        Context& context;
        bool found = false;
        bool ok = true;

        template <class U>
        void operator()(std::string_view name, U& value) {
            if (found || name != key) return;
            found = true;
            const std::size_t mark = PushMember(context, name);
            ok = ReadValue(cursor, value, context);
            if (ok) Pop(context, mark);
        }
    };

    template <class U>
    static bool ReadValue(JsonCursor& cursor, U& value, Context& context) {
        const JsonKind kind = cursor.Peek();
        if (kind == JsonKind::Invalid || kind == JsonKind::End) return cursor.Fail();
        if constexpr (std::is_same_v<U, bool>) {
            if (kind != JsonKind::Boolean) return Fail(cursor, context, kind, "a boolean");
            return cursor.ReadBoolean(value);
        } else if constexpr (std::is_enum_v<U>) {
            if (kind == JsonKind::String) {
                std::string name;
                if (!cursor.ReadString(name)) return false;
                if (EnumFromName(name, value)) return true;
                context.expected = "an enumeration value";
                context.found = "string \"" + name + "\"";
                return false;
            }
            std::underlying_type_t<U> number{};
            if (!ReadInteger(cursor, context, kind, number, "an enumeration value")) return false;
            value = static_cast<U>(number);
            return true;
        } else if constexpr (Integer<U>) {
            return ReadInteger(cursor, context, kind, value, "an integer in range");
        } else if constexpr (std::is_floating_point_v<U>) {
            if (kind != JsonKind::Number) return Fail(cursor, context, kind, "a number");
            std::string_view literal;
            double number = 0;
            if (!cursor.ReadNumber(literal)) return false;
            // A float field cannot hold 1e39; refusing it keeps what was read what gets written.
            if (!ParseDouble(literal, number) || std::fabs(number) > static_cast<double>(std::numeric_limits<U>::max())) {
                return FailNumber(context, literal, "a number in range");
            }
            value = static_cast<U>(number);
            return true;
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (kind != JsonKind::String) return Fail(cursor, context, kind, "a string");
            return cursor.ReadString(value);
        } else if constexpr (IsVector<U>::value) {
            if (kind != JsonKind::Array) return Fail(cursor, context, kind, "an array");
            U elements;
            cursor.BeginArray();
            for (std::size_t i = 0; cursor.NextElement(); ++i) {
                // An element that is null gets the element type's default, as a missing member does.
                typename U::value_type element{};
                if (!ReadElement(cursor, element, context, i)) return false;
                elements.push_back(std::move(element));
            }
            if (cursor.Failed()) return false;
            value = std::move(elements);
            return true;
        } else if constexpr (IsStdArray<U>::value) {
            if (kind != JsonKind::Array) return Fail(cursor, context, kind, "an array");
            U elements = value;
            std::size_t count = 0;
            cursor.BeginArray();
            for (; cursor.NextElement(); ++count) {
                if (count == elements.size()) return Fail(cursor, context, JsonKind::Array, ArrayOf(elements.size()));
                if (!ReadElement(cursor, elements[count], context, count)) return false;
            }
            if (cursor.Failed()) return false;
            if (count != elements.size()) {
                context.expected = ArrayOf(elements.size());
                context.found = "array of " + std::to_string(count);
                return false;
            }
            value = elements;
            return true;
        } else if constexpr (IsOptional<U>::value) {
            typename U::value_type held = value ? *value : typename U::value_type{};
            if (!ReadValue(cursor, held, context)) return false;
            value = std::move(held);
            return true;
        } else if constexpr (IsOwningPointer<U>::value) {
            using Held = typename U::element_type;
            auto held = value ? std::make_unique<Held>(*value) : std::make_unique<Held>();
            if (!ReadValue(cursor, *held, context)) return false;
            value = std::move(held);
            return true;
        } else if constexpr (IsVariant<U>::value) {
            // The text does not say which kind it holds: it is read into the kind the field holds.
            return std::visit([&](auto& held) { return ReadHeld(cursor, held, context); }, value);
        } else if constexpr (Record<U>) {
            if (kind != JsonKind::Object) return Fail(cursor, context, kind, "an object");
            if (context.depth >= MAX_DEPTH) return Fail(cursor, context, kind, "records nested less deeply");
            ++context.depth;
            cursor.BeginObject();
            std::string_view key;
            while (cursor.NextMember(key)) {
                if (cursor.Peek() == JsonKind::Null) {
                    if (!cursor.ReadNull()) return false;
                    continue;
                }
                FieldMatcher matcher{key, cursor, context};
                value.Fields(matcher);
                if (!matcher.ok) return false;
                if (!matcher.found && !cursor.SkipValue()) return false;
            }
            --context.depth;
            return !cursor.Failed();
        } else {
            static_assert(sizeof(U) == 0, "JsonReader cannot read this field type");
        }
    }

    template <class U>
    static bool ReadElement(JsonCursor& cursor, U& element, Context& context, std::size_t index) {
        if (cursor.Peek() == JsonKind::Null) return cursor.ReadNull();
        const std::size_t mark = PushIndex(context, index);
        if (!ReadValue(cursor, element, context)) return false;
        Pop(context, mark);
        return true;
    }

    template <class U>
    static bool ReadHeld(JsonCursor& cursor, U& held, Context& context) {
        if constexpr (std::is_same_v<U, std::monostate>) {
            return cursor.SkipValue();
        } else {
            return ReadValue(cursor, held, context);
        }
    }

    static std::string ArrayOf(std::size_t size) { return "an array of " + std::to_string(size); }

    static bool FailNumber(Context& context, std::string_view literal, std::string_view expected) {
        context.expected = expected;
        context.found = "number " + std::string(literal);
        return false;
    }

    // Integers, and numbers with an integral value ("4.0", "1e3"), that fit the field's type.
    template <class I>
    static bool ReadInteger(JsonCursor& cursor, Context& context, JsonKind kind, I& value, std::string_view expected) {
        if (kind != JsonKind::Number) return Fail(cursor, context, kind, expected);
        std::string_view literal;
        if (!cursor.ReadNumber(literal)) return false;
        if (literal.find_first_of(".eE") == std::string_view::npos) {
            const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
            if (result.ec != std::errc{} || result.ptr != literal.data() + literal.size()) {
                return FailNumber(context, literal, expected);
            }
            return true;
        }
        double number = 0;
        // The upper bound is exclusive and exact: max + 1 is a power of two.
        if (!ParseDouble(literal, number) || !(number >= static_cast<double>(std::numeric_limits<I>::min())) ||
            !(number < static_cast<double>(std::numeric_limits<I>::max()) + 1.0) || std::floor(number) != number) {
            return FailNumber(context, literal, expected);
        }
        value = static_cast<I>(number);
        return true;
    }
};

}  // namespace engine::serial
