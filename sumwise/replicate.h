// REPLICATE, ZAP, INSERT and DELETE, and the shifting of references that they share.
#pragma once

#include <cstdint>
#include <string>

namespace sumwise {

void replicate_command();
void zap_command();
void delete_command();
void insert_command();

// How the references of an equation move: every reference whose letter lies from first_letter to
// last_column_letter has its letter moved by column_offset, and its row moved by row_offset when the row
// lies from first_row to matrix_rows.
struct ReferenceShift {
  std::int16_t row_offset = 0;
  std::int16_t column_offset = 0;
  std::int16_t first_row = 1;
  char first_letter = 'A';
};

// The equation with its references moved; it never grows (a row moved past 99 keeps its last two digits).
std::string shifted_equation(const std::string& equation, const ReferenceShift& shift);
// Moves the references of the cell's equation; a cell that holds no equation is left alone.
void shift_references(int row, int column, const ReferenceShift& shift);

// A number cell with an equation: its format code is neither blank nor "!" and its text is not empty.
bool is_equation_cell(int row, int column);
// Format code, text and value of one cell to another; both lie inside the matrix.
void copy_cell(int from_row, int from_column, int to_row, int to_column);
// Format code and text "", value 0.
void clear_cell(int row, int column);

}  // namespace sumwise
