// What the keys of a terminal mean on the PC keyboard: the character a key types and its set-1 scan
// code on a US layout, the extended codes of the function and cursor keys with Shift, Ctrl and Alt,
// and the escape sequences of the common terminal families, kept for a terminal whose description
// lacks them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/internal/backend.h"

namespace console::terminal {

// The keys that do not type a character of their own.
enum class NamedKey {
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  delete_key,
  tab,
  enter,
  backspace,
  escape,
};

// Modifier flags, as the terminals encode them: the parameter of a modified key's sequence is one
// more than the sum of these.
inline constexpr int SHIFT = 1;
inline constexpr int ALT = 2;
inline constexpr int CTRL = 4;

// The function key of a number from 1 to 12.
NamedKey function_key(int number);

// The key event of a named key held with the given modifiers. Alt wins over Ctrl, Ctrl over Shift,
// as on the PC; a combination that the PC keyboard does not report gives nothing.
std::optional<KeyEvent> named_key_event(NamedKey key, int modifiers = 0);

// The key event of a character typed on its own: a printable character with its key's scan code
// (US layout), a control character as Ctrl with its letter, DEL as Backspace, and any other character
// of the screen's code page with scan code 0. Characters outside the code page give nothing.
std::optional<KeyEvent> character_key_event(char32_t character);

// The key event of a character typed with Alt (an Esc that came with the character): letters, digits,
// the punctuation keys, Backspace, Tab and Enter give their extended codes; others give nothing (the
// Esc then stands alone: two quick Esc presses stay two Esc keys).
std::optional<KeyEvent> alt_key_event(char32_t character);

// One escape sequence that a terminal family sends for a key.
struct KeySequence {
  std::string text;
  NamedKey key;
  int modifiers;
};

// The sequences of the xterm, VT220, rxvt and Linux console families for every named key (plain and
// modified). A terminal description that does not know one of these gets it added, so that keys keep
// working under a wrong terminal type.
const std::vector<KeySequence>& fallback_sequences();

// The modifiers of a terminal description's function key number (F13 to F63 stand for F1 to F12 with
// Shift, Ctrl, Ctrl+Shift, Alt and Alt+Shift) and the key it stands for.
struct FunctionKeyName {
  NamedKey key;
  int modifiers;
};
std::optional<FunctionKeyName> terminal_function_key(int terminal_number);

}  // namespace console::terminal
