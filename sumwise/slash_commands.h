// The special commands: the "/" prompt and its dispatch of the 26 letters, the two range prompts, and the
// simple commands TOTAL, AVERAGE, QUIT, BLANK, FORMAT, JUMP, NEW and WINDOW with the fixed titles.
#pragma once

#include <string>

namespace sumwise {

// A one-key answer: one character read with Keyboard::wait_char, upper-cased by upper_first_char (an
// extended key gives the zero byte now and its code at the next read).
std::string read_one_key_answer();

void run_special_command();
void ask_range_start();
void parse_range_start();
void ask_range_end();
void parse_range_end();
void total_command();
void average_command();
void quit_command();
void blank_command();
void format_command();
void jump_command();
void new_command();
void window_command();
// Draws the fixed titles over the window and clears titles_pending.
void draw_title_cells();

}  // namespace sumwise
