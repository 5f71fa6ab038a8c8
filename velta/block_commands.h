// The commands on blocks of cells: Range (Format, Delete), Copy, Insert and Delete of rows and
// columns, and the rewriting of the references in formulas that they share.
#pragma once

#include <string>

namespace velta {

void range_command();
void range_format();
void range_delete();
void copy_command();
void insert_menu();
void insert_rows();
void insert_columns();
void delete_menu();
void delete_rows();
void delete_columns();

// The rewrite modes of shift_references and what they are given.
enum class ShiftMode { copy = 1, rows = 2, columns = 3 };
struct Shift {
  ShiftMode mode = ShiftMode::copy;
  int column_offset = 0;  // copy
  int row_offset = 0;     // copy
  int point = 0;          // rows, columns
  int count = 0;          // rows, columns (negative for Delete)
};
// The formula text with its references rewritten; names stay.
std::string shift_references(const std::string& text, const Shift& shift);

}  // namespace velta
