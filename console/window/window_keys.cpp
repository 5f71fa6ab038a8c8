// Key events from the window's keyboard callbacks: a US layout's make codes for the characters and the
// PC's extended codes for the keys without one, with Shift, Ctrl and Alt as the keyboard gives them.
#include "console/window/window_keys.h"

#include <GL/freeglut.h>

#include <array>

#include "console/internal/code_page.h"
#include "console/internal/key_layout.h"
#include "console/keyboard.h"

namespace console::window {

namespace {

// The key that types a control character: Ctrl with a letter or a few symbols, or one of the keys
// whose character is a control character of its own.
int scan_code_of_control(unsigned char character, bool ctrl) {
  if (ctrl && character >= 1 && character <= 26) return detail::ctrl_scan_code(character);
  switch (character) {
    case 8:
      return scan::BACKSPACE;
    case 9:
      return scan::TAB;
    case 10:
    case 13:
      return scan::ENTER;
    case 27:
      return ctrl ? detail::ctrl_scan_code(character) : scan::ESCAPE;
    case 127:
      return scan::DELETE;
    default:
      return detail::ctrl_scan_code(character);
  }
}

// The keys of the cursor block and Delete, by their make codes.
struct CursorKey {
  int special_key;
  int scan_code;
};

constexpr std::array<CursorKey, 10> CursorKeys{{
    {GLUT_KEY_HOME, scan::HOME},
    {GLUT_KEY_UP, scan::UP},
    {GLUT_KEY_PAGE_UP, scan::PAGE_UP},
    {GLUT_KEY_LEFT, scan::LEFT},
    {GLUT_KEY_RIGHT, scan::RIGHT},
    {GLUT_KEY_END, scan::END},
    {GLUT_KEY_DOWN, scan::DOWN},
    {GLUT_KEY_PAGE_DOWN, scan::PAGE_DOWN},
    {GLUT_KEY_INSERT, scan::INSERT},
    {GLUT_KEY_DELETE, scan::DELETE},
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
  const int scan_code =
      control ? scan_code_of_control(character, modifiers.ctrl) : detail::layout_scan_code(character);
  if (control && scan_code == 0) return std::nullopt;

  KeyCode code;
  if (modifiers.alt && scan_code != 0) {
    code = extended_key(detail::alt_code_of_key(scan_code));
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
    return make_event(detail::function_key_scan_code(number), press,
                      extended_key(detail::function_key_code(number, modifiers)));
  }
  for (const CursorKey& key : CursorKeys) {
    if (key.special_key == special_key) {
      return make_event(key.scan_code, press,
                        extended_key(detail::cursor_key_code(key.scan_code, modifiers)));
    }
  }
  for (const SilentKey& key : SilentKeys) {
    if (key.special_key == special_key) return make_event(key.scan_code, press, KeyCode{});
  }
  return std::nullopt;
}

}  // namespace console::window
