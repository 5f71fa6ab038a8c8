// The F1 help. The manual is any text file; each line goes on the next screen row from row 2, and after
// the 23rd line of a page (row 24) the program waits for a key and starts the next page. A line longer
// than the screen runs on into the next row, which the next line then overwrites. The file stays open
// while the program waits between pages.
#include "velta/manual.h"

#include "console/console.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/state.h"

namespace velta {

namespace line {
inline constexpr int SHOW_HELP = 21490;
inline constexpr int HELP_OPEN = 21570;
inline constexpr int HELP_MORE = 21610;
inline constexpr int HELP_READ = 21650;
inline constexpr int HELP_PRINT = 21690;
inline constexpr int HELP_NEXT_ROW = 21730;
inline constexpr int HELP_CLOSE = 21770;
inline constexpr int HELP_END = 21810;
}  // namespace line

namespace {

constexpr const char* MANUAL_FILE_NAME = "VELTA.MAN";
constexpr int PAGE_END_ROW = 25;  // the row after the last of a page

}  // namespace

void show_help() {
  console::set_place(line::SHOW_HELP);
  show_manual(MANUAL_FILE_NAME);
}

void show_manual(const std::string& file_name) {
  console::TextFile manual(FILE_NUMBER);
  console::set_place(line::HELP_OPEN);
  manual.open_input(file_name);
  start_help_page();
  for (;;) {
    console::set_place(line::HELP_MORE);
    if (manual.at_end()) break;
    console::set_place(line::HELP_READ);
    const std::string text = manual.read_line();
    console::set_place(line::HELP_PRINT);
    print_at(0, help_row - 1);
    console::TextConsole::print(text);
    console::set_place(line::HELP_NEXT_ROW);
    ++help_row;
    if (help_row == PAGE_END_ROW) {
      wait_for_key();
      start_help_page();
    }
  }
  console::set_place(line::HELP_CLOSE);
  manual.close();
  console::set_place(line::HELP_END);
  wait_for_key();
  redraw();
  console::TextConsole::set_cursor_visible(false);
}

}  // namespace velta
