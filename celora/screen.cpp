// The title row, column headers, row labels, status row and key legend of the grid screen. Each routine
// writes its own row in its own colours and leaves the colours that the next step of the redraw expects.
#include "celora/screen.h"

#include "celora/display_formats.h"
#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::TextConsole;
namespace color = console::color;

// The vertical bar of code page 437 that separates the labels and headers from the cells.
constexpr char BAR = console::cp437::BOX_VERTICAL;

constexpr int TITLE_ROW = 1;
constexpr int HEADER_ROW = 2;
constexpr int FIRST_CELL_ROW = 3;
constexpr int CELL_LINE_ROW = 23;
constexpr int FILE_NAME_COLUMN = 60;
constexpr int FILE_NAME_WIDTH = 12;

constexpr const char* LEGEND_FIRST_ROW =
    "F1=HELP F2=EDIT       F3=LOAD    F4=SAVE   F5=GOTO F6=INSERT F7=DELETE F8=DOS ";
constexpr const char* LEGEND_SECOND_ROW = "F9=QUIT F10=CLEAR ALL F11=MEMORY F12=PRINT";

// One header field of 9 characters: the bar, then the column's two digits centred, or only blanks for a
// column beyond the grid.
std::string header_field(int column) {
  if (column >= MATRIX_SIZE) return std::string(1, BAR) + std::string(8, ' ');
  return std::string(1, BAR) + "   " + two_digit_text(static_cast<std::int16_t>(column)) + "   ";
}

}  // namespace

std::string two_digit_text(std::int16_t n) {
  const std::string digits = console::NumberText::to_text(static_cast<std::int32_t>(n)).substr(1);
  const std::string padded = "00" + digits;
  return padded.substr(padded.size() - 2);
}

void draw_title_row() {
  TextConsole::locate(TITLE_ROW, 1);
  TextConsole::set_cursor_visible(false);
  // The background is black on every path that reaches the title row.
  TextConsole::set_foreground(color::LIGHT_RED);
  TextConsole::print(std::string(build::TITLE_ROW_TEXT));
  TextConsole::new_line();
  TextConsole::locate(TITLE_ROW, FILE_NAME_COLUMN);
  TextConsole::print(text_field(console::ascii_upper(current_file_name), FILE_NAME_WIDTH));
}

void draw_key_legend() {
  TextConsole::set_colors(color::YELLOW, color::BLACK);
  TextConsole::locate(24, 1);
  TextConsole::print(LEGEND_FIRST_ROW);
  TextConsole::locate(25, 1);
  TextConsole::print(LEGEND_SECOND_ROW);
  TextConsole::set_colors(color::BLACK, color::LIGHT_GRAY);
}

void draw_headers() {
  TextConsole::locate(HEADER_ROW, 1);
  TextConsole::print("    ");
  for (int column = window_left; column < window_left + VISIBLE_COLUMNS; ++column) {
    TextConsole::print(header_field(column));
  }
  TextConsole::print(std::string(1, BAR) + "   ");
  TextConsole::new_line();
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
}

void draw_row_label(int row) {
  TextConsole::locate(row - window_top + FIRST_CELL_ROW, 1);
  TextConsole::set_colors(color::BLACK, color::LIGHT_GRAY);
  if (row >= MATRIX_SIZE) {
    TextConsole::print(std::string(4, ' ') + BAR);
  } else {
    TextConsole::print(" " + two_digit_text(static_cast<std::int16_t>(row)) + " " + BAR);
  }
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
}

std::string cell_line_text() {
  // The commands keep the cursor inside the grid; the test only keeps a fault elsewhere from reading
  // outside the tables.
  const bool inside = inside_grid(cursor_column, cursor_row);
  const std::string text = inside ? cell_text[cursor_column][cursor_row] : std::string{};
  const CellValue value = inside ? cell_value[cursor_column][cursor_row] : 0;
  return "C" + two_digit_text(cursor_column) + ":R" + two_digit_text(cursor_row) + " " +
         (text.empty() ? std::string("(blank)") : text) + " [" + console::NumberText::print_form(value) + "]";
}

void draw_cell_line() {
  TextConsole::locate(CELL_LINE_ROW, 1);
  TextConsole::print(std::string(79, ' '));
  TextConsole::locate(CELL_LINE_ROW, 1);
  TextConsole::set_colors(color::GREEN, color::BLACK);
  // One text, not cut: a long entry runs on into rows 24 and 25, which the next legend rewrites.
  TextConsole::print(cell_line_text());
  TextConsole::new_line();
}

}  // namespace celora
