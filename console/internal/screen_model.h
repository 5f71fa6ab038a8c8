// The screen model: the 80 by 25 cells, the cursor and its shape, the current colours and the print
// window that TextConsole writes (text_console.cpp, its only writer) and the backends read. Every change
// that shows moves ScreenState::version on; a write that leaves the screen as it was does not. Not for
// programs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/types.h"

namespace console {

// Everything a backend needs to draw the screen. `version` changes whenever anything else changes.
struct ScreenState {
  std::array<ScreenCell, static_cast<std::size_t>(SCREEN_ROWS) * SCREEN_COLUMNS> cells{};
  int cursor_row = 1;     // 1 to 25
  int cursor_column = 1;  // 1 to 80
  bool cursor_visible = true;
  int cursor_start_line = 6;  // scan lines of the character cell, 0 (top) to 13 or so
  int cursor_end_line = 7;
  std::uint64_t version = 0;

  ScreenCell& at(int row, int column) { return cells[index_of(row, column)]; }
  const ScreenCell& at(int row, int column) const { return cells[index_of(row, column)]; }

 private:
  static std::size_t index_of(int row, int column) {
    return static_cast<std::size_t>(row - 1) * SCREEN_COLUMNS + static_cast<std::size_t>(column - 1);
  }
};

namespace detail {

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

// The screen's starting state: blank, light grey on black, the cursor at the top left (begin_run).
void reset_screen();

// One line typed at the console device opened as a file: echoed, ended by Enter or by Ctrl+Z, which
// ends the device's input (shown as "^Z"); the cursor then goes to the next row.
struct DeviceLine {
  std::string text;
  bool input_ended = false;
};
DeviceLine read_console_device_line();

}  // namespace detail
}  // namespace console
