// The picker grid of 15 by 7 places in which the user chooses a worksheet file or a name, and the
// listing of the worksheet files that fills it.
#pragma once

#include <string>

namespace velta {

// Every place of the grid becomes 8 blanks (an empty place).
void clear_picker_grid();
// The names of the name table from slot 1, row by row, 7 to a row, up to the first empty name.
void fill_picker_with_names();
// Fills the grid with the worksheet files of the current folder (names ending in ".WKS", shown without
// it), listed by the command interpreter into a scratch file of the program's own, which is created new
// and deleted afterwards. False when there is none, after the message "No worksheet files..." for 5
// seconds (a key ends the wait); otherwise the user picks a place.
bool list_data_files();
// Shows the grid and lets the user move the highlight with the arrow keys (no wrap) until Enter on a
// place that is not the empty text; keys come from the keyboard, never from a running macro.
void pick_from_grid();
// The text of the place that the last pick ended on.
const std::string& picked_place();

}  // namespace velta
