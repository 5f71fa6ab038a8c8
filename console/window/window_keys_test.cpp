// The window's key callbacks turned into key events: make codes of the US layout, the key codes the
// programs read, and releases that carry no characters.
#include "console/window/window_keys.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace console::window {
namespace {

// The tests pass the two conversion functions the values that the toolkit's callbacks would
// deliver and compare the events that come back, so no window is opened. Tables cover the presses,
// one for typed characters and one for special keys. Releases, a composed character and an unknown
// key are checked apart from the tables, because their events lack a part or do not exist at all.
constexpr KeyModifiers NONE{};
// The values are set by position: Shift, Ctrl, Alt.
constexpr KeyModifiers SHIFT{true, false, false};
constexpr KeyModifiers CTRL{false, true, false};
constexpr KeyModifiers ALT{false, false, true};

// The character is the byte after the modifiers have acted on it, as the callback gives it: Shift
// with the a key is 'A', and Ctrl with it is 1. The modifiers are still passed along, since the
// byte alone can be ambiguous.
struct CharacterCase {
  unsigned char character;
  KeyModifiers modifiers;
  int scan_code;
  KeyCode code;
};

// Byte 8 shows why the modifiers matter: without Ctrl it is Backspace, make code 14, and with Ctrl
// it is the H key, 35, though both type the same byte. Alt replaces the character by an extended
// code that depends on the key: q gives its own make code, 16, but 1, whose make code is 2, gives
// 120.
TEST(WindowKeys, CharactersGiveTheirKeysMakeCodeAndWhatTheyType) {
  const std::vector<CharacterCase> cases = {
      {'a', NONE, 30, "a"},
      {'A', SHIFT, 30, "A"},
      {'1', NONE, 2, "1"},
      {'!', SHIFT, 2, "!"},
      {'0', NONE, 11, "0"},
      {'=', NONE, 13, "="},
      {' ', NONE, 57, " "},
      {'/', NONE, 53, "/"},
      {'"', SHIFT, 40, "\""},
      {'`', NONE, 41, "`"},
      {'\\', NONE, 43, "\\"},
      {'m', NONE, 50, "m"},
      {13, NONE, 28, "\r"},
      {27, NONE, 1, "\x1b"},
      {8, NONE, 14, "\b"},
      {9, NONE, 15, "\t"},
      {9, SHIFT, 15, extended_key(ext::SHIFT_TAB)},
      {1, CTRL, 30, "\x01"},
      {26, CTRL, 44, "\x1a"},
      {8, CTRL, 35, "\b"},     // Ctrl+H, not Backspace
      {27, CTRL, 26, "\x1b"},  // Ctrl+[
      {127, NONE, 83, extended_key(ext::DELETE)},
      {'q', ALT, 16, extended_key(16)},
      {'z', ALT, 44, extended_key(44)},
      {'l', ALT, 38, extended_key(38)},
      {'1', ALT, 2, extended_key(120)},
      {'=', ALT, 13, extended_key(131)},
  };
  for (const CharacterCase& c : cases) {
    const auto event = key_for_character(c.character, c.modifiers, true);
    // An assertion, not an expectation: the lines below read through the optional, which must not
    // be empty.
    ASSERT_TRUE(event) << "character " << int{c.character};
    EXPECT_EQ(event->scan_code, c.scan_code) << "character " << int{c.character};
    EXPECT_EQ(event->code, c.code) << "character " << int{c.character};
    EXPECT_TRUE(event->press);
    EXPECT_FALSE(event->release_follows) << "the window reports releases itself";
  }
}

// The conversion works out the key code for a release too, but make_event keeps it only for a
// press. So 'A' with Shift still gives 30, with an empty code.
TEST(WindowKeys, ReleasesCarryTheMakeCodeAndNoCharacters) {
  const auto release = key_for_character('A', SHIFT, false);
  ASSERT_TRUE(release);
  EXPECT_FALSE(release->press);
  EXPECT_EQ(release->scan_code, 30);
  EXPECT_TRUE(release->code.empty());
  const auto special = key_for_special(GLUT_KEY_F1, NONE, false);
  ASSERT_TRUE(special);
  EXPECT_FALSE(special->press);
  EXPECT_EQ(special->scan_code, 59);
  EXPECT_TRUE(special->code.empty());
}

// Make code 0 alone does not discard the event; it is dropped only when the key code is empty as
// well.
TEST(WindowKeys, LatinCharactersWithoutAKeyOfTheLayoutStillType) {
  const auto event = key_for_character(0xE9, NONE, true);  // e with acute accent, composed
  ASSERT_TRUE(event);
  EXPECT_EQ(event->scan_code, 0);
  EXPECT_EQ(event->code, KeyCode(1, static_cast<char>(0x82)));  // its code page 437 byte
}

struct SpecialCase {
  int key;
  KeyModifiers modifiers;
  int scan_code;
  // Empty for keys that type nothing, such as Shift itself.
  KeyCode code;
};

// Modifiers change the key code and leave the make code alone: F1 stays 59, while its code goes
// from 59 to 84 with Shift. Shift with a cursor key changes neither, as the Up row shows.
TEST(WindowKeys, SpecialKeysGiveTheirExtendedCodes) {
  const std::vector<SpecialCase> cases = {
      {GLUT_KEY_F1, NONE, 59, extended_key(59)},
      {GLUT_KEY_F10, NONE, 68, extended_key(68)},
      {GLUT_KEY_F11, NONE, 87, extended_key(ext::F11)},
      {GLUT_KEY_F12, NONE, 88, extended_key(ext::F12)},
      {GLUT_KEY_F1, SHIFT, 59, extended_key(84)},
      {GLUT_KEY_F10, CTRL, 68, extended_key(103)},
      {GLUT_KEY_F2, ALT, 60, extended_key(105)},
      {GLUT_KEY_F12, ALT, 88, extended_key(140)},
      {GLUT_KEY_HOME, NONE, 71, extended_key(ext::HOME)},
      {GLUT_KEY_UP, NONE, 72, extended_key(ext::UP)},
      {GLUT_KEY_PAGE_UP, NONE, 73, extended_key(ext::PAGE_UP)},
      {GLUT_KEY_LEFT, NONE, 75, extended_key(ext::LEFT)},
      {GLUT_KEY_RIGHT, NONE, 77, extended_key(ext::RIGHT)},
      {GLUT_KEY_END, NONE, 79, extended_key(ext::END)},
      {GLUT_KEY_DOWN, NONE, 80, extended_key(ext::DOWN)},
      {GLUT_KEY_PAGE_DOWN, NONE, 81, extended_key(ext::PAGE_DOWN)},
      {GLUT_KEY_INSERT, NONE, 82, extended_key(ext::INSERT)},
      {GLUT_KEY_DELETE, NONE, 83, extended_key(ext::DELETE)},
      {GLUT_KEY_LEFT, CTRL, 75, extended_key(ext::CTRL_LEFT)},
      {GLUT_KEY_RIGHT, CTRL, 77, extended_key(ext::CTRL_RIGHT)},
      {GLUT_KEY_HOME, CTRL, 71, extended_key(ext::CTRL_HOME)},
      {GLUT_KEY_END, CTRL, 79, extended_key(ext::CTRL_END)},
      {GLUT_KEY_PAGE_UP, CTRL, 73, extended_key(ext::CTRL_PAGE_UP)},
      {GLUT_KEY_PAGE_DOWN, CTRL, 81, extended_key(ext::CTRL_PAGE_DOWN)},
      {GLUT_KEY_UP, SHIFT, 72, extended_key(ext::UP)},
      {GLUT_KEY_SHIFT_L, NONE, 42, ""},
      {GLUT_KEY_SHIFT_R, NONE, 54, ""},
      {GLUT_KEY_CTRL_L, NONE, 29, ""},
      {GLUT_KEY_ALT_L, NONE, 56, ""},
  };
  for (const SpecialCase& c : cases) {
    const auto event = key_for_special(c.key, c.modifiers, true);
    ASSERT_TRUE(event) << "special key " << c.key;
    EXPECT_EQ(event->scan_code, c.scan_code) << "special key " << c.key;
    EXPECT_EQ(event->code, c.code) << "special key " << c.key;
  }
  // This number lies outside F1 to F12 and is in neither key table, so the search ends empty.
  EXPECT_FALSE(key_for_special(0x7F00, NONE, true)) << "an unknown key gives no event";
}

}  // namespace
}  // namespace console::window
