// Temporary empty routines, so that the program builds while they are written; each is deleted here
// as its own file takes it over.
#include <cstdint>
#include <string>

#include "console/console.h"
#include "velta/block_commands.h"
#include "velta/display_formats.h"
#include "velta/entry.h"
#include "velta/evaluator.h"
#include "velta/line_editor.h"
#include "velta/main_loop.h"
#include "velta/menus.h"
#include "velta/names.h"
#include "velta/printing.h"
#include "velta/recalculation.h"
#include "velta/screen.h"
#include "velta/worksheet_file.h"

namespace velta {

// --- Evaluator ---

// --- Line editor, entry, recalculation ---

// --- Block commands and printing ---


// --- Screen, formats and the spine (being written) ---
void print_at(int, int) {}
void redraw() {}
int draw_headers() { return 0; }
void draw_visible_cells(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
int find_first_entry_in_column(std::int16_t, std::int16_t) { return 1; }
ColumnPlace column_screen_x(std::int16_t) { return {}; }
void draw_cell(int, std::int16_t, std::int16_t, const ColumnPlace&) {}
void draw_current_cell() {}
void scroll_rows_down() {}
void scroll_rows_up() {}
std::string format_picture_for(std::int16_t, std::int16_t, int) { return {}; }
void draw_number(int, int) {}
[[noreturn]] void start_up() { for (;;) console::Process::end(); }
void restart() {}
[[noreturn]] void main_loop() { for (;;) console::Process::end(); }
void dispatch_key() {}
[[noreturn]] void jump_to_restart() { throw RestartProgram{}; }
void move_cursor() {}
void cursor_up() {}
void cursor_down() {}
void cursor_left() {}
void cursor_right() {}
void page_down() {}
void page_up() {}
void go_home() {}
void next_macro_key() {}
void start_macro() {}
void clear_prompt_line() {}
void clear_top_lines() {}
void wait_for_key() {}
int find_name_slot(const std::string&) { return MAX_NAMES + 1; }
void start_help_page() {}
void draw_cell_address() {}
std::string translate_key(const console::KeyCode& key) { return key; }
std::string read_keyboard_key() { return {}; }

}  // namespace velta
