// The one-line editor on screen row 1: every prompt of the program reads its answer through it. It
// edits edit_text with an insert cursor, Left, Right, Del and Backspace, and returns on Enter; no key
// cancels. The row is never cleared here: the text is printed over what stands on row 1.
#include "velta/line_editor.h"

#include <cstddef>
#include <string>

#include "console/console.h"
#include "velta/main_loop.h"
#include "velta/state.h"

namespace velta {

namespace line {
constexpr int EDIT_FIELD = 30730;
constexpr int EDIT_SHOW_TEXT = 30930;
constexpr int EDIT_PLACE_CURSOR = 31010;
constexpr int EDIT_MACRO_KEY = 31090;
constexpr int EDIT_READ_KEY = 31250;
constexpr int EDIT_TRANSLATE_KEY = 31330;
}  // namespace line

namespace {

// The first and last codes that go into the text as typed.
constexpr int FIRST_TYPED_CODE = 32;
constexpr int LAST_TYPED_CODE = 149;

// The next key: from the running macro unchanged, else from the keyboard, whose wait leaves the cursor
// hidden at row 1, column 1 (an extended key becomes EXTENDED_KEY_BASE + its scan code).
int next_key() {
  if (macro_running) {
    console::set_place(line::EDIT_MACRO_KEY);
    next_macro_key();
    return key_code(current_key);
  }
  console::set_place(line::EDIT_READ_KEY);
  const console::KeyCode key = console::Keyboard::wait_key();
  console::TextConsole::locate(1, 1);
  console::TextConsole::set_cursor_visible(false);
  console::set_place(line::EDIT_TRANSLATE_KEY);
  return key_code(translate_key(key));
}

}  // namespace

void edit_field() {
  console::set_place(line::EDIT_FIELD);
  console::TextConsole::locate(1, 1);
  console::TextConsole::print(edit_text);
  std::size_t position = edit_text.size() + 1;  // where the next character goes in, from 1
  for (;;) {
    // The blank after the text wipes the last character when the text has become shorter.
    console::set_place(line::EDIT_SHOW_TEXT);
    console::TextConsole::locate(1, 1);
    console::TextConsole::print(edit_text);
    console::TextConsole::print(" ");
    console::set_place(line::EDIT_PLACE_CURSOR);
    console::TextConsole::locate(1, static_cast<int>(position));
    console::TextConsole::set_cursor_visible(true);

    const int code = next_key();
    if (code >= FIRST_TYPED_CODE && code <= LAST_TYPED_CODE) {
      edit_text.insert(position - 1, 1, static_cast<char>(static_cast<unsigned char>(code)));
      ++position;
    } else if (code == key::LEFT) {
      if (position > 1) --position;
    } else if (code == key::RIGHT) {
      if (position <= edit_text.size()) ++position;
    } else if (code == key::DEL) {
      if (position <= edit_text.size()) edit_text.erase(position - 1, 1);
    } else if (code == key::BACKSPACE) {
      if (position > 1) {
        edit_text.erase(position - 2, 1);
        --position;
      }
    } else if (code == key::ENTER) {
      return;
    } else {
      console::Speaker::beep();
    }
  }
}

}  // namespace velta
