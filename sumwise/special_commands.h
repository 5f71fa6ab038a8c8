// The special commands: the "/" prompt and its dispatch of the 26 letters, the two range prompts, and the
// simple commands TOTAL, AVERAGE, QUIT, BLANK, FORMAT, JUMP, NEW and WINDOW with the fixed titles.
#pragma once

namespace sumwise {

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
