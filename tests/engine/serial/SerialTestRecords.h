// Small records of the serializers' tests, one for each shape the serializers must handle: numbers,
// flags and enumerations in field order; strings; a list of records; a list of record texts; an
// optional record; a field of a base kind that holds one of two record kinds or nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace serialtest {

enum class Colour { Red, Green };
constexpr std::array<std::string_view, 2> EnumNames(Colour) {
    return {"Red", "Green"};
}

enum class Weather { Sunny, Windy, Rainy, Snowy };
constexpr std::array<std::string_view, 4> EnumNames(Weather) {
    return {"Sunny", "Windy", "Rainy", "Snowy"};
}

// A float, an enumeration, two flags and an integer.
struct Reading {
    float seconds = 0;
    Colour colour = Colour::Red;
    bool lit = false;
    bool pressed = false;
    int count = 0;

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds);
        v("colour", colour);
        v("lit", lit);
        v("pressed", pressed);
        v("count", count);
    }
};

// Integers between a flag and an enumeration that comes last.
struct Day {
    float seconds = 0;
    bool outdoor = false;
    int order = 0;
    int same = 0;
    int right = 0;
    Weather kind = Weather::Sunny;

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds);
        v("outdoor", outdoor);
        v("order", order);
        v("same", same);
        v("right", right);
        v("kind", kind);
    }
};

// Strings before the numbers.
struct Entry {
    std::string who;
    std::string group;
    std::string round;
    std::string kind;
    float seconds = 0;
    std::string colour;
    bool lit = false;
    bool pressed = false;
    int count = 0;

    template <class V>
    void Fields(V& v) {
        v("who", who);
        v("group", group);
        v("round", round);
        v("kind", kind);
        v("seconds", seconds);
        v("colour", colour);
        v("lit", lit);
        v("pressed", pressed);
        v("count", count);
    }
};

// A list of records.
struct Diary {
    std::vector<Entry> entries;

    template <class V>
    void Fields(V& v) {
        v("entries", entries);
    }
};

// A list of texts (each may be a record written as text).
struct Batch {
    std::string kind;
    std::string group;
    std::string round;
    std::vector<std::string> items;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("group", group);
        v("round", round);
        v("items", items);
    }
};

struct Sample {
    std::string group;
    std::string round;
    std::string kind;
    float seconds = 0;
    std::string colour;
    bool lit = false;
    bool pressed = false;
    int count = 0;

    template <class V>
    void Fields(V& v) {
        v("group", group);
        v("round", round);
        v("kind", kind);
        v("seconds", seconds);
        v("colour", colour);
        v("lit", lit);
        v("pressed", pressed);
        v("count", count);
    }
};

// A float that comes last.
struct Score {
    std::string group;
    std::string round;
    std::string kind;
    float value = 0;

    template <class V>
    void Fields(V& v) {
        v("group", group);
        v("round", round);
        v("kind", kind);
        v("value", value);
    }
};

// A field declared as a base kind: empty, or one of its kinds.
using Content = std::variant<std::monostate, Sample, Score>;

struct Label {
    std::optional<std::string> who;
    std::string when;
    std::string where;
    std::string team;
    std::string device;
    Content content;

    template <class V>
    void Fields(V& v) {
        v("who", who);
        v("when", when);
        v("where", where);
        v("team", team);
        v("device", device);
        v("content", content);
    }
};

// A field with a default value, then an optional record.
struct Parcel {
    std::string box = "parcels";
    std::optional<Label> label;

    template <class V>
    void Fields(V& v) {
        v("box", box);
        v("label", label);
    }
};

struct Reply {
    bool ok = false;
    std::string message;

    template <class V>
    void Fields(V& v) {
        v("ok", ok);
        v("message", message);
    }
};

}  // namespace serialtest
