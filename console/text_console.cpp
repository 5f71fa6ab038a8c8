// The screen model and TextConsole: printing with its fit test, line advance and print window,
// colours, direct cell access, and the line and item input with echo.
//
// After column 80 is written the cursor waits at the row's end ("wrap pending"): it shows at column
// 80 and the next character or line end makes exactly one line advance, so 80 characters and a new
// line end one row down, and writing the bottom-right cell does not scroll.
#include "console/text_console.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/internal/file_names.h"
#include "console/internal/keyboard_model.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"

namespace console {

namespace {

constexpr std::uint8_t BLANK = ' ';
constexpr std::uint8_t CURSOR_LEFT = 29;  // printed, it moves the cursor one column left
constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
constexpr char END_OF_INPUT = 26;  // Ctrl+Z
constexpr std::size_t LONGEST_INPUT = 255;
constexpr TextAttribute DEFAULT_ATTRIBUTE = 0x07;
constexpr int DEFAULT_CURSOR_START = 6;
constexpr int DEFAULT_CURSOR_END = 7;
constexpr int LAST_CURSOR_LINE = 31;

struct Screen {
  ScreenState state;
  detail::PrintWindow window;
  // Once a print window was set (or reset), clear() clears only the window.
  bool window_was_set = false;
  int foreground = 7;  // 0 to 31
  int background = 0;  // 0 to 15
  TextAttribute attribute = DEFAULT_ATTRIBUTE;
  bool wrap_pending = false;
  // Counts the scrolls of the print window, so that input can find its echo after a scroll.
  std::uint64_t scrolls = 0;
};

Screen screen;
// The screen as the backends last looked at it. Its version moves on only when the screen differs
// from that look, so that a program that redraws the same text at every poll looks idle.
ScreenState observed;
bool changed_since_observed = true;

void touch() {
  changed_since_observed = true;
}

bool same_view(const ScreenState& a, const ScreenState& b) {
  return a.cells == b.cells && a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column &&
         a.cursor_visible == b.cursor_visible && a.cursor_start_line == b.cursor_start_line &&
         a.cursor_end_line == b.cursor_end_line;
}

void set_cell(int row, int column, ScreenCell cell) {
  ScreenCell& place = screen.state.at(row, column);
  if (place == cell) return;
  place = cell;
  touch();
}

void move_cursor(int row, int column) {
  screen.wrap_pending = false;
  if (screen.state.cursor_row == row && screen.state.cursor_column == column) return;
  screen.state.cursor_row = row;
  screen.state.cursor_column = column;
  touch();
}

void require(bool condition) {
  if (!condition) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
}

bool is_row(int row) {
  return row >= 1 && row <= SCREEN_ROWS;
}
bool is_column(int column) {
  return column >= 1 && column <= SCREEN_COLUMNS;
}

void blank_row(int row) {
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) set_cell(row, column, {BLANK, screen.attribute});
}

void scroll_window() {
  for (int row = screen.window.top; row < screen.window.bottom; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      set_cell(row, column, screen.state.at(row + 1, column));
    }
  }
  blank_row(screen.window.bottom);
  ++screen.scrolls;
}

// The cursor to column 1 of the next row. At the window's bottom the window scrolls; from a row below
// the window (row 25 in the DOS flavour) the window scrolls and the cursor goes to its bottom row, so
// that nothing below the window ever scrolls; above the window the cursor simply moves down.
void advance_line() {
  const int row = screen.state.cursor_row;
  if (row >= screen.window.bottom) {
    scroll_window();
    move_cursor(screen.window.bottom, 1);
  } else {
    move_cursor(row + 1, 1);
  }
}

void put_character(std::uint8_t character) {
  if (screen.wrap_pending) advance_line();
  const int row = screen.state.cursor_row;
  const int column = screen.state.cursor_column;
  set_cell(row, column, {character, screen.attribute});
  if (column == SCREEN_COLUMNS) {
    screen.wrap_pending = true;
  } else {
    move_cursor(row, column + 1);
  }
}

void cursor_left() {
  if (screen.wrap_pending) {
    screen.wrap_pending = false;  // from just past column 80 back onto it
    return;
  }
  const int column = screen.state.cursor_column;
  if (column > 1) move_cursor(screen.state.cursor_row, column - 1);
}

// The characters of a text without cursor-left characters that fits the rest of the cursor's row, written
// in one pass: the same cells and cursor as character by character, the last column leaving the wrap
// pending.
void write_within_row(const std::string& text) {
  const int row = screen.state.cursor_row;
  const int first = screen.state.cursor_column;
  ScreenCell* const cells = &screen.state.at(row, first);
  // Held apart from the cells, whose bytes could otherwise be taken for them at every store.
  const std::string_view characters = text;
  const TextAttribute attribute = screen.attribute;
  bool changed = false;
  for (std::size_t index = 0; index < characters.size(); ++index) {
    const ScreenCell cell{static_cast<std::uint8_t>(characters[index]), attribute};
    if (cells[index] == cell) continue;
    cells[index] = cell;
    changed = true;
  }
  if (changed) touch();
  const int last = first + static_cast<int>(characters.size()) - 1;
  if (last == SCREEN_COLUMNS) {
    move_cursor(row, last);
    screen.wrap_pending = true;
  } else {
    move_cursor(row, last + 1);
  }
}

void write_text(const std::string& text) {
  if (text.empty()) return;
  // The fit test, once for the whole text: a text that does not fit the rest of the row starts on the
  // next row (a text longer than a row from column 1 simply wraps).
  // The cursor-left character takes no room.
  // Most texts hold no cursor-left character: a search (fast on long texts) finds that out first.
  const auto first_left = text.find(static_cast<char>(CURSOR_LEFT));
  const auto left_moves =
      first_left == std::string::npos
          ? std::size_t{0}
          : static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(first_left),
                                                text.end(), static_cast<char>(CURSOR_LEFT)));
  const std::size_t length = text.size() - left_moves;
  const int room = screen.wrap_pending ? 0 : SCREEN_COLUMNS - screen.state.cursor_column + 1;
  if (length > static_cast<std::size_t>(room) && (screen.wrap_pending || screen.state.cursor_column > 1)) {
    advance_line();
  }
  const int room_after_fit = SCREEN_COLUMNS - screen.state.cursor_column + 1;
  if (left_moves == 0 && !screen.wrap_pending && length <= static_cast<std::size_t>(room_after_fit)) {
    write_within_row(text);
    return;
  }
  for (const char byte : text) {
    const auto character = static_cast<std::uint8_t>(byte);
    if (character == CURSOR_LEFT) {
      cursor_left();
    } else {
      put_character(character);
    }
  }
}

void update_attribute() {
  const bool blinking = (screen.foreground & 16) != 0 || (screen.background & 8) != 0;
  screen.attribute = static_cast<TextAttribute>((screen.foreground & 15) | ((screen.background & 7) << 4) |
                                                (blinking ? 0x80 : 0));
}

// The cell where one echoed character of an input was written, so that Backspace can take it back.
struct EchoPlace {
  int row;
  int column;
  std::uint64_t scrolls;
};

// The cursor back onto the cell of an echoed character; a scroll of the window since the character
// was echoed moved that cell up.
void return_to_echo_place(const EchoPlace& place) {
  const auto moved = static_cast<std::int64_t>(screen.scrolls - place.scrolls);
  const std::int64_t row = std::max<std::int64_t>(place.row - moved, 1);
  move_cursor(static_cast<int>(row), place.column);
}

// Reads a line with echo until Enter: Backspace takes the last character back; other control keys and
// extended keys are ignored (a function key's text arrives as typed characters). The answer is kept
// to 255 characters; a key beyond them beeps. With `end_mark` set, Ctrl+Z also ends the line: it shows
// as "^Z" and sets the flag, for a reader that takes it as the end of its input.
std::string read_edited_line(bool* end_mark = nullptr) {
  std::string answer;
  std::vector<EchoPlace> places;
  const bool was_visible = screen.state.cursor_visible;
  if (!was_visible) {
    screen.state.cursor_visible = true;
    touch();
  }
  for (;;) {
    const KeyCode key = detail::wait_key();
    if (key.size() != 1) continue;
    const char character = key[0];
    if (character == ENTER) break;
    if (end_mark != nullptr && character == END_OF_INPUT) {
      *end_mark = true;
      write_text("^Z");
      break;
    }
    if (character == BACKSPACE) {
      if (answer.empty()) continue;
      answer.pop_back();
      return_to_echo_place(places.back());
      places.pop_back();
      set_cell(screen.state.cursor_row, screen.state.cursor_column, {BLANK, screen.attribute});
      continue;
    }
    const auto code = static_cast<std::uint8_t>(character);
    if (code < 32 || code == 127) continue;
    if (answer.size() >= LONGEST_INPUT) {
      detail::backend().beep();
      continue;
    }
    if (screen.wrap_pending) advance_line();
    places.push_back({screen.state.cursor_row, screen.state.cursor_column, screen.scrolls});
    answer += character;
    put_character(code);
  }
  if (!was_visible) {
    screen.state.cursor_visible = false;
    touch();
  }
  return answer;
}

// One item of an answer: leading and trailing blanks dropped, a quoted item taken between its quotes.
// False when the answer holds more than one item (a comma) or text after the closing quote.
bool parse_single_item(const std::string& answer, std::string& item) {
  std::size_t start = answer.find_first_not_of(' ');
  if (start == std::string::npos) {
    item.clear();
    return true;
  }
  if (answer[start] == '"') {
    const std::size_t close = answer.find('"', start + 1);
    if (close == std::string::npos) {
      item = answer.substr(start + 1);
      return true;
    }
    item = answer.substr(start + 1, close - start - 1);
    return answer.find_first_not_of(' ', close + 1) == std::string::npos;
  }
  if (answer.find(',', start) != std::string::npos) return false;
  const std::size_t end = answer.find_last_not_of(' ');
  item = answer.substr(start, end - start + 1);
  return true;
}

// The handles that load_font gave out for fonts that loaded.
std::set<int> fonts;
int next_font_handle = 1;

}  // namespace

namespace detail {

const ScreenState& screen_state() {
  if (changed_since_observed) {
    changed_since_observed = false;
    if (!same_view(screen.state, observed)) {
      const std::uint64_t version = observed.version;
      observed = screen.state;
      observed.version = version + 1;
    }
  }
  return observed;
}
PrintWindow print_window() {
  return screen.window;
}
TextAttribute current_attribute() {
  return screen.attribute;
}
int last_window_row() {
  return is_dos() ? SCREEN_ROWS - 1 : SCREEN_ROWS;
}

DeviceLine read_console_device_line() {
  check_stop();
  DeviceLine line;
  line.text = read_edited_line(&line.input_ended);
  advance_line();
  return line;
}

void reset_screen() {
  screen = Screen{};
  screen.state.cursor_start_line = DEFAULT_CURSOR_START;
  screen.state.cursor_end_line = DEFAULT_CURSOR_END;
  screen.window = {1, last_window_row()};
  // Backends compare versions: a new run must never look unchanged.
  const std::uint64_t version = observed.version;
  observed = screen.state;
  observed.version = version + 1;
  changed_since_observed = false;
  fonts.clear();
  next_font_handle = 1;
}

}  // namespace detail

void TextConsole::clear() {
  detail::check_stop();
  const int top = screen.window_was_set ? screen.window.top : 1;
  const int bottom = screen.window_was_set ? screen.window.bottom : SCREEN_ROWS;
  for (int row = top; row <= bottom; ++row) blank_row(row);
  move_cursor(top, 1);
}

void TextConsole::locate(int row, int column) {
  detail::check_stop();
  require(is_row(row) && is_column(column));
  move_cursor(row, column);
}

void TextConsole::locate_column(int column) {
  detail::check_stop();
  require(is_column(column));
  move_cursor(screen.state.cursor_row, column);
}

void TextConsole::set_colors(int foreground, int background) {
  detail::check_stop();
  require(foreground >= 0 && foreground <= 31 && background >= 0 && background <= 15);
  screen.foreground = foreground;
  screen.background = background;
  update_attribute();
}

void TextConsole::set_colors(int foreground, int background, int border) {
  require(border >= 0 && border <= 255);
  set_colors(foreground, background);
}

void TextConsole::set_foreground(int foreground) {
  detail::check_stop();
  require(foreground >= 0 && foreground <= 31);
  screen.foreground = foreground;
  update_attribute();
}

void TextConsole::print(const std::string& text) {
  detail::check_stop();
  write_text(text);
}

void TextConsole::new_line() {
  detail::check_stop();
  advance_line();
}

void TextConsole::tab_to(int column) {
  detail::check_stop();
  // Columns beyond the row count round, as a tab past the line width does; below 1 means column 1.
  const int target = column < 1 ? 1 : (column - 1) % SCREEN_COLUMNS + 1;
  if (screen.wrap_pending || screen.state.cursor_column > target) advance_line();
  while (screen.state.cursor_column < target) put_character(BLANK);
}

void TextConsole::set_print_window(int top, int bottom) {
  detail::check_stop();
  require(top >= 1 && top <= bottom && bottom <= detail::last_window_row());
  screen.window = {top, bottom};
  screen.window_was_set = true;
  move_cursor(top, 1);
}

void TextConsole::reset_print_window() {
  detail::check_stop();
  screen.window = {1, detail::last_window_row()};
  screen.window_was_set = true;
}

int TextConsole::cursor_column() {
  detail::check_stop();
  return screen.state.cursor_column;
}

int TextConsole::cursor_row() {
  detail::check_stop();
  return screen.state.cursor_row;
}

void TextConsole::set_cursor_visible(bool visible) {
  detail::check_stop();
  if (screen.state.cursor_visible == visible) return;
  screen.state.cursor_visible = visible;
  touch();
}

void TextConsole::set_cursor_shape(int start_line, int end_line) {
  detail::check_stop();
  require(start_line >= 0 && start_line <= LAST_CURSOR_LINE && end_line >= 0 && end_line <= LAST_CURSOR_LINE);
  if (screen.state.cursor_start_line == start_line && screen.state.cursor_end_line == end_line) return;
  screen.state.cursor_start_line = start_line;
  screen.state.cursor_end_line = end_line;
  touch();
}

bool TextConsole::is_monochrome() {
  detail::check_stop();
  return detail::backend().is_monochrome();
}

void TextConsole::set_attribute(int row, int column, TextAttribute attribute) {
  detail::check_stop();
  require(is_row(row) && is_column(column));
  set_cell(row, column, {screen.state.at(row, column).character, attribute});
}

ScreenCell TextConsole::read_cell(int row, int column) {
  detail::check_stop();
  require(is_row(row) && is_column(column));
  return screen.state.at(row, column);
}

void TextConsole::write_cell(int row, int column, ScreenCell cell) {
  detail::check_stop();
  require(is_row(row) && is_column(column));
  set_cell(row, column, cell);
}

std::string TextConsole::input_line(const std::string& prompt, InputEnd end) {
  detail::check_stop();
  write_text(prompt);
  std::string answer = read_edited_line();
  if (end == InputEnd::next_row) advance_line();
  return answer;
}

std::string TextConsole::input_field(const std::string& prompt, bool question_mark) {
  const std::string shown_prompt = question_mark ? prompt + "? " : prompt;
  for (;;) {
    const std::string answer = input_line(shown_prompt, InputEnd::next_row);
    std::string item;
    if (parse_single_item(answer, item)) return item;
    write_text("Redo from start");
    advance_line();
  }
}

void TextConsole::set_width(int columns) {
  detail::check_stop();
  // The screen has 80 columns; no other text mode exists here.
  require(columns == SCREEN_COLUMNS);
}

void TextConsole::hide_key_line() {
  // No function-key line is ever shown on row 25.
  detail::check_stop();
}

void TextConsole::set_title(const std::string& text) {
  detail::check_stop();
  detail::backend().set_title(text);
}

int TextConsole::load_font(const std::string& file, int pixel_height, const std::string& options) {
  detail::check_stop();
  // The program names its font from the font folder's variable; without that variable the backend
  // finds a monospaced face itself.
  std::string host_path;
  if (!detail::environment("SYSTEMROOT").empty()) {
    try {
      const detail::ResolvedName resolved = detail::resolve_name(file);
      if (resolved.device != detail::Device::none) return -1;
      host_path = resolved.path.string();
    } catch (const RunError&) {
      return -1;
    }
    if (host_path.empty()) return -1;
  }
  if (!detail::backend().load_font(host_path, pixel_height, options)) return -1;
  const int handle = next_font_handle++;
  fonts.insert(handle);
  return handle;
}

void TextConsole::use_font(int handle) {
  detail::check_stop();
  if (!fonts.contains(handle)) RunError::raise(run_error::INVALID_HANDLE);
  detail::backend().use_font(handle);
}

}  // namespace console
