// The screen model: the 80 by 25 cells, the cursor, the current colours and the print window that
// TextConsole writes and the backends read. Every change that shows moves ScreenState::version on;
// a write that leaves the screen as it was does not. Not for programs.
#pragma once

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

}  // namespace console::detail
