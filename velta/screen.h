// The worksheet on the text screen: the column bar, the row numbers, the cells of the window, the
// highlighted cursor cell with the status row, and the one-row scrolls that copy screen rows. The same
// cell drawing writes a cell to the printer for the Print command.
#pragma once

#include <cstdint>

namespace velta {

// Where a column's cells stand: the screen offset x (0-based; the cell starts at screen column x + 1)
// and the width.
struct ColumnPlace {
  int x = 6;
  int width = 0;
};

// The cursor to the 0-based column x and row y; every prompt and message is placed with it.
void print_at(int x, int y);
// The whole grid, column bar and row numbers again; sets window_right and window_bottom; the cursor
// cell highlighted with the status rows.
void redraw();
// The column bar on row 3 and the row numbers of rows 4 to 25; returns the number of visible columns.
int draw_headers();
// Every value entry of the columns first_column..last_column and the rows first_row..last_row, placed
// on the screen from the row `top`.
void draw_visible_cells(std::int16_t first_column, std::int16_t last_column, std::int16_t first_row,
                        std::int16_t last_row, std::int16_t top);
// The first value slot whose cell is at or after (column, row) in cell order.
int find_first_entry_in_column(std::int16_t column, std::int16_t row);
// The place of a column, counted from window_left.
ColumnPlace column_screen_x(std::int16_t column);
// One cell (a value slot, or -1 for none) in exactly place.width characters: on the screen at row
// row - top + 4, or to the printer while printing_to_printer is set.
void draw_cell(int slot, std::int16_t row, std::int16_t top, const ColumnPlace& place);
// The cursor cell, highlighted or plain by highlight_on; when highlighted rows 1 and 2 are cleared and
// row 2 shows the cell's address and its formula or value text.
void draw_current_cell();
// Screen rows 4 to 24 one row down; rows 5 to 25 one row up (cell copies, the cursor stays).
void scroll_rows_down();
void scroll_rows_up();

}  // namespace velta
