// The spine: start-up with its title screen, the restart that sizes and empties every table, the
// READY loop with its fifteen command keys, cursor moves, PgUp, PgDn, Home, keyboard macros, the small
// routines every command uses and the one error handler.
#pragma once

#include <string>

#include "console/console.h"

namespace velta {

// Program start: title screen, restart, main loop. Never returns; the program ends in Quit (or when a
// failure strikes inside the error handler).
[[noreturn]] void start_up();
// Sets every limit and default, creates the empty tables, draws the empty worksheet; the main loop
// follows. Run after the title screen and by Erase (through jump_to_restart).
void restart();
// Forever: "READY", one key, its command.
[[noreturn]] void main_loop();
// Reads one key (from the running macro or the keyboard) into current_key and runs its command.
void dispatch_key();

// Thrown by jump_to_restart; start-up catches it and runs the restart and the main loop again.
struct RestartProgram {};
// Erase: continues at the restart once the caller has cleared all state (reset_program_state) and
// closed every file. Does not return.
[[noreturn]] void jump_to_restart();

// Commands 5 to 8 (Up, Down, Left, Right) by the key in current_key.
void move_cursor();
void cursor_up();
void cursor_down();
void cursor_left();
void cursor_right();
void page_down();
void page_up();
// Cursor and window to A1 and the redraw.
void go_home();

// The next key of the running macro into current_key (brace words become their keys). A key pressed
// on the keyboard meanwhile stops the macro; the key is dropped and the next key then comes from the
// keyboard. Callers: dispatch_key, edit_field and select_menu_item, while macro_running is true.
// False when the macro stopped at the macro error: current_key then holds the key before, given again.
bool next_macro_key();
// Starts the macro of the name "\" + the letter of the key code 1 to 26 in current_key.
void start_macro();

// Row 1 blank (80 blanks from row 1, column 1).
void clear_prompt_line();
// Rows 1 and 2 blank (160 blanks from row 1, column 1).
void clear_top_lines();
// Polls the keyboard until a key comes and drops it; never takes keys from a running macro.
void wait_for_key();
// The first name slot 1..MAX_NAMES whose name equals the text, else MAX_NAMES + 1.
int find_name_slot(const std::string& name);
// The screen cleared, "HELP" at row 1, column 74 in colours 0,3, colours 7,0, help_row = 2.
void start_help_page();
// At row 2, column 1: the letters of the column last drawn as the cursor cell (column_letters), the
// number text of the cursor row and ":".
void draw_cell_address();

// The handler of every RunError: a file left open closed, "ERROR n IN LINE m" on row 1, a key, rows 1
// and 2 cleared, cursor and window home; the command is abandoned and the main loop resumes at "READY".
console::ErrorRoute error_handler(const console::RunError& error);

// A key read from the keyboard as the program dispatches it: one character, or the character of code
// EXTENDED_KEY_BASE + the scan code for an extended key; a scan code above 155 gives no character and
// raises 5 (the caller has set the statement number).
std::string translate_key(const console::KeyCode& key);
// Polls the keyboard until a key comes; the key as translate_key gives it.
std::string read_keyboard_key();

}  // namespace velta
