// Fuzz target: the JSON reader must refuse or read any text without a crash or an exception; it
// must agree with nlohmann/json on which texts are JSON at all; and a record it read must write as
// engine JSON that reads back to the same text.
#include "engine/serial/EngineJson.h"
#include "engine/serial/JsonFormatter.h"
#include "engine/serial/JsonReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

enum class Kind { First, Second, Third };
constexpr std::array<std::string_view, 3> EnumNames(Kind) { return {"First", "Second", "Third"}; }

struct Entry {
    std::string playerID;
    float responseTime = 0;
    double precise = 0;
    bool hasTarget = false;
    int numTargets = 0;
    unsigned count = 0;
    long long big = 0;
    Kind kind = Kind::First;
    std::vector<std::string> trials;
    std::array<float, 4> colour{};
    std::optional<std::string> note;

    template <class V>
    void Fields(V& v) {
        v("playerID", playerID);
        v("responseTime", responseTime);
        v("precise", precise);
        v("hasTarget", hasTarget);
        v("numTargets", numTargets);
        v("count", count);
        v("big", big);
        v("kind", kind);
        v("trials", trials);
        v("colour", colour);
        v("note", note);
    }
};

struct Wrapper {
    std::vector<Entry> myList;
    std::optional<Entry> current;
    std::variant<std::monostate, Entry> held = Entry{};

    template <class V>
    void Fields(V& v) {
        v("myList", myList);
        v("current", current);
        v("held", held);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::serial;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonCursor cursor(text);
    const bool valid = cursor.SkipValue() && cursor.AtEnd();
    // nlohmann/json takes a NUL byte as the end of the text; JSON itself allows none outside strings.
    const bool comparable = text.find('\0') == std::string_view::npos;
    if (comparable && valid != !nlohmann::json::parse(text.begin(), text.end(), nullptr, false).is_discarded()) {
        std::abort();
    }
    const auto record = JsonReader::Read<Wrapper>(text);
    if (!record) return 0;
    const std::string written = EngineJson::Write(*record);
    const auto again = JsonReader::Read<Wrapper>(written);
    if (!again || EngineJson::Write(*again) != written) std::abort();
    (void)JsonFormatter::Format(*record);
    return 0;
}
