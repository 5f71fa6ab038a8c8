// The main menu, the File menu, and the small commands MSDos, Quit, Erase and the F3 status screen. The
// light-bar selector that every menu uses is in selector.h.
#pragma once

#include <cstdint>

namespace velta {

// "/": the main menu's bar, then the command of the letter chosen.
void main_menu();
void file_menu();
void shell_out();      // MSDos
void quit_command();   // Quit
void erase_command();  // Erase
void show_memory();    // F3

// The bytes of text the worksheet holds (every table slot's texts and the program's other texts), which
// the free text space of the status screen leaves out.
std::int32_t held_text_bytes();

}  // namespace velta
