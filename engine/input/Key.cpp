/*
 * Maps keys to names and letters, relying on the order of the Key enum.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {
// Indexed by Key, so the order must match the enum: a missing entry shifts those after it and
// leaves the last name empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> NAMES = {
    "Return", "KeypadEnter", "Escape", "Backspace", "Delete", "Tab", "Left", "Right", "Home", "End",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z"};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

std::optional<char> TypedCharacter(Key key) {
    if (key < Key::A || key > Key::Z) return std::nullopt;
    // Needs A to Z to be consecutive in Key: C is two past A, giving 'c'.
    return static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(Key::A)));
}

}  // namespace engine
