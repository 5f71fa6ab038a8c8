// Navigation: the goto prompt and the reading of a typed cell name, the move to a target cell clamped to
// the sheet in use (a beep per clamped coordinate), the recentring of the window, the one-step scrolls at
// the window's edges, bounded by the configured limits, and the auto-jump after an entry.
#include "sumwise/navigation.h"

#include <string>

#include "console/console.h"
#include "sumwise/main_loop.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::InputEnd;
using console::NumberText;
using console::Speaker;
using console::TextConsole;

constexpr int LETTER_BASE = 64;  // the code before "A": column A is 1

bool row_title_fixed() {
  return window_mode == "R" || window_mode == "B";
}

bool column_title_fixed() {
  return window_mode == "C" || window_mode == "B";
}

bool cursor_off_window() {
  return cursor_row <= window_row_offset || cursor_column <= window_column_offset ||
         cursor_row > window_row_offset + window_rows ||
         cursor_column > window_column_offset + window_columns;
}

std::int16_t one_more(std::int16_t value) {
  return console::whole16_add(value, 1);
}

std::int16_t one_less(std::int16_t value) {
  return console::whole16_subtract(value, 1);
}

}  // namespace

void go_to_cell() {
  statement(2430);
  clear_prompt_line();
  statement(2440);
  cell_answer = TextConsole::input_line("Goto: ", InputEnd::stay);
  if (cell_answer.empty()) return;
  parse_cell_name();
}

void parse_cell_name() {
  statement(2450);
  const std::string letter = upper_first_char(cell_answer.empty() ? std::string(1, '\0') : cell_answer);
  target_column = static_cast<std::int16_t>(static_cast<unsigned char>(letter[0]) - LETTER_BASE);
  statement(2460);
  target_row = console::to_whole16(NumberText::parse(cell_answer.size() > 1 ? cell_answer.substr(1) : ""));
  move_to_target_cell();
}

void move_to_target_cell() {
  statement(2465);
  if (target_row < 1) {
    target_row = 1;
    Speaker::beep();
  }
  statement(2466);
  if (target_column < 1) {
    target_column = 1;
    Speaker::beep();
  }
  statement(2467);
  if (target_row > matrix_rows) {
    target_row = matrix_rows;
    Speaker::beep();
  }
  statement(2468);
  if (target_column > matrix_columns) {
    target_column = matrix_columns;
    Speaker::beep();
  }
  statement(2469);
  cursor_row = target_row;
  cursor_column = target_column;
  erase_cursor_bar();
  statement(2470);
  if (cursor_off_window()) recentre_window();
}

void recentre_window() {
  statement(2510);
  // A fixed title covers the first window row (or column): the cursor's row then shows second.
  window_row_offset = one_less(cursor_row);
  if (row_title_fixed() && window_row_offset > 0) window_row_offset = one_less(window_row_offset);
  statement(2520);
  window_column_offset = one_less(cursor_column);
  if (column_title_fixed() && window_column_offset > 0) window_column_offset = one_less(window_column_offset);
  statement(2530);
  if (matrix_rows - window_rows < window_row_offset) {
    window_row_offset = static_cast<std::int16_t>(matrix_rows - window_rows);
    window_cursor_row = 1;
  }
  if (window_row_offset < 0) window_row_offset = 0;
  statement(2540);
  if (matrix_columns - window_columns < window_column_offset) {
    window_column_offset = static_cast<std::int16_t>(matrix_columns - window_columns);
    window_cursor_column = 1;
  }
  if (window_column_offset < 0) window_column_offset = 0;
  statement(2550);
  redraw();
}

// The scrolls move the cursor and the window together and keep the cursor's place in the window.

void scroll_right() {
  statement(2710);
  cursor_column = one_more(cursor_column);
  window_column_offset = one_more(window_column_offset);
  statement(2720);
  if (cursor_column > column_limit) {
    cursor_column = one_less(cursor_column);
    window_column_offset = one_less(window_column_offset);
  }
}

void scroll_left() {
  statement(2760);
  cursor_column = one_less(cursor_column);
  window_column_offset = one_less(window_column_offset);
  statement(2770);
  if (cursor_column < 1) {
    cursor_column = one_more(cursor_column);
    window_column_offset = one_more(window_column_offset);
  }
}

void scroll_down() {
  statement(2810);
  cursor_row = one_more(cursor_row);
  window_row_offset = one_more(window_row_offset);
  statement(2820);
  if (cursor_row > row_limit) {
    cursor_row = one_less(cursor_row);
    window_row_offset = one_less(window_row_offset);
  }
}

void scroll_up() {
  statement(2860);
  cursor_row = one_less(cursor_row);
  window_row_offset = one_less(window_row_offset);
  statement(2870);
  if (cursor_row < 1) {
    cursor_row = one_more(cursor_row);
    window_row_offset = one_more(window_row_offset);
  }
}

void auto_jump() {
  statement(4810);
  if (jump_direction == "C" && window_rows > window_cursor_row) {
    window_cursor_row = one_more(window_cursor_row);
    cursor_row = one_more(cursor_row);
  }
  statement(4820);
  if (jump_direction == "R" && window_columns > window_cursor_column) {
    window_cursor_column = one_more(window_cursor_column);
    cursor_column = one_more(cursor_column);
  }
  statement(4830);
  erase_cursor_bar();
}

}  // namespace sumwise
