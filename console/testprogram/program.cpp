// The test program: a title row, then a prompt "> " that reads a line and runs it as a command.
//
//   QUIT               ends the program             FATAL            ends as after a fatal failure
//   FAIL n [place]     raises failure n             BEEP             one beep
//   TIME               shows date and time          DELAY s          waits s seconds
//   SLEEP n            waits n seconds or a key     FIELD            reads one item ("Redo from start")
//   COLOR f b          sets the colours             MONO             shows whether the display is mono
//   CAPS               switches Caps Lock on        FKEY n text      gives function key n a text
//   ENV name           shows a variable             TAIL             shows the command tail
//   PALETTE            the 16 by 8 colours          CHARSET          the 256 characters
//   SCAN               shows scan codes and keys as a polling loop sees them, until Esc is released
//   CHARS              shows each wait_char byte until "q"
//   SPIN               counts on the screen for ever: a program that never waits for a key
// Anything else is echoed in brackets.
#include "console/testprogram/program.h"

#include <cstdint>
#include <sstream>
#include <string>

#include "console/console.h"

namespace console::testprogram {

namespace {

void say(const std::string& text) {
  TextConsole::print(text);
  TextConsole::new_line();
}

std::string key_text(const KeyCode& key) {
  if (key.size() == 2 && key[0] == '\0') return "ext " + std::to_string(static_cast<unsigned char>(key[1]));
  if (key.size() == 1) return "code " + std::to_string(static_cast<unsigned char>(key[0]));
  return "none";
}

// A polling loop as a scan-code program runs it: the scan code, then one key dropped from the buffer.
void scan_mode() {
  say("SCAN MODE");
  int shown = -1;
  for (;;) {
    const int code = Keyboard::last_scan_code();
    const KeyCode key = Keyboard::read_key();
    if (code != shown) {
      say("scan " + std::to_string(code));
      shown = code;
    }
    if (!key.empty()) say("key " + key_text(key));
    if (code == scan::ESCAPE + scan::RELEASE) return;
  }
}

void chars_mode() {
  say("CHARS MODE");
  for (;;) {
    const char character = Keyboard::wait_char();
    say("char " + std::to_string(static_cast<unsigned char>(character)));
    if (character == 'q') return;
  }
}

void palette() {
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      TextConsole::set_colors(foreground, background);
      TextConsole::print(foreground < 10 ? " " + std::to_string(foreground) : std::to_string(foreground));
    }
    TextConsole::set_colors(7, 0);
    TextConsole::new_line();
  }
}

void charset() {
  const int top = TextConsole::cursor_row() > 16 ? 9 : TextConsole::cursor_row();
  for (int code = 0; code < 256; ++code) {
    const auto character = static_cast<std::uint8_t>(code);
    TextConsole::write_cell(top + code / 32, 1 + (code % 32) * 2, ScreenCell{character, 0x07});
  }
  TextConsole::locate(top + 8, 1);
}

int number_at(std::istringstream& words, int otherwise) {
  int value = otherwise;
  words >> value;
  return words.fail() ? otherwise : value;
}

// Runs one line typed at the prompt.
void run_command(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  command = ascii_upper(command);
  if (command == "QUIT") {
    TextConsole::set_colors(7, 0);
    TextConsole::clear();
    Process::end();
  } else if (command == "FATAL") {
    say("FATAL ERROR");
    Process::end(EndKind::after_error);
  } else if (command == "FAIL") {
    const int number = number_at(words, 5);
    set_place(number_at(words, 0));
    RunError::raise(number);
  } else if (command == "BEEP") {
    Speaker::beep();
  } else if (command == "TIME") {
    say(SystemClock::date_text() + " " + SystemClock::time_text());
  } else if (command == "DELAY") {
    double seconds = 0;
    words >> seconds;
    SystemClock::delay(seconds);
  } else if (command == "SLEEP") {
    SystemClock::sleep(number_at(words, 1));
    say("awake");
  } else if (command == "FIELD") {
    say("{" + TextConsole::input_field("Item", true) + "}");
  } else if (command == "COLOR") {
    const int foreground = number_at(words, 7);
    TextConsole::set_colors(foreground, number_at(words, 0));
  } else if (command == "MONO") {
    say(TextConsole::is_monochrome() ? "monochrome" : "colour");
  } else if (command == "CAPS") {
    Keyboard::set_caps_lock(true);
  } else if (command == "FKEY") {
    const int number = number_at(words, 1);
    std::string text;
    std::getline(words >> std::ws, text);
    Keyboard::set_function_key(number, text);
  } else if (command == "ENV") {
    std::string name;
    words >> name;
    say("=" + Process::environment_variable(name));
  } else if (command == "TAIL") {
    say("tail=" + Process::command_tail());
  } else if (command == "PALETTE") {
    palette();
  } else if (command == "CHARSET") {
    charset();
  } else if (command == "SCAN") {
    scan_mode();
  } else if (command == "CHARS") {
    chars_mode();
  } else if (command == "SPIN") {
    for (long count = 0;; ++count) {
      TextConsole::locate(TextConsole::cursor_row(), 1);
      TextConsole::print(std::to_string(count));
      Keyboard::read_key();
    }
  } else {
    say("[" + line + "]");
  }
}

}  // namespace

void program_main() {
  TextConsole::set_colors(7, 0);
  TextConsole::clear();
  TextConsole::set_colors(15, 1);
  TextConsole::print("CONSOLE TEST PROGRAM");
  TextConsole::set_colors(7, 0);
  TextConsole::new_line();
  const std::string tail = Process::command_tail();
  if (tail == "SCAN" || tail == "CHARS") run_command(tail);
  for (;;) run_command(TextConsole::input_line("> "));
}

}  // namespace console::testprogram
