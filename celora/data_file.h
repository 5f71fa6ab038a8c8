// The data file of the grid: one line per non-empty cell (column, row, raw text, separator, value),
// written by the save command and read back, in place of the grid or merged into it, by the load command.
// Also the route of a failure of a file or device that the user named (a data file, the printer device).
#pragma once

#include "console/console.h"

namespace celora {

// F3: lists the data files, asks for a name and whether to merge, and reads the file into the grid.
void load_command();
// F4: asks for a name and writes every non-empty cell into that data file.
void save_command();

// True while a step works on a file or device that the user named: the data file of a save or a load,
// the printer device of a print.
extern bool named_file_in_use;

// Runs one step on a file or device that the user named. The flag is not cleared on a failure: the
// error handler, which runs once the step has unwound, still has to see it.
template <typename Step>
void on_named_file(Step&& step) {
  named_file_in_use = true;
  step();
  named_file_in_use = false;
}

// For the error handler, before its other routes: a failure of a file or device that the user named,
// other than the missing data file of a load, shows "FILE ERROR" and the number on row 3, closes the
// command's file (a save's new file is dropped, the old one stays), waits for a key and gives true: the
// command is abandoned with grid, cursor, window and file name as they were. Otherwise it gives false
// and does nothing else. The flag is cleared either way.
bool file_error_route(const console::RunError& error);

}  // namespace celora
