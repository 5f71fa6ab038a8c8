// Putting content into cells: formula, value and label entry, the F2 edit in place, the F5 jump and the
// Width command.
#pragma once

#include <string>

#include "velta/state.h"

namespace velta {

void enter_formula();  // "="
void enter_value();    // a digit, ".", "-" or "+" (the key in current_key)
void enter_label();    // any other key that is not a command (the key in current_key)
void edit_cell();      // F2
void go_to_cell();     // F5
void width_command();  // main menu Width

// The value text of a formula's result: its number text without the leading blank of a number that is
// zero or more (5, -2.5, .5, 0, 1E+07).
std::string result_text(CellValue result);

}  // namespace velta
