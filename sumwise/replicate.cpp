// REPLICATE, which copies one cell or a block of cells into a target range, absolutely or with the
// references of the equations moved by the distance of each copy; ZAP, which fills a range with a repeated
// label; and the shifting of references that REPLICATE, INSERT and DELETE share.
#include "sumwise/replicate.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "sumwise/equations.h"
#include "sumwise/screen.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::TextConsole;

constexpr int ROW_CHARACTERS = 2;  // a reference's letter is followed by two row characters

unsigned char code_of(char character) {
  return static_cast<unsigned char>(character);
}

// The row text written over a moved reference's row: the last two characters of the number text of a
// row above 9 (100 becomes "00"), "0" and its last character otherwise.
std::string row_text(std::int32_t row) {
  const std::string text = console::NumberText::to_text(row);
  if (row > 9) return text.substr(text.size() - 2);
  return "0" + text.substr(text.size() - 1);
}

// A source cell of a block that reaches past the matrix's bounds holds nothing.
void copy_or_clear(int from_row, int from_column, int to_row, int to_column) {
  if (inside_matrix(from_row, from_column)) {
    copy_cell(from_row, from_column, to_row, to_column);
  } else {
    clear_cell(to_row, to_column);
  }
}

}  // namespace

bool is_equation_cell(int row, int column) {
  const FormatCode& code = format_code[row][column];
  return !code.empty() && code != "!" && !cell_text[row][column].empty();
}

void copy_cell(int from_row, int from_column, int to_row, int to_column) {
  format_code[to_row][to_column] = format_code[from_row][from_column];
  cell_text[to_row][to_column] = cell_text[from_row][from_column];
  cell_value[to_row][to_column] = cell_value[from_row][from_column];
}

void clear_cell(int row, int column) {
  format_code[row][column].clear();
  cell_text[row][column].clear();
  cell_value[row][column] = 0;
}

std::string shifted_equation(const std::string& equation, const ReferenceShift& shift) {
  std::string text = equation;
  const std::size_t length = text.size();
  std::size_t position = 0;  // 0-based: the character at p is text[p - 1]
  while (position < length) {
    const unsigned char letter = code_of(text[position]);
    if (letter < code_of(shift.first_letter) || letter > code_of(last_column_letter)) {
      ++position;
      continue;
    }
    if (shift.column_offset != 0) {
      // Whatever character that is: "A" moved by -1 is "@", "Z" moved by +1 is "[". A letter lies from
      // "A" to "Z" and an offset within 25 of 0, so the code stays a character code.
      text[position] = static_cast<char>(letter + shift.column_offset);
    }
    ++position;  // the first row character
    if (shift.row_offset != 0) {
      const std::string row_characters = text.substr(position, ROW_CHARACTERS);
      const double row = console::NumberText::parse(row_characters);
      if (row >= shift.first_row && row <= matrix_rows) {
        // Inside the band the two characters read as a whole number from 1 to 99.
        const std::int32_t moved = console::to_whole16(row) + shift.row_offset;
        const std::string moved_text = row_text(moved);
        // Only the characters that exist are overwritten: the text never grows.
        for (std::size_t k = 0; k < moved_text.size() && position + k < length; ++k) {
          text[position + k] = moved_text[k];
        }
      }
    }
    position += ROW_CHARACTERS;
  }
  return text;
}

void shift_references(int row, int column, const ReferenceShift& shift) {
  statement(6602);
  if (!is_equation_cell(row, column)) return;
  statement(6603);
  cell_text[row][column] = shifted_equation(cell_text[row][column], shift);
  statement(6690);
}

void replicate_command() {
  statement(6310);
  clear_prompt_line();
  cell_answer = TextConsole::input_line("Enter source cell: ", console::InputEnd::stay);
  parse_range_start();
  const std::int16_t source_row = range_start_row;
  const std::int16_t source_column = range_start_column;
  statement(6330);
  clear_prompt_line();
  TextConsole::print("Multiple source cells? (Y/N): ");
  statement(6340);
  const bool multiple = read_one_key_answer() == "Y";
  statement(6350);
  clear_prompt_line();
  TextConsole::print("(A)bsolute or (R)elative? ");
  statement(6360);
  const bool relative = read_one_key_answer() == "R";
  statement(6370);
  clear_prompt_line();
  cell_answer = TextConsole::input_line("Starting target cell: ", console::InputEnd::stay);
  parse_range_start();
  statement(6380);
  clear_prompt_line();
  cell_answer = TextConsole::input_line("Ending target cell: ", console::InputEnd::stay);
  parse_range_end();
  statement(6390);
  if (range_cancelled) return;
  statement(6400);
  clear_prompt_line();
  TextConsole::print("Replicating...");
  erase_cursor_bar();
  const bool several_columns = range_end_column > range_start_column;
  const bool several_rows = range_end_row > range_start_row;
  statement(6410);
  int from_row = source_row;
  for (int to_row = range_start_row; to_row <= range_end_row; ++to_row) {
    int from_column = source_column;
    for (int to_column = range_start_column; to_column <= range_end_column; ++to_column) {
      statement(6420);
      const ReferenceShift shift{static_cast<std::int16_t>(to_row - from_row),
                                 static_cast<std::int16_t>(to_column - from_column), 1, 'A'};
      statement(6430);
      copy_or_clear(from_row, from_column, to_row, to_column);
      statement(6440);
      if (relative) shift_references(to_row, to_column, shift);
      statement(6450);
      if (is_equation_cell(to_row, to_column)) {
        evaluate_formula(to_row, to_column);
      } else {
        draw_cell_if_visible(to_row, to_column);
      }
      statement(6460);
      if (multiple && several_columns) ++from_column;
    }
    statement(6480);
    if (multiple && several_rows) ++from_row;
  }
  statement(6499);
}

void zap_command() {
  statement(6520);
  clear_prompt_line();
  const std::string answer = TextConsole::input_line("Repeating chars: ", console::InputEnd::stay);
  if (answer.empty()) return;
  statement(6530);
  const std::size_t repeats = 1 + static_cast<std::size_t>(CELL_WIDTH) / answer.size();
  std::string label;
  for (std::size_t k = 0; k < repeats; ++k) label += answer;
  label = label.substr(0, static_cast<std::size_t>(CELL_WIDTH));
  statement(6540);
  ask_range_start();
  ask_range_end();
  statement(6550);
  if (range_cancelled) return;
  for (int row = range_start_row; row <= range_end_row; ++row) {
    for (int column = range_start_column; column <= range_end_column; ++column) {
      statement(6560);
      format_code[row][column] = "!";
      cell_text[row][column] = label;
      cell_value[row][column] = 0;
      draw_cell_if_visible(row, column);
    }
  }
  statement(6570);
}

}  // namespace sumwise
