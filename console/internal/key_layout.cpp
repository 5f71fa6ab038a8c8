// The US layout's make codes and the PC's extended codes of the keys, shared by the core and the real
// consoles.
#include "console/internal/key_layout.h"

#include <array>

#include "console/keyboard.h"
#include "console/types.h"

namespace console::detail {

namespace {

// One key of the US layout's main block: the character it types, the one it types with Shift, and its
// set-1 make code.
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

// A key of the cursor block: its make code (also its plain extended code) and its extended codes with
// Ctrl and with Alt.
struct CursorKey {
  int scan_code;
  int with_ctrl;
  int with_alt;
};

constexpr std::array<CursorKey, 10> CursorBlock = {{
    {scan::HOME, ext::CTRL_HOME, 151},
    {scan::UP, 141, 152},
    {scan::PAGE_UP, ext::CTRL_PAGE_UP, 153},
    {scan::LEFT, ext::CTRL_LEFT, 155},
    {scan::RIGHT, ext::CTRL_RIGHT, 157},
    {scan::END, ext::CTRL_END, 159},
    {scan::DOWN, 145, 160},
    {scan::PAGE_DOWN, ext::CTRL_PAGE_DOWN, 161},
    {scan::INSERT, 146, 162},
    {scan::DELETE, 147, 163},
}};

}  // namespace

int layout_scan_code(char32_t character) {
  for (const LayoutKey& key : UsLayout) {
    if (static_cast<char32_t>(key.plain) == character || static_cast<char32_t>(key.shifted) == character) {
      return key.scan_code;
    }
  }
  return 0;
}

int ctrl_scan_code(char32_t control) {
  // Ctrl takes 64 off the character of the key: Ctrl+A gives 1, Ctrl+[ 27, and Ctrl+2 (the @ key) 0.
  if (control >= 32) return 0;
  return layout_scan_code(control + U'@');
}

int alt_code_of_key(int scan_code) {
  if (scan_code >= 2 && scan_code <= 13) return scan_code + 118;  // 120 to 131
  if (scan_code == scan::TAB) return 165;
  return scan_code;
}

int function_key_scan_code(int number) {
  return number <= 10 ? scan::F1 + number - 1 : scan::F11 + number - 11;
}

int function_key_code(int number, KeyModifiers modifiers) {
  // F1 to F10 come in blocks of ten codes per modifier; F11 and F12 were added later, in pairs.
  if (number <= 10) {
    const int first = modifiers.alt ? 104 : modifiers.ctrl ? 94 : modifiers.shift ? 84 : ext::F1;
    return first + number - 1;
  }
  const int first = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : ext::F11;
  return first + number - 11;
}

int cursor_key_code(int scan_code, KeyModifiers modifiers) {
  for (const CursorKey& key : CursorBlock) {
    if (key.scan_code != scan_code) continue;
    if (modifiers.alt) return key.with_alt;
    if (modifiers.ctrl) return key.with_ctrl;
    return key.scan_code;
  }
  return 0;
}

}  // namespace console::detail
