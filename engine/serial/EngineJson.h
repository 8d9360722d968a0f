// The engine JSON writer: a record's fields in declaration order, compact, enumerations as their
// integers, booleans as true/false, floats in the shortest text that reads back as the same value.
// This is the text of trial records, run records and the stored histories.
#pragma once

#include "engine/serial/JsonRecordWriter.h"
#include "engine/serial/JsonText.h"

#include <string>
#include <string_view>

namespace engine::serial {

class EngineJson {
public:
    template <Record T>
    static std::string Write(const T& record) {
        std::string out;
        Writer::AppendValue(out, record);
        return out;
    }

    template <Record T>
    static void Append(std::string& out, const T& record) {
        Writer::AppendValue(out, record);
    }

    struct Style {
        template <class E>
        static void AppendEnum(std::string& out, E value) {
            JsonText::AppendInteger(out, static_cast<long long>(value));
        }
        template <class F>
        static void AppendFloat(std::string& out, F value) {
            JsonText::AppendShortest(out, value);
        }
    };

private:
    using Writer = JsonRecordWriter<Style>;
};

}  // namespace engine::serial
