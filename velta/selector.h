// The light-bar selector that every menu uses: the bar of menu_text on row 1, a highlight that Left and
// Right move (both wrap around), and the choice by Enter or by a capital letter of the bar.
#pragma once

#include <string_view>

namespace velta {

// Shows menu_text on row 1 with "MENU" at column 74, highlights its first item and runs the selector.
void show_menu_bar();
// Returns when an item is chosen, with its letter in current_key: the initial of the highlighted item
// on Enter, or the capital letter typed when the bar holds that letter in either case anywhere (also
// inside a word: the S of MSDos, the A of Erase). Small letters are passed over. After Esc
// current_key keeps what it held. While a macro runs, keys come from it and land in current_key too.
void select_menu_item();

// Polls the keyboard until a key comes (never from a macro) and gives its code: the character's own, or
// EXTENDED_KEY_BASE + the scan code of an extended key (above 255 for scan codes above 155, which no
// menu or picker knows, so they are passed over rather than refused).
int read_key_code();

// The position (from 1) of current_key in a menu's letter string, 0 when it is not there.
int menu_choice(std::string_view letters);

// The sub-menu pattern: row 1 cleared (row 2 keeps the main menu's prompt), menu_text = the bar, the bar
// shown and the selector run; gives menu_choice of the letters. After Esc that is the position of the
// letter that chose the sub-menu, which as a rule is not among its letters.
int run_sub_menu(std::string_view bar_text, std::string_view letters);

}  // namespace velta
