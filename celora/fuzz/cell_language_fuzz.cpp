// Fuzz target: the cell language and the evaluator: any entries (one per line of the input) in the
// visible window, with any stored values, evaluated twice in screen order as redraws do. An evaluation
// leaves the raw entry as it was, a field of exactly nine characters, and 0 in every cell that does not
// show a number; a number shown is a finite single.
#include <cmath>
#include <cstdint>
#include <string>

#include "celora/cell_language.h"
#include "celora/display_formats.h"
#include "celora/fuzz/celora_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celora;
  fuzzing::empty_run_folder();
  console::testing::FuzzInput input(data, size);
  fuzzing::run_as_program([&] {
    for (int cell = 0; cell < VISIBLE_COLUMNS * VISIBLE_ROWS && !input.empty(); ++cell) {
      const int column = cell % VISIBLE_COLUMNS;
      const int row = cell / VISIBLE_COLUMNS;
      cell_text[column][row] = input.text_until('\n');
      const auto value = input.raw<float>();
      cell_value[column][row] = std::isfinite(value) ? value : 0;
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < VISIBLE_ROWS; ++row) {
        for (int column = 0; column < VISIBLE_COLUMNS; ++column) {
          const std::string entry = cell_text[column][row];
          evaluate_cell(column, row);
          const std::string field = cell_field();
          if (cell_text[column][row] != entry) console::testing::finding("the entry changed: " + entry);
          if (field.size() != static_cast<std::size_t>(CELL_WIDTH))
            console::testing::finding("a field of " + std::to_string(field.size()) + " for " + entry);
          if (!display_is_number && cell_value[column][row] != 0)
            console::testing::finding("a cell without a number stores one: " + entry);
          if (!std::isfinite(cell_value[column][row]))
            console::testing::finding("a value not finite: " + entry);
        }
      }
    }
  });
  return 0;
}
