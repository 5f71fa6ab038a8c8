// Celora's command keys and the commands they run: the scan-code table tested from top to bottom, the
// cursor moves, the clipboard, the cell edit on row 23, quit and clear all with their one-key answers,
// go to cell, the memory message, inserting and deleting rows and columns, and the shell. Loading,
// saving, printing and the help pages live in their own files and are only called from the table.
#include "celora/commands.h"

#include <array>
#include <cstdint>
#include <string>

#include "celora/build.h"
#include "celora/data_file.h"
#include "celora/editor.h"
#include "celora/help.h"
#include "celora/printing.h"
#include "celora/screen.h"
#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::Keyboard;
using console::NumberText;
using console::TextConsole;
namespace color = console::color;
namespace scan = console::scan;

constexpr int PROMPT_ROW = 23;
constexpr int PROMPT_ROW_WIDTH = 79;
constexpr int PROMPT_FOREGROUND = color::GREEN;
constexpr int EDIT_FOREGROUND = color::LIGHT_GREEN;
constexpr int NORMAL_FOREGROUND = color::LIGHT_GRAY;

// The cell editor's field on row 23, right of the "Ccc:Rrr " label.
constexpr int EDIT_LEFT_COLUMN = 10;
constexpr int EDIT_RIGHT_COLUMN = 70;

// The clipboard mark on the title row.
constexpr int MARK_ROW = 1;
constexpr int MARK_COLUMN = 79;
constexpr int MARK_FOREGROUND = color::LIGHT_RED;

// A one-key answer as the commands compare it: upper-cased, so that only a plain letter can match.
std::string answer_key() {
  return console::ascii_upper(Keyboard::wait_key());
}

bool answer_confirms() {
  return answer_key() == "Y";
}

// A prompt on row 23 in the colours that are set (the status row leaves 2 on 0), without a line end.
void show_prompt(const std::string& text) {
  clear_prompt_row();
  TextConsole::print(text);
}

// A prompt on row 23 in 2 on 0, set here.
void show_green_prompt(const std::string& text) {
  clear_prompt_row();
  TextConsole::set_colors(PROMPT_FOREGROUND, color::BLACK);
  TextConsole::print(text);
}

void write_clipboard_mark(const std::string& mark) {
  TextConsole::set_colors(MARK_FOREGROUND, color::BLACK);
  TextConsole::locate(MARK_ROW, MARK_COLUMN);
  TextConsole::print(mark);
  TextConsole::set_colors(NORMAL_FOREGROUND, color::BLACK);
}

// Moves one cell's value and then its text onto another cell.
void move_cell(int to_column, int to_row, int from_column, int from_row) {
  cell_value[to_column][to_row] = cell_value[from_column][from_row];
  cell_text[to_column][to_row] = cell_text[from_column][from_row];
}

void empty_cell(int column, int row) {
  cell_value[column][row] = 0;
  cell_text[column][row].clear();
}

// The bytes of every text the program holds, which the free text space leaves out.
std::int32_t held_text_bytes() {
  std::size_t bytes = current_file_name.size() + load_name.size() + clipboard_text.size() +
                      printer_device.size() + display_text.size() + display_picture.size();
  for (const std::string& code : printer_codes) bytes += code.size();
  for (const std::string& token : formula_tokens) bytes += token.size();
  for (const auto& column : cell_text) {
    for (const std::string& text : column) bytes += text.size();
  }
  return static_cast<std::int32_t>(bytes);
}

// --- The commands of the table ----------------------------------------------------------------------

// The window is left alone: the redraw moves it one step toward the cursor.
void move_cursor(int column_step, int row_step) {
  cursor_column = static_cast<std::int16_t>(cursor_column + column_step);
  cursor_row = static_cast<std::int16_t>(cursor_row + row_step);
}

void go_home() {
  window_left = 0;
  window_top = 0;
  cursor_column = 0;
  cursor_row = 0;
  TextConsole::clear();
}

void copy_cell() {
  clipboard_text = cell_text[cursor_column][cursor_row];
  clipboard_value = cell_value[cursor_column][cursor_row];
  write_clipboard_mark("*");
}

// The text is copied as it stands: references inside a pasted formula keep their coordinates.
void paste_cell() {
  cell_text[cursor_column][cursor_row] = clipboard_text;
  cell_value[cursor_column][cursor_row] = clipboard_value;
}

void clear_clipboard() {
  clipboard_text.clear();
  clipboard_value = 0;
  write_clipboard_mark(" ");
}

// An empty result leaves the cell as it was, so editing never empties a cell. The value is not touched:
// the redraw evaluates the new text.
void edit_cell() {
  clear_prompt_row();
  std::string text = cell_text[cursor_column][cursor_row];
  TextConsole::locate(PROMPT_ROW, 1);
  TextConsole::set_colors(PROMPT_FOREGROUND, color::BLACK);
  TextConsole::print("C" + two_digit_text(cursor_column) + ":R" + two_digit_text(cursor_row) + " ");
  TextConsole::set_colors(EDIT_FOREGROUND, color::BLACK);
  std::int16_t ending_key = 0;
  edit_field(text, EDIT_LEFT_COLUMN, EDIT_RIGHT_COLUMN, ending_key);
  if (!text.empty()) cell_text[cursor_column][cursor_row] = console::ascii_upper(text);
}

void quit_command() {
  show_prompt("QUIT: ARE YOU SURE ? (Y/N)");
  if (!answer_confirms()) return;
  TextConsole::set_colors(NORMAL_FOREGROUND, color::BLACK);
  TextConsole::clear();
  console::Process::end(console::EndKind::quit);
}

// The clipboard keeps its cell; the screen clear removes its mark.
void clear_all_command() {
  show_prompt("CLEAR ALL: ARE YOU SURE ? (Y/N)");
  if (!answer_confirms()) return;
  clear_all_cells();
  window_left = 0;
  window_top = 0;
  cursor_column = 0;
  cursor_row = 0;
  current_file_name.clear();
  TextConsole::clear();
}

// The answer is "column,row"; each coordinate is read as a number and rounded to a whole number. A cell
// inside the grid becomes the cursor cell and the window's top left corner; any other answer changes
// nothing.
void go_to_cell() {
  clear_prompt_row();
  TextConsole::set_colors(PROMPT_FOREGROUND, color::BLACK);
  const std::string answer = TextConsole::input_line("GO TO CELL [C,R]: ");
  const std::size_t comma = answer.find(',');
  if (comma == std::string::npos) return;
  std::int16_t column = 0;
  std::int16_t row = 0;
  // A coordinate that the DOS build refuses (beyond 16 bits, or a type mark it does not fit: 70000%)
  // lies outside the grid as well, so the cursor stays where it was.
  const bool column_read =
      read_number_step([&] { column = console::to_whole16(NumberText::parse(answer.substr(0, comma))); });
  const bool row_read =
      read_number_step([&] { row = console::to_whole16(NumberText::parse(answer.substr(comma + 1))); });
  if (!column_read || !row_read || !inside_grid(column, row)) return;
  cursor_column = column;
  cursor_row = row;
  window_left = column;
  window_top = row;
  TextConsole::clear();
}

void show_memory() {
  clear_prompt_row();
  TextConsole::set_colors(PROMPT_FOREGROUND, color::BLACK);
  if constexpr (build::SHOWS_FREE_MEMORY) {
    console::SystemMemory::set_text_bytes(held_text_bytes());
    TextConsole::print("FREE MEMORY:");
    TextConsole::print(NumberText::print_form(console::SystemMemory::free_string_space()));
  } else {
    TextConsole::print("NOT IMPLEMENTED IN 32/64 BIT VERSION");
  }
  TextConsole::new_line();
  Keyboard::wait_key();
}

// The last column or row of the grid is lost; cursor and window stay. Cell texts move verbatim, so
// formulas keep naming the coordinates they named.
void insert_command() {
  show_green_prompt("INSERT: ROW OR COLUMN");
  const std::string answer = answer_key();
  if (answer == "C") {
    for (int column = MATRIX_SIZE - 1; column >= cursor_column + 1; --column) {
      for (int row = 0; row < MATRIX_SIZE; ++row) move_cell(column, row, column - 1, row);
    }
    for (int row = 0; row < MATRIX_SIZE; ++row) empty_cell(cursor_column, row);
  } else if (answer == "R") {
    for (int row = MATRIX_SIZE - 1; row >= cursor_row + 1; --row) {
      for (int column = 0; column < MATRIX_SIZE; ++column) move_cell(column, row, column, row - 1);
    }
    for (int column = 0; column < MATRIX_SIZE; ++column) empty_cell(column, cursor_row);
  } else {
    return;
  }
  TextConsole::clear();
}

void delete_command() {
  show_green_prompt("DELETE: ROW OR COLUMN");
  const std::string answer = answer_key();
  if (answer == "C") {
    for (int column = cursor_column; column <= MATRIX_SIZE - 2; ++column) {
      for (int row = 0; row < MATRIX_SIZE; ++row) move_cell(column, row, column + 1, row);
    }
    for (int row = 0; row < MATRIX_SIZE; ++row) empty_cell(MATRIX_SIZE - 1, row);
  } else if (answer == "R") {
    for (int row = cursor_row; row <= MATRIX_SIZE - 2; ++row) {
      for (int column = 0; column < MATRIX_SIZE; ++column) move_cell(column, row, column, row + 1);
    }
    for (int column = 0; column < MATRIX_SIZE; ++column) empty_cell(column, MATRIX_SIZE - 1);
  } else {
    return;
  }
  TextConsole::clear();
}

void shell_out() {
  if constexpr (build::SHELL_SHOWS_EXIT_MESSAGE) {
    TextConsole::clear();
    TextConsole::print("Type EXIT to return");
    TextConsole::new_line();
  }
  console::CommandShell::run("");
  if constexpr (build::SHELL_WAITS_FOR_KEY) Keyboard::wait_key();
  TextConsole::clear();
}

// --- The table ----------------------------------------------------------------------------------------

constexpr int NO_SCAN_CODE = -1;

struct CommandKey {
  std::array<int, 2> scan_codes;  // the second is NO_SCAN_CODE when one key alone runs the command
  bool (*condition)();            // nullptr: always
  void (*command)();

  bool matches(int scan_code) const {
    return (scan_code == scan_codes[0] || scan_code == scan_codes[1]) &&
           (condition == nullptr || condition());
  }
};

// Letter keys and the space bar are told by their scan codes alone (Shift, Ctrl and Alt are not looked
// at). Tested from top to bottom; the first row whose scan code matches and whose condition holds runs.
constexpr std::array<CommandKey, 20> CommandKeyTable{{
    {{scan::LEFT, NO_SCAN_CODE}, [] { return cursor_column >= 1; }, [] { move_cursor(-1, 0); }},
    {{scan::RIGHT, NO_SCAN_CODE}, [] { return cursor_column <= MATRIX_SIZE - 2; }, [] { move_cursor(1, 0); }},
    {{scan::UP, NO_SCAN_CODE}, [] { return cursor_row >= 1; }, [] { move_cursor(0, -1); }},
    {{scan::DOWN, NO_SCAN_CODE}, [] { return cursor_row <= MATRIX_SIZE - 2; }, [] { move_cursor(0, 1); }},
    {{scan::HOME, NO_SCAN_CODE}, nullptr, go_home},
    {{scan::C, NO_SCAN_CODE}, nullptr, copy_cell},
    {{scan::V, NO_SCAN_CODE}, nullptr, paste_cell},
    {{scan::X, NO_SCAN_CODE}, nullptr, clear_clipboard},
    {{scan::F2, scan::SPACE}, nullptr, edit_cell},
    {{scan::F9, scan::ESCAPE}, nullptr, quit_command},
    {{scan::F10, NO_SCAN_CODE}, nullptr, clear_all_command},
    {{scan::F3, NO_SCAN_CODE}, nullptr, load_command},
    {{scan::F4, NO_SCAN_CODE}, nullptr, save_command},
    {{scan::F5, NO_SCAN_CODE}, nullptr, go_to_cell},
    {{scan::F11, NO_SCAN_CODE}, nullptr, show_memory},
    {{scan::F6, NO_SCAN_CODE}, nullptr, insert_command},
    {{scan::F7, NO_SCAN_CODE}, nullptr, delete_command},
    {{scan::F8, NO_SCAN_CODE}, nullptr, shell_out},
    {{scan::F1, NO_SCAN_CODE}, nullptr, show_help},
    {{scan::F12, NO_SCAN_CODE}, nullptr, print_command},
}};

}  // namespace

bool dispatch_key(int scan_code) {
  for (const CommandKey& key : CommandKeyTable) {
    if (key.matches(scan_code)) {
      key.command();
      return true;
    }
  }
  return false;
}

void clear_all_cells() {
  for (int row = 0; row < MATRIX_SIZE; ++row) {
    for (int column = 0; column < MATRIX_SIZE; ++column) empty_cell(column, row);
  }
}

void clear_prompt_row() {
  TextConsole::locate(PROMPT_ROW, 1);
  TextConsole::print(std::string(PROMPT_ROW_WIDTH, ' '));
  TextConsole::locate(PROMPT_ROW, 1);
}

}  // namespace celora
