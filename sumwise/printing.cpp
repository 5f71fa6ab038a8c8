// PRINT: the sheet from a chosen start column, as many columns as the printer width takes, each cell as
// the screen shows it at its column's place; or the listing of every equation (C05:A05+B05). Plain text to
// the printer device or file; End stops either after the cell just printed.
#include "sumwise/printing.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "sumwise/display_formats.h"
#include "sumwise/main_loop.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::Keyboard;
using console::NumberText;
using console::TextConsole;
using console::TextFile;

constexpr int PRINTER_FILE_NUMBER = 1;
constexpr int LETTER_BASE = 64;  // the code before "A": column A is 1

std::string one_key_answer() {
  return upper_first_char(std::string(1, Keyboard::wait_char()));
}

// One cell of the sheet at its place in the line: the text the screen shows for it, a label without
// trailing blanks, nothing for a blank cell.
void print_cell(TextFile& output, int row, int column, int start_column) {
  statement(7205);
  const FormatCode& code = format_code[row][column];
  if (code.empty()) return;
  statement(7210);
  output.tab_to((column - start_column) * CELL_WIDTH + 1);
  statement(7230);
  if (code == "!") {
    output.print(cell_text[row][column]);
    return;
  }
  statement(7240);
  const DisplayForm form = build_cell_display(row, column);
  if (form.finished) {
    // The display routines number their own statements; the writing is this line's again.
    statement(7240);
    output.print(form.text);
    return;
  }
  statement(7250);
  const CellValue value = cell_value[row][column];
  if (value == ERROR_VALUE) {
    output.print(std::string(ERROR_TEXT));
    return;
  }
  statement(7252);
  const double shown = form.percent ? static_cast<double>(value) * 100 : static_cast<double>(value);
  if (format_number(form.text, shown).starts_with('%')) {
    statement(7252);
    output.print(std::string(OVERFLOW_MARKER));
    return;
  }
  statement(7255);
  output.print(NumberText::format_picture(form.text, shown));
}

// The cell's name and equation; nothing for plain values and labels.
void print_formula_line(TextFile& output, int row, int column) {
  statement(7275);
  if (cell_text[row][column].empty() || format_code[row][column] == "!") return;
  statement(7280);
  const std::string digits = "0" + NumberText::write_form(static_cast<std::int32_t>(row));
  const std::string name = static_cast<char>(LETTER_BASE + column) + digits.substr(digits.size() - 2);
  statement(7290);
  output.print(name + ":" + cell_text[row][column]);
  output.new_line();
}

void print_formulae() {
  statement(7190);
  clear_prompt_line();
  TextConsole::print("Printing sheet formulae to " + printer_device + "...");
  erase_cursor_bar();
  statement(7192);
  TextFile output(PRINTER_FILE_NUMBER);
  output.open_output(printer_device);
  output.new_line();
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = 1; column <= matrix_columns; ++column) {
      statement(7194);
      print_formula_line(output, row, column);
      statement(7195);
      if (poll_for_end_key()) {
        output.close();
        return;
      }
    }
  }
  statement(7196);
  output.close();
}

void print_sheet(int start_column) {
  statement(7150);
  clear_prompt_line();
  TextConsole::print("Printing" + NumberText::print_form(static_cast<std::int32_t>(printer_width)) +
                     " columns to " + printer_device + "...");
  erase_cursor_bar();
  statement(7155);
  TextFile output(PRINTER_FILE_NUMBER);
  output.open_output(printer_device);
  output.new_line();
  statement(7160);
  // INT of the width over 9: the largest whole number not above it, also for a width below 9.
  const int columns = static_cast<int>(console::real_floor(static_cast<double>(printer_width) / CELL_WIDTH));
  int last_column = start_column + columns - 1;
  if (last_column > matrix_columns) last_column = matrix_columns;
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = start_column; column <= last_column; ++column) {
      statement(7170);
      print_cell(output, row, column, start_column);
      statement(7175);
      if (poll_for_end_key()) {
        output.close();
        return;
      }
    }
    statement(7180);
    output.new_line();
  }
  statement(7185);
  output.close();
}

}  // namespace

void print_command() {
  for (;;) {
    statement(7105);
    clear_prompt_line();
    TextConsole::print("Print (F)ormulae, or (S)heet: ");
    statement(7106);
    const std::string kind = one_key_answer();
    if (kind == "F") {
      print_formulae();
      return;
    }
    statement(7108);
    if (kind != "S") return;
    statement(7110);
    clear_prompt_line();
    TextConsole::print("Starting column (A-" + std::string(1, last_column_letter) + "): ");
    statement(7120);
    const std::string key = one_key_answer();
    statement(7130);
    const int start_column =
        key[0] == RETURN_KEY ? cursor_column : static_cast<unsigned char>(key[0]) - LETTER_BASE;
    statement(7140);
    if (start_column < 1 || start_column > matrix_columns) {
      console::Speaker::beep();
      TextConsole::print(key + "...OUT OF RANGE");
      short_delay();
      continue;
    }
    print_sheet(start_column);
    return;
  }
}

}  // namespace sumwise
