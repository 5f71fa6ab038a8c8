// Celora's command keys: the table of scan codes in the order they are tested, the dispatch of one
// scan code, and the commands that work on the grid, the cursor, the window and the clipboard.
#pragma once

#include <string>

namespace celora {

// Runs the command that the scan code selects and returns true when it ended; false when no command
// belongs to the code (a release, an unlisted key, a cursor key at the edge of the grid). The quit
// command ends the program instead of returning.
bool dispatch_key(int scan_code);

// Empties every cell of the grid (text and value); cursor, window, file name and clipboard stay.
void clear_all_cells();

// Row 23 for a prompt or message: 79 blanks from column 1 in the current colours, cursor back to column 1.
void clear_prompt_row();

}  // namespace celora
