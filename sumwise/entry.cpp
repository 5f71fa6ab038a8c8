// Entry: a value or a label typed into the current cell, and the number text that values and equation
// literals share (a number, or a whole part, a separator and a fraction: 3 1/4, 3.1/4, 1/4).
#include "sumwise/entry.h"

#include <cstddef>
#include <string>

#include "console/console.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::InputEnd;
using console::NumberText;
using console::TextConsole;

// A label's piece in one cell: what a cell holds of a typed label.
constexpr std::size_t LABEL_PIECE = 9;

inline constexpr std::string_view LABEL_CODE = "!";
inline constexpr std::string_view GLOBAL_CODE = "G";

std::string before(const std::string& text, std::size_t position) {
  return text.substr(0, position);
}

std::string after(const std::string& text, std::size_t position) {
  return position + 1 < text.size() ? text.substr(position + 1) : std::string{};
}

}  // namespace

void enter_label() {
  statement(1910);
  clear_prompt_line();
  statement(1920);
  std::string text = TextConsole::input_line("Label: ", InputEnd::stay);
  if (text.empty()) return;
  int screen_column = CELL_WIDTH * window_cursor_column - 5;
  for (;;) {
    statement(1930);
    if (!inside_matrix(cursor_row, cursor_column)) return;
    format_code[cursor_row][cursor_column] = LABEL_CODE;
    cell_value[cursor_row][cursor_column] = 0;
    cell_text[cursor_row][cursor_column] = text.substr(0, LABEL_PIECE);
    statement(1950);
    TextConsole::locate(window_cursor_row + 2, screen_column);
    TextConsole::print(cell_text[cursor_row][cursor_column]);
    statement(1960);
    if (text.size() <= LABEL_PIECE) return;
    text.erase(0, LABEL_PIECE);
    statement(1970);
    if (window_column_offset + window_columns <= cursor_column) {
      // The rest does not reach past the window: it is dropped.
      statement(1980);
      return;
    }
    ++cursor_column;
    ++window_cursor_column;
    screen_column += CELL_WIDTH;
  }
}

void enter_value() {
  statement(2010);
  clear_prompt_line();
  statement(2020);
  const std::string text = TextConsole::input_line("Value: ", InputEnd::stay);
  if (text.empty()) return;
  // The number is read before the cell changes: a text that fails leaves the cell as it was.
  const CellValue value = parse_number_text(text);
  cell_value[cursor_row][cursor_column] = value;
  statement(2030);
  cell_text[cursor_row][cursor_column].clear();
  FormatCode& code = format_code[cursor_row][cursor_column];
  if (code.empty() || code == LABEL_CODE) code = GLOBAL_CODE;
  statement(2040);
  draw_cell_if_visible(cursor_row, cursor_column);
}

CellValue parse_number_text(const std::string& text) {
  statement(2110);
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return console::to_single(NumberText::parse(text));

  statement(2120);
  const double denominator = NumberText::parse(after(text, slash));
  const std::string whole_and_numerator = before(text, slash);
  if (denominator == 0) console::RunError::raise(console::run_error::DIVISION_BY_ZERO);

  statement(2130);
  // The separator is the first blank, unless that blank opens the text; then the first ".".
  std::size_t separator = whole_and_numerator.find(' ');
  if (separator == std::string::npos || separator == 0) {
    separator = whole_and_numerator.find('.');
    if (separator == std::string::npos) {
      return console::to_single(console::real_divide(NumberText::parse(whole_and_numerator), denominator));
    }
  }

  statement(2140);
  const double whole = NumberText::parse(before(whole_and_numerator, separator));
  const double numerator = NumberText::parse(after(whole_and_numerator, separator));
  // The fraction follows the sign of the whole part: -3 1/4 is -3.25; a whole part of 0 adds it.
  const double sign = whole < 0 ? -1 : 1;
  const double fraction = console::real_divide(console::real_multiply(sign, numerator), denominator);
  return console::to_single(console::real_add(whole, fraction));
}

}  // namespace sumwise
