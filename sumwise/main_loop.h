// The spine of the spreadsheet: the program's entry, the start-up sequence, the main loop over extended and
// ordinary keys, and the one-key answers' upper case.
#pragma once

#include <string>

#include "sumwise/defaults.h"

namespace sumwise {

// Sets first_run and runs start_up; NEW comes back to start_up through restart_from_start_up.
void program_entry();
// The start-up sequence, then the main loop; never returns.
[[noreturn]] void start_up();
// Never returns: the program ends in QUIT or through a failure inside the error handler.
[[noreturn]] void main_loop();
// NEW: abandons whatever runs and starts the program again at start_up (first_run is left as the caller
// set it). Does not return.
[[noreturn]] void restart_from_start_up();

// The one-key answer's upper-case form: the first character with bit 5 cleared (code AND DFh).
std::string upper_first_char(const std::string& text);

}  // namespace sumwise
