// The keys the app reacts to. Everything else typed arrives as text.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Key { Return, KeypadEnter, Escape, Backspace, Delete, Tab, Left, Right, Home, End, Count };

// "Return", "KeypadEnter", "Escape", "Backspace", ... as scripts name them; empty when unknown.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
