// The spine of the grid spreadsheet: start-up, the main loop that redraws, polls the scan code and runs
// one command, the redraw in screen order, the rule by which the window follows the cursor, the pause
// after each command and the one error handler with its routes.
#include <cstdint>
#include <string>

#include "celora/cell_language.h"
#include "celora/commands.h"
#include "celora/data_file.h"
#include "celora/display_formats.h"
#include "celora/screen.h"
#include "celora/settings.h"
#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::Keyboard;
using console::RunError;
using console::TextConsole;
namespace color = console::color;
namespace run_error = console::run_error;

constexpr int FIRST_CELL_ROW = 3;
constexpr int FIRST_CELL_COLUMN = 6;
constexpr double COMMAND_PAUSE_SECONDS = 0.1;

void load_font() {
  const std::string font_file =
      console::Process::environment_variable(std::string(build::FONT_FOLDER_VARIABLE)) +
      std::string(build::FONT_FILE_IN_FOLDER);
  const int handle =
      TextConsole::load_font(font_file, build::FONT_PIXEL_HEIGHT, std::string(build::FONT_OPTIONS));
  // No test of the handle: an unreadable font gives -1, and using it is the failure that ends the program.
  TextConsole::use_font(handle);
}

[[noreturn]] void fatal_end(int number) {
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  TextConsole::clear();
  TextConsole::print("FATAL ERROR");
  TextConsole::print(console::NumberText::print_form(static_cast<std::int32_t>(number)));
  TextConsole::new_line();
  console::Process::end(console::EndKind::after_error);
}

// The "FILE NOT FOUND" route: the message, the read file closed, a key, then the last steps of a load.
void file_not_found() {
  TextConsole::locate(3, 1);
  TextConsole::print("FILE NOT FOUND");
  TextConsole::new_line();
  console::TextFile(READ_FILE_NUMBER).close();
  Keyboard::wait_key();
  console::set_place(LOAD_END_PLACE);
  cursor_column = 0;
  cursor_row = 0;
  window_left = 0;
  window_top = 0;
  current_file_name = load_name + ".CLD";
}

// One poll of the keyboard and the command its scan code selects; true when a command ran (also one
// that a failure cut short).
bool poll_and_dispatch() {
  const int scan_code = Keyboard::last_scan_code();
  // The key's characters are never used here; reading them keeps the key buffer empty.
  Keyboard::read_key();
  bool command_ran = true;
  try {
    run_step([&] { command_ran = dispatch_key(scan_code); });
  } catch (const AbandonCommand&) {
    command_ran = true;
  }
  return command_ran;
}

}  // namespace

ErrorRoute error_handler(const RunError& error) {
  if (evaluating_formula) {
    // The failure of one formula: the cell shows "ERROR" and stores 0.
    formula_result = 0;
    eval_error = true;
    return ErrorRoute::next_step;
  }
  if (reading_number && (error.number == run_error::OVERFLOW || error.number == run_error::TYPE_MISMATCH)) {
    // A number read outside a formula that the platform refuses: the caller takes it as out of range.
    return ErrorRoute::next_step;
  }
  // A failure inside any route below ends the program with that failure's standard text (the layer
  // does it).
  if (file_error_route(error)) return ErrorRoute::abandon_command;
  if (error.number == run_error::FILE_NOT_FOUND && error.place == LISTING_PLACE) {
    TextConsole::print("NOT FOUND");
    TextConsole::new_line();
    return ErrorRoute::next_step;
  }
  if (error.number == run_error::FILE_NOT_FOUND) {
    file_not_found();
    return ErrorRoute::abandon_command;
  }
  if (error.number == run_error::OVERFLOW) {
    formula_result = 0;
    eval_error = true;
    return ErrorRoute::next_step;
  }
  fatal_end(error.number);
}

void start_up() {
  // The starting state installs error_handler: from here every RunError reaches it through run_step.
  reset_program_state();
  try {
    run_step([] {
      TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
      TextConsole::clear();
    });
    if constexpr (build::HAS_WINDOW) {
      run_step([] { TextConsole::set_title(std::string(build::WINDOW_TITLE)); });
      run_step(load_font);
    }
    fill_fraction_tolerance();
    // A missing settings file takes the "FILE NOT FOUND" route, which skips the rest of start-up.
    run_step(read_settings);
    run_step(choose_printer_codes);
    window_left = 0;
    window_top = 0;
    cursor_column = 0;
    cursor_row = 0;
    current_file_name.clear();
  } catch (const AbandonCommand&) {
    command_pause();
  }
  main_loop();
}

void main_loop() {
  for (;;) {
    try {
      run_step(redraw);
    } catch (const AbandonCommand&) {
      // No step of the redraw opens a file; nothing is left to do but poll.
    }
    while (!poll_and_dispatch()) {
    }
    command_pause();
  }
}

void redraw() {
  draw_title_row();
  follow_cursor();
  draw_key_legend();
  draw_headers();
  for (int row = window_top; row < window_top + VISIBLE_ROWS; ++row) {
    draw_row_label(row);
    for (int column = window_left; column < window_left + VISIBLE_COLUMNS; ++column) {
      // Places beyond the grid are neither evaluated nor written.
      if (!inside_grid(column, row)) continue;
      if (column == cursor_column && row == cursor_row) {
        TextConsole::set_colors(color::YELLOW, color::CYAN);
      } else {
        TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
      }
      evaluate_cell(column, row);
      TextConsole::locate(row - window_top + FIRST_CELL_ROW,
                          FIRST_CELL_COLUMN + CELL_WIDTH * (column - window_left));
      draw_cell();
      TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
    }
  }
  draw_cell_line();
}

void follow_cursor() {
  if (cursor_column < window_left) window_left = console::whole16_subtract(window_left, 1);
  if (cursor_column > window_left + (VISIBLE_COLUMNS - 1)) window_left = console::whole16_add(window_left, 1);
  if (cursor_row < window_top) window_top = console::whole16_subtract(window_top, 1);
  if (cursor_row > window_top + (VISIBLE_ROWS - 1)) window_top = console::whole16_add(window_top, 1);
}

void command_pause() {
  console::SystemClock::delay(COMMAND_PAUSE_SECONDS);
}

}  // namespace celora
