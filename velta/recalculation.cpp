// The F9 recalculation: every formula once, in the order of the formula table (by column, then row).
// No dependency order is worked out and nothing is iterated: a formula that reads a cell whose formula
// comes later in the table reads that cell's old value text.
#include "velta/recalculation.h"

#include <cstddef>

#include "console/console.h"
#include "velta/entry.h"
#include "velta/evaluator.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace line {
constexpr int RECALCULATE = 17290;
constexpr int RECALCULATE_FORMULA = 17370;
constexpr int RECALCULATE_NEW_ENTRY = 17415;
}  // namespace line

namespace {

// Blinking black on red.
constexpr int WAIT_FOREGROUND = console::color::BLACK + console::color::BLINK;
constexpr int WAIT_BACKGROUND = console::color::RED;

}  // namespace

void recalculate() {
  console::set_place(line::RECALCULATE);
  clear_prompt_line();
  console::TextConsole::set_colors(WAIT_FOREGROUND, WAIT_BACKGROUND);
  print_at(34, 0);
  console::TextConsole::print(" WAIT.... ");
  console::TextConsole::new_line();
  console::TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
  for (int slot = 1; slot <= MAX_FORMULAS; ++slot) {
    const FormulaEntry& formula = formula_table[static_cast<std::size_t>(slot)];
    if (formula.column == TABLE_END_MARK && formula.row == TABLE_END_MARK) {
      redraw();
      return;
    }
    console::set_place(line::RECALCULATE_FORMULA);
    edit_text = formula.text;
    const std::string text = result_text(evaluate_formula());
    const int value_slot = find_value_entry(formula.column, formula.row);
    if (value_slot != -1) {
      value_table[static_cast<std::size_t>(value_slot)].text = text;
    } else {
      // A formula whose cell has no value entry gets one at its sorted place.
      console::set_place(line::RECALCULATE_NEW_ENTRY);
      const std::int16_t saved_column = cursor_column;
      const std::int16_t saved_row = cursor_row;
      cursor_column = formula.column;
      cursor_row = formula.row;
      value_text = text;
      store_value();
      cursor_column = saved_column;
      cursor_row = saved_row;
    }
  }
  draw_current_cell();
}

}  // namespace velta
