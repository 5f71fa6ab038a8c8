// The worksheet file and the File menu's Save, Load and Delete. Save writes every table entry from slot
// 1 through the end marker exactly as it stands; Load reads them back into the slots from slot 1 on and
// takes every number as read. Every file is file number 1; Load and Delete choose the file in the
// picker grid from the listing of the worksheet files.
#include "velta/worksheet_file.h"

#include <string_view>

#include "console/console.h"
#include "velta/file_picker.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/state.h"

namespace velta {

namespace line {
inline constexpr int SAVE_COMMAND = 22410;
inline constexpr int SAVE_PROMPT = 22490;
inline constexpr int SAVE_ANSWER = 22570;
inline constexpr int SAVE_EXTENSION = 22650;
inline constexpr int SAVE_OPEN = 22770;
inline constexpr int SAVE_FORMULA_CELL = 22930;
inline constexpr int SAVE_FORMULA_TEXT = 22970;
inline constexpr int SAVE_VALUE_CELL = 23130;
inline constexpr int SAVE_VALUE_TEXT = 23170;
inline constexpr int SAVE_VALUE_FORMAT = 23210;
inline constexpr int SAVE_NAME_CELL = 23330;
inline constexpr int SAVE_NAME = 23370;
inline constexpr int SAVE_EMPTY_NAME = 23450;
inline constexpr int SAVE_WIDTH = 23610;
inline constexpr int SAVE_CLOSE = 23690;
inline constexpr int LOAD_COMMAND = 23770;
inline constexpr int LOAD_REQUEST = 23850;
inline constexpr int LOAD_LIST = 23930;
inline constexpr int LOAD_PICKED = 24010;
inline constexpr int LOAD_EMPTY_PICK = 24050;
inline constexpr int LOAD_OPEN = 24210;
inline constexpr int LOAD_FORMULA_CELL = 24370;
inline constexpr int LOAD_FORMULA_TEXT = 24410;
inline constexpr int LOAD_VALUE_CELL = 24650;
inline constexpr int LOAD_VALUE_TEXT = 24690;
inline constexpr int LOAD_VALUE_FORMAT = 24730;
inline constexpr int LOAD_NAME_CELL = 24970;
inline constexpr int LOAD_NAME = 25010;
inline constexpr int LOAD_WIDTH = 25130;
inline constexpr int LOAD_CLOSE = 25250;
inline constexpr int LOAD_REDRAW = 25330;
inline constexpr int DELETE_FILE_COMMAND = 25370;
inline constexpr int DELETE_FILE_REQUEST = 25450;
inline constexpr int DELETE_FILE_LIST = 25530;
inline constexpr int DELETE_FILE_PICKED = 25690;
inline constexpr int DELETE_FILE = 25770;
inline constexpr int DELETE_FILE_REDRAW = 25850;
}  // namespace line

namespace {

using console::NumberText;
using console::TextConsole;
using console::TextFile;

constexpr std::string_view DATA_FILE_EXTENSION = ".WKS";
constexpr std::string_view EMPTY_PLACE = "        ";

bool is_end_marker(std::int16_t column, std::int16_t row) {
  return column == TABLE_END_MARK && row == TABLE_END_MARK;
}

bool ends_in_data_file_extension(const std::string& name) {
  return name.size() >= DATA_FILE_EXTENSION.size() &&
         std::string_view(name).substr(name.size() - DATA_FILE_EXTENSION.size()) == DATA_FILE_EXTENSION;
}

// --- Writing ------------------------------------------------------------------------------------------

std::string print_form(std::int16_t number) {
  return NumberText::print_form(static_cast<std::int32_t>(number));
}

void write_line(TextFile& file, int place, const std::string& text) {
  console::set_place(place);
  file.print(text);
  file.new_line();
}

void write_pair(TextFile& file, int place, std::int16_t first, std::int16_t second) {
  write_line(file, place, print_form(first) + "," + print_form(second));
}

void write_formulas(TextFile& file) {
  for (int slot = 1; slot <= MAX_FORMULAS; ++slot) {
    const FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    write_pair(file, line::SAVE_FORMULA_CELL, entry.column, entry.row);
    write_line(file, line::SAVE_FORMULA_TEXT, entry.text);
    if (is_end_marker(entry.column, entry.row)) return;
  }
}

void write_values(TextFile& file) {
  for (int slot = 1; slot <= MAX_VALUES; ++slot) {
    const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
    write_pair(file, line::SAVE_VALUE_CELL, entry.column, entry.row);
    write_line(file, line::SAVE_VALUE_TEXT, entry.text);
    write_pair(file, line::SAVE_VALUE_FORMAT, entry.format_code, entry.decimals);
    if (is_end_marker(entry.column, entry.row)) return;
  }
}

// The names up to and including the first empty one; a full list gets an empty entry after it, so
// that the section always ends in an empty name.
void write_names(TextFile& file) {
  for (int slot = 1; slot <= MAX_NAMES; ++slot) {
    const NameEntry& entry = name_table[static_cast<std::size_t>(slot)];
    write_pair(file, line::SAVE_NAME_CELL, entry.column, entry.row);
    write_line(file, line::SAVE_NAME, entry.name);
    if (entry.name.empty()) return;
  }
  write_pair(file, line::SAVE_EMPTY_NAME, 0, 0);
  write_line(file, line::SAVE_EMPTY_NAME, "");
}

void write_widths(TextFile& file) {
  for (int column = 1; column <= SAVED_WIDTHS; ++column) {
    write_line(file, line::SAVE_WIDTH, print_form(column_widths[static_cast<std::size_t>(column)]));
  }
}

// --- Reading ------------------------------------------------------------------------------------------

std::int16_t read_whole_number(TextFile& file) {
  return console::to_whole16(file.read_number_item());
}

struct CellLine {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

CellLine read_cell_line(TextFile& file, int place) {
  console::set_place(place);
  CellLine cell;
  cell.column = read_whole_number(file);
  cell.row = read_whole_number(file);
  return cell;
}

// After each entry read, the slot after it holds an end marker until the next entry is read into it,
// so that a file that fails part way leaves a table that ends where the reading stopped. A section
// longer than the table raises 9 when the entry past the last slot's marker comes.
void read_formulas(TextFile& file) {
  for (int slot = 1;; ++slot) {
    const CellLine cell = read_cell_line(file, line::LOAD_FORMULA_CELL);
    console::set_place(line::LOAD_FORMULA_TEXT);
    std::string text = file.read_line();
    const bool marker = is_end_marker(cell.column, cell.row);
    if (slot == MAX_FORMULAS && !marker) {
      console::set_place(line::LOAD_FORMULA_CELL);
      console::RunError::raise(console::run_error::SUBSCRIPT_OUT_OF_RANGE);
    }
    formula_table[static_cast<std::size_t>(slot)] = FormulaEntry{cell.column, cell.row, std::move(text)};
    formula_count = marker ? slot - 1 : slot;
    if (marker) return;
    FormulaEntry& next = formula_table[static_cast<std::size_t>(slot) + 1];
    next.column = TABLE_END_MARK;
    next.row = TABLE_END_MARK;
    next.text.clear();
  }
}

void read_values(TextFile& file) {
  for (int slot = 1;; ++slot) {
    const CellLine cell = read_cell_line(file, line::LOAD_VALUE_CELL);
    console::set_place(line::LOAD_VALUE_TEXT);
    std::string text = file.read_line();
    console::set_place(line::LOAD_VALUE_FORMAT);
    const std::int16_t format_code = read_whole_number(file);
    const std::int16_t decimals = read_whole_number(file);
    const bool marker = is_end_marker(cell.column, cell.row);
    if (slot == MAX_VALUES && !marker) {
      console::set_place(line::LOAD_VALUE_CELL);
      console::RunError::raise(console::run_error::SUBSCRIPT_OUT_OF_RANGE);
    }
    value_table[static_cast<std::size_t>(slot)] =
        ValueEntry{cell.column, cell.row, std::move(text), format_code, decimals};
    value_count = marker ? slot - 1 : slot;
    if (marker) return;
    ValueEntry& next = value_table[static_cast<std::size_t>(slot) + 1];
    next.column = TABLE_END_MARK;
    next.row = TABLE_END_MARK;
    next.text.clear();
  }
}

// Entries up to the first empty name; only the first MAX_NAMES are kept.
void read_names(TextFile& file) {
  for (int slot = 1;; ++slot) {
    const CellLine cell = read_cell_line(file, line::LOAD_NAME_CELL);
    console::set_place(line::LOAD_NAME);
    std::string name = file.read_line();
    const bool last = name.empty();
    if (slot <= MAX_NAMES)
      name_table[static_cast<std::size_t>(slot)] = NameEntry{std::move(name), cell.column, cell.row};
    if (last) return;
  }
}

void read_widths(TextFile& file) {
  for (int column = 1; column <= SAVED_WIDTHS; ++column) {
    console::set_place(line::LOAD_WIDTH);
    column_widths[static_cast<std::size_t>(column)] = read_whole_number(file);
  }
}

}  // namespace

void write_worksheet_file(const std::string& file_name) {
  TextFile file(FILE_NUMBER);
  console::set_place(line::SAVE_OPEN);
  file.open_output_replacing(file_name);
  write_formulas(file);
  write_values(file);
  write_names(file);
  write_widths(file);
  console::set_place(line::SAVE_CLOSE);
  file.commit_output();
}

void read_worksheet_file(const std::string& file_name) {
  TextFile file(FILE_NUMBER);
  console::set_place(line::LOAD_OPEN);
  file.open_input(file_name);
  read_formulas(file);
  read_values(file);
  read_names(file);
  read_widths(file);
  console::set_place(line::LOAD_CLOSE);
  file.close();
}

void save_command() {
  console::set_place(line::SAVE_COMMAND);
  clear_top_lines();
  print_at(0, 1);
  console::set_place(line::SAVE_PROMPT);
  TextConsole::print("Enter the filename above : ");
  edit_text = current_file_name;
  console::set_place(line::SAVE_ANSWER);
  edit_field();
  current_file_name = edit_text;
  console::set_place(line::SAVE_EXTENSION);
  if (!ends_in_data_file_extension(current_file_name)) current_file_name += DATA_FILE_EXTENSION;
  write_worksheet_file(current_file_name);
}

void load_command() {
  console::set_place(line::LOAD_COMMAND);
  TextConsole::clear();
  print_at(0, 0);
  console::set_place(line::LOAD_REQUEST);
  TextConsole::print("Select the file you want to load:");
  clear_picker_grid();
  console::set_place(line::LOAD_LIST);
  if (list_data_files()) {
    console::set_place(line::LOAD_PICKED);
    current_file_name = picked_place();
    console::set_place(line::LOAD_EMPTY_PICK);
    if (current_file_name == EMPTY_PLACE) {
      console::Speaker::beep();
    } else {
      current_file_name += DATA_FILE_EXTENSION;
      read_worksheet_file(current_file_name);
    }
  }
  console::set_place(line::LOAD_REDRAW);
  redraw();
}

// Deletes exactly the one file picked, never by a pattern. An empty place names no file: its name is
// ".WKS" and it is reported as not found, with nothing deleted. A listed name that no file name may hold
// (a wildcard in it) is refused as opening it would be.
void delete_file_command() {
  console::set_place(line::DELETE_FILE_COMMAND);
  TextConsole::clear();
  print_at(0, 0);
  console::set_place(line::DELETE_FILE_REQUEST);
  TextConsole::print("Select the file you want to delete:");
  TextConsole::new_line();
  clear_picker_grid();
  console::set_place(line::DELETE_FILE_LIST);
  if (list_data_files()) {
    console::set_place(line::DELETE_FILE_PICKED);
    const std::string& picked = picked_place();
    const bool empty_place = picked == EMPTY_PLACE;
    current_file_name = (empty_place ? std::string() : picked) + std::string(DATA_FILE_EXTENSION);
    console::set_place(line::DELETE_FILE);
    if (empty_place) console::RunError::raise(console::run_error::FILE_NOT_FOUND);
    if (current_file_name.find_first_of("*?") != std::string::npos)
      console::RunError::raise(console::run_error::BAD_FILE_NAME);
    console::FileSystem::delete_files(current_file_name);
  }
  console::set_place(line::DELETE_FILE_REDRAW);
  redraw();
}

}  // namespace velta
