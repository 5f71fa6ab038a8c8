// The terminal library's session: drawing the screen model, decoding keys, lending the terminal to a
// shell, and restoring it.
#include "console/terminal/terminal_screen.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "console/internal/code_page.h"
#include "console/terminal/terminal_keys.h"

namespace console::terminal {

namespace {

// How long a lone Esc waits for the rest of a key's sequence: long enough for a sequence to arrive
// whole, short enough that Esc feels immediate.
constexpr int ESCAPE_DELAY_MS = 25;

// Key codes that this session gives to sequences the terminal description lacks, well above the
// library's own codes and those of the description's extended keys.
constexpr int FIRST_OWN_KEY_CODE = KEY_MAX + 1024;

bool is_string_capability(const char* value) {
  // The terminal library marks a cancelled capability with the address -1.
  return value != nullptr && value != reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
}

const char* string_capability(const char* name) {
  char* value = tigetstr(name);
  return is_string_capability(value) ? value : nullptr;
}

bool code_is_free(int code) {
  char* bound = keybound(code, 0);
  if (bound == nullptr) return true;
  std::free(bound);
  return false;
}

}  // namespace

std::unique_ptr<TerminalScreen> TerminalScreen::open(const char* terminal_type, std::FILE* output,
                                                     std::FILE* input) {
  ::screen* session = newterm(terminal_type, output, input);
  if (session == nullptr) return nullptr;
  std::unique_ptr<TerminalScreen> terminal(new TerminalScreen(session, fileno(output), fileno(input)));
  terminal->set_up();
  return terminal;
}

TerminalScreen::TerminalScreen(::screen* session, int output_descriptor, int input_descriptor)
    : session_(session), output_descriptor_(output_descriptor), input_descriptor_(input_descriptor) {}

TerminalScreen::~TerminalScreen() {
  close();
  set_term(session_);
  delscreen(session_);
}

void TerminalScreen::set_up() {
  set_term(session_);
  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z and the rest are keys of the program
  noecho();
  nonl();  // Enter comes as CR, and output line ends stay as they are
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(ESCAPE_DELAY_MS);
  typeahead(-1);  // an update is never left half done because keys are waiting
  scrollok(stdscr, FALSE);
  idlok(stdscr, TRUE);  // scrolled rows are moved by the terminal, not written anew
  set_up_colours();
  set_cursor_style_ = string_capability("Ss");
  reset_cursor_style_ = string_capability("Se");
  build_key_map();
}

void TerminalScreen::set_up_colours() {
  depth_ = ColourDepth::none;
  if (!has_colors()) return;
  start_color();
  depth_ = colour_depth(true, COLORS, COLOR_PAIRS);
  if (depth_ == ColourDepth::none) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = 1; pair < colour_pair_count(depth_); ++pair) {
    const PairColours colours = pair_colours(depth_, pair);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
}

void TerminalScreen::add_key(int code, const std::optional<KeyEvent>& event) {
  if (code > 0 && event) key_events_.emplace(code, *event);
}

void TerminalScreen::build_key_map() {
  key_events_.clear();
  for (int number = 1; number <= 63; ++number) {
    if (const auto name = terminal_function_key(number)) {
      add_key(KEY_F(number), named_key_event(name->key, name->modifiers));
    }
  }
  struct StandardKey {
    int code;
    NamedKey key;
    int modifiers;
  };
  static constexpr StandardKey StandardKeys[] = {
      {KEY_UP, NamedKey::up, 0},
      {KEY_DOWN, NamedKey::down, 0},
      {KEY_LEFT, NamedKey::left, 0},
      {KEY_RIGHT, NamedKey::right, 0},
      {KEY_HOME, NamedKey::home, 0},
      {KEY_END, NamedKey::end, 0},
      {KEY_PPAGE, NamedKey::page_up, 0},
      {KEY_NPAGE, NamedKey::page_down, 0},
      {KEY_IC, NamedKey::insert, 0},
      {KEY_DC, NamedKey::delete_key, 0},
      {KEY_BTAB, NamedKey::tab, SHIFT},
      {KEY_BACKSPACE, NamedKey::backspace, 0},
      {KEY_ENTER, NamedKey::enter, 0},
      // The keypad's corners, and the VT220 names of the keys above the cursor keys.
      {KEY_A1, NamedKey::home, 0},
      {KEY_A3, NamedKey::page_up, 0},
      {KEY_C1, NamedKey::end, 0},
      {KEY_C3, NamedKey::page_down, 0},
      {KEY_FIND, NamedKey::home, 0},
      {KEY_SELECT, NamedKey::end, 0},
      // The same keys with Shift.
      {KEY_SR, NamedKey::up, SHIFT},
      {KEY_SF, NamedKey::down, SHIFT},
      {KEY_SLEFT, NamedKey::left, SHIFT},
      {KEY_SRIGHT, NamedKey::right, SHIFT},
      {KEY_SHOME, NamedKey::home, SHIFT},
      {KEY_SEND, NamedKey::end, SHIFT},
      {KEY_SPREVIOUS, NamedKey::page_up, SHIFT},
      {KEY_SNEXT, NamedKey::page_down, SHIFT},
      {KEY_SIC, NamedKey::insert, SHIFT},
      {KEY_SDC, NamedKey::delete_key, SHIFT},
  };
  for (const StandardKey& key : StandardKeys) add_key(key.code, named_key_event(key.key, key.modifiers));

  // Modified cursor keys are extended capabilities (kLFT5 is Ctrl+Left); the digit is 1 + the modifiers.
  struct ExtendedName {
    const char* stem;
    NamedKey key;
  };
  static constexpr ExtendedName ExtendedNames[] = {
      {"kUP", NamedKey::up},         {"kDN", NamedKey::down},       {"kLFT", NamedKey::left},
      {"kRIT", NamedKey::right},     {"kHOM", NamedKey::home},      {"kEND", NamedKey::end},
      {"kPRV", NamedKey::page_up},   {"kNXT", NamedKey::page_down}, {"kIC", NamedKey::insert},
      {"kDC", NamedKey::delete_key},
  };
  for (const ExtendedName& name : ExtendedNames) {
    for (int modifiers = 1; modifiers <= SHIFT + ALT + CTRL; ++modifiers) {
      const std::string capability = std::string(name.stem) + std::to_string(modifiers + 1);
      const char* sequence = string_capability(capability.c_str());
      if (sequence != nullptr) add_key(key_defined(sequence), named_key_event(name.key, modifiers));
    }
  }

  // The sequences of the common terminal families that the description does not have.
  int next_code = FIRST_OWN_KEY_CODE;
  for (const KeySequence& sequence : fallback_sequences()) {
    const int bound = key_defined(sequence.text.c_str());
    if (bound > 0) {
      add_key(bound, named_key_event(sequence.key, sequence.modifiers));
      continue;
    }
    if (bound < 0) continue;  // it would hide a longer sequence the terminal sends
    while (!code_is_free(next_code)) ++next_code;
    if (define_key(sequence.text.c_str(), next_code) == OK) {
      add_key(next_code, named_key_event(sequence.key, sequence.modifiers));
      ++next_code;
    }
  }
}

void TerminalScreen::put_cell(int row, int column, const ScreenCell& cell) {
  const CellStyle style = cell_style(cell.attribute, depth_);
  wchar_t text[2] = {style.blank ? L' ' : static_cast<wchar_t>(cp437_to_unicode(cell.character)), L'\0'};
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  cchar_t shown;
  setcchar(&shown, text, attributes, static_cast<short>(style.pair), nullptr);
  mvwadd_wchnstr(stdscr, row, column, &shown, 1);
}

void TerminalScreen::draw(const ScreenState& screen) {
  if (closed_) return;
  set_term(session_);
  if (LINES != drawn_rows_ || COLS != drawn_columns_) full_redraw_ = true;
  if (!full_redraw_ && have_drawn_ && screen.version == drawn_version_) return;
  drawn_version_ = screen.version;
  if (full_redraw_) werase(stdscr);
  const int rows = std::min(LINES, SCREEN_ROWS);
  const int columns = std::min(COLS, SCREEN_COLUMNS);
  ScreenState shown = screen;  // what the terminal will hold
  for (int row = 1; row <= rows; ++row) {
    bool previous_written = false;
    for (int column = 1; column <= columns; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      const ScreenCell& before = drawn_.at(row, column);
      bool put = full_redraw_ || !have_drawn_ || cell != before;
      // A blank whose foreground alone changed looks as it did and is left as the terminal has it,
      // unless it carries on a run of cells written now in its own colours, where it costs one byte.
      if (put && !full_redraw_ && have_drawn_ && same_look(cell, before, depth_)) {
        put = previous_written && screen.at(row, column - 1).attribute == cell.attribute;
      }
      if (put) {
        put_cell(row - 1, column - 1, cell);
      } else {
        shown.at(row, column) = before;
      }
      previous_written = put;
    }
  }
  drawn_ = shown;
  drawn_rows_ = LINES;
  drawn_columns_ = COLS;
  have_drawn_ = true;
  full_redraw_ = false;
  place_cursor(screen);
  wnoutrefresh(stdscr);
  doupdate();
  emit_pending_output();
}

void TerminalScreen::emit_pending_output() {
  // Written behind the library, once it has written all it had, so that the order holds.
  std::size_t written = 0;
  while (written < pending_output_.size()) {
    const ssize_t count =
        write(output_descriptor_, pending_output_.data() + written, pending_output_.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  pending_output_.clear();
}

void TerminalScreen::place_cursor(const ScreenState& screen) {
  CursorLook look = cursor_look(screen.cursor_visible, screen.cursor_start_line, screen.cursor_end_line);
  const bool in_view = screen.cursor_row >= 1 && screen.cursor_row <= std::min(LINES, SCREEN_ROWS) &&
                       screen.cursor_column >= 1 && screen.cursor_column <= std::min(COLS, SCREEN_COLUMNS);
  if (!in_view) look = CursorLook::hidden;
  if (look == CursorLook::hidden) {
    // A hidden cursor stays where it is: moving it would cost bytes that show nothing.
    leaveok(stdscr, TRUE);
    if (cursor_visibility_ != 0) {
      curs_set(0);
      cursor_visibility_ = 0;
    }
    return;
  }
  leaveok(stdscr, FALSE);
  wmove(stdscr, screen.cursor_row - 1, screen.cursor_column - 1);
  if (cursor_visibility_ != 1) {
    curs_set(1);
    cursor_visibility_ = 1;
  }
  if (look != cursor_shape_ && set_cursor_style_ != nullptr) {
    // The terminal's cursor styles: 1 a blinking block, 3 a blinking underline.
    pending_output_ += tiparm(set_cursor_style_, look == CursorLook::block ? 1 : 3);
    cursor_style_changed_ = true;
  }
  cursor_shape_ = look;
}

void TerminalScreen::after_resize() {
  ++size_changes_;
  full_redraw_ = true;
  clearok(curscr, TRUE);
}

void TerminalScreen::resize(int rows, int columns) {
  if (closed_) return;
  set_term(session_);
  resizeterm(rows, columns);
  after_resize();
}

void TerminalScreen::decode(bool is_code, unsigned int value, std::vector<KeyEvent>& events,
                            const ScreenState& screen) {
  if (is_code) {
    if (static_cast<int>(value) == KEY_RESIZE) {
      after_resize();
      draw(screen);
      return;
    }
    const auto found = key_events_.find(static_cast<int>(value));
    if (found != key_events_.end()) events.push_back(found->second);
    return;
  }
  const char32_t character = static_cast<char32_t>(value);
  if (character == 27) {
    // An Esc that arrived together with a character is Alt with that character.
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    if (kind == OK && (next == '[' || next == 'O') && skip_unknown_sequence(next)) return;
    if (kind == OK && next != 27) {
      if (const auto alt = alt_key_event(static_cast<char32_t>(next))) {
        events.push_back(*alt);
        return;
      }
    }
    events.push_back(*named_key_event(NamedKey::escape));
    if (kind != ERR) decode(kind == KEY_CODE_YES, static_cast<unsigned int>(next), events, screen);
    return;
  }
  if (const auto event = character_key_event(character)) events.push_back(*event);
}

bool TerminalScreen::skip_unknown_sequence(unsigned int introducer) {
  // The sequence of a key that this terminal's description does not name: dropped whole rather than
  // typed into the program as characters. Nothing after the introducer: it was Alt with that key.
  constexpr int LONGEST_SEQUENCE = 32;
  for (int taken = 0; taken < LONGEST_SEQUENCE; ++taken) {
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    if (kind == ERR) return taken > 0;
    if (kind != OK) return true;
    // A control sequence ends at its first byte from 0x40 to 0x7E; an SS3 sequence after one byte.
    if (introducer == 'O' || (next >= 0x40 && next <= 0x7E)) return true;
  }
  return true;
}

std::vector<KeyEvent> TerminalScreen::read_keys(int timeout_ms, const ScreenState& screen) {
  std::vector<KeyEvent> events;
  if (closed_) return events;
  set_term(session_);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    // Everything the library holds or the terminal has sent, without waiting.
    wtimeout(stdscr, 0);
    for (;;) {
      wint_t value = 0;
      const int kind = wget_wch(stdscr, &value);
      if (kind == ERR) break;
      decode(kind == KEY_CODE_YES, static_cast<unsigned int>(value), events, screen);
    }
    if (!events.empty()) break;
    // Nothing yet: sleep until the terminal sends something, a signal comes or the time is up.
    int wait_ms = -1;
    if (timeout_ms >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait_ms = static_cast<int>(std::max<long long>(left, 0));
    }
    pollfd input{input_descriptor_, POLLIN, 0};
    const int ready = poll(&input, 1, wait_ms);
    if (ready == 0) break;  // the time is up
    if (ready > 0) {
      // Readable with nothing to read is the end of the input: the terminal hung up or closed.
      int waiting_bytes = 0;
      if ((input.revents & POLLIN) == 0 ||
          (ioctl(input_descriptor_, FIONREAD, &waiting_bytes) == 0 && waiting_bytes == 0)) {
        input_gone_ = true;
        break;
      }
      continue;
    }
    // Interrupted by a signal (a change of size comes as a key code): look again, then wait on.
  }
  return events;
}

void TerminalScreen::suspend() {
  if (closed_) return;
  set_term(session_);
  // The shell starts where the program left the cursor.
  const int row = std::clamp(drawn_.cursor_row, 1, std::max(1, std::min(LINES, SCREEN_ROWS)));
  const int column = std::clamp(drawn_.cursor_column, 1, std::max(1, std::min(COLS, SCREEN_COLUMNS)));
  leaveok(stdscr, FALSE);
  wmove(stdscr, row - 1, column - 1);
  wnoutrefresh(stdscr);
  doupdate();
  curs_set(1);
  if (cursor_style_changed_ && reset_cursor_style_ != nullptr) pending_output_ += reset_cursor_style_;
  if (const char* keypad_off = string_capability("rmkx")) pending_output_ += keypad_off;
  emit_pending_output();
  def_prog_mode();
  reset_shell_mode();
}

void TerminalScreen::resume() {
  if (closed_) return;
  set_term(session_);
  reset_prog_mode();
  if (const char* keypad_on = string_capability("smkx")) pending_output_ += keypad_on;
  emit_pending_output();
  cursor_visibility_ = -1;
  cursor_shape_ = CursorLook::hidden;
  after_resize();
  const ScreenState shown = drawn_;
  draw(shown);
}

void TerminalScreen::close() {
  if (closed_) return;
  set_term(session_);
  if (cursor_style_changed_ && reset_cursor_style_ != nullptr) pending_output_ += reset_cursor_style_;
  emit_pending_output();
  endwin();
  closed_ = true;
}

std::string TerminalScreen::shown_text(const ScreenState& screen) {
  const auto shows = [](const ScreenCell& cell) {
    const bool blank = cell.character == 0 || cell.character == ' ' || cell.character == 255;
    const bool hidden = (cell.attribute & 0x0F) == ((cell.attribute >> 4) & 0x07);
    return !blank && !hidden;
  };
  std::string text;
  std::string blank_rows;  // written only when a row that shows something follows
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    int last = 0;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      if (shows(screen.at(row, column))) last = column;
    }
    if (last == 0) {
      blank_rows += "\r\n";
      continue;
    }
    text += blank_rows;
    blank_rows.clear();
    for (int column = 1; column <= last; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      text += shows(cell) ? utf8_encode(cp437_to_unicode(cell.character)) : " ";
    }
    text += "\r\n";
  }
  return text;
}

void TerminalScreen::close_leaving_last_screen() {
  if (closed_) return;
  set_term(session_);
  // Without a screen of its own the program's screen simply stays in view.
  const bool own_screen = string_capability("smcup") != nullptr && string_capability("rmcup") != nullptr;
  const std::string text = have_drawn_ && own_screen ? shown_text(drawn_) : std::string{};
  close();
  pending_output_ = text;
  emit_pending_output();
}

void TerminalScreen::ring_bell() {
  if (closed_) return;
  set_term(session_);
  const char* bell = string_capability("bel");
  pending_output_ += bell != nullptr ? bell : "\a";
  emit_pending_output();
}

std::string TerminalScreen::restore_sequence() const {
  set_term(session_);
  std::string bytes;
  auto add = [&bytes](const char* name) {
    if (const char* value = string_capability(name)) bytes += value;
  };
  add("sgr0");
  add("cnorm");
  add("Se");
  add("rmkx");
  if (const char* leave_screen = string_capability("rmcup")) {
    bytes += leave_screen;
  } else if (const char* move = string_capability("cup")) {
    // Without a screen of its own, the shell goes on below the program's last row.
    bytes += tiparm(move, std::max(LINES - 1, 0), 0);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace console::terminal
