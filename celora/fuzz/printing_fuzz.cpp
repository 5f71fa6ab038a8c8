// Fuzz target: printing a block of any cells with any stored values to a file: the printout is the
// opening line, one line of nine characters per cell for each row, and the condensed-off line.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "celora/fuzz/celora_fuzzing.h"
#include "celora/printing.h"
#include "celora/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celora;
  fuzzing::empty_run_folder();
  console::testing::FuzzInput input(data, size);
  // The block starts in cells 0 to 3 and spans at most six columns and six rows, so its far corner
  // is at most 8,8. That keeps it inside the 10 by 10 area filled below.
  const int first_column = input.byte() % 4;
  const int first_row = input.byte() % 4;
  const int last_column = first_column + input.byte() % 6;
  const int last_row = first_row + input.byte() % 6;
  // Types 1 and 2 have codes of their own; 0 and 3 leave the codes empty, so both cases are
  // printed.
  const int type = input.byte() % 4;
  std::size_t expected = 0;
  fuzzing::run_as_program(
      [&] {
        // Cells are filled row by row: cell 23 is column 3, row 2. When the input runs out, the
        // remaining cells keep the starting state.
        for (int cell = 0; cell < 100 && !input.empty(); ++cell) {
          const int column = cell % 10;
          const int row = cell / 10;
          cell_text[column][row] = input.text_until('\n');
          const auto value = input.raw<float>();
          cell_value[column][row] = std::isfinite(value) ? value : 0;
        }
        printer_device = "PRINT.TXT";
        printer_type = static_cast<std::int16_t>(type);
        // The codes follow from printer_type, so this comes after it is set and before
        // printer_codes is measured for the expected size.
        choose_printer_codes();
        cursor_column = static_cast<std::int16_t>(first_column);
        cursor_row = static_cast<std::int16_t>(first_row);
        const int column_count = last_column - first_column + 1;
        const int row_count = last_row - first_row + 1;
        const auto columns = static_cast<std::size_t>(column_count);
        const auto rows = static_cast<std::size_t>(row_count);
        // Each line end counts two bytes. With type 1, whose last code is one byte, a block of 2
        // columns by 3 rows gives 2 + 3 * (18 + 2) + 1 + 2 = 65.
        expected = 2 + rows * (columns * CELL_WIDTH + 2) + printer_codes[3].size() + 2;
        fuzzing::run_command(print_command);
      },
      std::to_string(last_column) + "," + std::to_string(last_row) + "{Enter}");
  std::ifstream file(fuzzing::run_folder() / "PRINT.TXT", std::ios::binary);
  std::stringstream printout;
  printout << file.rdbuf();
  // Only the length is compared, so a field that is too long or too short, or a missing row, shows
  // up, but wrong characters of the right width do not.
  if (printout.str().size() != expected)
    console::testing::finding("a printout of " + std::to_string(printout.str().size()) + " bytes, not " +
                              std::to_string(expected));
  return 0;
}
