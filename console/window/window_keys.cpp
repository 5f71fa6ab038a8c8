// Key events from the window's keyboard callbacks: a US layout's make codes for the characters and the
// PC's extended codes for the keys without one, with Shift, Ctrl and Alt as the keyboard gives them.
#include "console/window/window_keys.h"

#include <GL/freeglut.h>

#include <array>

#include "console/code_page.h"
#include "console/keyboard.h"

namespace console::window {

namespace {

// Make codes of the US layout's character keys, by the character typed with or without Shift.
struct CharacterKey {
  char unshifted;
  char shifted;
  int scan_code;
};

constexpr std::array<CharacterKey, 47> CharacterKeys{{
    {'1', '!', 2},   {'2', '@', 3},  {'3', '#', 4},  {'4', '$', 5},  {'5', '%', 6},   {'6', '^', 7},
    {'7', '&', 8},   {'8', '*', 9},  {'9', '(', 10}, {'0', ')', 11}, {'-', '_', 12},  {'=', '+', 13},
    {'q', 'Q', 16},  {'w', 'W', 17}, {'e', 'E', 18}, {'r', 'R', 19}, {'t', 'T', 20},  {'y', 'Y', 21},
    {'u', 'U', 22},  {'i', 'I', 23}, {'o', 'O', 24}, {'p', 'P', 25}, {'[', '{', 26},  {']', '}', 27},
    {'a', 'A', 30},  {'s', 'S', 31}, {'d', 'D', 32}, {'f', 'F', 33}, {'g', 'G', 34},  {'h', 'H', 35},
    {'j', 'J', 36},  {'k', 'K', 37}, {'l', 'L', 38}, {';', ':', 39}, {'\'', '"', 40}, {'`', '~', 41},
    {'\\', '|', 43}, {'z', 'Z', 44}, {'x', 'X', 45}, {'c', 'C', 46}, {'v', 'V', 47},  {'b', 'B', 48},
    {'n', 'N', 49},  {'m', 'M', 50}, {',', '<', 51}, {'.', '>', 52}, {'/', '?', 53},
}};

constexpr int SCAN_ESCAPE = 1;
constexpr int SCAN_BACKSPACE = 14;
constexpr int SCAN_TAB = 15;
constexpr int SCAN_ENTER = 28;
constexpr int SCAN_SPACE = 57;
constexpr int SCAN_DELETE = 83;

// The make code of a printable character's key, or 0.
int scan_code_of_printable(char character) {
  if (character == ' ') return SCAN_SPACE;
  for (const CharacterKey& key : CharacterKeys) {
    if (key.unshifted == character || key.shifted == character) return key.scan_code;
  }
  return 0;
}

// The key that types a control character: Ctrl with a letter or a few symbols, or one of the keys
// whose character is a control character of its own.
int scan_code_of_control(unsigned char character, bool ctrl) {
  if (ctrl && character >= 1 && character <= 26) {
    return scan_code_of_printable(static_cast<char>('a' + character - 1));
  }
  switch (character) {
    case 0:
      return scan_code_of_printable('2');
    case 8:
      return SCAN_BACKSPACE;
    case 9:
      return SCAN_TAB;
    case 10:
    case 13:
      return SCAN_ENTER;
    case 27:
      return ctrl ? scan_code_of_printable('[') : SCAN_ESCAPE;
    case 28:
      return scan_code_of_printable('\\');
    case 29:
      return scan_code_of_printable(']');
    case 30:
      return scan_code_of_printable('6');
    case 31:
      return scan_code_of_printable('-');
    case 127:
      return SCAN_DELETE;
    default:
      if (character >= 1 && character <= 26) {
        return scan_code_of_printable(static_cast<char>('a' + character - 1));
      }
      return 0;
  }
}

// The extended code that Alt gives with a character key: the digit row and its two neighbours have
// codes of their own, Tab too; every other key gives its make code.
int alt_code(int scan_code) {
  if (scan_code >= 2 && scan_code <= 13) return 120 + scan_code - 2;
  if (scan_code == SCAN_TAB) return 165;
  return scan_code;
}

// The extended codes of the cursor block and Delete: plain, with Ctrl, with Alt.
struct CursorKey {
  int special_key;
  int scan_code;
  int plain;
  int ctrl;
  int alt;
};

constexpr std::array<CursorKey, 10> CursorKeys{{
    {GLUT_KEY_HOME, 71, 71, 119, 151},
    {GLUT_KEY_UP, 72, 72, 141, 152},
    {GLUT_KEY_PAGE_UP, 73, 73, 132, 153},
    {GLUT_KEY_LEFT, 75, 75, 115, 155},
    {GLUT_KEY_RIGHT, 77, 77, 116, 157},
    {GLUT_KEY_END, 79, 79, 117, 159},
    {GLUT_KEY_DOWN, 80, 80, 145, 160},
    {GLUT_KEY_PAGE_DOWN, 81, 81, 118, 161},
    {GLUT_KEY_INSERT, 82, 82, 146, 162},
    {GLUT_KEY_DELETE, SCAN_DELETE, 83, 147, 163},
}};

// Keys that type nothing: their make codes.
struct SilentKey {
  int special_key;
  int scan_code;
};

constexpr std::array<SilentKey, 10> SilentKeys{{
    {GLUT_KEY_SHIFT_L, 42},
    {GLUT_KEY_SHIFT_R, 54},
    {GLUT_KEY_CTRL_L, 29},
    {GLUT_KEY_CTRL_R, 29},
    {GLUT_KEY_ALT_L, 56},
    {GLUT_KEY_ALT_R, 56},
    {GLUT_KEY_NUM_LOCK, 69},
    {GLUT_KEY_BEGIN, 76},
    {GLUT_KEY_SUPER_L, 91},
    {GLUT_KEY_SUPER_R, 92},
}};

int cursor_key_code(const CursorKey& key, KeyModifiers modifiers) {
  if (modifiers.alt) return key.alt;
  if (modifiers.ctrl) return key.ctrl;
  return key.plain;
}

// F1 to F12 (number 1 to 12) with the modifier that counts (Alt before Ctrl before Shift).
int function_key_code(int number, KeyModifiers modifiers) {
  if (number <= 10) {
    const int first = modifiers.alt ? 104 : modifiers.ctrl ? 94 : modifiers.shift ? 84 : ext::F1;
    return first + number - 1;
  }
  const int first = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : ext::F11;
  return first + number - 11;
}

KeyEvent make_event(int scan_code, bool press, KeyCode code) {
  KeyEvent event;
  event.scan_code = scan_code;
  event.press = press;
  if (press) event.code = std::move(code);
  event.release_follows = false;  // the window reports the release itself
  return event;
}

}  // namespace

std::optional<KeyEvent> key_for_character(unsigned char character, KeyModifiers modifiers, bool press) {
  const bool control = character < 32 || character == 127;
  const int scan_code = control ? scan_code_of_control(character, modifiers.ctrl)
                                : scan_code_of_printable(static_cast<char>(character));
  if (control && scan_code == 0) return std::nullopt;

  KeyCode code;
  if (modifiers.alt && scan_code != 0) {
    code = extended_key(alt_code(scan_code));
  } else if (character == 0) {
    code = extended_key(3);  // Ctrl+2: the null character comes as an extended code
  } else if (character == 127) {
    code = extended_key(modifiers.ctrl ? 147 : ext::DELETE);
  } else if (character == 9 && modifiers.shift) {
    code = extended_key(ext::SHIFT_TAB);
  } else if (character < 128) {
    code = KeyCode(1, static_cast<char>(character));
  } else if (auto byte = unicode_to_cp437(static_cast<char32_t>(character))) {
    // A Latin-1 character that the layout cannot type itself (a compose sequence): its make code is
    // unknown, 0, but the program still reads the character.
    code = KeyCode(1, static_cast<char>(*byte));
  }
  if (scan_code == 0 && code.empty()) return std::nullopt;
  return make_event(scan_code, press, std::move(code));
}

std::optional<KeyEvent> key_for_special(int special_key, KeyModifiers modifiers, bool press) {
  if (special_key >= GLUT_KEY_F1 && special_key <= GLUT_KEY_F12) {
    const int number = special_key - GLUT_KEY_F1 + 1;
    const int scan_code = number <= 10 ? scan::F1 + number - 1 : scan::F11 + number - 11;
    return make_event(scan_code, press, extended_key(function_key_code(number, modifiers)));
  }
  for (const CursorKey& key : CursorKeys) {
    if (key.special_key == special_key) {
      return make_event(key.scan_code, press, extended_key(cursor_key_code(key, modifiers)));
    }
  }
  for (const SilentKey& key : SilentKeys) {
    if (key.special_key == special_key) return make_event(key.scan_code, press, KeyCode{});
  }
  return std::nullopt;
}

}  // namespace console::window
