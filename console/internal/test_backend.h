// A backend for the core's unit tests: key events handed over call by call as the test lists them,
// a clock that moves only when told, and counts of what the core asked for. Used by tests only.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/internal/backend.h"
#include "console/internal/keyboard_model.h"
#include "console/internal/run_state.h"

namespace console::testing {

class TestBackend final : public Backend {
 public:
  // Each take_input call hands over the next batch; with none left, a poll gets nothing and a wait
  // ends the run as a script's end would.
  std::deque<std::vector<KeyEvent>> batches;
  double clock = 0;
  bool monochrome = false;
  bool window_closed = false;
  int beeps = 0;
  int shows = 0;
  std::vector<int> timeouts;   // the timeout_ms of every take_input call
  std::vector<double> passes;  // every pass_time

  void show(const ScreenState&) override { ++shows; }
  std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState&) override {
    timeouts.push_back(timeout_ms);
    if (batches.empty()) {
      if (timeout_ms < 0) throw detail::RunStop{detail::RunStop::Cause::script_end};
      if (timeout_ms > 0) clock += timeout_ms / 1000.0;
      return {};
    }
    std::vector<KeyEvent> batch = batches.front();
    batches.pop_front();
    return batch;
  }
  double now() override { return clock; }
  void pass_time(double seconds) override {
    passes.push_back(seconds);
    clock += seconds;
  }
  void beep() override { ++beeps; }
  void run_shell() override {}
  bool is_monochrome() override { return monochrome; }
  bool load_font(const std::string& path, int, const std::string&) override { return path != "missing"; }
  bool closed() override { return window_closed; }
  void finish(const std::string&) override {}
};

// A press from a terminal (release added by the core) or, with release_follows false, from a source
// that reports its own release.
inline KeyEvent press(const KeyCode& code, bool release_follows = true) {
  KeyEvent event;
  event.scan_code = detail::scan_code_of_key(code);
  event.code = code;
  event.release_follows = release_follows;
  return event;
}

inline KeyEvent release(int scan_code) {
  KeyEvent event;
  event.scan_code = scan_code;
  event.press = false;
  return event;
}

// Sets the core up for a test: the flavour, the backend, a fresh screen and keyboard; undone at the end.
class ScopedRun {
 public:
  explicit ScopedRun(Flavour flavour, Backend* backend = nullptr) {
    detail::RunSetup setup;
    setup.flavour = flavour;
    setup.backend = backend;
    detail::begin_run(setup);
  }
  ~ScopedRun() { detail::end_run(); }
  ScopedRun(const ScopedRun&) = delete;
  ScopedRun& operator=(const ScopedRun&) = delete;
};

}  // namespace console::testing
