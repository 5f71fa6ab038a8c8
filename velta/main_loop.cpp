// The spine of the Velta spreadsheet: start-up with its title screen, the restart that sizes and
// empties every table and sets every default, the READY loop that reads one key (from the keyboard or a
// running macro) and runs its command, the cursor moves with their one-row scrolls, PgDn, PgUp and
// Home, keyboard macros, the small routines every command uses, and the one error handler: it shows
// the failure's number and statement number, waits for a key, brings cursor and window home and resumes
// the loop at "READY"; whatever the failed command had changed stays changed.
#include "velta/main_loop.h"

#include <climits>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/entry.h"
#include "velta/manual.h"
#include "velta/menus.h"
#include "velta/recalculation.h"
#include "velta/screen.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace {

using console::Keyboard;
using console::NumberText;
using console::TextConsole;
namespace color = console::color;

constexpr int STATUS_COLUMN = 74;  // "READY", "MENU" and "HELP" on row 1
constexpr int LAST_GRID_ROW = 25;
constexpr int ROW_NUMBER_WIDTH = 6;
constexpr int GRID_COLUMN = 7;
constexpr int GRID_BLANKS = 72;
constexpr std::int16_t LAST_WHOLE = INT16_MAX;
constexpr std::int16_t FIRST_WHOLE = INT16_MIN;

// The command keys in command order, as character codes.
constexpr std::array<int, COMMAND_COUNT> COMMAND_KEY_CODES = {
    key::F5,        '=',          '+',       key::F9, key::UP, key::DOWN, key::LEFT, key::RIGHT, '/', key::F2,
    key::PAGE_DOWN, key::PAGE_UP, key::HOME, key::F1, key::F3};

// The brace words of macros and the keys they give, tested in this order.
struct MacroWord {
  const char* word;
  int code;
};
constexpr std::array<MacroWord, 10> MACRO_WORDS = {{{"GOTO", key::F5},
                                                    {"CR", key::ENTER},
                                                    {"PGUP", key::PAGE_UP},
                                                    {"PGDN", key::PAGE_DOWN},
                                                    {"UP", key::UP},
                                                    {"DOWN", key::DOWN},
                                                    {"LEFT", key::LEFT},
                                                    {"RIGHT", key::RIGHT},
                                                    {"RECALC", key::F9},
                                                    {"HOME", key::HOME}}};

void run_command(int number) {
  switch (number) {
    case 1:
      go_to_cell();
      break;
    case 2:
      enter_formula();
      break;
    case 3:
      enter_value();
      break;
    case 4:
      recalculate();
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      move_cursor();
      break;
    case 9:
      main_menu();
      break;
    case 10:
      edit_cell();
      break;
    case 11:
      page_down();
      break;
    case 12:
      page_up();
      break;
    case 13:
      go_home();
      break;
    case 14:
      show_help();
      break;
    case 15:
      show_memory();
      break;
    default:
      break;
  }
}

// The title screen; whatever is typed at its prompt is dropped.
void show_title() {
  console::set_place(line::INSTALL_HANDLER);
  TextConsole::clear();
  console::set_place(line::TITLE);
  TextConsole::locate(11, 36);
  TextConsole::set_colors(color::WHITE, color::BLACK);
  TextConsole::print("VELTA 1.0");
  TextConsole::new_line();
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  console::set_place(line::ADAPTATION);
  TextConsole::locate(13, 11);
  TextConsole::print("Adapted from a Korvex example program for Velox Forma 4.5");
  TextConsole::new_line();
  console::set_place(line::TITLE_PROMPT);
  TextConsole::locate(15, 31);
  TextConsole::input_field("Hit Enter to continue ...", false);
  TextConsole::clear();
}

// Runs one step of the program through the error handler: a failure is reported and the step is
// abandoned where it stood.
template <typename Step>
void run_guarded(Step&& step) {
  try {
    console::run_step(step);
  } catch (const console::AbandonCommand&) {
  }
}

}  // namespace

std::string translate_key(const console::KeyCode& key) {
  if (key.size() < 2) return key;
  const int code = static_cast<unsigned char>(key[1]) + EXTENDED_KEY_BASE;
  // No character has a code above 255.
  if (code > 255) console::RunError::raise(console::run_error::ILLEGAL_FUNCTION_CALL);
  return key_text(code);
}

std::string read_keyboard_key() {
  return translate_key(Keyboard::wait_key());
}

void start_up() {
  reset_program_state();
  console::set_place(line::START_UP);
  Keyboard::set_caps_lock(true);
  console::set_place(line::INSTALL_HANDLER);
  console::install_error_handler(error_handler);
  run_guarded(show_title);
  for (;;) {
    try {
      run_guarded(restart);
      main_loop();
    } catch (const RestartProgram&) {
      // Erase: the state is cleared; the restart builds the empty worksheet again.
    }
  }
}

void jump_to_restart() {
  throw RestartProgram{};
}

void restart() {
  console::set_place(line::RESTART_LIMITS);
  console::set_place(line::RESTART_TABLES);
  value_table.fill(ValueEntry{});
  formula_table.fill(FormulaEntry{});
  name_table.fill(NameEntry{});
  column_widths.fill(0);
  console::set_place(line::RESTART_CURSOR);
  cursor_column = 1;
  cursor_row = 1;
  // The display test of the row scrolls' direct cell access, made at every restart.
  TextConsole::is_monochrome();
  console::set_place(line::RESTART_COUNTS);
  value_count = 0;
  formula_count = 0;
  console::set_place(line::RESTART_COMMAND_KEYS);
  for (int number = 1; number <= COMMAND_COUNT; ++number) {
    command_keys[static_cast<std::size_t>(number)] = COMMAND_KEY_CODES[static_cast<std::size_t>(number - 1)];
  }
  console::set_place(line::RESTART_FILE_NAME);
  current_file_name = DEFAULT_FILE_NAME;
  console::set_place(line::RESTART_PRINT_QUIT);
  print_menu_quit = false;
  console::set_place(line::RESTART_WIDTHS);
  for (int column = 1; column <= MAX_COLUMNS; ++column) {
    column_widths[static_cast<std::size_t>(column)] = DEFAULT_COLUMN_WIDTH;
  }
  console::set_place(line::RESTART_FORMATS);
  for (int slot = 1; slot <= MAX_VALUES; ++slot) {
    value_table[static_cast<std::size_t>(slot)].format_code = format::GENERAL;
    value_table[static_cast<std::size_t>(slot)].decimals = DEFAULT_DECIMALS;
  }
  console::set_place(line::RESTART_WINDOW);
  window_left = cursor_column;
  window_top = cursor_row;
  console::set_place(line::RESTART_INIT_TABLES);
  init_tables();
}

void main_loop() {
  for (;;) {
    run_guarded([] {
      console::set_place(line::READY);
      TextConsole::locate(1, STATUS_COLUMN);
      TextConsole::set_colors(color::BLACK, color::CYAN);
      TextConsole::print("READY");
      console::set_place(line::READY_COLORS);
      TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
      console::set_place(line::DISPATCH);
      dispatch_key();
      console::set_place(line::LOOP_AGAIN);
    });
  }
}

void dispatch_key() {
  console::set_place(line::DISPATCH_KEY);
  TextConsole::locate(1, 1);
  bool stopped_at_macro_error = false;
  if (macro_running) {
    console::set_place(line::DISPATCH_MACRO);
    stopped_at_macro_error = !next_macro_key();
  } else {
    console::set_place(line::DISPATCH_POLL);
    const console::KeyCode key = Keyboard::wait_key();
    console::set_place(line::DISPATCH_EXTENDED);
    current_key = translate_key(key);
  }
  console::set_place(line::DISPATCH_FIND);
  const int code = key_code(current_key);
  int command = 0;
  for (int number = 1; number <= COMMAND_COUNT; ++number) {
    if (command_keys[static_cast<std::size_t>(number)] == code) {
      command = number;
      break;
    }
  }
  console::set_place(line::DISPATCH_RUN);
  run_command(command);
  console::set_place(line::DISPATCH_RETURN);
  if (command != 0) return;
  console::set_place(line::DISPATCH_MACRO_KEY);
  if (code >= 1 && code <= 26) {
    if (stopped_at_macro_error) {
      // The key that answered the macro error stopped the macro: the key that started it, given again,
      // does not start it once more, so that a macro that fails at its first key can be left. The
      // status rows come back over the message.
      highlight_on = true;
      draw_current_cell();
      return;
    }
    start_macro();
    return;
  }
  console::set_place(line::DISPATCH_ENTRY);
  if (is_digit(current_key) || current_key == "." || current_key == "-") {
    enter_value();
  } else {
    enter_label();
  }
}

void move_cursor() {
  console::set_place(line::MOVE_CURSOR);
  highlight_on = false;
  draw_current_cell();
  switch (key_code(current_key)) {
    case key::UP:
      cursor_up();
      break;
    case key::DOWN:
      cursor_down();
      break;
    case key::LEFT:
      cursor_left();
      break;
    case key::RIGHT:
      cursor_right();
      break;
    default:
      break;
  }
  console::set_place(line::MOVE_CURSOR);
  highlight_on = true;
  draw_current_cell();
}

void cursor_up() {
  console::set_place(line::CURSOR_UP);
  if (cursor_row == 1 || cursor_row == FIRST_WHOLE) {
    console::Speaker::beep();
    return;
  }
  --cursor_row;
  if (cursor_row >= window_top) return;
  --window_top;
  --window_bottom;
  scroll_rows_down();
  TextConsole::locate(FIRST_GRID_ROW, 1);
  TextConsole::print(std::string(ROW_NUMBER_WIDTH, ' '));
  TextConsole::locate(FIRST_GRID_ROW, 1);
  TextConsole::print(NumberText::print_form(static_cast<std::int32_t>(window_top)));
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  TextConsole::locate(FIRST_GRID_ROW, GRID_COLUMN);
  TextConsole::print(std::string(GRID_BLANKS, ' '));
  draw_visible_cells(window_left, window_right, window_top, window_top, window_top);
}

void cursor_down() {
  console::set_place(line::CURSOR_DOWN);
  if (cursor_row == LAST_WHOLE) {
    console::Speaker::beep();
    return;
  }
  ++cursor_row;
  if (cursor_row <= window_bottom) return;
  ++window_bottom;
  ++window_top;
  scroll_rows_up();
  TextConsole::locate(LAST_GRID_ROW, 1);
  TextConsole::print(std::string(ROW_NUMBER_WIDTH, ' '));
  TextConsole::locate(LAST_GRID_ROW, 1);
  TextConsole::print(NumberText::print_form(static_cast<std::int32_t>(window_bottom)));
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  TextConsole::locate(LAST_GRID_ROW, GRID_COLUMN);
  TextConsole::print(std::string(GRID_BLANKS, ' '));
  draw_visible_cells(window_left, window_right, window_bottom, window_bottom, window_top);
}

void cursor_left() {
  console::set_place(line::CURSOR_LEFT);
  if (cursor_column == 1 || cursor_column == FIRST_WHOLE) {
    console::Speaker::beep();
    return;
  }
  --cursor_column;
  if (cursor_column >= window_left) return;
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  highlight_on = true;
  --window_left;
  redraw();
}

void cursor_right() {
  console::set_place(line::CURSOR_RIGHT);
  if (cursor_column == LAST_WHOLE || window_left == LAST_WHOLE) {
    console::Speaker::beep();
    return;
  }
  ++cursor_column;
  if (cursor_column <= window_right) return;
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  highlight_on = true;
  ++window_left;
  redraw();
}

void page_down() {
  console::set_place(line::PAGE_DOWN);
  // The window's last row must stay a 16-bit number.
  if (window_top > LAST_WHOLE - PAGE_STEP - (VISIBLE_ROWS - 1) || cursor_row > LAST_WHOLE - PAGE_STEP ||
      window_bottom > LAST_WHOLE - PAGE_STEP) {
    console::Speaker::beep();
    return;
  }
  cursor_row = static_cast<std::int16_t>(cursor_row + PAGE_STEP);
  window_top = static_cast<std::int16_t>(window_top + PAGE_STEP);
  window_bottom = static_cast<std::int16_t>(window_bottom + PAGE_STEP);
  redraw();
}

void page_up() {
  console::set_place(line::PAGE_UP);
  int row = cursor_row - PAGE_STEP;
  int top = window_top - PAGE_STEP;
  int bottom = window_bottom - PAGE_STEP;
  console::set_place(line::PAGE_UP_CURSOR);
  if (row < 1) row = 1;
  console::set_place(line::PAGE_UP_WINDOW);
  if (top < 1) {
    top = 1;
    bottom = VISIBLE_ROWS;
  }
  // Rows below the 16-bit range are brought back by the two rules above; a window bottom that is not
  // set again stays within range too, being the top's 21 rows on.
  cursor_row = static_cast<std::int16_t>(row);
  window_top = static_cast<std::int16_t>(top);
  window_bottom = static_cast<std::int16_t>(bottom < FIRST_WHOLE ? FIRST_WHOLE : bottom);
  redraw();
}

void go_home() {
  console::set_place(line::GO_HOME);
  cursor_row = 1;
  cursor_column = 1;
  window_left = 1;
  window_top = 1;
  redraw();
}

void start_macro() {
  console::set_place(line::START_MACRO);
  const std::string name = "\\" + key_text(key_code(current_key) + 64);
  const int slot = find_named_cell(name);
  if (slot == -1) return;
  console::set_place(line::START_MACRO_TEXT);
  const std::string& text = value_table[static_cast<std::size_t>(slot)].text;
  // An empty macro text starts no macro.
  if (text.size() <= 1) return;
  macro_text = text.substr(1);
  macro_running = true;
  macro_position = 1;
}

bool next_macro_key() {
  console::set_place(line::NEXT_MACRO_KEY);
  // A key pressed while the macro plays stops it; the key is dropped and the next one comes from the
  // keyboard, so that even a macro that starts itself again can be stopped.
  if (!Keyboard::read_key().empty()) {
    macro_running = false;
    current_key = read_keyboard_key();
    return true;
  }
  const int length = static_cast<int>(macro_text.size());
  if (macro_position < 1 || macro_position > length) {
    macro_running = false;
    return true;
  }
  const char character = macro_text[static_cast<std::size_t>(macro_position - 1)];
  if (character != '{') {
    console::set_place(line::MACRO_PLAIN_KEY);
    current_key = std::string(1, character);
    if (macro_position == length) macro_running = false;
    ++macro_position;
    return true;
  }
  console::set_place(line::MACRO_WORD);
  ++macro_position;
  console::set_place(line::MACRO_CLOSE);
  const std::size_t close = macro_position > length
                                ? std::string::npos
                                : macro_text.find('}', static_cast<std::size_t>(macro_position - 1));
  if (close == std::string::npos) {
    console::set_place(line::MACRO_ERROR);
    clear_top_lines();
    TextConsole::locate(1, 1);
    TextConsole::print("MACRO ERROR! PRESS A KEY TO CONTINUE");
    TextConsole::new_line();
    console::set_place(line::MACRO_ERROR_WAIT);
    wait_for_key();
    console::set_place(line::MACRO_ERROR_STOP);
    macro_running = false;
    return false;
  }
  const int end = static_cast<int>(close) + 1;  // the position of the "}"
  console::set_place(line::MACRO_WORD_TEXT);
  const std::string word = macro_text.substr(static_cast<std::size_t>(macro_position - 1),
                                             static_cast<std::size_t>(end - macro_position));
  console::set_place(line::MACRO_WORD_LAST);
  for (const MacroWord& each : MACRO_WORDS) {
    if (word == each.word) {
      current_key = key_text(each.code);
      break;
    }
  }
  // Any other word leaves current_key as it was: the key before is given again.
  console::set_place(line::MACRO_NEXT);
  macro_position = static_cast<std::int16_t>(end + 1);
  console::set_place(line::MACRO_END);
  if (end == length) macro_running = false;
  return true;
}

void clear_prompt_line() {
  console::set_place(line::CLEAR_PROMPT_LINE);
  TextConsole::locate(1, 1);
  TextConsole::print(std::string(console::SCREEN_COLUMNS, ' '));
}

void clear_top_lines() {
  console::set_place(line::CLEAR_TOP_LINES);
  TextConsole::locate(1, 1);
  console::set_place(line::CLEAR_TOP_LINES_PRINT);
  TextConsole::print(std::string(static_cast<std::size_t>(2) * console::SCREEN_COLUMNS, ' '));
}

void wait_for_key() {
  console::set_place(line::WAIT_FOR_KEY);
  Keyboard::wait_key();
}

int find_name_slot(const std::string& name) {
  console::set_place(line::FIND_NAME_SLOT);
  for (int slot = 1; slot <= MAX_NAMES; ++slot) {
    if (name_table[static_cast<std::size_t>(slot)].name == name) return slot;
  }
  return MAX_NAMES + 1;
}

void start_help_page() {
  console::set_place(line::START_HELP_PAGE);
  TextConsole::clear();
  TextConsole::locate(1, STATUS_COLUMN);
  TextConsole::set_colors(color::BLACK, color::CYAN);
  TextConsole::print("HELP");
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  help_row = 2;
}

void draw_cell_address() {
  console::set_place(line::DRAW_CELL_ADDRESS);
  TextConsole::locate(2, 1);
  TextConsole::print(column_letters + NumberText::to_text(static_cast<std::int32_t>(cursor_row)) + ":");
}

console::ErrorRoute error_handler(const console::RunError& error) {
  // Every file is file number 1: one that the failed command left open is closed, so that the next
  // command that opens a file does not fail with 55 as well. Closed quietly: bytes that a full disk
  // refused are dropped, so the tidying up cannot fail in turn.
  console::set_place(line::ERROR_HANDLER);
  console::TextFile(FILE_NUMBER).close_quietly();
  console::set_place(line::ERROR_MESSAGE);
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  TextConsole::locate(1, 1);
  TextConsole::print("ERROR" + NumberText::print_form(static_cast<std::int32_t>(error.number)) + "IN LINE" +
                     NumberText::print_form(static_cast<std::int32_t>(error.place)) +
                     "  PRESS ANY KEY TO CONTINUE");
  console::set_place(line::ERROR_WAIT);
  wait_for_key();
  console::set_place(line::ERROR_CLEAR);
  clear_top_lines();
  console::set_place(line::ERROR_HOME);
  go_home();
  console::set_place(line::ERROR_RESUME);
  // The main loop resumes at "READY"; the failed command is abandoned where it stood.
  return console::ErrorRoute::abandon_command;
}

}  // namespace velta
