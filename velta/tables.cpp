// The value, formula and name tables. Both cell tables are arrays kept in cell order and closed by an
// end marker entry (TABLE_END_MARK, TABLE_END_MARK); a store walks to the cell's place and moves the rest
// of the table down by one slot. A full table or a cell that would sort after the end marker is refused
// with a beep, so that the marker always keeps its slot.
#include "velta/tables.h"

#include <cmath>

#include "console/console.h"
#include "velta/screen.h"

namespace velta {

namespace {

bool holds_cell(std::int16_t entry_column, std::int16_t entry_row, std::int16_t column, std::int16_t row) {
  return entry_column == column && entry_row == row;
}

bool is_end_marker(std::int16_t column, std::int16_t row) {
  return column == TABLE_END_MARK && row == TABLE_END_MARK;
}

// The number of a found entry, narrowed at the statement that found it.
void give_number(int slot, int found_line, CellValue* number) {
  if (number == nullptr) return;
  console::set_place(found_line);
  *number = console::to_single(console::NumberText::parse(value_table[static_cast<std::size_t>(slot)].text));
}

}  // namespace

bool is_usable_cell(std::int16_t column, std::int16_t row) {
  return column < TABLE_END_MARK || (column == TABLE_END_MARK && row < TABLE_END_MARK);
}

int find_value_entry(std::int16_t column, std::int16_t row, CellValue* number) {
  console::set_place(line::FIND_VALUE_ENTRY);
  if (!is_usable_cell(column, row)) return -1;
  // The scan stops at the first entry in row 999 (only the row is tested).
  for (int slot = 1; slot <= MAX_VALUES; ++slot) {
    const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
    if (entry.row == TABLE_END_MARK) break;
    if (holds_cell(entry.column, entry.row, column, row)) {
      give_number(slot, line::FIND_VALUE_SCAN_FOUND, number);
      return slot;
    }
  }
  // The search by halves; its middle is never below 2, so it never looks at slot 1.
  int low = 1;
  int high = value_count + 1;
  for (;;) {
    const int sum = low + high;
    int middle = static_cast<int>(console::real_round_half_even(sum / 2.0));
    if (middle < 1) middle = 1;
    if (middle > MAX_VALUES) middle = MAX_VALUES;
    const ValueEntry& entry = value_table[static_cast<std::size_t>(middle)];
    if (holds_cell(entry.column, entry.row, column, row)) {
      give_number(middle, line::FIND_VALUE_SEARCH_FOUND, number);
      return middle;
    }
    if (comes_before(entry.column, entry.row, column, row)) {
      low = middle;
    } else {
      high = middle;
    }
    if (low + high == sum) return -1;
  }
}

int find_formula_entry() {
  console::set_place(line::FIND_FORMULA_ENTRY);
  if (!is_usable_cell(cursor_column, cursor_row)) return -1;
  for (int slot = 1; slot <= MAX_FORMULAS; ++slot) {
    const FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    if (holds_cell(entry.column, entry.row, cursor_column, cursor_row)) return slot;
  }
  return -1;
}

int find_named_cell(const std::string& name, CellValue* number) {
  console::set_place(line::FIND_NAMED_CELL);
  for (int slot = 1; slot <= MAX_NAMES && !name_table[static_cast<std::size_t>(slot)].name.empty(); ++slot) {
    const NameEntry& entry = name_table[static_cast<std::size_t>(slot)];
    if (entry.name == name) {
      last_name_slot = slot;
      console::set_place(line::FIND_NAMED_CELL_FOUND);
      return find_value_entry(entry.column, entry.row, number);
    }
  }
  return -1;
}

bool store_formula(const std::string& text) {
  console::set_place(line::STORE_FORMULA);
  if (!is_usable_cell(cursor_column, cursor_row)) {
    console::Speaker::beep();
    return false;
  }
  for (int slot = 1; slot <= MAX_FORMULAS; ++slot) {
    FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    if (holds_cell(entry.column, entry.row, cursor_column, cursor_row)) {
      console::set_place(line::STORE_FORMULA_REPLACE);
      entry.text = text;
      return true;
    }
    if (comes_before(cursor_column, cursor_row, entry.column, entry.row)) {
      // A new entry: refused when the end marker would have no slot left.
      if (formula_count >= MAX_FORMULAS - 1 ||
          is_end_marker(formula_table[MAX_FORMULAS].column, formula_table[MAX_FORMULAS].row)) {
        console::Speaker::beep();
        return false;
      }
      for (int moved = MAX_FORMULAS - 1; moved >= slot; --moved) {
        formula_table[static_cast<std::size_t>(moved) + 1] = formula_table[static_cast<std::size_t>(moved)];
      }
      entry = FormulaEntry{cursor_column, cursor_row, text};
      console::set_place(line::STORE_FORMULA_INSERT);
      ++formula_count;
      return true;
    }
  }
  console::Speaker::beep();
  return false;
}

bool store_value() {
  console::set_place(line::STORE_VALUE);
  if (!is_usable_cell(cursor_column, cursor_row)) {
    console::Speaker::beep();
    return false;
  }
  for (int slot = 1; slot <= MAX_VALUES; ++slot) {
    ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
    if (holds_cell(entry.column, entry.row, cursor_column, cursor_row)) {
      console::set_place(line::STORE_VALUE_REPLACE);
      entry.text = value_text;
      return true;
    }
    if (comes_before(cursor_column, cursor_row, entry.column, entry.row)) {
      if (value_count >= MAX_VALUES - 1 ||
          is_end_marker(value_table[MAX_VALUES].column, value_table[MAX_VALUES].row)) {
        console::Speaker::beep();
        return false;
      }
      for (int moved = MAX_VALUES - 1; moved >= slot; --moved) {
        value_table[static_cast<std::size_t>(moved) + 1] = value_table[static_cast<std::size_t>(moved)];
      }
      // The slot keeps its format and decimals: those of the entry that now follows it.
      entry.column = cursor_column;
      entry.row = cursor_row;
      entry.text = value_text;
      console::set_place(line::STORE_VALUE_INSERT);
      ++value_count;
      return true;
    }
  }
  console::Speaker::beep();
  return false;
}

void delete_value_entry(int& slot) {
  console::set_place(line::DELETE_VALUE_MOVE);
  for (int moved = slot; moved <= MAX_VALUES - 1; ++moved) {
    value_table[static_cast<std::size_t>(moved)] = value_table[static_cast<std::size_t>(moved) + 1];
  }
  --slot;
  console::set_place(line::DELETE_VALUE_COUNT);
  --value_count;
  console::set_place(line::DELETE_VALUE_CLEAR_LAST);
  ValueEntry& last = value_table[MAX_VALUES];
  last.text.clear();
  last.column = 0;
  last.row = 0;
}

void delete_cell_formula(int slot) {
  console::set_place(line::DELETE_CELL_FORMULA);
  const std::int16_t saved_column = cursor_column;
  const std::int16_t saved_row = cursor_row;
  if (slot >= 1 && slot <= MAX_VALUES) {
    cursor_column = value_table[static_cast<std::size_t>(slot)].column;
    cursor_row = value_table[static_cast<std::size_t>(slot)].row;
  }
  const int found = find_formula_entry();
  if (found != -1) {
    for (int moved = found; moved <= MAX_FORMULAS - 1; ++moved) {
      formula_table[static_cast<std::size_t>(moved)] = formula_table[static_cast<std::size_t>(moved) + 1];
    }
    console::set_place(line::DELETE_FORMULA_COUNT);
    --formula_count;
  }
  console::set_place(line::DELETE_FORMULA_RESTORE);
  cursor_column = saved_column;
  cursor_row = saved_row;
}

void init_tables() {
  console::set_place(line::INIT_TABLES);
  formula_table[1].column = TABLE_END_MARK;
  formula_table[1].row = TABLE_END_MARK;
  value_table[1].column = TABLE_END_MARK;
  value_table[1].row = TABLE_END_MARK;
  value_table[1].text.clear();
  console::set_place(line::INIT_TABLES_JUMP);
  jump_text = "A1";
  console::set_place(line::INIT_TABLES_REDRAW);
  redraw();
}

}  // namespace velta
