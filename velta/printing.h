// The Print menu: the range to print, the printer setup, and Go, which prints the cells as they are
// drawn on the screen.
#pragma once

namespace velta {

void print_menu();
void print_range_command();
void printer_setup();
void print_range();
// The printer's line width back to the 80 columns it has before any Setup (Erase).
void reset_printer_width();

}  // namespace velta
