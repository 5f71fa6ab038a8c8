// Display formats: how a number cell's format code and value become the number template or the finished
// text (fractions, date, time, bar graphs) that the screen and the printout show, and the fit test.
#pragma once

#include <optional>
#include <string>

#include "sumwise/state.h"

namespace sumwise {

struct DisplayForm {
  bool finished = false;  // text is the cell's finished display, printed unchanged
  std::string text;       // the finished text, or the number template
  bool percent = false;   // the value shown is the cell value times 100
};

// The DisplayForm of a number cell (neither blank nor label). A bar graph spills into the next visible
// cells of its row.
DisplayForm build_cell_display(int row, int column);
// The finished text for "@", "D" and "B"; nothing for any other code.
std::optional<std::string> build_special_display(int row, int column, const FormatCode& code);
// The value by the template; a text beginning with "%" means the value does not fit the template.
std::string format_number(const std::string& template_text, double value);

}  // namespace sumwise
