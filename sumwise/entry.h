// Entry: typing a value or a label into the current cell, and the number text (with fractions) that values
// and equation literals share.
#pragma once

#include <string>

#include "sumwise/state.h"

namespace sumwise {

void enter_label();
void enter_value();
// 3 1/4, 3.1/4 and 13/4 all give 3.25; a denominator of 0 raises RunError 11.
CellValue parse_number_text(const std::string& text);

}  // namespace sumwise
