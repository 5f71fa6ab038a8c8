// The settings commands and MODIFY: the size clamp that lowers the sheet in use to the maximum size,
// OPTIONS with its questions (maximum size, printer width and device, highlight, compute order, colours),
// SET DEFAULTS, KEYDEF with the texts of the function keys, and MODIFY, which applies a typed equation tail
// to every plain value of a range.
#include "sumwise/options.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/defaults.h"
#include "sumwise/equations.h"
#include "sumwise/main_loop.h"
#include "sumwise/screen.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::NumberText;
using console::TextConsole;

constexpr std::string_view LIMITED_WIDTH_DEVICE = "LPT1:";  // whose line width the width answer sets
constexpr std::size_t COLOR_DIGITS = 5;
constexpr std::size_t FUNCTION_KEY_TEXT_TAKEN = 16;  // the keyboard keeps 15 of them
constexpr int FIRST_ASSIGNABLE_KEY = 2;
constexpr int LAST_ASSIGNABLE_KEY = 9;

std::string typed_answer(const std::string& prompt) {
  return TextConsole::input_line(prompt, console::InputEnd::stay);
}

// Row 1 cleared, then "[", the current setting and "]" before the question's prompt. A failure of the
// answer's conversion carries the question's line.
std::string ask_with_setting(int line, const std::string& setting, const std::string& prompt) {
  statement(line);
  clear_prompt_line();
  statement(line);
  TextConsole::print("[");
  TextConsole::print(setting);
  TextConsole::print("]");
  return typed_answer(prompt);
}

// The nearest whole number to the number at the start of the answer (RunError 6 beyond 16 bits).
std::int16_t whole_number_of(const std::string& answer) {
  return console::to_whole16(NumberText::parse(answer));
}

// The maximum column answer: a text from "A" up to "z" names the column by its first character (a letter
// in either case gives its place in the alphabet, the six characters between the alphabets 27 to 32);
// any other answer is read as a number.
std::int16_t column_of_answer(const std::string& answer) {
  if (answer >= std::string("A") && answer <= std::string("z")) {
    const auto first = static_cast<unsigned char>(answer[0]);
    return static_cast<std::int16_t>(first >= 'a' ? first - ('a' - 1) : first - ('A' - 1));
  }
  return whole_number_of(answer);
}

// The matrix has no room beyond its bounds: an answer outside them is refused with a beep and the limit
// stays as it was.
void set_limit(std::int16_t& limit, std::int16_t answer, int bound) {
  if (answer < 1 || answer > bound) {
    console::Speaker::beep();
    return;
  }
  limit = answer;
}

// The last two characters of a number text (the column limit shown as "26").
std::string last_two(const std::string& text) {
  return text.size() <= 2 ? text : text.substr(text.size() - 2);
}

}  // namespace

void apply_matrix_size() {
  statement(7310);
  if (row_limit < matrix_rows) matrix_rows = row_limit;
  statement(7320);
  if (column_limit < matrix_columns) matrix_columns = column_limit;
  statement(7330);
  window_rows = matrix_rows < VISIBLE_ROWS ? matrix_rows : static_cast<std::int16_t>(VISIBLE_ROWS);
  statement(7340);
  window_columns =
      matrix_columns < VISIBLE_COLUMNS ? matrix_columns : static_cast<std::int16_t>(VISIBLE_COLUMNS);
  statement(7350);
  last_column_letter = static_cast<char>(64 + matrix_columns);
  statement(7370);
  clear_prompt_line();
  console::Speaker::beep();
  TextConsole::print("MAXIMUM MATRIX SIZE IS");
  TextConsole::print(NumberText::print_form(static_cast<std::int32_t>(matrix_rows)));
  TextConsole::print("BY");
  TextConsole::print(NumberText::print_form(static_cast<std::int32_t>(matrix_columns)));
  statement(7380);
  short_delay();
}

void options_command() {
  std::string answer = ask_with_setting(7410, NumberText::to_text(static_cast<std::int32_t>(row_limit)),
                                        " Enter maximum row: ");
  if (!answer.empty()) set_limit(row_limit, whole_number_of(answer), MAX_ROWS);

  answer = ask_with_setting(7420,
                            std::string(1, last_column_letter) + " (" +
                                last_two(NumberText::to_text(static_cast<std::int32_t>(column_limit))) + ")",
                            ":  Enter maximum column: ");
  if (!answer.empty()) set_limit(column_limit, column_of_answer(answer), MAX_COLUMNS);

  statement(7430);
  apply_matrix_size();

  answer = ask_with_setting(7435, NumberText::to_text(static_cast<std::int32_t>(printer_width)),
                            " Enter printer width: ");
  if (!answer.empty()) printer_width = whole_number_of(answer);
  statement(7440);
  console::Printer::set_device_width(std::string(LIMITED_WIDTH_DEVICE), printer_width);

  answer = ask_with_setting(7450, printer_device, " Enter file or device name for printed output: ");
  if (!answer.empty()) printer_device = answer;

  answer = ask_with_setting(7460, bold_option, " Bold ON or OFF? ");
  if (!answer.empty()) bold_option = answer;

  answer = ask_with_setting(7470, compute_order, " Compute order by (R)ow or by (C)ol ? ");
  if (!answer.empty()) {
    const std::string order = upper_first_char(answer);
    if (order == "R" || order == "C") {
      compute_order = order;
    } else {
      console::Speaker::beep();
    }
  }

  answer = ask_with_setting(7480, color_string, " Colors ? ");
  if (!answer.empty()) {
    color_string = (answer + "00000").substr(0, COLOR_DIGITS);
    apply_color_string();
  }

  statement(7490);
  redraw();
}

void modify_command() {
  statement(7510);
  clear_prompt_line();
  const std::string modifier = normalise_equation(typed_answer("Finish equation: "));
  statement(7520);
  ask_range_start();
  ask_range_end();
  if (range_cancelled) return;
  statement(7525);
  clear_prompt_line();
  TextConsole::print("Modifying...");
  erase_cursor_bar();
  for (int row = range_start_row; row <= range_end_row; ++row) {
    for (int column = range_start_column; column <= range_end_column; ++column) {
      statement(7535);
      const FormatCode& code = format_code[row][column];
      if (code.empty() || code == "!" || !cell_text[row][column].empty()) continue;
      // Level 1 starts from the cell's value; a failure of the arithmetic leaves the cell as it was.
      statement(7537);
      const CellValue modified = evaluate_text(modifier, cell_value[row][column]);
      statement(7560);
      cell_text[row][column].clear();
      cell_value[row][column] = modified;
      draw_cell_if_visible(row, column);
      mark_computed_cell(row, column);
    }
  }
  statement(7580);
}

void set_defaults_command() {
  statement(8310);
  clear_prompt_line();
  TextConsole::print("Are you sure (Y/N) ?");
  statement(8320);
  if (read_one_key_answer() != "Y") return;
  statement(8330);
  load_defaults();
  redraw();
}

void keydef_command() {
  statement(8410);
  clear_prompt_line();
  TextConsole::print("Function key number (2..9) ? ");
  statement(8420);
  const char key = console::Keyboard::wait_char();
  const std::int16_t number = whole_number_of(std::string(1, key));
  if (number < FIRST_ASSIGNABLE_KEY || number > LAST_ASSIGNABLE_KEY) {
    console::Speaker::beep();
    return;
  }
  statement(8430);
  clear_prompt_line();
  TextConsole::print("[Fkey");
  TextConsole::print(NumberText::print_form(static_cast<std::int32_t>(number)));
  TextConsole::print("] String to assign ? ");
  const std::string text = typed_answer("");
  statement(8440);
  console::Keyboard::set_function_key(number, text.substr(0, FUNCTION_KEY_TEXT_TAKEN));
}

}  // namespace sumwise
