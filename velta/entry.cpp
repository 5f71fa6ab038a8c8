// Putting content into cells: a formula after "=" (stored, then evaluated once for its own cell), a
// value after a digit, ".", "-" or "+", a label after any other plain key, the F2 edit of the cell's
// formula or value text in place, the F5 jump and the Width of the cursor's column. Every answer is
// typed in the row-1 editor.
#include "velta/entry.h"

#include <string>

#include "console/console.h"
#include "velta/addressing.h"
#include "velta/evaluator.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta {

namespace line {
constexpr int GO_TO_CELL = 14130;
constexpr int ENTER_FORMULA = 14690;
constexpr int ENTER_VALUE = 16850;
constexpr int ENTER_LABEL = 26530;
constexpr int WIDTH_COMMAND = 29610;
constexpr int WIDTH_SET = 29890;
constexpr int EDIT_CELL = 30050;
}  // namespace line

namespace {

// The row-2 prompt, then the answer typed into an empty field.
void ask(const std::string& prompt) {
  print_at(0, 1);
  console::TextConsole::print(prompt);
  edit_text.clear();
  edit_field();
}

}  // namespace

std::string result_text(CellValue result) {
  std::string text = console::NumberText::to_text(result);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void enter_formula() {
  console::set_place(line::ENTER_FORMULA);
  ask("Enter Formula Above: ");
  const std::string formula = edit_text;
  if (store_formula(formula)) {
    const CellValue result = evaluate_formula();
    value_text = result_text(result);
    store_value();
  }
  redraw();
}

void enter_value() {
  console::set_place(line::ENTER_VALUE);
  print_at(0, 1);
  console::TextConsole::print("Enter Value Above : ");
  edit_text = current_key;
  edit_field();
  clear_top_lines();
  value_text = edit_text;
  if (!value_text.empty() && value_text.front() == '+') value_text.erase(0, 1);
  store_value();
  highlight_on = true;
  draw_current_cell();
}

void enter_label() {
  console::set_place(line::ENTER_LABEL);
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print("Enter Label Above : ");
  edit_text = current_key == std::string(1, LABEL_QUOTE) ? current_key : LABEL_QUOTE + current_key;
  edit_field();
  value_text = edit_text;
  clear_top_lines();
  store_value();
  highlight_on = true;
  draw_current_cell();
}

void edit_cell() {
  console::set_place(line::EDIT_CELL);
  // The edited text is kept as it is: a formula keeps its old result until F9.
  const int formula_slot = find_formula_entry();
  if (formula_slot != -1) {
    edit_text = formula_table[static_cast<std::size_t>(formula_slot)].text;
    edit_field();
    formula_table[static_cast<std::size_t>(formula_slot)].text = edit_text;
  } else {
    const int value_slot = find_value_entry(cursor_column, cursor_row);
    if (value_slot != -1) {
      edit_text = value_table[static_cast<std::size_t>(value_slot)].text;
      edit_field();
      value_table[static_cast<std::size_t>(value_slot)].text = edit_text;
    }
  }
  clear_prompt_line();
  draw_current_cell();
}

void go_to_cell() {
  console::set_place(line::GO_TO_CELL);
  clear_top_lines();
  print_at(0, 1);
  console::TextConsole::print("Jump to cell ?");
  edit_text.clear();
  edit_field();
  if (!edit_text.empty()) {
    // The cell becomes the window's top left corner and the cursor cell.
    const CellAddress cell = parse_cell_reference(edit_text);
    jump_text = edit_text;
    window_left = cell.column;
    window_top = cell.row;
    cursor_column = cell.column;
    cursor_row = cell.row;
    redraw();
  }
  clear_top_lines();
  draw_cell_address();
}

void width_command() {
  console::set_place(line::WIDTH_COMMAND);
  clear_top_lines();
  ask("What is the new column width ? ");
  console::set_place(line::WIDTH_SET);
  const std::int16_t width = console::to_whole16(console::NumberText::parse(edit_text));
  if (cursor_column < 0 || cursor_column > MAX_COLUMNS)
    console::RunError::raise(console::run_error::SUBSCRIPT_OUT_OF_RANGE);
  column_widths[static_cast<std::size_t>(cursor_column)] = width;
  clear_prompt_line();
  redraw();
}

}  // namespace velta
