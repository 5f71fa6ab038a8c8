// Temporary: the spine's routines until their files are written.
#include "sumwise/display_formats.h"
#include "sumwise/main_loop.h"
#include "sumwise/screen.h"
#include "sumwise/waits.h"

namespace sumwise {

void program_entry() {}
void start_up() {
  console::Process::end();
}
void main_loop() {
  console::Process::end();
}
void restart_from_start_up() {
  console::Process::end();
}
void load_defaults() {}
void apply_color_string() {}
// Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41) without a letter check, so other characters
// change too: '1' (0x31) becomes 0x11. Empty text gives a string of one zero character, not an
// empty string, so the result always has length 1.
std::string upper_first_char(const std::string& text) {
  return std::string(1, static_cast<char>(text.empty() ? 0 : (text[0] & 0xDF)));
}
void draw_cell_line() {}
void draw_cursor_bar() {}
void mark_computed_cell(int, int) {}
void erase_cursor_bar() {}
void draw_status_line() {}
void play_title_animation() {}
void draw_splash_screen() {}
void draw_headers() {}
void draw_visible_cells() {}
void draw_cell_if_visible(int, int) {}
void locate_and_draw_cell(int, int) {}
void draw_cell(int, int) {}
void clear_prompt_line() {}
void redraw() {}
DisplayForm build_cell_display(int, int) {
  return {};
}
// No value here, which a caller can tell apart from a display that is an empty string.
std::optional<std::string> build_special_display(int, int, const FormatCode&) {
  return std::nullopt;
}
std::string format_number(const std::string&, double) {
  return {};
}
void short_delay() {}
void wait_for_key() {}
void wait_for_return() {}
// With false at each poll, recalculate() goes through the whole sheet in use unless a cell fails.
bool poll_for_end_key() {
  return false;
}

}  // namespace sumwise
