// INSERT and DELETE of a whole row or column at the cursor: the cells beyond it move one place, the row or
// column that comes free is cleared, and the references of every equation of the sheet move with them.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "sumwise/replicate.h"
#include "sumwise/screen.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::TextConsole;

char column_letter(int column) {
  return static_cast<char>(64 + column);
}

// The shift on every cell of the sheet in use, rows outer.
void shift_every_reference(const ReferenceShift& shift) {
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = 1; column <= matrix_columns; ++column) shift_references(row, column, shift);
  }
}

// Which of a row or a column the answer names; anything but "R" or "C" (Return among them) is none.
enum class Line { none, row, column };

Line ask_line(const char* prompt) {
  clear_prompt_line();
  TextConsole::print(prompt);
  const std::string answer = read_one_key_answer();
  if (answer == "R") return Line::row;
  if (answer == "C") return Line::column;
  return Line::none;
}

}  // namespace

void delete_command() {
  statement(6710);
  const Line line = ask_line("Delete a (R)ow, (C)olumn, or none (RETURN): ");
  statement(6730);
  if (line == Line::none) return;
  // A cursor beyond the rows or columns in use (the arrow keys reach the limits, a loaded sheet may be
  // smaller) has nothing to delete: the last row or column in use must not be cleared instead.
  if ((line == Line::row && cursor_row > matrix_rows) ||
      (line == Line::column && cursor_column > matrix_columns)) {
    console::Speaker::beep();
    return;
  }
  statement(6735);
  clear_prompt_line();
  TextConsole::print("Deleting...");
  erase_cursor_bar();
  if (line == Line::column) {
    for (int column = cursor_column; column <= matrix_columns - 1; ++column) {
      for (int row = 1; row <= matrix_rows; ++row) {
        statement(6760);
        copy_cell(row, column + 1, row, column);
      }
    }
    for (int row = 1; row <= matrix_rows; ++row) {
      statement(6780);
      clear_cell(row, matrix_columns);
    }
    statement(6800);
    shift_every_reference({0, -1, 1, column_letter(cursor_column)});
    statement(6810);
    draw_visible_cells();
    return;
  }
  for (int column = 1; column <= matrix_columns; ++column) {
    for (int row = cursor_row; row <= matrix_rows - 1; ++row) {
      statement(6830);
      copy_cell(row + 1, column, row, column);
    }
  }
  for (int column = 1; column <= matrix_columns; ++column) {
    statement(6850);
    clear_cell(matrix_rows, column);
  }
  statement(6870);
  shift_every_reference({-1, 0, cursor_row, 'A'});
  statement(6880);
  draw_visible_cells();
}

void insert_command() {
  statement(6910);
  const Line line = ask_line("Insert a (R)ow, (C)olumn, or none (RETURN): ");
  statement(6930);
  if (line == Line::none) return;
  statement(6935);
  clear_prompt_line();
  TextConsole::print("Inserting...");
  erase_cursor_bar();
  if (line == Line::column) {
    // The last column's contents are lost.
    for (int column = matrix_columns - 1; column >= cursor_column; --column) {
      for (int row = 1; row <= matrix_rows; ++row) {
        statement(6960);
        copy_cell(row, column, row, column + 1);
      }
    }
    for (int row = 1; row <= matrix_rows; ++row) {
      statement(6980);
      clear_cell(row, cursor_column);
    }
    statement(7000);
    shift_every_reference({0, 1, 1, column_letter(cursor_column)});
    statement(7010);
    draw_visible_cells();
    return;
  }
  // The last row's contents are lost.
  for (int column = 1; column <= matrix_columns; ++column) {
    for (int row = matrix_rows - 1; row >= cursor_row; --row) {
      statement(7030);
      copy_cell(row, column, row + 1, column);
    }
  }
  for (int column = 1; column <= matrix_columns; ++column) {
    statement(7050);
    clear_cell(cursor_row, column);
  }
  statement(7070);
  shift_every_reference({1, 0, cursor_row, 'A'});
  statement(7090);
  draw_visible_cells();
}

}  // namespace sumwise
