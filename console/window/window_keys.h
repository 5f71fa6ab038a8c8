// The window's keys as the console sees them: what the window's keyboard callbacks report (a typed
// character, or a special key) turned into key events with the set-1 make codes of a US keyboard and the
// key codes that the programs read.
#pragma once

#include <optional>

#include "console/internal/backend.h"
#include "console/internal/key_layout.h"

namespace console::window {

// Shift, Ctrl and Alt as the window's keyboard reports them held.
using KeyModifiers = detail::KeyModifiers;

// A key that types a character (the callback's byte: ASCII or Latin-1, control characters included).
// Empty when the byte belongs to no key.
std::optional<KeyEvent> key_for_character(unsigned char character, KeyModifiers modifiers, bool press);

// A key without a character: function keys, the cursor block, modifiers (the toolkit's special key
// number). Empty for keys the console does not know.
std::optional<KeyEvent> key_for_special(int special_key, KeyModifiers modifiers, bool press);

}  // namespace console::window
