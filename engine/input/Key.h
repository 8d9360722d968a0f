// The keys the app reacts to. Everything typed also arrives as text; the letter keys are here for
// the experiments' answer keys (F and J, for example), which work without a text field.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    Return, KeypadEnter, Escape, Backspace, Delete, Tab, Left, Right, Home, End,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};

// "Return", "KeypadEnter", "Escape", "Backspace", ..., "A" to "Z" as scripts name them; empty when unknown.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// The character a printable key types without Shift ('a' for A); empty for keys that type nothing
// (Return, Escape, the arrows).
std::optional<char> TypedCharacter(Key key);

}  // namespace engine
