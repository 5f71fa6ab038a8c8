// The PC meaning of terminal keys: US layout scan codes, extended codes with modifiers and the escape
// sequences of the common terminal families.
#include "console/terminal/terminal_keys.h"

#include <array>

#include "console/code_page.h"

namespace console::terminal {

namespace {

// One key of the US layout's main block: the character it types, the one it types with Shift, and
// its set-1 make code.
struct LayoutKey {
  char plain;
  char shifted;
  int scan_code;
};

constexpr std::array<LayoutKey, 48> UsLayout = {{
    {'1', '!', 2},   {'2', '@', 3},  {'3', '#', 4},  {'4', '$', 5},  {'5', '%', 6},   {'6', '^', 7},
    {'7', '&', 8},   {'8', '*', 9},  {'9', '(', 10}, {'0', ')', 11}, {'-', '_', 12},  {'=', '+', 13},
    {'q', 'Q', 16},  {'w', 'W', 17}, {'e', 'E', 18}, {'r', 'R', 19}, {'t', 'T', 20},  {'y', 'Y', 21},
    {'u', 'U', 22},  {'i', 'I', 23}, {'o', 'O', 24}, {'p', 'P', 25}, {'[', '{', 26},  {']', '}', 27},
    {'a', 'A', 30},  {'s', 'S', 31}, {'d', 'D', 32}, {'f', 'F', 33}, {'g', 'G', 34},  {'h', 'H', 35},
    {'j', 'J', 36},  {'k', 'K', 37}, {'l', 'L', 38}, {';', ':', 39}, {'\'', '"', 40}, {'`', '~', 41},
    {'\\', '|', 43}, {'z', 'Z', 44}, {'x', 'X', 45}, {'c', 'C', 46}, {'v', 'V', 47},  {'b', 'B', 48},
    {'n', 'N', 49},  {'m', 'M', 50}, {',', '<', 51}, {'.', '>', 52}, {'/', '?', 53},  {' ', ' ', 57},
}};

const LayoutKey* layout_key_of(char32_t character) {
  for (const LayoutKey& key : UsLayout) {
    if (static_cast<char32_t>(key.plain) == character || static_cast<char32_t>(key.shifted) == character) {
      return &key;
    }
  }
  return nullptr;
}

// A cursor-block key: its make code (which is also its plain extended code) and its extended codes
// with Ctrl and with Alt. Shift gives the plain code.
struct PadKey {
  NamedKey key;
  int scan_code;
  int with_ctrl;
  int with_alt;
};

constexpr std::array<PadKey, 10> PadKeys = {{
    {NamedKey::up, 72, 141, 152},
    {NamedKey::down, 80, 145, 160},
    {NamedKey::left, 75, 115, 155},
    {NamedKey::right, 77, 116, 157},
    {NamedKey::home, 71, 119, 151},
    {NamedKey::end, 79, 117, 159},
    {NamedKey::page_up, 73, 132, 153},
    {NamedKey::page_down, 81, 118, 161},
    {NamedKey::insert, 82, 146, 162},
    {NamedKey::delete_key, 83, 147, 163},
}};

KeyEvent character_event(int byte, int scan_code) {
  return KeyEvent{scan_code, true, KeyCode(1, static_cast<char>(byte)), true};
}

KeyEvent extended_event(int code, int scan_code) {
  return KeyEvent{scan_code, true, extended_key(code), true};
}

int function_number(NamedKey key) {
  return static_cast<int>(key) - static_cast<int>(NamedKey::f1) + 1;
}

KeyEvent function_key_event(int number, int modifiers) {
  const int scan_code = number <= 10 ? 58 + number : 76 + number;
  // F1 to F10 come in blocks of ten codes per modifier; F11 and F12 were added later, in pairs.
  if (modifiers & ALT) return extended_event(number <= 10 ? 103 + number : 128 + number, scan_code);
  if (modifiers & CTRL) return extended_event(number <= 10 ? 93 + number : 126 + number, scan_code);
  if (modifiers & SHIFT) return extended_event(number <= 10 ? 83 + number : 124 + number, scan_code);
  return extended_event(number <= 10 ? 58 + number : 122 + number, scan_code);
}

}  // namespace

NamedKey function_key(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 1);
}

std::optional<KeyEvent> named_key_event(NamedKey key, int modifiers) {
  if (key >= NamedKey::f1 && key <= NamedKey::f12) return function_key_event(function_number(key), modifiers);
  for (const PadKey& pad : PadKeys) {
    if (pad.key != key) continue;
    if (modifiers & ALT) return extended_event(pad.with_alt, pad.scan_code);
    if (modifiers & CTRL) return extended_event(pad.with_ctrl, pad.scan_code);
    return extended_event(pad.scan_code, pad.scan_code);
  }
  switch (key) {
    case NamedKey::tab:
      if (modifiers & ALT) return extended_event(165, 15);
      if (modifiers & CTRL) return extended_event(148, 15);
      if (modifiers & SHIFT) return extended_event(15, 15);
      return character_event(9, 15);
    case NamedKey::enter:
      if (modifiers & ALT) return extended_event(28, 28);
      return character_event((modifiers & CTRL) ? 10 : 13, 28);
    case NamedKey::backspace:
      if (modifiers & ALT) return extended_event(14, 14);
      return character_event((modifiers & CTRL) ? 127 : 8, 14);
    case NamedKey::escape:
      if (modifiers & ALT) return extended_event(1, 1);
      return character_event(27, 1);
    default:
      return std::nullopt;
  }
}

std::optional<KeyEvent> character_key_event(char32_t character) {
  switch (character) {
    case 0:  // Ctrl+2, the NUL key
      return extended_event(3, 3);
    case 8:
    case 127:  // terminals send DEL or Ctrl+H for Backspace
      return named_key_event(NamedKey::backspace);
    case 9:
      return named_key_event(NamedKey::tab);
    case 10:  // what terminals send for Ctrl+Enter (and Ctrl+J)
      return named_key_event(NamedKey::enter, CTRL);
    case 13:
      return named_key_event(NamedKey::enter);
    case 27:
      return named_key_event(NamedKey::escape);
    case 28:
      return character_event(28, 43);  // Ctrl+Backslash
    case 29:
      return character_event(29, 27);  // Ctrl+]
    case 30:
      return character_event(30, 7);  // Ctrl+6
    case 31:
      return character_event(31, 12);  // Ctrl+-
    default:
      break;
  }
  if (character < 27) {
    const LayoutKey* letter = layout_key_of(U'a' + character - 1);
    return character_event(static_cast<int>(character), letter->scan_code);
  }
  if (character < 127) {
    const LayoutKey* key = layout_key_of(character);
    return character_event(static_cast<int>(character), key == nullptr ? 0 : key->scan_code);
  }
  const std::optional<std::uint8_t> byte = unicode_to_cp437(character);
  if (!byte) return std::nullopt;
  return character_event(*byte, 0);
}

std::optional<KeyEvent> alt_key_event(char32_t character) {
  switch (character) {
    case 8:
    case 127:
      return named_key_event(NamedKey::backspace, ALT);
    case 9:
      return named_key_event(NamedKey::tab, ALT);
    case 13:
      return named_key_event(NamedKey::enter, ALT);
    default:
      break;
  }
  if (character <= U' ' || character >= 127) return std::nullopt;
  const LayoutKey* key = layout_key_of(character);
  if (key == nullptr) return std::nullopt;
  // The digit row has codes of its own with Alt (120 to 131); every other key's code is its make code.
  const bool digit_row = key->scan_code >= 2 && key->scan_code <= 13;
  return extended_event(digit_row ? key->scan_code + 118 : key->scan_code, key->scan_code);
}

const std::vector<KeySequence>& fallback_sequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> list;
    const std::string esc = "\x1b";
    auto add = [&list](std::string text, NamedKey key, int modifiers = 0) {
      list.push_back(KeySequence{std::move(text), key, modifiers});
    };
    // Plain keys.
    for (int number = 1; number <= 4; ++number) {
      add(esc + "O" + static_cast<char>('P' + number - 1), function_key(number));
      add(esc + "[" + std::to_string(10 + number) + "~", function_key(number));
    }
    for (int number = 1; number <= 5; ++number) {
      add(esc + "[[" + static_cast<char>('A' + number - 1), function_key(number));
    }
    // The VT220 numbers of F5 to F12 skip 16 and 22.
    constexpr std::array<int, 8> HighFunctionNumbers = {15, 17, 18, 19, 20, 21, 23, 24};
    for (int index = 0; index < 8; ++index) {
      add(esc + "[" + std::to_string(HighFunctionNumbers[index]) + "~", function_key(index + 5));
    }
    constexpr std::array<NamedKey, 4> Arrows = {NamedKey::up, NamedKey::down, NamedKey::right,
                                                NamedKey::left};
    for (int index = 0; index < 4; ++index) {
      const char letter = static_cast<char>('A' + index);
      add(esc + "[" + letter, Arrows[index]);
      add(esc + "O" + letter, Arrows[index]);
      add(esc + "O" + static_cast<char>('a' + index), Arrows[index], CTRL);  // rxvt
    }
    for (const char* text : {"[H", "OH", "[1~", "[7~"}) add(esc + text, NamedKey::home);
    for (const char* text : {"[F", "OF", "[4~", "[8~"}) add(esc + text, NamedKey::end);
    add(esc + "[2~", NamedKey::insert);
    add(esc + "[3~", NamedKey::delete_key);
    add(esc + "[5~", NamedKey::page_up);
    add(esc + "[6~", NamedKey::page_down);
    add(esc + "[Z", NamedKey::tab, SHIFT);
    add(esc + "OM", NamedKey::enter);
    // Modified keys carry 1 + the modifier flags as a parameter.
    for (int modifiers = 1; modifiers <= SHIFT + ALT + CTRL; ++modifiers) {
      const std::string parameter = ";" + std::to_string(modifiers + 1);
      for (int number = 1; number <= 4; ++number) {
        add(esc + "[1" + parameter + static_cast<char>('P' + number - 1), function_key(number), modifiers);
      }
      for (int index = 0; index < 8; ++index) {
        add(esc + "[" + std::to_string(HighFunctionNumbers[index]) + parameter + "~", function_key(index + 5),
            modifiers);
      }
      for (int index = 0; index < 4; ++index) {
        add(esc + "[1" + parameter + static_cast<char>('A' + index), Arrows[index], modifiers);
      }
      add(esc + "[1" + parameter + "H", NamedKey::home, modifiers);
      add(esc + "[1" + parameter + "F", NamedKey::end, modifiers);
      add(esc + "[2" + parameter + "~", NamedKey::insert, modifiers);
      add(esc + "[3" + parameter + "~", NamedKey::delete_key, modifiers);
      add(esc + "[5" + parameter + "~", NamedKey::page_up, modifiers);
      add(esc + "[6" + parameter + "~", NamedKey::page_down, modifiers);
    }
    return list;
  }();
  return sequences;
}

std::optional<FunctionKeyName> terminal_function_key(int terminal_number) {
  constexpr std::array<int, 6> GroupModifiers = {0, SHIFT, CTRL, CTRL + SHIFT, ALT, ALT + SHIFT};
  if (terminal_number < 1 || terminal_number > 12 * static_cast<int>(GroupModifiers.size()))
    return std::nullopt;
  const int group = (terminal_number - 1) / 12;
  return FunctionKeyName{function_key((terminal_number - 1) % 12 + 1), GroupModifiers[group]};
}

}  // namespace console::terminal
