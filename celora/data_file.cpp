// The data file of the grid. Each non-empty cell is one line: the column and the row as two digits each,
// the raw text, the separator byte 28 and the value as its number text, then CR LF; rows ascending, and
// columns ascending within a row; an empty grid gives an empty file. Both builds read and write the same
// file; a line naming a cell outside this build's grid is passed over.
#include "celora/data_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "celora/commands.h"
#include "celora/screen.h"
#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;
using console::TextConsole;
using console::TextFile;

constexpr const char* DATA_FILE_EXTENSION = ".CLD";
constexpr const char* DATA_FILE_PATTERN = "*.CLD";
constexpr char SEPARATOR = '\x1C';
// The separator is looked for from the fifth character on, after the two coordinates.
constexpr std::size_t TEXT_START = 4;

constexpr int PROMPT_FOREGROUND = console::color::GREEN;
constexpr int LISTING_FOREGROUND = console::color::YELLOW;
constexpr int LISTING_TOP_ROW = 10;
constexpr int LISTING_BOTTOM_ROW = 24;

struct CellRecord {
  std::int16_t column = 0;
  std::int16_t row = 0;
  std::string text;
  CellValue value = 0;
};

std::string cell_record_line(int column, int row) {
  return two_digit_text(static_cast<std::int16_t>(column)) + two_digit_text(static_cast<std::int16_t>(row)) +
         cell_text[column][row] + SEPARATOR + NumberText::to_text(cell_value[column][row]);
}

// Up to `count` characters from `first` on; fewer (or none) when the line is shorter.
std::string characters(const std::string& line, std::size_t first, std::size_t count) {
  return first < line.size() ? line.substr(first, count) : std::string{};
}

// A line without a separator from the fifth character on (an empty line among them) is a record with an
// empty text, whose value is read from the whole line.
CellRecord read_cell_record(const std::string& line) {
  CellRecord record;
  record.column = console::to_whole16(NumberText::parse(characters(line, 0, 2)));
  record.row = console::to_whole16(NumberText::parse(characters(line, 2, 2)));
  const std::size_t separator = line.find(SEPARATOR, TEXT_START);
  if (separator == std::string::npos) {
    record.value = console::to_single(NumberText::parse(line));
  } else {
    record.text = line.substr(TEXT_START, separator - TEXT_START);
    record.value = console::to_single(NumberText::parse(line.substr(separator + 1)));
  }
  return record;
}

// What a data file gives one cell of the grid: the last record that names it.
struct LoadedCell {
  bool named = false;
  std::string text;
  CellValue value = 0;
};

// The whole file is read before the grid changes, so that a file that cannot be read leaves it as it was.
// It is read line by line and only the last record of each cell of the grid is kept (a line naming a
// cell outside the grid is passed over), so the memory it takes is that of the grid, not of the file.
std::vector<LoadedCell> read_data_file(const std::string& file_name) {
  std::vector<LoadedCell> cells(static_cast<std::size_t>(MATRIX_SIZE) * MATRIX_SIZE);
  TextFile data_file(READ_FILE_NUMBER);
  console::set_place(DATA_FILE_PLACE);
  on_named_file([&] {
    data_file.open_input(file_name);
    while (!data_file.at_end()) {
      CellRecord record = read_cell_record(data_file.read_line());
      if (!inside_grid(record.column, record.row)) continue;
      LoadedCell& cell =
          cells[static_cast<std::size_t>(record.column) * MATRIX_SIZE + static_cast<std::size_t>(record.row)];
      cell = {true, std::move(record.text), record.value};
    }
    data_file.close();
  });
  return cells;
}

// The cells go into a new file beside the named one, which takes the old file's place only once every
// cell is written: a save that fails leaves the previous file as it was.
void write_data_file(const std::string& file_name) {
  TextFile data_file(SAVE_FILE_NUMBER);
  on_named_file([&] {
    data_file.open_output_replacing(file_name);
    for (int row = 0; row < MATRIX_SIZE; ++row) {
      for (int column = 0; column < MATRIX_SIZE; ++column) {
        if (cell_text[column][row].empty()) continue;
        data_file.print(cell_record_line(column, row));
        data_file.new_line();
      }
    }
    data_file.commit_output();
  });
}

// Closes a file of a command that failed. A device that failed once may fail again on closing (a printer
// command that has ended); that second failure of the same file adds nothing to the message.
void close_failed_file(int number) {
  try {
    TextFile(number).close();
  } catch (const console::RunError&) {
  }
}

}  // namespace

bool named_file_in_use = false;

bool file_error_route(const console::RunError& error) {
  const bool named_file = named_file_in_use;
  named_file_in_use = false;
  if (!named_file) return false;
  // The missing data file of a load takes the "FILE NOT FOUND" route.
  if (error.number == console::run_error::FILE_NOT_FOUND && error.place == DATA_FILE_PLACE) return false;
  // Closing a number that is not open does nothing; a save's new file is removed on closing.
  close_failed_file(READ_FILE_NUMBER);
  close_failed_file(SAVE_FILE_NUMBER);
  close_failed_file(PRINTER_FILE_NUMBER);
  TextConsole::locate(3, 1);
  TextConsole::print("FILE ERROR" + NumberText::print_form(static_cast<std::int32_t>(error.number)));
  TextConsole::new_line();
  console::Keyboard::wait_key();
  return true;
}

void save_command() {
  // No numbered place: a failure here is never taken for one of the load's.
  console::set_place(0);
  TextConsole::clear();
  TextConsole::set_colors(PROMPT_FOREGROUND, console::color::BLACK);
  const std::string name = TextConsole::input_line("SAVE AS [.CLD]: ");
  if (name.empty()) {
    TextConsole::clear();
    return;
  }
  const std::string file_name = name + DATA_FILE_EXTENSION;
  write_data_file(file_name);
  current_file_name = file_name;
}

void load_command() {
  TextConsole::clear();
  TextConsole::set_colors(LISTING_FOREGROUND, console::color::BLACK);
  TextConsole::set_print_window(LISTING_TOP_ROW, LISTING_BOTTOM_ROW);
  console::set_place(LISTING_PLACE);
  // With no data file the handler prints "NOT FOUND" in the listing, and the name is asked for anyway.
  run_step([] { console::FileSystem::list_files(DATA_FILE_PATTERN); });

  TextConsole::reset_print_window();
  TextConsole::locate(1, 1);
  TextConsole::set_colors(PROMPT_FOREGROUND, console::color::BLACK);
  const std::string name = TextConsole::input_line("LOAD FILE [.CLD]: ");
  if (name.empty()) {
    TextConsole::clear();
    return;
  }
  load_name = name;

  TextConsole::locate(2, 1);
  TextConsole::print("MERGE FILE ? (Y/N)");
  const std::string key = console::Keyboard::wait_key();
  TextConsole::print(key);
  // Only the letter Y, in either case, merges; any other key (Enter and Esc too) replaces the grid.
  const bool merge = key == "Y" || key == "y";

  std::vector<LoadedCell> loaded = read_data_file(name + DATA_FILE_EXTENSION);
  if (!merge) clear_all_cells();
  for (int column = 0; column < MATRIX_SIZE; ++column) {
    for (int row = 0; row < MATRIX_SIZE; ++row) {
      LoadedCell& cell =
          loaded[static_cast<std::size_t>(column) * MATRIX_SIZE + static_cast<std::size_t>(row)];
      if (!cell.named) continue;
      cell_text[column][row] = std::move(cell.text);
      cell_value[column][row] = cell.value;
    }
  }

  console::set_place(LOAD_END_PLACE);
  cursor_column = 0;
  cursor_row = 0;
  window_left = 0;
  window_top = 0;
  current_file_name = name + DATA_FILE_EXTENSION;
}

}  // namespace celora
