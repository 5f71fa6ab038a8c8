// The light-bar menus: the main menu, the selector every menu uses, the File menu, and the small
// commands MSDos, Quit, Erase and the F3 status screen.
#pragma once

namespace velta {

void main_menu();        // "/"
// Shows menu_text on row 1 with "MENU" at column 74 and runs the selector; the chosen letter is left in
// current_key (unchanged after Esc).
void show_menu_bar();
void select_menu_item();
void file_menu();
void shell_out();      // MSDos
void quit_command();   // Quit
void erase_command();  // Erase
void show_memory();    // F3

}  // namespace velta
