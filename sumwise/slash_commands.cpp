// The Special Command prompt that "/" opens and its dispatch of the 26 letters, and the simple commands:
// TOTAL and AVERAGE (which write a sum equation into the current cell), QUIT, BLANK, FORMAT (global and
// local), JUMP, NEW and WINDOW with the drawing of the fixed titles.
#include "sumwise/slash_commands.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/compute.h"
#include "sumwise/display_formats.h"
#include "sumwise/equations.h"
#include "sumwise/help.h"
#include "sumwise/main_loop.h"
#include "sumwise/navigation.h"
#include "sumwise/options.h"
#include "sumwise/printing.h"
#include "sumwise/replicate.h"
#include "sumwise/screen.h"
#include "sumwise/sheet_file.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::Keyboard;
using console::TextConsole;

constexpr std::string_view COMMAND_PROMPT =
    "Special Command (A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,V,W,X,Y,Z)? ";
constexpr std::string_view FORMAT_SCOPE_PROMPT = "(G)lobal or (L)ocal? ";
constexpr std::string_view FORMAT_CODE_PROMPT =
    "Enter (I)nteger; (0-7) decimals; (H,F,E,S,T,Q) for fractions; G,B,D,@,D,!,% : ";
constexpr std::string_view CONFIRM_PROMPT = "Are you sure (Y/N) ?";
constexpr std::string_view CLEAR_PROMPT = "Clear contents (Y/N) ?";
constexpr std::string_view JUMP_PROMPT = "Enter (C)olumn, (R)ow, or (space): ";
constexpr std::string_view WINDOW_PROMPT = "Enter (C)olumn, (R)ow, (B)oth or (space): ";

constexpr int TITLE_ROW = 3;         // the screen row of the first window row
constexpr int TITLE_COLUMN = 4;      // the screen column of the first window column
constexpr int LABEL_TEXT_WIDTH = 8;  // a value turned into a label is right-aligned in this width
constexpr int QUIT_CURSOR_ROW = 22;

// A cell's name as equations write it: the column letter and the row in two digits (B07).
std::string cell_name(int row, int column) {
  return std::string(1, static_cast<char>(64 + column)) + two_digit_row(row);
}

// The value's number text right-aligned in LABEL_TEXT_WIDTH characters, cut to its first ones when longer.
std::string value_as_label(CellValue value) {
  const std::string text = console::NumberText::to_text(value);
  const auto width = static_cast<std::size_t>(LABEL_TEXT_WIDTH);
  if (text.size() >= width) return text.substr(0, width);
  return std::string(width - text.size(), ' ') + text;
}

void highlight_colors() {
  TextConsole::set_colors(highlight_color, background_color, border_color);
}

void normal_colors() {
  TextConsole::set_colors(foreground_color, background_color, border_color);
}

// The key of the format prompt: a key from "a" upwards is upper-cased, so that "@", "!", "%" and the digits
// keep their codes. An extended key gives the zero byte, which no format code matches, and then its code.
char read_format_key() {
  const char key = Keyboard::wait_char();
  if (static_cast<unsigned char>(key) >= 'a') return upper_first_char(std::string(1, key))[0];
  return key;
}

bool is_format_code(char key) {
  return key != '\0' && FORMAT_CODES.find(key) != std::string_view::npos;
}

// The cells of the range given a new format code; false when the range was cancelled.
bool format_range(char key) {
  ask_range_start();
  ask_range_end();
  if (range_cancelled) return false;
  erase_cursor_bar();
  const FormatCode code(1, key);
  for (int row = range_start_row; row <= range_end_row; ++row) {
    for (int column = range_start_column; column <= range_end_column; ++column) {
      statement(4420);
      if (format_code[row][column] == "!") cell_text[row][column].clear();
      statement(4430);
      const FormatCode old_code = format_code[row][column];
      format_code[row][column] = code;
      statement(4440);
      if (key == '!') cell_text[row][column] = value_as_label(cell_value[row][column]);
      statement(4450);
      if (key == '!' || key == '@' || key == 'D') cell_value[row][column] = 0;
      statement(4460);
      if (old_code == "@" || old_code == "D") {
        // The time or the date at this moment: a label's text under "!", else an equation that fails.
        cell_text[row][column] = build_special_display(row, column, old_code).value_or(std::string{});
      }
      statement(4480);
      if (key != 'B') draw_cell_if_visible(row, column);
    }
  }
  statement(4490);
  if (key == 'B') draw_visible_cells();  // the bars may spill into their neighbours
  return true;
}

}  // namespace

std::string read_one_key_answer() {
  return upper_first_char(std::string(1, Keyboard::wait_char()));
}

void run_special_command() {
  statement(3030);
  clear_prompt_line();
  statement(3040);
  TextConsole::print(std::string(COMMAND_PROMPT));
  statement(3050);
  console::KeyCode key;
  do {
    key = Keyboard::read_key();
    draw_status_line();
  } while (key.empty());
  statement(3060);
  const char letter = upper_first_char(key)[0];
  statement(3070);
  switch (letter) {
    case 'A':
      average_command();
      break;
    case 'B':
      blank_command();
      break;
    case 'C':
      recalculate();
      break;
    case 'D':
      delete_command();
      break;
    case 'E':
      enter_formula();
      break;
    case 'F':
      format_command();
      break;
    case 'G':
      go_to_cell();
      break;
    case 'H':
      show_help();
      break;
    case 'I':
      insert_command();
      break;
    case 'J':
      jump_command();
      break;
    case 'K':
      keydef_command();
      break;
    case 'L':
      load_command();
      break;
    case 'M':
      modify_command();
      break;
    case 'N':
      new_command();
      break;
    case 'O':
      options_command();
      break;
    case 'P':
      print_command();
      break;
    case 'Q':
      quit_command();
      break;
    case 'R':
      replicate_command();
      break;
    case 'S':
      save_command();
      break;
    case 'T':
      total_command();
      break;
    case 'U':
      set_defaults_command();
      break;
    case 'V':
      export_csv_command();
      break;
    case 'W':
      window_command();
      break;
    case 'X':
      shell_out();
      break;
    case 'Y':
      yearbook_command();
      break;
    case 'Z':
      zap_command();
      break;
    default:
      break;  // no letter: nothing happens
  }
  statement(3080);
}

void total_command() {
  statement(3510);
  ask_range_start();
  ask_range_end();
  if (range_cancelled) return;
  statement(3515);
  std::string& equation = cell_text[cursor_row][cursor_column];
  equation.clear();
  statement(3520);
  FormatCode& code = format_code[cursor_row][cursor_column];
  if (code.empty() || code == "!") code = "G";
  for (int row = range_start_row; row <= range_end_row; ++row) {
    for (int column = range_start_column; column <= range_end_column; ++column) {
      statement(3540);
      equation += cell_name(row, column) + "+";
      statement(3550);
      mark_computed_cell(row, column);
    }
  }
  statement(3570);
  equation.pop_back();  // the last "+": the range holds at least one cell
  statement(3580);
  evaluate_cell(cursor_row, cursor_column);
  statement(3590);
}

void average_command() {
  statement(3710);
  total_command();
  if (range_cancelled) return;
  statement(3720);
  const int count = (range_end_row - range_start_row + 1) * (range_end_column - range_start_column + 1);
  statement(3730);
  cell_text[cursor_row][cursor_column] += "/" + std::to_string(count);
  statement(3740);
  evaluate_cell(cursor_row, cursor_column);
  statement(3750);
}

void quit_command() {
  statement(3805);
  clear_prompt_line();
  TextConsole::print(std::string(CONFIRM_PROMPT));
  statement(3810);
  if (read_one_key_answer() != "Y") return;
  statement(3820);
  play_title_animation();
  statement(3830);
  console::install_error_handler(nullptr);  // from here a failure ends the program with its own report
  statement(3840);
  TextConsole::locate(QUIT_CURSOR_ROW, 1);
  statement(3850);
  console::Process::end();  // nothing is saved
}

void blank_command() {
  statement(3910);
  ask_range_start();
  ask_range_end();
  if (range_cancelled) return;
  for (int row = range_start_row; row <= range_end_row; ++row) {
    for (int column = range_start_column; column <= range_end_column; ++column) {
      statement(3920);
      clear_cell(row, column);
      draw_cell_if_visible(row, column);
    }
  }
  statement(3940);
}

void format_command() {
  // Without a failure the command ends only by setting a format: "G" at the global scope and a cancelled
  // range at the local scope both start it again.
  for (;;) {
    statement(4310);
    clear_prompt_line();
    TextConsole::print(std::string(FORMAT_SCOPE_PROMPT));
    statement(4320);
    const std::string scope = read_one_key_answer();
    statement(4330);
    const bool local = scope == "L";
    char key = '\0';
    do {
      statement(4340);
      clear_prompt_line();
      TextConsole::print(std::string(FORMAT_CODE_PROMPT));
      statement(4350);
      key = read_format_key();
      statement(4360);
    } while (!is_format_code(key));
    if (!local) {
      statement(4370);
      if (key == 'G') continue;
      global_format = FormatCode(1, key);
      erase_cursor_bar();
      draw_visible_cells();
      return;
    }
    statement(4380);
    if (format_range(key)) break;
  }
  statement(4499);
}

void jump_command() {
  statement(4710);
  clear_prompt_line();
  TextConsole::print(std::string(JUMP_PROMPT));
  statement(4720);
  jump_direction = read_one_key_answer();
  statement(4730);
  if (jump_direction != "C" && jump_direction != "R") jump_direction = " ";
  statement(4740);
}

void new_command() {
  statement(4905);
  clear_prompt_line();
  TextConsole::print(std::string(CLEAR_PROMPT));
  statement(4910);
  if (read_one_key_answer() != "Y") return;
  statement(4920);
  // The evaluator's levels go with the matrix: nothing of an earlier evaluation reaches the new start.
  eval_stack.fill(EvalLevel{});
  eval_level = 1;
  eval_operand = 0;
  first_run = false;
  restart_from_start_up();
}

void window_command() {
  statement(5010);
  clear_prompt_line();
  TextConsole::print(std::string(WINDOW_PROMPT));
  statement(5020);
  window_mode = read_one_key_answer();
  statement(5030);
  if (window_mode != "C" && window_mode != "R" && window_mode != "B") {
    window_mode = " ";
    draw_visible_cells();  // the title places show their own cells again
  } else {
    draw_title_cells();
  }
  statement(5040);
}

void draw_title_cells() {
  statement(5105);
  titles_pending = false;
  statement(5120);
  if (window_mode == "R" || window_mode == "B") {
    TextConsole::locate(TITLE_ROW, 1);
    TextConsole::print("01");
    highlight_colors();
    for (int k = 1; k <= window_columns; ++k) {
      TextConsole::locate(TITLE_ROW, 9 * k - 5);
      draw_cell(1, window_column_offset + k);
    }
    normal_colors();
  }
  statement(5140);
  if (window_mode == "C" || window_mode == "B") {
    TextConsole::locate(2, 7);
    TextConsole::print("A");
    highlight_colors();
    for (int k = 1; k <= window_rows; ++k) {
      TextConsole::locate(k + 2, TITLE_COLUMN);
      draw_cell(window_row_offset + k, 1);
    }
    normal_colors();
  }
  statement(5160);
  if (window_mode == "B") {
    highlight_colors();
    TextConsole::locate(TITLE_ROW, TITLE_COLUMN);
    draw_cell(1, 1);
    normal_colors();
  }
  statement(5170);
}

}  // namespace sumwise
