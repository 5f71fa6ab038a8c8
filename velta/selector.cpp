// The light-bar selector. An item of menu_text is addressed by its start position s and its end e, the
// position of the blank after it (both from 1), so the item is the e - s characters from s and the last
// item ends at the bar's last character. The highlighted item is drawn black on cyan; moving it draws
// the old item plain again, and wrapping around draws the whole bar plain again.
#include "velta/selector.h"

#include <string>

#include "console/console.h"
#include "velta/main_loop.h"
#include "velta/state.h"

namespace velta {

namespace line {
inline constexpr int SHOW_MENU_BAR = 35650;
inline constexpr int SELECT_MENU_ITEM = 35930;
}  // namespace line

namespace {

constexpr int MENU_MARK_COLUMN = 74;

using console::TextConsole;

void normal_colors() {
  TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
}

void highlight_colors() {
  TextConsole::set_colors(console::color::BLACK, console::color::CYAN);
}

// 1-based positions in menu_text; 0 when there is no such blank.
int position_of_blank_from(int from) {
  const std::size_t found = menu_text.find(' ', static_cast<std::size_t>(from - 1));
  return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

int bar_length() {
  return static_cast<int>(menu_text.size());
}

std::string item_text(int start, int end) {
  if (start < 1 || end < start) return {};
  return menu_text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
}

void print_item(int start, int end) {
  TextConsole::locate(1, start);
  TextConsole::print(item_text(start, end));
}

void print_whole_bar() {
  normal_colors();
  TextConsole::locate(1, 1);
  TextConsole::print(menu_text);
}

// The code of the next key: from the running macro (which leaves it in current_key too), else from the
// keyboard.
int next_menu_key() {
  if (macro_running) {
    next_macro_key();
    return key_code(current_key);
  }
  return read_key_code();
}

}  // namespace

int read_key_code() {
  const console::KeyCode key = console::Keyboard::wait_key();
  if (key.size() >= 2) return EXTENDED_KEY_BASE + static_cast<unsigned char>(key[1]);
  return static_cast<unsigned char>(key[0]);
}

void show_menu_bar() {
  console::set_place(line::SHOW_MENU_BAR);
  print_whole_bar();
  TextConsole::locate(1, MENU_MARK_COLUMN);
  highlight_colors();
  TextConsole::print("MENU");
  normal_colors();
  select_menu_item();
}

void select_menu_item() {
  console::set_place(line::SELECT_MENU_ITEM);
  int start = 1;
  int end = position_of_blank_from(1);
  for (;;) {
    highlight_colors();
    print_item(start, end);
    TextConsole::new_line();
    normal_colors();
    const int code = next_menu_key();
    if (code == key::RIGHT) {
      if (end >= bar_length()) {
        start = 1;
        end = position_of_blank_from(1);
        print_whole_bar();
      } else {
        print_item(start, end);
        start = end + 1;
        end = position_of_blank_from(start);
      }
    } else if (code == key::LEFT) {
      if (start == 1) {
        end = bar_length();
        // The last item starts after the blank before the final one.
        const std::size_t before_last = menu_text.find_last_of(' ', static_cast<std::size_t>(end - 2));
        start = before_last == std::string::npos ? 1 : static_cast<int>(before_last) + 2;
        print_whole_bar();
      } else {
        print_item(start, end);
        end = start - 1;
        start -= 2;
        while (start > 1 && menu_text[static_cast<std::size_t>(start - 1)] != ' ') --start;
        if (menu_text[static_cast<std::size_t>(start - 1)] == ' ') ++start;
      }
    } else if (code == key::ENTER) {
      const std::string item = item_text(start, end);
      current_key = item.empty() ? std::string() : item.substr(0, 1);
      return;
    } else if (code == key::ESCAPE) {
      return;
    } else if (code >= 'A' && code <= 'Z' &&
               console::ascii_upper(menu_text).find(static_cast<char>(code)) != std::string::npos) {
      current_key = key_text(code);
      return;
    }
    // Any other key, small letters among them, is passed over without a sound.
  }
}

int menu_choice(std::string_view letters) {
  if (current_key.empty()) return 0;
  const std::size_t found = letters.find(current_key.front());
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

int run_sub_menu(std::string_view bar_text, std::string_view letters) {
  clear_prompt_line();
  menu_text = bar_text;
  show_menu_bar();
  return menu_choice(letters);
}

}  // namespace velta
