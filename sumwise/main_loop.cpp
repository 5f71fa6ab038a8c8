// The spine of the spreadsheet: the program's entry, the start-up sequence from the title animation to the
// first key (with the file that the command line names), NEW's way back to the start, and the main loop that
// draws the cell line and the cursor bar, polls the keyboard while the status line runs, and hands each key
// to the routine it selects.
#include "sumwise/main_loop.h"

#include "console/console.h"
#include "sumwise/compute.h"
#include "sumwise/defaults.h"
#include "sumwise/entry.h"
#include "sumwise/error_handler.h"
#include "sumwise/help.h"
#include "sumwise/navigation.h"
#include "sumwise/options.h"
#include "sumwise/screen.h"
#include "sumwise/sheet_file.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::Keyboard;
using console::TextConsole;

constexpr int LINE_LIMITS = 65;
constexpr int LINE_MATRIX = 70;
constexpr int LINE_CAPS_LOCK = 80;
constexpr int LINE_DEFAULTS = 85;
constexpr int LINE_OPENING_SCREENS = 90;
constexpr int LINE_SETTINGS = 130;
constexpr int LINE_CURSOR = 140;
constexpr int LINE_HEADERS = 160;
constexpr int LINE_FIRST_KEY = 230;
constexpr int LINE_SPLASH_GOES = 240;
constexpr int LINE_ERROR_HANDLER = 250;
constexpr int LINE_COMMAND_TAIL = 260;
constexpr int LINE_FILE_NAME = 270;
constexpr int LINE_COMMAND_FILE = 280;
constexpr int LINE_FREE_SPACE = 320;
constexpr int LINE_TITLES = 330;
constexpr int LINE_CELL_LINE = 340;
constexpr int LINE_CURSOR_BAR = 350;
constexpr int LINE_POLL = 360;
constexpr int LINE_KEY_KIND = 370;
constexpr int LINE_ERASE_BAR = 380;
constexpr int LINE_UP = 390;
constexpr int LINE_DOWN = 400;
constexpr int LINE_RIGHT = 410;
constexpr int LINE_LEFT = 420;
constexpr int LINE_HOME = 424;
constexpr int LINE_CTRL_HOME = 425;
constexpr int LINE_CTRL_RIGHT = 426;
constexpr int LINE_CTRL_LEFT = 427;
constexpr int LINE_PAGE_DOWN = 428;
constexpr int LINE_PAGE_UP = 429;
constexpr int LINE_F1 = 430;
constexpr int LINE_F10 = 432;
constexpr int LINE_ENTER_VALUE = 440;
constexpr int LINE_ENTER_LABEL = 445;
constexpr int LINE_GO_TO = 450;
constexpr int LINE_COMPUTE = 455;
constexpr int LINE_SPECIAL_COMMAND = 460;
constexpr int LINE_RETURN = 465;
constexpr int LINE_ESCAPE = 470;

constexpr int SPLASH_CLEAR_COLUMN = 15;
constexpr int SPLASH_CLEAR_WIDTH = 65;  // columns 15 to 79
constexpr int SPLASH_CLEAR_TOP = 4;
constexpr int SPLASH_CLEAR_BOTTOM = 24;
// The paging keys aim one column or row past a full window's far edge, or this far before its start.
constexpr int PAGE_RIGHT_STEP = 9;
constexpr int PAGE_LEFT_STEP = 7;
constexpr int PAGE_DOWN_STEP = 23;
constexpr int PAGE_UP_STEP = 21;

// Unwinds whatever runs back to the start of the program (NEW).
struct RestartFromStartUp {};

// Where the main loop goes on after a key.
enum class Next {
  new_round,   // step 1: a new free-space figure, then the cell line and the cursor bar
  redraw_bar,  // step 2: the cell line and the cursor bar again
  poll,        // step 5: the next key, the bar still drawn
};

std::int16_t whole(int value) {
  return console::wrap16(value);
}

Next run_extended_key(int code) {
  statement(LINE_ERASE_BAR);
  erase_cursor_bar();
  statement(LINE_UP);
  if (code == console::ext::UP) {
    if (window_cursor_row > 1) {
      window_cursor_row = whole(window_cursor_row - 1);
      cursor_row = whole(cursor_row - 1);
      return Next::redraw_bar;
    }
    scroll_up();
    redraw();
    return Next::new_round;
  }
  statement(LINE_DOWN);
  if (code == console::ext::DOWN) {
    if (window_rows > window_cursor_row) {
      window_cursor_row = whole(window_cursor_row + 1);
      cursor_row = whole(cursor_row + 1);
      return Next::redraw_bar;
    }
    scroll_down();
    redraw();
    return Next::new_round;
  }
  statement(LINE_RIGHT);
  if (code == console::ext::RIGHT) {
    if (window_columns > window_cursor_column) {
      window_cursor_column = whole(window_cursor_column + 1);
      cursor_column = whole(cursor_column + 1);
      return Next::redraw_bar;
    }
    scroll_right();
    redraw();
    return Next::new_round;
  }
  statement(LINE_LEFT);
  if (code == console::ext::LEFT) {
    if (window_cursor_column > 1) {
      window_cursor_column = whole(window_cursor_column - 1);
      cursor_column = whole(cursor_column - 1);
      return Next::redraw_bar;
    }
    scroll_left();
    redraw();
    return Next::new_round;
  }
  statement(LINE_HOME);
  if (code == console::ext::HOME) {
    cell_answer = "A1";
    parse_cell_name();
    return Next::new_round;
  }
  statement(LINE_CTRL_HOME);
  if (code == console::ext::CTRL_HOME) {
    redraw();
    return Next::new_round;
  }
  statement(LINE_CTRL_RIGHT);
  if (code == console::ext::CTRL_RIGHT) {
    target_column = whole(window_column_offset + PAGE_RIGHT_STEP);
    target_row = cursor_row;
    move_to_target_cell();
    return Next::new_round;
  }
  statement(LINE_CTRL_LEFT);
  if (code == console::ext::CTRL_LEFT) {
    target_column = whole(window_column_offset - PAGE_LEFT_STEP);
    target_row = cursor_row;
    move_to_target_cell();
    return Next::new_round;
  }
  statement(LINE_PAGE_DOWN);
  if (code == console::ext::PAGE_DOWN) {
    target_row = whole(window_row_offset + PAGE_DOWN_STEP);
    target_column = cursor_column;
    move_to_target_cell();
    return Next::new_round;
  }
  statement(LINE_PAGE_UP);
  if (code == console::ext::PAGE_UP) {
    target_row = whole(window_row_offset - PAGE_UP_STEP);
    target_column = cursor_column;
    move_to_target_cell();
    return Next::new_round;
  }
  statement(LINE_F1);
  if (code == console::ext::F1) {
    show_help();
    return Next::new_round;
  }
  statement(LINE_F10);
  if (code == console::ext::F10) {
    color_string = BLACK_WHITE_COLOR_STRING;
    apply_color_string();
    statement(LINE_F10);
    redraw();
    return Next::new_round;
  }
  return Next::redraw_bar;
}

// An ordinary key leaves the cursor bar drawn; the routine it runs draws over the cell or erases the bar.
Next run_ordinary_key(char key) {
  statement(LINE_ENTER_VALUE);
  if (key == '+' || key == '=') {
    enter_value();
    statement(LINE_ENTER_VALUE);
    auto_jump();
    return Next::new_round;
  }
  statement(LINE_ENTER_LABEL);
  if (key == '\'' || key == '"') {
    enter_label();
    statement(LINE_ENTER_LABEL);
    auto_jump();
    return Next::new_round;
  }
  statement(LINE_GO_TO);
  if (key == '>') {
    go_to_cell();
    return Next::new_round;
  }
  statement(LINE_COMPUTE);
  if (key == '!') {
    recalculate();
    return Next::new_round;
  }
  statement(LINE_SPECIAL_COMMAND);
  if (key == '/') {
    run_special_command();
    return Next::new_round;
  }
  statement(LINE_RETURN);
  if (key == RETURN_KEY) {
    auto_jump();
    return Next::new_round;
  }
  statement(LINE_ESCAPE);
  if (key == ESCAPE_KEY) {
    status_alternate = whole(1 - status_alternate);
    return Next::redraw_bar;
  }
  return Next::poll;
}

// The rounds of the main loop from its top (line 300); they end only by a failure or the program's end.
void run_rounds() {
  Next next = Next::new_round;
  for (;;) {
    if (next == Next::new_round) {
      statement(LINE_FREE_SPACE);
      console::SystemMemory::set_text_bytes(text_bytes_held());
      free_space = console::SystemMemory::free_string_space();
    }
    if (next != Next::poll) {
      statement(LINE_TITLES);
      if (titles_pending) draw_title_cells();
      statement(LINE_CELL_LINE);
      draw_cell_line();
      statement(LINE_CURSOR_BAR);
      draw_cursor_bar();
    }
    // The status line is drawn at every poll, so its clock runs while the program waits.
    console::KeyCode key;
    do {
      statement(LINE_POLL);
      key = Keyboard::read_key();
      draw_status_line();
    } while (key.empty());
    statement(LINE_KEY_KIND);
    next = key.size() >= 2 ? run_extended_key(static_cast<unsigned char>(key[1])) : run_ordinary_key(key[0]);
  }
}

// The command-line file, at the first start only; ".SWD" is added to a name without a ".".
void load_command_line_file() {
  statement(LINE_COMMAND_TAIL);
  const std::string tail = console::Process::command_tail();
  if (tail.empty() || !first_run) return;
  statement(LINE_FILE_NAME);
  std::string name = tail;
  if (name.find('.') == std::string::npos) name += ".SWD";
  statement(LINE_COMMAND_FILE);
  current_file_name = name;
  read_data_file();
}

}  // namespace

std::string upper_first_char(const std::string& text) {
  const auto code = static_cast<unsigned char>(text.empty() ? '\0' : text[0]);
  return std::string(1, static_cast<char>(code & 0xDF));
}

void program_entry() {
  reset_program_state();
  first_run = true;
  for (;;) {
    try {
      start_up();
    } catch (const RestartFromStartUp&) {
      // NEW: the program starts again; the state that start-up does not set keeps its value.
    }
  }
}

void restart_from_start_up() {
  throw RestartFromStartUp{};
}

void start_up() {
  statement(LINE_LIMITS);
  row_limit = MAX_ROWS;
  column_limit = MAX_COLUMNS;
  matrix_rows = row_limit;
  matrix_columns = column_limit;
  statement(LINE_MATRIX);
  clear_matrix();
  statement(LINE_CAPS_LOCK);
  Keyboard::set_caps_lock(true);
  statement(LINE_DEFAULTS);
  load_defaults();
  statement(LINE_DEFAULTS);
  apply_matrix_size();
  statement(LINE_OPENING_SCREENS);
  play_title_animation();
  statement(LINE_OPENING_SCREENS);
  draw_splash_screen();
  statement(LINE_SETTINGS);
  global_format = DEFAULT_GLOBAL_FORMAT;
  window_mode = " ";
  bold_option = "ON";
  current_file_name = DEFAULT_FILE_NAME;
  compute_order = "R";
  statement(LINE_CURSOR);
  cursor_row = 1;
  cursor_column = 1;
  window_row_offset = 0;
  window_column_offset = 0;
  window_cursor_row = 1;
  window_cursor_column = 1;
  statement(LINE_HEADERS);
  draw_headers();
  statement(LINE_FIRST_KEY);
  wait_for_key();
  // The splash goes; the row labels and the header bar stay.
  for (int row = SPLASH_CLEAR_BOTTOM; row >= SPLASH_CLEAR_TOP; --row) {
    statement(LINE_SPLASH_GOES);
    TextConsole::locate(row, SPLASH_CLEAR_COLUMN);
    TextConsole::print(std::string(SPLASH_CLEAR_WIDTH, ' '));
  }
  statement(LINE_ERROR_HANDLER);
  console::install_error_handler(error_handler);
  try {
    console::run_step(load_command_line_file);
  } catch (const console::AbandonCommand&) {
    // A missing or unreadable file was reported; the program goes on with the matrix as it stands.
  }
  main_loop();
}

void main_loop() {
  for (;;) {
    try {
      console::run_step(run_rounds);
    } catch (const console::AbandonCommand&) {
      // The error handler has shown the failure and redrawn the screen: the loop starts at its top again.
    }
  }
}

}  // namespace sumwise
