// The keyboard as the programs see it: the key buffer, a waiting character read, the scan code of
// the latest key event, the lock keys and the texts that function keys type.
#pragma once

#include <string>

#include "console/types.h"

namespace console {

struct LockStates {
  bool caps_lock = false;
  bool num_lock = false;
  bool scroll_lock = false;
};

class Keyboard {
 public:
  // Never waits: empty, one character, or a zero byte and the extended code. A function key that has a
  // text gives that text one character per call.
  static KeyCode read_key();
  // Waits for one character without echo; an extended key gives the zero byte, then its code.
  static char wait_char();
  // 0 to 255: the make code of the latest key event while the key is down, plus 128 after release.
  static int last_scan_code();
  static LockStates lock_states();
  static void set_caps_lock(bool on);
  // Function key 1 to 10 types the text (at most 15 characters kept); empty: its extended code again.
  static void set_function_key(int number, const std::string& text);
};

// Scan codes (set 1 make codes) of the keys the programs test.
namespace scan {
inline constexpr int ESCAPE = 1;
inline constexpr int BACKSPACE = 14;
inline constexpr int TAB = 15;
inline constexpr int ENTER = 28;
inline constexpr int F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int F11 = 87;
inline constexpr int F12 = 88;
inline constexpr int HOME = 71;
inline constexpr int UP = 72;
inline constexpr int PAGE_UP = 73;
inline constexpr int LEFT = 75;
inline constexpr int RIGHT = 77;
inline constexpr int END = 79;
inline constexpr int DOWN = 80;
inline constexpr int PAGE_DOWN = 81;
inline constexpr int INSERT = 82;
inline constexpr int DELETE = 83;
inline constexpr int RELEASE = 128;  // added to the make code when a key is released
}  // namespace scan

}  // namespace console
