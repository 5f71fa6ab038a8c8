// The headless backend: keys from a key script, a virtual clock, and the screen written as dumps.
// Tests in the project and checks outside it drive the programs through it. Not for programs.
//
// Delivery: a key goes to the program when it waits for one. A waiting read (take_input with a wait)
// is such a wait; so is a poll (take_input without a wait) that is the EMPTY_POLLS_BEFORE_WAIT-th in a
// row to find the screen's version as the poll before it found it: the program has polled for a while
// with nothing drawn in between. At each wait the script moves
// on to its next key: the directives before it run first ({dump} appends a dump, {wait S} lets S
// virtual seconds pass, at most the time that a waiting read with a timeout asked for), and one key
// press is handed over. {hold S KEY} hands over a press that the script itself releases S virtual
// seconds later; the script goes on after the release. A wait with nothing left in the script ends
// the run (end "script").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/internal/backend.h"
#include "console/internal/key_script.h"

namespace console::detail {

struct HeadlessConfig {
  std::vector<ScriptItem> script;
  double clock_start = 0;       // seconds since 1970-01-01 00:00:00, the virtual clock's start
  double timeout_seconds = 60;  // real seconds
  bool monochrome = false;
  std::function<void(const std::string&)> write_dump;     // appends one dump
  std::function<void(const std::string&)> write_message;  // why the run ended, when not plainly
  std::function<void()> at_shell;  // called where the user's shell would run (runs in process only)
};

class HeadlessBackend final : public Backend {
 public:
  static constexpr int EMPTY_POLLS_BEFORE_WAIT = 32;
  static constexpr int CLOSED_CHECKS_PER_CLOCK = 4096;

  explicit HeadlessBackend(HeadlessConfig config);

  void show(const ScreenState& screen) override;
  std::vector<KeyEvent> take_input(int timeout_ms, const ScreenState& screen) override;
  // Work that ends by itself gets no script key: only a held key's release that is due.
  std::vector<KeyEvent> take_input_during_work(const ScreenState& screen) override;
  double now() override;
  void pass_time(double seconds) override;
  void beep() override { ++beeps_; }
  void run_shell() override {
    if (config_.at_shell) config_.at_shell();
  }
  bool is_monochrome() override { return config_.monochrome; }
  bool load_font(const std::string& path, int pixel_height, const std::string& options) override;
  bool closed() override { return timed_out(); }
  // The real clock is read at every CLOSED_CHECKS_PER_CLOCK-th step only, as a redraw makes hundreds of
  // them and the time limit is a matter of seconds.
  bool closed_at_step() override;
  // Appends the last dump, with the end set by set_end.
  void finish(const std::string& message) override;

  // The word after "end" in the last dump: "script", "program 0", "failure 62 12690", "timeout".
  void set_end(const std::string& end) { end_ = end; }
  bool timed_out();
  int beeps() const { return beeps_; }
  // A dump of the screen as it is now.
  std::string dump(const std::string& end) const;

 private:
  std::vector<KeyEvent> at_wait(std::optional<std::int64_t> limit);
  // The release of the held key once its virtual time has come.
  std::optional<KeyEvent> due_release();
  // Moves the virtual clock; at its last moment the run's time is up.
  void set_clock(std::int64_t microseconds);
  KeyEvent press_of(const ScriptKey& key, bool release_follows) const;

  struct HeldKey {
    std::int64_t release_at;  // virtual microseconds
    ScriptKey key;
  };

  HeadlessConfig config_;
  std::size_t position_ = 0;
  std::int64_t now_us_;                     // the virtual clock, microseconds since 1970
  std::optional<std::int64_t> wait_until_;  // a {wait S} in progress
  std::optional<HeldKey> held_;             // a {hold S KEY} in progress
  int empty_polls_ = 0;
  std::uint64_t last_version_ = 0;  // the core's versions start above 0
  int beeps_ = 0;
  std::string end_ = "script";
  double real_start_;
  bool timed_out_ = false;
  int closed_checks_ = 0;  // since the real clock was last read by closed_at_step()
};

// The dump format: "screen", the end, the clock, the cursor, the beeps, then the 25 text rows and the
// 25 rows of colour bytes.
std::string format_dump(const ScreenState& screen, const std::string& end, double clock, int beeps);

// A row of the screen as Unicode (UTF-8) text: code page 437 shown as Unicode, byte 0 as a blank.
std::string screen_row_text(const ScreenState& screen, int row);

}  // namespace console::detail
