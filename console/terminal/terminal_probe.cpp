// terminal_probe: a test-only program for the terminal backend. It shows the screen's character set
// and colours, and runs a polling loop as a scan-code program does, showing each key it reads and the
// scan codes its polls see. A few Ctrl keys act:
//   Ctrl+X ends the program    Ctrl+Y fails with an uncaught failure (11 at place 4321)
//   Ctrl+W runs the shell      Ctrl+V steps the cursor: underline, block, hidden
//   Ctrl+F ends as a program's error handler ends it: "FATAL ERROR 62" on a cleared screen
#include <cstdio>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/terminal/terminal.h"

namespace {

using namespace console;

constexpr int KEY_COUNT_ROW = 12;
constexpr int KEY_ROW = 13;
constexpr int SCAN_ROW = 14;
constexpr std::size_t SCANS_SHOWN = 12;

void print_row(int row, const std::string& text, int foreground = 7, int background = 0) {
  TextConsole::set_colors(foreground, background);
  TextConsole::locate(row, 1);
  std::string padded = text;
  padded.resize(row == SCREEN_ROWS ? 79 : 80, ' ');
  TextConsole::print(padded);
  TextConsole::set_colors(7, 0);
}

void draw_fixed_rows() {
  TextConsole::set_colors(7, 0);
  TextConsole::clear();
  print_row(1, " TERMINAL PROBE", 15, 1);
  // Box, shade and block characters, the picture characters of the control codes, and accented letters.
  print_row(2, "\xC9\xCD\xBB\xBA\xC8\xBC \xB0\xB1\xB2\xDB\xDC\xDF\xDD\xDE \x01\x03\x04\x05\x06 \x82\x81\x9B");
  const char* const HexDigits = "0123456789ABCDEF";
  for (int background = 0; background < 8; ++background) {
    TextConsole::locate(3 + background, 1);
    for (int foreground = 0; foreground < 16; ++foreground) {
      TextConsole::set_colors(foreground, background);
      TextConsole::print(std::string(1, HexDigits[foreground]));
    }
  }
  TextConsole::set_colors(31, 4);  // bright white blinking on red
  TextConsole::locate(3, 20);
  TextConsole::print("BLINK");
  TextConsole::set_colors(7, 0);
  print_row(16, "Ctrl+X end  Ctrl+Y fail  Ctrl+W shell  Ctrl+V cursor");
  print_row(SCREEN_ROWS, "BOTTOM ROW");
  TextConsole::write_cell(SCREEN_ROWS, SCREEN_COLUMNS, ScreenCell{'Z', 0x0E});
}

std::string hex_of(const KeyCode& key) {
  std::string text;
  for (const char character : key) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(character));
    if (!text.empty()) text += ' ';
    text += digits;
  }
  return text;
}

struct ProbeState {
  int keys_read = 0;
  std::string last_key;
  std::deque<int> scans;
  int cursor_step = 0;  // 0 underline, 1 block, 2 hidden
};

void draw_key_rows(const ProbeState& state) {
  print_row(KEY_COUNT_ROW, "KEYS " + std::to_string(state.keys_read));
  print_row(KEY_ROW, "KEY " + state.last_key);
  std::string scans = "SCANS";
  for (const int code : state.scans) scans += " " + std::to_string(code);
  print_row(SCAN_ROW, scans);
  // The cursor waits after the key's text, in the shape of the current step.
  TextConsole::locate(KEY_ROW, 5 + static_cast<int>(state.last_key.size()) + 1);
  TextConsole::set_cursor_visible(state.cursor_step != 2);
  if (state.cursor_step == 0) TextConsole::set_cursor_shape(6, 7);
  if (state.cursor_step == 1) TextConsole::set_cursor_shape(0, 7);
}

void probe() {
  ProbeState state;
  draw_fixed_rows();
  draw_key_rows(state);
  int shown_scan = Keyboard::last_scan_code();
  for (;;) {
    const int scan = Keyboard::last_scan_code();
    const KeyCode key = Keyboard::read_key();
    bool changed = false;
    if (scan != shown_scan) {
      shown_scan = scan;
      state.scans.push_back(scan);
      if (state.scans.size() > SCANS_SHOWN) state.scans.pop_front();
      changed = true;
    }
    if (!key.empty()) {
      ++state.keys_read;
      state.last_key = hex_of(key);
      changed = true;
      if (key == "\x18") {
        TextConsole::set_colors(7, 0);
        TextConsole::clear();
        Process::end();
      }
      if (key == "\x06") {
        TextConsole::set_colors(7, 0);
        TextConsole::clear();
        TextConsole::print("FATAL ERROR 62 ");
        TextConsole::new_line();
        Process::end(EndKind::after_error);
      }
      if (key == "\x19") {
        set_place(4321);
        RunError::raise(run_error::DIVISION_BY_ZERO);
      }
      if (key == "\x17") {
        TextConsole::set_colors(7, 0);
        TextConsole::clear();
        TextConsole::print("Type EXIT to return");
        TextConsole::new_line();
        CommandShell::run("");
        draw_fixed_rows();
      }
      if (key == "\x16") state.cursor_step = (state.cursor_step + 1) % 3;
    }
    if (changed) draw_key_rows(state);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return console::run_program(
      probe, {console::Flavour::dos, "terminal_probe", argc, argv, console::terminal_backend});
}
