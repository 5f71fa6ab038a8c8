// COMPUTE: one pass over the sheet in use, rows outer (or columns outer when the compute order is "C"),
// evaluating every equation once; a cell that refers to one computed later uses that cell's old value.
// The End key stops the pass after the cell just computed.
#include "sumwise/compute.h"

#include "console/console.h"
#include "sumwise/equations.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

void recalculate() {
  statement(6010);
  clear_prompt_line();
  console::TextConsole::print("Computing...");
  erase_cursor_bar();
  statement(6020);
  if (compute_order == "C") {
    for (int column = 1; column <= matrix_columns; ++column) {
      for (int row = 1; row <= matrix_rows; ++row) {
        statement(6030);
        evaluate_cell(row, column);
        statement(6040);
        if (poll_for_end_key()) return;
      }
    }
    return;
  }
  for (int row = 1; row <= matrix_rows; ++row) {
    for (int column = 1; column <= matrix_columns; ++column) {
      statement(6050);
      evaluate_cell(row, column);
      statement(6060);
      if (poll_for_end_key()) return;
    }
  }
}

}  // namespace sumwise
