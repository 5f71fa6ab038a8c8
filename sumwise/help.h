// The two help pages and the exit to the command interpreter.
#pragma once

namespace sumwise {

void show_help();
void shell_out();

}  // namespace sumwise
