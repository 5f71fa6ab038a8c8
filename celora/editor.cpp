// The one-line cell editor. The field is held padded with blanks to its full width; the position is the
// field character under the cursor, counted from 1, and editing ends as soon as it leaves the field.
#include "celora/editor.h"

#include <algorithm>

#include "console/console.h"

namespace celora {

namespace {

using console::Keyboard;
using console::KeyCode;
using console::TextConsole;

// Key codes as the editor forms them: extended keys are the negated extended code.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int FIRST_TYPED_CHARACTER = 32;
constexpr int LAST_TYPED_CHARACTER = 254;
constexpr int KEY_LEFT = -console::ext::LEFT;
constexpr int KEY_RIGHT = -console::ext::RIGHT;
constexpr int KEY_HOME = -console::ext::HOME;
constexpr int KEY_END = -console::ext::END;
constexpr int KEY_INSERT = -console::ext::INSERT;
constexpr int KEY_DELETE = -console::ext::DELETE;

// Cursor scan lines: the bottom line of the character cell is 12 on a monochrome display, else 7.
constexpr int MONOCHROME_CURSOR_END = 12;
constexpr int COLOUR_CURSOR_END = 7;

// Waits for a key and turns it into the editor's key code.
int read_key_code() {
  const KeyCode key = Keyboard::wait_key();
  if (key.size() >= 2 && key[0] == '\0') {
    return -static_cast<int>(static_cast<unsigned char>(key[1]));
  }
  return static_cast<unsigned char>(key[0]);
}

class FieldEditor {
 public:
  FieldEditor(const std::string& text, int left_column, int right_column)
      : left_column_(left_column),
        width_(right_column - left_column + 1),
        field_(static_cast<std::size_t>(width_), ' '),
        cursor_end_line_(TextConsole::is_monochrome() ? MONOCHROME_CURSOR_END : COLOUR_CURSOR_END) {
    field_.replace(0, std::min(text.size(), field_.size()), text, 0, field_.size());
    position_ = std::clamp(TextConsole::cursor_column() - left_column_ + 1, 1, width_);
  }

  // Runs the editor to its end and returns the code of the key that ended it.
  std::int16_t run() {
    TextConsole::locate_column(left_column_);
    TextConsole::print(field_);
    show_mode_cursor();
    int key = 0;
    bool ended = false;
    while (!ended) {
      TextConsole::locate_column(column_of(position_));
      TextConsole::set_cursor_visible(true);
      key = read_key_code();
      ended = !act_on(key) || position_ < 1 || position_ > width_;
    }
    // Key codes lie between -255 and 255, so they always fit.
    return static_cast<std::int16_t>(key);
  }

  std::string trimmed_text() const {
    const std::size_t last = field_.find_last_not_of(' ');
    return last == std::string::npos ? std::string{} : field_.substr(0, last + 1);
  }

 private:
  int column_of(int position) const { return left_column_ + position - 1; }
  std::size_t index_of(int position) const { return static_cast<std::size_t>(position - 1); }

  // Overwrite mode draws a thin cursor on the bottom two lines, insert mode the lower half of the cell.
  void show_mode_cursor() {
    const int start_line = insert_mode_ ? cursor_end_line_ / 2 : cursor_end_line_ - 1;
    TextConsole::set_cursor_shape(start_line, cursor_end_line_);
  }

  // Prints the field from the position to its end, starting at the cursor.
  void print_rest() { TextConsole::print(field_.substr(index_of(position_))); }

  // Removes the character at the position; the rest moves one place left and a blank fills the end.
  void remove_at_position() {
    field_.erase(index_of(position_), 1);
    field_.push_back(' ');
  }

  // Acts on one key; false when the key ends editing.
  bool act_on(int key) {
    if (key >= FIRST_TYPED_CHARACTER && key <= LAST_TYPED_CHARACTER) {
      type_character(static_cast<char>(static_cast<unsigned char>(key)));
      return true;
    }
    switch (key) {
      case KEY_BACKSPACE:
        rub_out();
        return true;
      case KEY_LEFT:
        --position_;
        return true;
      case KEY_RIGHT:
        ++position_;
        return true;
      case KEY_HOME:
        position_ = 1;
        return true;
      case KEY_END: {
        const std::size_t last = field_.find_last_not_of(' ');
        const int after_last = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
        position_ = std::min(after_last, width_);
        return true;
      }
      case KEY_INSERT:
        insert_mode_ = !insert_mode_;
        show_mode_cursor();
        return true;
      case KEY_DELETE:
        remove_at_position();
        TextConsole::set_cursor_visible(false);
        print_rest();
        return true;
      case KEY_ENTER:
      case KEY_ESCAPE:
        return false;
      default:  // Tab, other control characters, 255 and the other extended keys end editing too.
        return false;
    }
  }

  void type_character(char character) {
    TextConsole::set_cursor_visible(false);
    if (insert_mode_) {
      field_.insert(index_of(position_), 1, character);
      field_.pop_back();
      print_rest();
    } else {
      field_[index_of(position_)] = character;
      TextConsole::print(std::string(1, character));
    }
    ++position_;
  }

  // Backspace: one place left; at the first character this leaves the field and so ends editing.
  void rub_out() {
    --position_;
    TextConsole::locate_column(column_of(position_));
    TextConsole::set_cursor_visible(false);
    if (position_ < 1) return;
    if (insert_mode_) {
      remove_at_position();
    } else {
      field_[index_of(position_)] = ' ';
    }
    print_rest();
  }

  int left_column_;
  int width_;
  std::string field_;
  int cursor_end_line_;
  int position_ = 1;
  bool insert_mode_ = false;
};

}  // namespace

void edit_field(std::string& text, int left_column, int right_column, std::int16_t& last_key) {
  FieldEditor editor(text, left_column, right_column);
  last_key = editor.run();
  text = editor.trimmed_text();
}

}  // namespace celora
