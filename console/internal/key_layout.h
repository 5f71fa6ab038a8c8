// The PC keyboard that every key source describes its keys by: the set-1 make codes of the US layout's
// character keys, the keys that type the control characters with Ctrl, and the extended codes that the
// function keys, the cursor block and the character keys give with Shift, Ctrl and Alt. Not for programs.
#pragma once

namespace console::detail {

// The modifier keys held with a key. Where several are held, Alt counts before Ctrl and Ctrl before
// Shift, as on the PC.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The make code of the main-block key that types the printable character, with or without Shift
// (Space included), 0 when no key of the US layout types it.
int layout_scan_code(char32_t character);

// The make code of the key that types the control character (0 to 31) when held with Ctrl: the letters
// for 1 to 26, 2 for 0, and [ \ ] 6 - for 27 to 31. 0 for any other character.
int ctrl_scan_code(char32_t control);

// The extended code that a main-block key gives with Alt, by its make code: the digit row from 1 to =
// and Tab have codes of their own; every other key gives its make code.
int alt_code_of_key(int scan_code);

// The make code of function key 1 to 12.
int function_key_scan_code(int number);
// The extended code of function key 1 to 12 with the modifiers.
int function_key_code(int number, KeyModifiers modifiers);

// The extended code of a key of the cursor block (Home, the arrows, Page Up and Down, End, Insert and
// Delete, by its make code) with the modifiers: Shift gives the plain code, which is the make code.
// 0 for a make code outside the cursor block.
int cursor_key_code(int scan_code, KeyModifiers modifiers);

}  // namespace console::detail
