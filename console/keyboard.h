// The keyboard as the programs see it: the key buffer, the waits for a key or a character, the scan
// code of the latest key event, the lock keys and the texts that function keys type.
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
  // read_key for a loop busy with work that ends by itself and looks for a break key between its steps
  // (a compute, a printout): the same key buffer, but its empty polls never count as the program waiting
  // for a key, so a key script's next key arrives after that work, and a terminal never slows it down.
  static KeyCode read_key_during_work();
  // Polls read_key until a key comes and gives it whole (an extended key's zero byte with its code).
  static KeyCode wait_key();
  // Waits for one character without echo; an extended key gives the zero byte, then its code.
  static char wait_char();
  // 0 to 255: the make code of the latest key event while the key is down, plus 128 after release.
  static int last_scan_code();
  static LockStates lock_states();
  static void set_caps_lock(bool on);
  // Function key 1 to 10 types the text (at most 15 characters kept); empty: its extended code again.
  static void set_function_key(int number, const std::string& text);
};

}  // namespace console
