// Fuzz target: the equation normaliser and the evaluator. The input gives a starting value, an equation
// as typed and values for the cells of the first rows; the typed equation and its stored form are
// evaluated as a text, then stored in a cell and evaluated there and shown as COMPUTE does. A value the
// evaluator gives is finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "sumwise/equations.h"
#include "sumwise/fuzz/sumwise_fuzzing.h"
#include "sumwise/screen.h"

namespace {

void check_value(sumwise::CellValue value, const std::string& equation) {
  if (!std::isfinite(value)) console::testing::finding("a value not finite from " + equation);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumwise;
  fuzzing::empty_run_folder();
  console::testing::FuzzInput input(data, size);
  const auto start = input.raw<CellValue>();
  const CellValue start_value = std::isfinite(start) ? start : 0;
  const std::string typed = input.text_until('\n');
  fuzzing::run_as_program([&] {
    constexpr std::size_t COLUMNS = MAX_COLUMNS;
    for (std::size_t cell = 0; !input.empty() && cell < COLUMNS * (VISIBLE_ROWS - 1); ++cell) {
      const std::size_t row = 1 + cell / COLUMNS;
      const std::size_t column = 1 + cell % COLUMNS;
      const auto value = input.raw<CellValue>();
      format_code[row][column] = "G";
      cell_value[row][column] = std::isfinite(value) ? value : 0;
    }
    console::testing::run_past_failure(redraw);
    console::testing::run_past_failure([&] { check_value(evaluate_text(typed, start_value), typed); });
    std::string stored;
    console::testing::run_past_failure([&] { stored = normalise_equation(typed); });
    console::testing::run_past_failure([&] { check_value(evaluate_text(stored, start_value), stored); });
    // The cell below the filled rows, in the window: the equation as ENTER stores it.
    const int row = VISIBLE_ROWS;
    format_code[row][1] = "G";
    cell_text[row][1] = stored;
    console::testing::run_past_failure([&] {
      evaluate_cell(row, 1);
      check_value(cell_value[row][1], stored);
    });
    if (cell_text[row][1] != stored)
      console::testing::finding("the evaluation changed the equation " + stored);
    console::testing::run_past_failure(redraw);
  });
  return 0;
}
