// Fuzz target: any text read as a sheet file, then shown, computed and shown again as a load and a
// COMPUTE do. Whatever the text holds, the sizes in use stay inside the limits and the matrix, and the
// cursor and the window on the sheet.
#include <cstdint>
#include <string>

#include "sumwise/compute.h"
#include "sumwise/fuzz/sumwise_fuzzing.h"
#include "sumwise/screen.h"
#include "sumwise/sheet_file.h"

namespace {

void check_sizes(const char* when) {
  using namespace sumwise;
  const auto inside = [](int value, int highest) { return value >= 1 && value <= highest; };
  if (!inside(row_limit, MAX_ROWS) || !inside(column_limit, MAX_COLUMNS) || !inside(matrix_rows, row_limit) ||
      !inside(matrix_columns, column_limit))
    console::testing::finding(std::string("sizes outside the limits ") + when + ": " +
                              std::to_string(matrix_rows) + " of " + std::to_string(row_limit) + " rows, " +
                              std::to_string(matrix_columns) + " of " + std::to_string(column_limit) +
                              " columns");
  if (!inside(cursor_row, matrix_rows) || !inside(cursor_column, matrix_columns))
    console::testing::finding(std::string("the cursor off the sheet ") + when);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumwise;
  fuzzing::empty_run_folder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzing::run_as_program([&] {
    console::testing::run_past_failure([&] {
      SheetTextLines lines(text);
      read_sheet(lines);
    });
    check_sizes("after the load");
    console::testing::run_past_failure(redraw);
    console::testing::run_past_failure(recalculate);
    console::testing::run_past_failure(redraw);
    check_sizes("after COMPUTE");
  });
  return 0;
}
