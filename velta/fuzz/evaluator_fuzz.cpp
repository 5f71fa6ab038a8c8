// Fuzz target: the evaluator. The input gives a few cells (column, row and value text each), a few names
// and a formula; the formula is evaluated as a formula entry is, with keys for the expression error's
// wait. The value is finite.
#include <cmath>
#include <cstdint>
#include <string>

#include "velta/evaluator.h"
#include "velta/fuzz/velta_fuzzing.h"
#include "velta/screen.h"
#include "velta/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velta;
  fuzzing::empty_run_folder();
  console::testing::FuzzInput input(data, size);
  fuzzing::run_as_program(
      [&] {
        const int cells = input.byte() % 8;
        for (int cell = 0; cell < cells; ++cell) {
          cursor_column = static_cast<std::int16_t>(1 + input.byte() % 12);
          cursor_row = static_cast<std::int16_t>(1 + input.byte() % 30);
          value_text = input.text_until('\n');
          console::testing::run_past_failure([] { store_value(); });
        }
        const int names = input.byte() % 3;
        for (int slot = 1; slot <= names; ++slot) {
          const auto column = static_cast<std::int16_t>(1 + input.byte() % 12);
          const auto row = static_cast<std::int16_t>(1 + input.byte() % 30);
          name_table[static_cast<std::size_t>(slot)] = NameEntry{input.text_until('\n'), column, row};
        }
        cursor_column = 1;
        cursor_row = 1;
        console::testing::run_past_failure(redraw);
        edit_text = input.rest();
        const std::string formula = edit_text;
        console::testing::run_past_failure([&] {
          const CellValue value = evaluate_formula();
          if (!std::isfinite(value)) console::testing::finding("a value not finite from " + formula);
        });
        console::testing::run_past_failure(redraw);
      },
      std::string(20, ' '));
  return 0;
}
