// The F1 help: the manual "VELTA.MAN" shown page by page.
#pragma once

#include <string>

namespace velta {

void show_help();  // F1
// The lines of a text file from screen row 2, 23 lines to a page under "HELP", a key awaited after each
// full page and at the end; then the worksheet again.
void show_manual(const std::string& file_name);

}  // namespace velta
