// The seam between the console core and the screens it runs on (headless, terminal, window). The core
// owns the screen model and the keyboard model; a backend only shows a copy of the screen, gathers key
// events, tells the time, sounds the beep and hands the screen to a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/internal/screen_model.h"
#include "console/types.h"

namespace console {

// One key event from the keyboard. A press carries the characters it types (empty for a modifier key);
// a release carries none.
struct KeyEvent {
  int scan_code = 0;  // set-1 make code, 1 to 127
  bool press = true;  // false: the key was released
  KeyCode code;       // one character, or a zero byte and the extended code
  // True when the source reports presses only (a terminal, a script key): the keyboard model then adds
  // the release itself once a poll has reported the press.
  bool release_follows = true;
  // True for a key typed in the terminal: the virtual Caps Lock (Keyboard::set_caps_lock) swaps the
  // case of its letter. False when `code` is final as it stands (a script key, or a source that
  // applies the real lock keys itself).
  bool caps_lock_applies = true;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Runs the program. The window backend keeps the initial thread for its event loop and runs the
  // program on a thread of its own; the others simply call it.
  virtual void run(const std::function<void()>& program) { program(); }

  // Called from the program's thread at every poll, wait and delay: show the screen as it is now.
  virtual void show(const ScreenState& screen) = 0;

  // Key events that have arrived. timeout_ms 0: a poll that does not wait; a positive value: wait at
  // most that long for the first event; -1: wait until one comes. `screen` is the state the program
  // shows while it waits.
  virtual std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState& screen) = 0;
  // Key events that have arrived, for a poll made from work that ends by itself (a compute, a printout,
  // a redraw that looks for a break key between cells). It never waits and is never stretched into an
  // idle wait; a key script never takes it for the program waiting for a key.
  virtual std::vector<KeyEvent> take_input_during_work(const ScreenState& screen) {
    return take_input(0, screen);
  }

  // The local time now, in seconds since 1970-01-01 00:00:00 local time, with fractions.
  virtual double now() = 0;
  // Lets the given time pass without reading keys (the headless clock simply moves on).
  virtual void pass_time(double seconds) = 0;

  virtual void beep() = 0;
  // Hands the screen to the user's interactive shell until it is left.
  virtual void run_shell() = 0;
  virtual bool is_monochrome() { return false; }
  virtual void set_title(const std::string& /*text*/) {}
  // Loads a TrueType font for the screen; false when the file cannot be read. An empty path asks the
  // backend to find a monospaced face itself (the font folder's variable is not set).
  virtual bool load_font(const std::string& path, int pixel_height, const std::string& options) = 0;
  virtual void use_font(int /*handle*/) {}

  // True once the user closed the window: the core then ends the program between two steps.
  virtual bool closed() { return false; }
  // The same question, asked before nearly every console call: a backend whose own check is costly may
  // answer from a recent look. Waits ask closed().
  virtual bool closed_at_step() { return closed(); }
  // The program has ended (by its end, a failure or a signal): restore the terminal; `message` is
  // written to standard error afterwards when it is not empty.
  virtual void finish(const std::string& message) = 0;
};

}  // namespace console
