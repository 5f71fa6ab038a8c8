// The program's one error handler, to which every failure after start-up goes.
#pragma once

#include "console/console.h"

namespace sumwise {

// "NO FILE" and the next statement for a missing file at the two listings; otherwise the message on row 1,
// Return, every file closed, a redraw and the main loop again from its top.
console::ErrorRoute error_handler(const console::RunError& error);

}  // namespace sumwise
