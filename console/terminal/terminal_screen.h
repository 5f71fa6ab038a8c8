// One session of the terminal library on a pair of streams: the screen model drawn with only its
// changed cells written, keys decoded into key events, the terminal lent to a shell and given back,
// and restored at the end. The terminal backend runs it on the process's terminal; tests run it on
// files and pipes.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/internal/backend.h"
#include "console/terminal/terminal_look.h"

struct screen;  // the terminal library's session

namespace console::terminal {

class TerminalScreen {
 public:
  // Opens a session on the streams for the terminal type (nullptr: the one TERM names). Gives nothing
  // when the type is not known.
  static std::unique_ptr<TerminalScreen> open(const char* terminal_type, std::FILE* output, std::FILE* input);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Shows the screen: what changed since the last call is written, nothing at all when nothing did.
  void draw(const ScreenState& screen);

  // The key events that come within the time (0: those already waiting, -1: wait for the first one).
  // A change of the terminal's size while waiting redraws `screen` in the new size.
  std::vector<KeyEvent> read_keys(int timeout_ms, const ScreenState& screen);

  // The terminal as a shell expects it (line mode, echo, a plain cursor where the program left it),
  // with the program's screen still on it; resume takes it back and draws the screen anew.
  void suspend();
  void resume();

  // Puts the terminal back as it was before the session; later calls do nothing.
  void close();
  // The end of a program: as close, and what its last screen showed stays in view as text, as the
  // screen of a program that has ended stays on the display (a fatal error's message among it). A
  // terminal that gave the program a screen of its own takes that screen away on closing, so the
  // text is written again on the terminal's own screen; a blank screen leaves nothing.
  void close_leaving_last_screen();
  // The lines of text that the screen shows: its rows down to the last one with a character that
  // shows, without the blanks at their ends; empty for a blank screen.
  static std::string shown_text(const ScreenState& screen);
  bool closed() const { return closed_; }
  // Counts the changes of the terminal's size.
  int size_changes() const { return size_changes_; }
  // True once the terminal's input has hung up or closed.
  bool input_gone() const { return input_gone_; }

  void ring_bell();
  ColourDepth depth() const { return depth_; }

  // The terminal's size changed to the given rows and columns (the library has not seen it yet).
  void resize(int rows, int columns);

  // Bytes that put the terminal back without the library: normal colours, a normal visible cursor, the
  // keypad in its normal mode and the screen the terminal had before. For a signal that ends the process.
  std::string restore_sequence() const;

 private:
  TerminalScreen(::screen* session, int output_descriptor, int input_descriptor);
  void set_up();
  void set_up_colours();
  void build_key_map();
  void add_key(int code, const std::optional<KeyEvent>& event);
  void put_cell(int row, int column, const ScreenCell& cell);
  void place_cursor(const ScreenState& screen);
  void after_resize();
  void emit_pending_output();
  // Decodes one unit of input; `is_code` tells a key code from a character.
  bool skip_unknown_sequence(unsigned int introducer);
  void decode(bool is_code, unsigned int value, std::vector<KeyEvent>& events, const ScreenState& screen);

  ::screen* session_;
  int output_descriptor_;
  int input_descriptor_;
  std::string pending_output_;  // sequences the library does not know of, written after its own
  bool input_gone_ = false;
  int size_changes_ = 0;
  bool closed_ = false;
  ColourDepth depth_ = ColourDepth::none;
  std::unordered_map<int, KeyEvent> key_events_;
  const char* set_cursor_style_ = nullptr;    // the terminal's sequence for a cursor shape, if any
  const char* reset_cursor_style_ = nullptr;  // and for the terminal's own shape
  bool cursor_style_changed_ = false;

  // What the terminal shows now.
  bool have_drawn_ = false;
  bool full_redraw_ = true;
  ScreenState drawn_;  // what the terminal holds
  std::uint64_t drawn_version_ = 0;
  int drawn_rows_ = 0;
  int drawn_columns_ = 0;
  int cursor_visibility_ = -1;                    // -1: not known
  CursorLook cursor_shape_ = CursorLook::hidden;  // hidden: not known
};

}  // namespace console::terminal
