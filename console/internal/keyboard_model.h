// The keyboard model behind Keyboard: the key buffer that key events fill, the waits for a key, and
// the set-1 make codes of the keys (keyboard.cpp). Not for programs.
#pragma once

#include <cstdint>

#include "console/types.h"

namespace console::detail {

// The keyboard's starting state: no key buffered or reported, no function key texts, locks off.
void reset_keyboard();

// Waits until a key is in the buffer and takes it whole (an extended key's zero byte with its code).
KeyCode wait_key();

// Waits at most the given seconds for a key to arrive in the buffer (a key already there ends the
// wait at once) and leaves it there; true when a key is waiting.
bool wait_for_key(double seconds);

// The set-1 make code of the key that types the character (US layout; a control character is Ctrl
// with its letter, except Backspace, Tab, Enter and Esc), 0 when no key types it alone.
int scan_code_of_character(std::uint8_t character);
// The make code of the key behind an extended key code (F1 59, F11 87, Ctrl+Left 75, Alt+A 30, ...),
// 0 for a code that no key gives.
int scan_code_of_extended(int code);
// The make code of the key behind a KeyCode: one of the two above.
int scan_code_of_key(const KeyCode& code);

}  // namespace console::detail
