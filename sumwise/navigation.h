// Navigation: the goto prompt and cell names, the move to a target cell clamped to the sheet in use, the
// recentring of the window, the one-step scrolls at the window's edges and the auto-jump after an entry.
#pragma once

namespace sumwise {

void go_to_cell();
// Moves to the cell named by cell_answer.
void parse_cell_name();
// Clamps target_row and target_column (a beep each) and moves there, recentring when off the window.
void move_to_target_cell();
void recentre_window();
void scroll_right();
void scroll_left();
void scroll_down();
void scroll_up();
void auto_jump();

}  // namespace sumwise
