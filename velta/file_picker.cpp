// The picker grid and the listing of worksheet files. The listing has the command interpreter write the
// names into a scratch file of the program's own, created new under a name that no file of the folder
// has and deleted after, so that no user's file is ever emptied or deleted by it. Each line of that file is
// one name; only names whose last four characters are ".WKS" count, and the first 105 of them fill the grid
// row by row.
#include "velta/file_picker.h"

#include <string_view>

#include "console/console.h"
#include "velta/screen.h"
#include "velta/selector.h"
#include "velta/state.h"

namespace velta {

namespace line {
inline constexpr int LIST_DATA_FILES = 27050;
inline constexpr int LISTING_COMMAND = 27210;
inline constexpr int LISTING_OPEN = 27250;
inline constexpr int LISTING_END_TEST = 27500;
inline constexpr int LISTING_READ = 27530;
inline constexpr int LISTING_CLOSE = 27810;
inline constexpr int LISTING_DELETE = 27850;
inline constexpr int LISTING_NONE = 27890;
inline constexpr int PICK_FROM_GRID = 27930;
inline constexpr int PICK_KEY = 28290;
inline constexpr int CLEAR_PICKER_GRID = 25890;
inline constexpr int FILL_PICKER_WITH_NAMES = 26010;
}  // namespace line

namespace {

using console::TextConsole;

constexpr std::string_view EMPTY_PLACE = "        ";
constexpr std::string_view DATA_FILE_EXTENSION = ".WKS";
constexpr int PLACE_SPACING = 11;  // screen columns from one place to the next
constexpr int FIRST_PLACE_ROW = 4;
constexpr int NO_FILES_SECONDS = 5;
constexpr const char* SCRATCH_EXTENSION = "$$$";

std::string& place(int row, int column) {
  return picker_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void print_place(int row, int column) {
  TextConsole::locate(row + FIRST_PLACE_ROW - 1, PLACE_SPACING * (column - 1) + 1);
  TextConsole::print(place(row, column));
}

bool ends_in_data_file_extension(const std::string& text) {
  return text.size() >= DATA_FILE_EXTENSION.size() &&
         std::string_view(text).substr(text.size() - DATA_FILE_EXTENSION.size()) == DATA_FILE_EXTENSION;
}

// Fills the places from the listing file, row by row; false when it held no worksheet file.
bool fill_picker_from_listing(console::TextFile& listing) {
  bool filled = false;
  for (int row = 1; row <= PICKER_ROWS; ++row) {
    for (int column = 1; column <= PICKER_COLUMNS; ++column) {
      for (;;) {
        console::set_place(line::LISTING_END_TEST);
        if (listing.at_end()) return filled;
        console::set_place(line::LISTING_READ);
        const std::string name = listing.read_line();
        if (!ends_in_data_file_extension(name)) continue;
        place(row, column) = name.substr(0, name.size() - DATA_FILE_EXTENSION.size());
        filled = true;
        break;
      }
    }
  }
  return filled;
}

// The file the listing goes into: one of the program's own, created new under a name that no file of the
// folder has. Where no file can be created the command interpreter could not write its listing either:
// the listing file is missing where it is opened.
std::string create_listing_file() {
  try {
    return console::FileSystem::create_scratch_file(SCRATCH_EXTENSION);
  } catch (const console::RunError&) {
    console::set_place(line::LISTING_OPEN);
    console::RunError::raise(console::run_error::FILE_NOT_FOUND);
  }
}

}  // namespace

void clear_picker_grid() {
  console::set_place(line::CLEAR_PICKER_GRID);
  for (int row = 1; row <= PICKER_ROWS; ++row) {
    for (int column = 1; column <= PICKER_COLUMNS; ++column) place(row, column) = EMPTY_PLACE;
  }
}

void fill_picker_with_names() {
  console::set_place(line::FILL_PICKER_WITH_NAMES);
  for (int slot = 1; slot <= MAX_NAMES; ++slot) {
    const std::string& name = name_table[static_cast<std::size_t>(slot)].name;
    if (name.empty()) return;
    place((slot - 1) / PICKER_COLUMNS + 1, (slot - 1) % PICKER_COLUMNS + 1) = name;
  }
}

bool list_data_files() {
  console::set_place(line::LIST_DATA_FILES);
  console::set_place(line::LISTING_COMMAND);
  const std::string scratch_name = create_listing_file();
  console::CommandShell::run("DIR /B *.WKS > " + scratch_name);
  console::TextFile listing(FILE_NUMBER);
  console::set_place(line::LISTING_OPEN);
  listing.open_input(scratch_name);
  const bool found = fill_picker_from_listing(listing);
  console::set_place(line::LISTING_CLOSE);
  listing.close();
  console::set_place(line::LISTING_DELETE);
  console::FileSystem::delete_files(scratch_name);
  if (!found) {
    console::set_place(line::LISTING_NONE);
    print_at(0, 5);
    TextConsole::print("No worksheet files...");
    TextConsole::new_line();
    console::SystemClock::sleep(NO_FILES_SECONDS);
    return false;
  }
  pick_from_grid();
  return true;
}

void pick_from_grid() {
  console::set_place(line::PICK_FROM_GRID);
  TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
  for (int row = 1; row <= PICKER_ROWS; ++row) {
    for (int column = 1; column <= PICKER_COLUMNS; ++column) print_place(row, column);
  }
  picker_row = 1;
  picker_column = 1;
  for (;;) {
    TextConsole::set_colors(console::color::BLACK, console::color::CYAN);
    print_place(picker_row, picker_column);
    console::set_place(line::PICK_KEY);
    const int code = read_key_code();
    TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
    print_place(picker_row, picker_column);
    if (code == key::UP && picker_row > 1) --picker_row;
    if (code == key::DOWN && picker_row < PICKER_ROWS) ++picker_row;
    if (code == key::RIGHT && picker_column < PICKER_COLUMNS) ++picker_column;
    if (code == key::LEFT && picker_column > 1) --picker_column;
    if (code == key::ENTER && !place(picker_row, picker_column).empty()) return;
  }
}

const std::string& picked_place() {
  return place(picker_row, picker_column);
}

}  // namespace velta
