// The worksheet on the text screen. Row 3 is the column bar, rows 4 to 25 hold the row numbers in
// columns 1 to 6 and the cells of the visible columns from column 7 on; the cursor cell is drawn black
// on cyan and row 2 then shows its address and contents. The screen is the only record of what is
// shown: a one-row move of the window copies 21 rows cell by cell and draws only the new row.
//
// A column whose width cannot be drawn (a negative width), a window column below 1 and a cell that
// would stand outside the screen are drawn blank instead of failing, so that no content can stop the
// redraw that the error handler's return to A1 makes.
#include "velta/screen.h"

#include <string>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/display_formats.h"
#include "velta/main_loop.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace {

using console::TextConsole;
namespace color = console::color;

constexpr int LAST_GRID_ROW = 25;
constexpr int GRID_COLUMN = 7;  // the first screen column of the cells
constexpr int BAR_ROW = 3;
constexpr int BAR_LENGTH = 79;   // the column bar's blanks; a column must end at column 79
constexpr int GRID_BLANKS = 72;  // blanks of a grid row from column 7
constexpr int ROW_NUMBER_WIDTH = 6;
constexpr int STATUS_ROW = 2;
constexpr int STATUS_TEXT_COLUMN = 8;

// The width of a column; columns below 0 have none (0). A column beyond the table is a subscript out
// of range.
int width_of(int column) {
  if (column < 0) return 0;
  if (column > MAX_COLUMNS) console::RunError::raise(console::run_error::SUBSCRIPT_OUT_OF_RANGE);
  return column_widths[static_cast<std::size_t>(column)];
}

std::int16_t checked_sum(int a, int b) {
  return console::to_whole16(static_cast<double>(a) + b);
}

void output(const std::string& text) {
  if (printing_to_printer) {
    console::Printer::print(text);
  } else {
    TextConsole::print(text);
  }
}

}  // namespace

void print_at(int x, int y) {
  TextConsole::locate(y + 1, x + 1);
}

void redraw() {
  console::set_place(line::REDRAW_BLANK);
  const std::string blanks(GRID_BLANKS, ' ');
  for (int row = FIRST_GRID_ROW; row <= LAST_GRID_ROW; ++row) {
    TextConsole::locate(row, GRID_COLUMN);
    TextConsole::print(blanks);
  }
  console::set_place(line::REDRAW_HEADERS);
  TextConsole::locate(1, 1);
  const int visible = draw_headers();
  console::set_place(line::REDRAW_RIGHT);
  window_right = checked_sum(window_left, visible - 1);
  console::set_place(line::REDRAW_BOTTOM);
  window_bottom = checked_sum(window_top, VISIBLE_ROWS - 1);
  console::set_place(line::REDRAW_CELLS);
  draw_visible_cells(window_left, window_right, window_top, window_bottom, window_top);
  console::set_place(line::REDRAW_PULL_CURSOR);
  if (cursor_column > window_right) cursor_column = window_right;
  console::set_place(line::REDRAW_HIGHLIGHT);
  highlight_on = true;
  draw_current_cell();
}

int draw_headers() {
  console::set_place(line::HEADERS_BAR);
  TextConsole::set_colors(color::BLACK, color::CYAN);
  TextConsole::locate(BAR_ROW, 1);
  TextConsole::print(std::string(BAR_LENGTH, ' '));
  int x = ROW_NUMBER_WIDTH;
  int shown = 0;
  int column = window_left;
  for (int j = 1; j <= MAX_VISIBLE_COLUMNS; ++j, ++column) {
    console::set_place(line::HEADERS_LETTERS);
    // Letters exist only for columns from 1 on; a column below 1 stands blank in the bar.
    if (column >= 1 && column <= MAX_COLUMNS + 1) column_to_letters(static_cast<std::int16_t>(column));
    console::set_place(line::HEADERS_PAST_LAST_COLUMN);
    if (column > MAX_COLUMNS) console::RunError::raise(console::run_error::SUBSCRIPT_OUT_OF_RANGE);
    const int width = width_of(column);
    console::set_place(line::HEADERS_FIT);
    if (x + width > BAR_LENGTH) break;
    console::set_place(line::HEADERS_PRINT_LETTERS);
    const int half = width >= 0 ? width / 2 : -((-width + 1) / 2);  // toward minus infinity
    const int letters_column = x + half + 1;
    if (column >= 1 && letters_column >= 1 && letters_column <= console::SCREEN_COLUMNS) {
      TextConsole::locate(BAR_ROW, letters_column);
      TextConsole::print(column_letters);
      TextConsole::new_line();
    }
    x += width;
    ++shown;
  }
  console::set_place(line::HEADERS_COUNT);
  for (int row = FIRST_GRID_ROW; row <= LAST_GRID_ROW; ++row) {
    console::set_place(line::HEADERS_ROW_BLANKS);
    TextConsole::locate(row, 1);
    TextConsole::print(std::string(ROW_NUMBER_WIDTH, ' '));
    console::set_place(line::HEADERS_ROW_NUMBER);
    const std::int16_t number = checked_sum(window_top, row - FIRST_GRID_ROW);
    TextConsole::locate(row, 1);
    TextConsole::print(console::NumberText::print_form(static_cast<std::int32_t>(number)));
  }
  console::set_place(line::HEADERS_COLORS);
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  return shown;
}

void draw_visible_cells(std::int16_t first_column, std::int16_t last_column, std::int16_t first_row,
                        std::int16_t last_row, std::int16_t top) {
  console::set_place(line::DRAW_VISIBLE_CELLS);
  for (int column = first_column; column <= last_column; ++column) {
    console::set_place(line::DRAW_VISIBLE_FIRST);
    int slot = find_first_entry_in_column(static_cast<std::int16_t>(column), first_row);
    console::set_place(line::DRAW_VISIBLE_PLACE);
    const ColumnPlace place = column_screen_x(static_cast<std::int16_t>(column));
    while (slot <= MAX_VALUES) {
      const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
      if (entry.column != column || entry.row < first_row || entry.row > last_row) break;
      console::set_place(line::DRAW_VISIBLE_CELL);
      draw_cell(slot, entry.row, top, place);
      ++slot;
    }
  }
}

int find_first_entry_in_column(std::int16_t column, std::int16_t row) {
  console::set_place(line::FIND_FIRST_ENTRY);
  for (int slot = 1; slot <= MAX_VALUES; ++slot) {
    const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
    if (entry.column > column || (entry.column == column && entry.row >= row)) return slot;
  }
  // No slot before the end of the table (a column after the end marker's): nothing to draw there.
  return MAX_VALUES + 1;
}

ColumnPlace column_screen_x(std::int16_t column) {
  console::set_place(line::COLUMN_SCREEN_X_FIRST);
  ColumnPlace place;
  if (column <= window_left) {
    // A column left of the window counts no width: it takes the place and width of window_left.
    place.width = width_of(window_left);
    return place;
  }
  console::set_place(line::COLUMN_SCREEN_X_WIDTHS);
  for (int before = window_left; before < column; ++before) place.x += width_of(before);
  place.width = width_of(column);
  return place;
}

void draw_cell(int slot, std::int16_t row, std::int16_t top, const ColumnPlace& place) {
  console::set_place(line::DRAW_CELL_LOCATE);
  if (!printing_to_printer) {
    // A cell that would stand outside the screen is not drawn.
    if (place.x + 1 < 1 || place.x + 1 > console::SCREEN_COLUMNS) return;
    TextConsole::locate(row - top + FIRST_GRID_ROW, place.x + 1);
  }
  const int width = place.width;
  if (slot < 1 || slot > MAX_VALUES) {
    console::set_place(line::DRAW_CELL_BLANK);
    const std::string blanks(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
    console::set_place(line::DRAW_CELL_PRINT);
    if (!blanks.empty()) output(blanks);
    return;
  }
  const std::string& text = value_table[static_cast<std::size_t>(slot)].text;
  const char first = text.empty() ? '\0' : text.front();
  if ((first >= '0' && first <= '9') || first == '.' || first == '-') {
    console::set_place(line::DRAW_CELL_NUMBER);
    draw_number(slot, width);
    return;
  }
  // A label (or any other text) from its second character on, cut or padded to the width.
  console::set_place(line::DRAW_CELL_LABEL);
  if (width <= 0) return;
  std::string shown = text.size() > 1 ? text.substr(1) : std::string{};
  shown.resize(static_cast<std::size_t>(width), ' ');
  console::set_place(line::DRAW_CELL_PRINT);
  output(shown);
}

void draw_current_cell() {
  console::set_place(line::CURRENT_FIND);
  const int slot = find_value_entry(cursor_column, cursor_row);
  console::set_place(line::CURRENT_COLORS);
  if (highlight_on) {
    TextConsole::set_colors(color::BLACK, color::CYAN);
  } else {
    TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  }
  console::set_place(line::CURRENT_DRAW);
  const ColumnPlace place = column_screen_x(cursor_column);
  draw_cell(slot, cursor_row, window_top, place);
  console::set_place(line::CURRENT_PLAIN);
  if (!highlight_on) {
    TextConsole::set_colors(color::BLACK, color::CYAN);
    return;
  }
  console::set_place(line::CURRENT_STATUS_COLORS);
  TextConsole::set_colors(color::LIGHT_GRAY, color::BLACK);
  console::set_place(line::CURRENT_LETTERS);
  column_to_letters(cursor_column);
  console::set_place(line::CURRENT_CLEAR);
  clear_top_lines();
  console::set_place(line::CURRENT_ADDRESS);
  draw_cell_address();
  console::set_place(line::CURRENT_FORMULA);
  const int formula_slot = find_formula_entry();
  if (formula_slot != -1) {
    TextConsole::locate(STATUS_ROW, STATUS_TEXT_COLUMN);
    TextConsole::print(formula_table[static_cast<std::size_t>(formula_slot)].text);
    return;
  }
  console::set_place(line::CURRENT_VALUE);
  if (slot != -1) {
    TextConsole::locate(STATUS_ROW, STATUS_TEXT_COLUMN);
    TextConsole::print(value_table[static_cast<std::size_t>(slot)].text);
  }
}

void scroll_rows_down() {
  console::set_place(line::SCROLL_ROWS_DOWN);
  for (int row = LAST_GRID_ROW - 1; row >= FIRST_GRID_ROW; --row) {
    for (int column = console::SCREEN_COLUMNS; column >= 1; --column) {
      TextConsole::write_cell(row + 1, column, TextConsole::read_cell(row, column));
    }
  }
}

void scroll_rows_up() {
  console::set_place(line::SCROLL_ROWS_UP);
  for (int row = FIRST_GRID_ROW + 1; row <= LAST_GRID_ROW; ++row) {
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      TextConsole::write_cell(row - 1, column, TextConsole::read_cell(row, column));
    }
  }
}

}  // namespace velta
