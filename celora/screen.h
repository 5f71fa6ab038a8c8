// The rows that a redraw writes on the 80 by 25 screen: the title row with the file name, the column
// headers, the row labels, the status row of the cursor cell and the function-key legend, and the
// two-digit form of a cell coordinate used on screen, in prompts and in the data file.
#pragma once

#include <cstdint>
#include <string>

namespace celora {

// Row 1: the program's name and the file name field at column 60; hides the cursor; leaves 12 on 0.
void draw_title_row();
// Rows 24 and 25 in 14 on 0, without new lines; leaves 0 on 7.
void draw_key_legend();
// Row 2 in 0 on 7: the numbers of the visible columns; ends with a new line; leaves 7 on 0.
void draw_headers();
// The label of grid row `row` at the start of its screen row (0 on 7); leaves 7 on 0.
void draw_row_label(int row);
// Row 23: the cursor cell's coordinates, raw text and value; ends with a new line; leaves 2 on 0.
void draw_cell_line();

// The last two characters of "00" followed by the digits of n: "05" for 5, "00" for 100, "05" for -5.
std::string two_digit_text(std::int16_t n);

// The status text of the cursor cell, as row 23 shows it: C03:R12 (blank) [ 0 ].
std::string cell_line_text();

}  // namespace celora
