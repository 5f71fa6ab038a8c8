// Printing a block of cells (F12): from the cursor cell to a lower right corner that the user types,
// nine characters per cell, to the printer device named in the settings file.
#pragma once

#include <cstdint>

namespace celora {

// F12: asks for the lower right corner and prints the block.
void print_command();
// Writes the nine-character field of one cell to the open printer file.
void print_cell(std::int16_t column, std::int16_t row);

}  // namespace celora
