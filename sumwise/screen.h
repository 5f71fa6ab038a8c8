// The screen: the cell line on row 1, the header bar and row labels, the window of cells, the cursor bar and
// the computed-cell bar (colours of single screen cells), the live status line on row 25, the opening title
// animation and splash screen, and the full redraw that End interrupts.
#pragma once

#include <string>

namespace sumwise {

// A row number in two digits, with a "0" in front below 10 (05, 12), as the screen and equations write it.
std::string two_digit_row(int row);

void draw_cell_line();
void draw_cursor_bar();
// The highlight bar on a cell just computed or summed, when bold_option is "ON" and the cell shows.
void mark_computed_cell(int row, int column);
void erase_cursor_bar();
void draw_status_line();
void play_title_animation();
void draw_splash_screen();
void draw_headers();
// Every cell of the window, rows outer; End stops the drawing.
void draw_visible_cells();
// One cell, unless a fixed title hides it or it is off the window.
void draw_cell_if_visible(int row, int column);
void locate_and_draw_cell(int row, int column);
// One cell at the cursor, in the current colours; never fails, whatever the cell holds.
void draw_cell(int row, int column);
// Blanks row 1 (columns 1 to 78); cursor to row 1, column 1.
void clear_prompt_line();
// Rows 1 to 24 anew.
void redraw();

}  // namespace sumwise
