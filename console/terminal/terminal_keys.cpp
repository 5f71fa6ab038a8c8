// The PC meaning of terminal keys: US layout scan codes, extended codes with modifiers and the escape
// sequences of the common terminal families.
#include "console/terminal/terminal_keys.h"

#include <array>

#include "console/internal/code_page.h"
#include "console/internal/key_layout.h"
#include "console/keyboard.h"

namespace console::terminal {

namespace {

// The keys of the cursor block, by their make codes.
struct PadKey {
  NamedKey key;
  int scan_code;
};

// named_key_event searches this table in order. The scan code goes into the event as it stands and
// also picks the extended code, which changes with the modifiers.
constexpr std::array<PadKey, 10> PadKeys = {{
    {NamedKey::up, scan::UP},
    {NamedKey::down, scan::DOWN},
    {NamedKey::left, scan::LEFT},
    {NamedKey::right, scan::RIGHT},
    {NamedKey::home, scan::HOME},
    {NamedKey::end, scan::END},
    {NamedKey::page_up, scan::PAGE_UP},
    {NamedKey::page_down, scan::PAGE_DOWN},
    {NamedKey::insert, scan::INSERT},
    {NamedKey::delete_key, scan::DELETE},
}};

// The flags are handed over as Shift, Ctrl, Alt, which is not the order of their bits (1, 4, 2).
detail::KeyModifiers held(int modifiers) {
  return {(modifiers & SHIFT) != 0, (modifiers & CTRL) != 0, (modifiers & ALT) != 0};
}

// The code is a single char, so a code page byte above 127, such as 0x82, goes through the cast to
// char unchanged in its bits.
KeyEvent character_event(int byte, int scan_code) {
  return KeyEvent{scan_code, true, KeyCode(1, static_cast<char>(byte)), true};
}

KeyEvent extended_event(int code, int scan_code) {
  return KeyEvent{scan_code, true, extended_key(code), true};
}

// Counts from f1, so f1 to f12 must stay consecutive in NamedKey; function_key is the inverse and
// rests on the same order.
int function_number(NamedKey key) {
  return static_cast<int>(key) - static_cast<int>(NamedKey::f1) + 1;
}

// The modifiers change the extended code but not the scan code: F1 is code 59 and Shift+F1 code
// 84, both with scan code 59.
KeyEvent function_key_event(int number, int modifiers) {
  return extended_event(detail::function_key_code(number, held(modifiers)),
                        detail::function_key_scan_code(number));
}

}  // namespace

// The number is not checked. The caller keeps it within 1 to 12, since 13 would land on the
// enumerator after f12, which is `up`.
NamedKey function_key(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + number - 1);
}

// Function keys are recognised by their range in the enum, cursor keys by the table, and the
// remaining four by the switch.
std::optional<KeyEvent> named_key_event(NamedKey key, int modifiers) {
  if (key >= NamedKey::f1 && key <= NamedKey::f12) return function_key_event(function_number(key), modifiers);
  for (const PadKey& pad : PadKeys) {
    if (pad.key == key)
      return extended_event(detail::cursor_key_code(pad.scan_code, held(modifiers)), pad.scan_code);
  }
  // The order of the tests in each case sets which modifier wins: Tab with Alt and Ctrl returns
  // 165 before Ctrl is looked at. A modifier without a test is ignored, so Shift+Enter is plain
  // Enter.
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
    // The listed enumerators have all been answered by now, so this is reached just for a value
    // outside the enum.
    default:
      return std::nullopt;
  }
}

// The keys with a character of their own come first, because 8, 9, 10, 13 and 27 are also below 32
// and would otherwise get the scan code of Ctrl with a letter.
std::optional<KeyEvent> character_key_event(char32_t character) {
  switch (character) {
    case 0:  // Ctrl+2, the NUL key
      return extended_event(3, detail::ctrl_scan_code(0));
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
    default:
      break;
  }
  // Any other control character is Ctrl with its letter or with one of [ \ ] 6 -.
  if (character < 32) return character_event(static_cast<int>(character), detail::ctrl_scan_code(character));
  // 127 was answered in the switch, so this covers 32 to 126 and leaves 128 and up for the code
  // page.
  if (character < 127)
    return character_event(static_cast<int>(character), detail::layout_scan_code(character));
  // For example, U+00E9 becomes byte 0x82 with scan code 0, as the US layout has no key for it.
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
  // Drops the space, the control characters not named above (10 and 27 among them) and everything
  // from 127 up.
  if (character <= U' ' || character >= 127) return std::nullopt;
  const int scan_code = detail::layout_scan_code(character);
  if (scan_code == 0) return std::nullopt;
  // The code comes from the key and not from the character, so `a` and `A` both give code 30; `1`
  // has scan code 2 and gives code 120.
  return extended_event(detail::alt_code_of_key(scan_code), scan_code);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<KeySequence>& fallback_sequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> list;
    const std::string esc = "\x1b";
    auto add = [&list](std::string text, NamedKey key, int modifiers = 0) {
      list.push_back(KeySequence{std::move(text), key, modifiers});
    };
    // Plain keys.
    for (int number = 1; number <= 4; ++number) {
      // Gives Esc O P for F1 up to Esc O S for F4. The cast is needed because the sum is an int,
      // which cannot be appended to a string with +.
      add(esc + "O" + static_cast<char>('P' + number - 1), function_key(number));
      add(esc + "[" + std::to_string(10 + number) + "~", function_key(number));
    }
    for (int number = 1; number <= 5; ++number) {
      add(esc + "[[" + static_cast<char>('A' + number - 1), function_key(number));
    }
    // The VT220 numbers of F5 to F12 skip 16 and 22.
    constexpr std::array<int, 8> HighFunctionNumbers = {15, 17, 18, 19, 20, 21, 23, 24};
    // Index 0 is F5 with number 15, index 7 is F12 with number 24.
    for (int index = 0; index < 8; ++index) {
      add(esc + "[" + std::to_string(HighFunctionNumbers[index]) + "~", function_key(index + 5));
    }
    // In the order of the final letters A, B, C, D, hence right before left; the loops below pair
    // letter and arrow by index.
    constexpr std::array<NamedKey, 4> Arrows = {NamedKey::up, NamedKey::down, NamedKey::right,
                                                NamedKey::left};
    for (int index = 0; index < 4; ++index) {
      const char letter = static_cast<char>('A' + index);
      add(esc + "[" + letter, Arrows[index]);
      // Terminals send this form instead of the one with [ while application cursor mode is on.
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
      // Ctrl is flag 4 and gives ";5", so Ctrl+Left becomes Esc [1;5D.
      const std::string parameter = ";" + std::to_string(modifiers + 1);
      for (int number = 1; number <= 4; ++number) {
        add(esc + "[1" + parameter + static_cast<char>('P' + number - 1), function_key(number), modifiers);
      }
      for (int index = 0; index < 8; ++index) {
        // Here the key's own number stays in front of the parameter: Alt+F12 is Esc [24;3~.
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
  // The position is the group of twelve: entry 0 serves 1 to 12, entry 1 serves 13 to 24, and so
  // on up to 72. The range check below keeps the index inside this table.
  constexpr std::array<int, 6> GroupModifiers = {0, SHIFT, CTRL, CTRL + SHIFT, ALT, ALT + SHIFT};
  if (terminal_number < 1 || terminal_number > 12 * static_cast<int>(GroupModifiers.size()))
    return std::nullopt;
  // One is taken off first so that 12 stays in group 0. For 60, 59 / 12 is group 4 (Alt) and 59 %
  // 12 + 1 is 12, which gives Alt+F12.
  const int group = (terminal_number - 1) / 12;
  return FunctionKeyName{function_key((terminal_number - 1) % 12 + 1), GroupModifiers[group]};
}

}  // namespace console::terminal
