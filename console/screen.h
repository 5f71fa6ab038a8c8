// The screen model: the 80 by 25 cells, the cursor, the current colours and the print window that
// TextConsole writes and the backends read. Every change that shows moves ScreenState::version on;
// a write that leaves the screen as it was does not. Not for programs.
#pragma once

#include <string>

#include "console/backend.h"
#include "console/types.h"

namespace console::detail {

// The screen as the backends draw it.
const ScreenState& screen_state();

struct PrintWindow {
  int top = 1;
  int bottom = 24;
};
PrintWindow print_window();
// The colour byte that printing and clearing use now.
TextAttribute current_attribute();
// The lowest row that the print window may reach: 24 in the DOS flavour (row 25 never scrolls), 25
// in the windows flavour.
int last_window_row();

// One line typed at the console device opened as a file: echoed, ended by Enter or by Ctrl+Z, which
// ends the device's input (shown as "^Z"); the cursor then goes to the next row.
struct DeviceLine {
  std::string text;
  bool input_ended = false;
};
DeviceLine read_console_device_line();

}  // namespace console::detail
