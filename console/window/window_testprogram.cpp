// A small program for the window tests: it shows a known screen in the window console, polls for keys
// without pause as the programs do, reports every key event on standard output ("press 30 61",
// "release 30") and types printable keys onto row 4. F5 beeps; Esc ends it; closing the window too.
//
//   console_window_testprogram [--font FILE] [--options TEXT]
// --font loads FILE at 20 pixels (an empty FILE: the face the font configuration finds) and uses it.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/window/window.h"

namespace {

using console::ScreenState;

constexpr int TYPING_ROW = 4;
constexpr int EVENT_ROW = 5;

void put_text(ScreenState& screen, int row, int column, const std::string& text,
              console::TextAttribute attribute) {
  for (char c : text) {
    if (column > console::SCREEN_COLUMNS) break;
    screen.at(row, column++) = console::ScreenCell{static_cast<std::uint8_t>(c), attribute};
  }
}

ScreenState known_screen() {
  ScreenState screen;
  put_text(screen, 1, 1, "Window test", 0x07);
  screen.at(2, 1) = {'A', 0x1E};  // yellow on blue
  screen.at(2, 2) = {219, 0x0C};  // full block, light red
  screen.at(2, 3) = {206, 0x2F};  // double cross, white on green
  screen.at(2, 4) = {'B', 0x9F};  // blinking white on blue
  screen.cursor_row = 3;
  screen.cursor_column = 1;
  screen.cursor_visible = true;
  screen.cursor_start_line = 6;
  screen.cursor_end_line = 7;
  screen.version = 1;
  return screen;
}

std::string hex_bytes(const std::string& bytes) {
  std::string text;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

void report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool load_font = false;
  std::string font_file;
  std::string font_options = "monospace,bold";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--font") == 0) {
      load_font = true;
      font_file = argv[i + 1];
    } else if (std::strcmp(argv[i], "--options") == 0) {
      font_options = argv[i + 1];
    }
  }

  auto backend = console::window_backend();
  bool closed = false;
  backend->run([&] {
    ScreenState screen = known_screen();
    backend->set_title("Window test");
    if (load_font) {
      const bool loaded = backend->load_font(font_file, 20, font_options);
      report(loaded ? "font 1" : "font -1");
      if (loaded) backend->use_font(1);
    }
    backend->show(screen);
    report("ready");
    int typing_column = 1;
    while (true) {
      for (const console::KeyEvent& event : backend->take_input(0, screen)) {
        std::string line = (event.press ? "press " : "release ") + std::to_string(event.scan_code);
        if (!event.code.empty()) line += " " + hex_bytes(event.code);
        report(line);
        put_text(screen, EVENT_ROW, 1, line + std::string(30, ' '), 0x07);
        ++screen.version;
        if (!event.press) continue;
        if (event.code == "\x1b") return;
        if (event.code == console::extended_key(63)) {  // F5
          backend->beep();
          report("beeped");
        } else if (event.code.size() == 1 && event.code[0] > ' ' &&
                   typing_column <= console::SCREEN_COLUMNS) {
          screen.at(TYPING_ROW, typing_column++) = {static_cast<std::uint8_t>(event.code[0]), 0x4E};
        }
      }
      if (backend->closed()) {
        closed = true;
        return;
      }
    }
  });
  backend->finish("");
  report(closed ? "closed" : "ended");
  return 0;
}
