// The commands on blocks of cells: Range Format and Range Delete over a rectangle, Copy of a block to
// every cell of a target range, Insert and Delete of rows and columns, and the rewriting of the cell
// references in formulas (shift_references) that Copy, Insert and Delete share.
//
// The tables stay sound through every command: Delete removes the formulas of its band also where a
// cell has no value entry, and a move or copy that would put an entry where the tables cannot hold it
// (past the end marker, beside an entry of the same cell, out of order) is refused with a beep.
#include "velta/block_commands.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/evaluator.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/selector.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace line {
constexpr int RANGE_COMMAND = 34290;
constexpr int RANGE_FORMAT = 34930;
constexpr int RANGE_FORMAT_DECIMALS = 35290;
constexpr int RANGE_FORMAT_WALK = 35370;
constexpr int RANGE_DELETE = 35490;
constexpr int RANGE_DELETE_WALK = 35530;
constexpr int SHIFT_REFERENCES = 46490;
constexpr int SHIFT_FUNCTION_WORD = 46930;
constexpr int SHIFT_WORD = 47130;
constexpr int SHIFT_FOR_COPY = 47770;
constexpr int SHIFT_ROWS = 48410;
constexpr int SHIFT_COLUMNS = 48850;
constexpr int COPY_COMMAND = 49610;
constexpr int COPY_STORE_VALUE = 50490;
constexpr int COPY_STORE_FORMULA = 50730;
constexpr int INSERT_MENU = 51050;
constexpr int INSERT_ROWS = 51450;
constexpr int INSERT_ROWS_COUNT = 51610;
constexpr int INSERT_ROWS_POINT = 51810;
constexpr int INSERT_COLUMNS = 52330;
constexpr int INSERT_COLUMNS_COUNT = 52490;
constexpr int INSERT_COLUMNS_POINT = 52690;
constexpr int DELETE_MENU = 53250;
constexpr int DELETE_ROWS = 53650;
constexpr int DELETE_ROWS_COUNT = 53810;
constexpr int DELETE_ROWS_SIGN = 53850;
constexpr int DELETE_ROWS_POINT = 54050;
constexpr int DELETE_ROWS_BAND = 54130;
constexpr int DELETE_ROWS_MOVE = 54700;
constexpr int DELETE_COLUMNS = 55010;
constexpr int DELETE_COLUMNS_COUNT = 55170;
constexpr int DELETE_COLUMNS_SIGN = 55210;
constexpr int DELETE_COLUMNS_POINT = 55410;
constexpr int DELETE_COLUMNS_MOVE = 56060;
}  // namespace line

namespace {

using console::NumberText;

constexpr int LOWEST_WHOLE = -32768;
constexpr int HIGHEST_WHOLE = 32767;

// A rectangle of cells as typed: first and last corner, in no checked order.
struct CellRange {
  CellAddress first;
  CellAddress last;
};

// The answer to a range prompt: the prompt on row 2 (after rows 1 and 2 are cleared), the answer
// typed in the row-1 editor, split at its comma and parsed.
CellRange ask_range(const std::string& prompt) {
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print(prompt);
  edit_text.clear();
  edit_field();
  split_range_text();
  CellRange range;
  range.first = parse_cell_reference(first_corner_text);
  range.last = parse_cell_reference(last_corner_text);
  return range;
}

// The answer to a prompt for a number: the prompt on row 2 after rows 1 and 2 are cleared.
std::string ask(const std::string& prompt) {
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print(prompt);
  edit_text.clear();
  edit_field();
  return edit_text;
}

// The number of an answer taken to a 16-bit whole number (a half to the even one).
std::int16_t whole_number_of(const std::string& answer, int statement) {
  console::set_place(statement);
  return console::to_whole16(NumberText::parse(answer));
}

// The column of an answer given as column letters (an empty answer gives 0).
std::int16_t column_of_letters(const std::string& answer, int statement) {
  console::set_place(statement);
  column_letters = answer;
  return letters_to_column();
}

// The rectangle of a Range command, where the walk of the Range command goes.
CellRange range_rectangle;

bool is_capital(char character) {
  return character >= 'A' && character <= 'Z';
}

bool is_word_character(char character) {
  return is_capital(character) || (character >= '0' && character <= '9') || character == '$';
}

bool ends_with_fixed_mark(const std::string& part) {
  return !part.empty() && part.back() == '$';
}

// A rewritten row: its number text without the first character (a minus sign is lost with it).
std::string row_digits(std::int16_t row) {
  return NumberText::to_text(static_cast<std::int32_t>(row)).substr(1);
}

// One reference rewritten by the shift; its letters and digits parts keep their texts, "$" included,
// where they are not rewritten.
std::string shift_one_reference(const std::string& word, const Shift& shift) {
  const CellAddress cell = parse_cell_reference(word);
  std::string letters = column_letters;
  std::string digits = word.substr(letters.size());
  switch (shift.mode) {
    case ShiftMode::copy:
      console::set_place(line::SHIFT_FOR_COPY);
      if (!ends_with_fixed_mark(letters)) {
        letters = column_to_letters(console::wrap16(cell.column + shift.column_offset));
      }
      if (!ends_with_fixed_mark(digits)) digits = row_digits(console::wrap16(cell.row + shift.row_offset));
      break;
    case ShiftMode::rows:
      console::set_place(line::SHIFT_ROWS);
      if (cell.row > shift.point) digits = row_digits(console::wrap16(cell.row + shift.count));
      break;
    case ShiftMode::columns:
      console::set_place(line::SHIFT_COLUMNS);
      if (cell.column > shift.point) letters = column_to_letters(console::wrap16(cell.column + shift.count));
      break;
  }
  return letters + digits;
}

// --- Moving entries ---------------------------------------------------------------------------------

// Where an entry goes in a row or column command: removed (inside the band), or to its new cell.
struct EntryMove {
  bool removed = false;
  int column = 0;
  int row = 0;
};

// The rows or the columns after `point` move by `count`; those of the band go: the `band` rows after
// the point in the columns from 1 on, or the `band` columns after the point in the rows from 1 on (none
// when band is 0 or less).
struct TableShift {
  bool rows = true;
  int point = 0;
  int count = 0;
  int band = 0;
};

template <typename Entry>
EntryMove move_of(const Entry& entry, const TableShift& shift) {
  EntryMove move{false, entry.column, entry.row};
  int& place = shift.rows ? move.row : move.column;
  const int across = shift.rows ? move.column : move.row;
  if (across >= 1 && place > shift.point && place <= shift.point + shift.band) {
    move.removed = true;
  } else if (place > shift.point) {
    place += shift.count;
  }
  return move;
}

// True when the entries that stay, at their new cells, are still in cell order without two of one
// cell, every one a cell that sorts before the end marker.
template <typename Table>
bool keeps_table_sound(const Table& table, int count, const TableShift& shift) {
  bool have_previous = false;
  int previous_column = 0;
  int previous_row = 0;
  for (int slot = 1; slot <= count; ++slot) {
    const EntryMove move = move_of(table[static_cast<std::size_t>(slot)], shift);
    if (move.removed) continue;
    if (move.column < LOWEST_WHOLE || move.column > HIGHEST_WHOLE || move.row < LOWEST_WHOLE ||
        move.row > HIGHEST_WHOLE) {
      return false;
    }
    const auto column = static_cast<std::int16_t>(move.column);
    const auto row = static_cast<std::int16_t>(move.row);
    if (!is_usable_cell(column, row)) return false;
    if (have_previous && !comes_before(static_cast<std::int16_t>(previous_column),
                                       static_cast<std::int16_t>(previous_row), column, row)) {
      return false;
    }
    have_previous = true;
    previous_column = move.column;
    previous_row = move.row;
  }
  return true;
}

// Removes formula slot `slot`; the later ones move up and the last slot keeps what it held.
void remove_formula_slot(int slot) {
  for (int moved = slot; moved <= MAX_FORMULAS - 1; ++moved) {
    formula_table[static_cast<std::size_t>(moved)] = formula_table[static_cast<std::size_t>(moved) + 1];
  }
  --formula_count;
}

// The row or column command itself, once its answers are in: the band's value entries go with the
// formulas of their cells, then the band's formulas of cells without a value entry; the entries after
// the point move, and every formula's references are rewritten. Refused with a beep, changing nothing,
// when the moved entries would not fit the tables.
void shift_tables(const TableShift& shift, int move_statement) {
  if (!keeps_table_sound(value_table, value_count, shift) ||
      !keeps_table_sound(formula_table, formula_count, shift)) {
    console::Speaker::beep();
    redraw();
    return;
  }
  console::set_place(move_statement);
  for (int slot = 1; slot <= value_count; ++slot) {
    if (move_of(value_table[static_cast<std::size_t>(slot)], shift).removed) {
      delete_cell_formula(slot);
      delete_value_entry(slot);
    }
  }
  for (int slot = 1; slot <= formula_count; ++slot) {
    if (move_of(formula_table[static_cast<std::size_t>(slot)], shift).removed) {
      remove_formula_slot(slot);
      --slot;
    }
  }
  for (int slot = 1; slot <= value_count; ++slot) {
    ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
    const EntryMove move = move_of(entry, shift);
    entry.column = static_cast<std::int16_t>(move.column);
    entry.row = static_cast<std::int16_t>(move.row);
  }
  const Shift rewrite{shift.rows ? ShiftMode::rows : ShiftMode::columns, 0, 0, shift.point, shift.count};
  for (int slot = 1; slot <= formula_count; ++slot) {
    FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    const EntryMove move = move_of(entry, shift);
    entry.column = static_cast<std::int16_t>(move.column);
    entry.row = static_cast<std::int16_t>(move.row);
    entry.text = shift_references(entry.text, rewrite);
  }
  redraw();
}

// The largest column of a value entry (that of the last entry of the table), 0 with none; and the
// largest row of any value entry, 0 with none.
int last_column_in_use() {
  return value_count >= 1 ? value_table[static_cast<std::size_t>(value_count)].column : 0;
}

}  // namespace

// --- Range ------------------------------------------------------------------------------------------

void range_command() {
  console::set_place(line::RANGE_COMMAND);
  range_rectangle = ask_range("Beginning Range cell , Ending Range cell? ");
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print("What do you want to do to the range ? ");
  console::TextConsole::new_line();
  const int choice = run_sub_menu("Format Delete ", "FD");
  if (choice == 1) range_format();
  if (choice == 2) range_delete();
}

void range_format() {
  console::set_place(line::RANGE_FORMAT);
  // Row 2 is not cleared: the end of the question before stays visible after this one.
  print_at(0, 1);
  console::TextConsole::print("What format do you want ? ");
  // After Esc the letter is still the F that chose Format: code 0, which draws nothing.
  const int code = run_sub_menu("Dollar General Percent Comma ", "DGPC");
  if (code != format::DOLLAR) {
    const std::string answer = ask("How many decimal places are needed ? ");
    console::set_place(line::RANGE_FORMAT_DECIMALS);
    range_format_decimals = NumberText::parse(answer);
  }
  RangeWalk walk;
  walk.format_code = code;
  walk.decimals = range_format_decimals;
  console::set_place(line::RANGE_FORMAT_WALK);
  walk_range(range_rectangle.first.column, range_rectangle.first.row, range_rectangle.last.column,
             range_rectangle.last.row, RangeOperation::set_entry_format, walk);
  redraw();
}

void range_delete() {
  console::set_place(line::RANGE_DELETE);
  const CellRange& range = range_rectangle;
  RangeWalk walk;
  console::set_place(line::RANGE_DELETE_WALK);
  walk_range(range.first.column, range.first.row, range.last.column, range.last.row,
             RangeOperation::delete_cell, walk);
  // The formulas of the rectangle's cells without a value entry go too (the walk's columns: the first
  // column at least once).
  for (int slot = 1; slot <= formula_count; ++slot) {
    const FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    const bool in_columns = entry.column == range.first.column ||
                            (entry.column >= range.first.column && entry.column <= range.last.column);
    if (in_columns && entry.row >= range.first.row && entry.row <= range.last.row) {
      remove_formula_slot(slot);
      --slot;
    }
  }
  redraw();
}

// --- Reference rewriting ----------------------------------------------------------------------------

std::string shift_references(const std::string& text, const Shift& shift) {
  console::set_place(line::SHIFT_REFERENCES);
  const std::string scanned = text + ' ';
  std::string output;
  std::size_t position = 0;  // 1-based; 0 stands before the first character
  while (position < scanned.size()) {
    ++position;
    char character = scanned[position - 1];
    if (character == '@') {
      // A range function word is copied as it stands, up to its "(".
      console::set_place(line::SHIFT_FUNCTION_WORD);
      const std::size_t open = scanned.find('(', position - 1);
      if (open == std::string::npos) console::RunError::raise(console::run_error::ILLEGAL_FUNCTION_CALL);
      output += scanned.substr(position - 1, open - (position - 1));
      position = open + 1;
      character = '(';
    }
    if (is_capital(character)) {
      std::size_t end = position;  // 1-based position after the word
      while (end <= scanned.size() && is_word_character(scanned[end - 1])) ++end;
      std::string word = scanned.substr(position - 1, end - position);
      console::set_place(line::SHIFT_WORD);
      if (find_name_slot(word) > MAX_NAMES) word = shift_one_reference(word, shift);
      output += word;
      position = end - 1;  // the character after the word is examined next
    } else {
      output += character;
    }
  }
  output.pop_back();
  return output;
}

// --- Copy -------------------------------------------------------------------------------------------

void copy_command() {
  console::set_place(line::COPY_COMMAND);
  const std::int16_t saved_column = cursor_column;
  const std::int16_t saved_row = cursor_row;
  const CellRange from = ask_range("What is the copy FROM range ? ");
  const CellRange to = ask_range("What is the copy TO range ?   ");
  // Sources are read as the copy goes on, so cells already written are copied again where the blocks
  // overlap. The first store that the tables cannot take ends the copy (it beeps).
  bool refused = false;
  for (int target_column = to.first.column; !refused && target_column <= to.last.column; ++target_column) {
    for (int target_row = to.first.row; !refused && target_row <= to.last.row; ++target_row) {
      const int column_offset = target_column - from.first.column;
      const int row_offset = target_row - from.first.row;
      for (int column = from.first.column; !refused && column <= from.last.column; ++column) {
        for (int row = from.first.row; !refused && row <= from.last.row; ++row) {
          const auto source_column = static_cast<std::int16_t>(column);
          const auto source_row = static_cast<std::int16_t>(row);
          const std::int16_t copy_column = console::wrap16(column + column_offset);
          const std::int16_t copy_row = console::wrap16(row + row_offset);
          const int value_slot = find_value_entry(source_column, source_row);
          if (value_slot != -1) {
            console::set_place(line::COPY_STORE_VALUE);
            value_text = value_table[static_cast<std::size_t>(value_slot)].text;
            cursor_column = copy_column;
            cursor_row = copy_row;
            refused = !store_value();
          }
          cursor_column = source_column;
          cursor_row = source_row;
          const int formula_slot = find_formula_entry();
          if (!refused && formula_slot != -1) {
            const std::string formula =
                shift_references(formula_table[static_cast<std::size_t>(formula_slot)].text,
                                 Shift{ShiftMode::copy, column_offset, row_offset, 0, 0});
            console::set_place(line::COPY_STORE_FORMULA);
            cursor_column = copy_column;
            cursor_row = copy_row;
            refused = !store_formula(formula);
          }
        }
      }
    }
  }
  cursor_column = saved_column;
  cursor_row = saved_row;
  redraw();
}

// --- Insert and Delete --------------------------------------------------------------------------------

void insert_menu() {
  console::set_place(line::INSERT_MENU);
  print_at(0, 0);
  console::TextConsole::print(std::string(75, ' '));
  console::TextConsole::new_line();
  menu_text = "Row Column ";
  show_menu_bar();
  const int choice = menu_choice("RC");
  if (choice == 1) insert_rows();
  if (choice == 2) insert_columns();
}

void insert_rows() {
  console::set_place(line::INSERT_ROWS);
  const std::int16_t count =
      whole_number_of(ask("How many rows should be inserted ? "), line::INSERT_ROWS_COUNT);
  const std::int16_t point = whole_number_of(ask("After which row ? "), line::INSERT_ROWS_POINT);
  shift_tables(TableShift{true, point, count, 0}, line::INSERT_ROWS_POINT);
}

void insert_columns() {
  console::set_place(line::INSERT_COLUMNS);
  const std::int16_t count =
      whole_number_of(ask("How many columns should be inserted ? "), line::INSERT_COLUMNS_COUNT);
  const std::int16_t point = column_of_letters(ask("After which column ? "), line::INSERT_COLUMNS_POINT);
  shift_tables(TableShift{false, point, count, 0}, line::INSERT_COLUMNS_POINT);
}

void delete_menu() {
  console::set_place(line::DELETE_MENU);
  const int choice = run_sub_menu("Row Column ", "RC");
  if (choice == 1) delete_rows();
  if (choice == 2) delete_columns();
}

void delete_rows() {
  console::set_place(line::DELETE_ROWS);
  const std::string count_answer = ask("How many rows should be deleted ? ");
  const std::int16_t count = whole_number_of(count_answer, line::DELETE_ROWS_COUNT);
  console::set_place(line::DELETE_ROWS_SIGN);
  const std::int16_t moved_by = console::to_whole16(-NumberText::parse(count_answer));
  const std::int16_t point = whole_number_of(ask("After which row ? "), line::DELETE_ROWS_POINT);
  // The band is shown on row 1 until Enter: first column, last column in use, first and last row.
  console::set_place(line::DELETE_ROWS_BAND);
  edit_text = NumberText::to_text(std::int32_t{1}) + NumberText::to_text(std::int32_t{last_column_in_use()}) +
              NumberText::to_text(std::int32_t{point + 1}) + NumberText::to_text(std::int32_t{point + count});
  edit_field();
  shift_tables(TableShift{true, point, moved_by, count}, line::DELETE_ROWS_MOVE);
}

void delete_columns() {
  console::set_place(line::DELETE_COLUMNS);
  const std::string count_answer = ask("How many columns should be deleted ? ");
  const std::int16_t count = whole_number_of(count_answer, line::DELETE_COLUMNS_COUNT);
  console::set_place(line::DELETE_COLUMNS_SIGN);
  const std::int16_t moved_by = console::to_whole16(-NumberText::parse(count_answer));
  const std::int16_t point = column_of_letters(ask("After which column ? "), line::DELETE_COLUMNS_POINT);
  shift_tables(TableShift{false, point, moved_by, count}, line::DELETE_COLUMNS_MOVE);
}

}  // namespace velta
