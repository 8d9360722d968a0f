// Reads JSON text into records (the same field lists the writers walk). Members that are missing or
// null keep the record's defaults; unknown members are ignored. A text that is not JSON, or a
// value of the wrong type, gives an error result naming the member; nothing throws.
#pragma once

#include "engine/serial/Fields.h"
#include "engine/serial/Result.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine::serial {

class JsonReader {
public:
    using Json = nlohmann::json;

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
        Result<Json> document = Parse(text);
        if (!document) return Error{document.ErrorMessage()};
        T copy = record;
        Context context;
        if (!ReadValue(*document, copy, context)) return Error{context.Message()};
        record = std::move(copy);
        return {};
    }

    static Result<Json> Parse(std::string_view text);

private:
    struct Context {
        std::string path;
        std::string expected;
        std::string found;
        std::string Message() const;
    };

    static bool Fail(Context& context, const Json& value, std::string_view expected);
    static std::size_t PushMember(Context& context, std::string_view name);
    static std::size_t PushIndex(Context& context, std::size_t index);
    static void Pop(Context& context, std::size_t size) { context.path.resize(size); }

    struct FieldReader {
        const Json& object;
        Context& context;
        bool ok = true;

        template <class U>
        void operator()(std::string_view name, U& value) {
            if (!ok) return;
            const auto member = object.find(name);
            if (member == object.end() || member->is_null()) return;
            const std::size_t mark = PushMember(context, name);
            ok = ReadValue(*member, value, context);
            if (ok) Pop(context, mark);
        }
    };

    template <class U>
    static bool ReadValue(const Json& json, U& value, Context& context) {
        if constexpr (std::is_same_v<U, bool>) {
            if (!json.is_boolean()) return Fail(context, json, "a boolean");
            value = json.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<U>) {
            if (json.is_string()) {
                if (EnumFromName(json.get_ref<const std::string&>(), value)) return true;
                return Fail(context, json, "an enumeration value");
            }
            std::underlying_type_t<U> number{};
            if (!ReadInteger(json, number)) return Fail(context, json, "an enumeration value");
            value = static_cast<U>(number);
            return true;
        } else if constexpr (Integer<U>) {
            if (!ReadInteger(json, value)) return Fail(context, json, "an integer in range");
            return true;
        } else if constexpr (std::is_floating_point_v<U>) {
            if (!json.is_number()) return Fail(context, json, "a number");
            const double number = json.get<double>();
            // A float field cannot hold 1e39; refusing it keeps what was read what gets written.
            if (std::fabs(number) > static_cast<double>(std::numeric_limits<U>::max())) {
                return Fail(context, json, "a number in range");
            }
            value = static_cast<U>(number);
            return true;
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (!json.is_string()) return Fail(context, json, "a string");
            value = json.get_ref<const std::string&>();
            return true;
        } else if constexpr (IsVector<U>::value) {
            if (!json.is_array()) return Fail(context, json, "an array");
            U elements;
            elements.reserve(json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                const std::size_t mark = PushIndex(context, i);
                // An element that is null gets the element type's default, as a missing member does.
                typename U::value_type element{};
                if (!json[i].is_null() && !ReadValue(json[i], element, context)) return false;
                Pop(context, mark);
                elements.push_back(std::move(element));
            }
            value = std::move(elements);
            return true;
        } else if constexpr (IsStdArray<U>::value) {
            if (!json.is_array()) return Fail(context, json, "an array");
            if (json.size() != value.size()) return Fail(context, json, "an array of " + std::to_string(value.size()));
            for (std::size_t i = 0; i < json.size(); ++i) {
                const std::size_t mark = PushIndex(context, i);
                if (!json[i].is_null() && !ReadValue(json[i], value[i], context)) return false;
                Pop(context, mark);
            }
            return true;
        } else if constexpr (IsOptional<U>::value) {
            typename U::value_type held = value ? *value : typename U::value_type{};
            if (!ReadValue(json, held, context)) return false;
            value = std::move(held);
            return true;
        } else if constexpr (IsOwningPointer<U>::value) {
            using Held = typename U::element_type;
            auto held = value ? std::make_unique<Held>(*value) : std::make_unique<Held>();
            if (!ReadValue(json, *held, context)) return false;
            value = std::move(held);
            return true;
        } else if constexpr (IsVariant<U>::value) {
            // The text does not say which kind it holds: it is read into the kind the field holds.
            return std::visit([&](auto& held) { return ReadHeld(json, held, context); }, value);
        } else if constexpr (Record<U>) {
            if (!json.is_object()) return Fail(context, json, "an object");
            FieldReader reader{json, context};
            value.Fields(reader);
            return reader.ok;
        } else {
            static_assert(sizeof(U) == 0, "JsonReader cannot read this field type");
        }
    }

    template <class U>
    static bool ReadHeld(const Json& json, U& held, Context& context) {
        if constexpr (std::is_same_v<U, std::monostate>) {
            return true;
        } else {
            return ReadValue(json, held, context);
        }
    }

    // Integers, and numbers with an integral value, that fit the field's type.
    template <class I>
    static bool ReadInteger(const Json& json, I& value) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
            value = static_cast<I>(number);
            return true;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<I>) {
                if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<I>::max()) return false;
            } else {
                if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max()) return false;
            }
            value = static_cast<I>(number);
            return true;
        }
        if (json.is_number_float()) {
            const double number = json.get<double>();
            // The upper bound is exclusive and exact: max + 1 is a power of two.
            if (!(number >= static_cast<double>(std::numeric_limits<I>::min()) &&
                  number < static_cast<double>(std::numeric_limits<I>::max()) + 1.0) ||
                std::floor(number) != number) {
                return false;
            }
            value = static_cast<I>(number);
            return true;
        }
        return false;
    }
};

}  // namespace engine::serial
