// The headless backend: script delivery at the program's waits, the virtual clock and the dumps.
//
// A run is selected by CONSOLE_KEYS (the key script's path); CONSOLE_SCREEN names the file that dumps
// are appended to (standard output otherwise), CONSOLE_CLOCK the virtual clock's start
// ("YYYY-MM-DD HH:MM:SS", 2000-01-01 12:00:00 otherwise), CONSOLE_TIMEOUT the real seconds after which
// the run is dumped and ended (60 otherwise), and CONSOLE_MONOCHROME=1 a monochrome display.
//
// The key script (key_script.h) is UTF-8: each character one key press as typed, line ends ignored;
// in braces the keys {Enter} {Esc} {Tab} {BS} {Space} {F1}..{F12} {Up} {Down} {Left} {Right} {Home}
// {End} {PgUp} {PgDn} {Ins} {Del} {Ctrl+Left} {Ctrl+Right} {Ctrl+Home} {Ctrl+End} {Ctrl+PgUp}
// {Ctrl+PgDn} {Ctrl+A}..{Ctrl+Z} {Alt+A}..{Alt+Z} {Shift+Tab} {code N} {ext N}, "{{" for "{", and the
// directives {wait S} {hold S KEY} {dump} {# comment}.
//
// A dump:
//   screen
//   end script | program 0 | failure N PLACE | timeout      ("end running" for a {dump} during the run)
//   clock YYYY-MM-DD HH:MM:SS.mmm
//   cursor ROW COLUMN shown|hidden
//   beeps N
//   shape START END                (the cursor's scan lines)
//   text
//   25 rows of 80 characters: code page 437 shown as Unicode, byte 0 as a blank
//   attr
//   25 rows of 80 pairs of hexadecimal digits (upper case): each cell's colour byte
// Lines may be added after "beeps"; "text" and "attr" stay last.
#include "console/internal/headless.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "console/internal/clock.h"
#include "console/internal/code_page.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"

namespace console::detail {

namespace {

constexpr double MICROSECONDS = 1e6;
// Longer than any wait a program or a script asks for; keeps the clock's arithmetic in range.
constexpr double LONGEST_PASS = 1e9;
// The virtual clock's last moment, in the year 146,000 or so: a run whose waits would carry the clock
// past it has run out of time, so that no sum of waits leaves the clock's range.
constexpr std::int64_t CLOCK_END_US = std::int64_t{1} << 62;

// A moment `by` microseconds (0 or more) after `from`, at most the clock's last moment.
std::int64_t later(std::int64_t from, std::int64_t by) {
  return by >= CLOCK_END_US - from ? CLOCK_END_US : from + by;
}

double real_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t to_microseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(std::ceil(std::min(seconds, LONGEST_PASS) * MICROSECONDS));
}

}  // namespace

std::string screen_row_text(const ScreenState& screen, int row) {
  std::string text;
  for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
    text += utf8_encode(cp437_to_unicode(screen.at(row, column).character));
  }
  return text;
}

std::string format_dump(const ScreenState& screen, const std::string& end, double clock, int beeps) {
  std::string out = "screen\n";
  out += "end " + end + "\n";
  out += "clock " + clock_text(clock, true) + "\n";
  out += "cursor " + std::to_string(screen.cursor_row) + " " + std::to_string(screen.cursor_column) +
         (screen.cursor_visible ? " shown\n" : " hidden\n");
  out += "beeps " + std::to_string(beeps) + "\n";
  out += "shape " + std::to_string(screen.cursor_start_line) + " " + std::to_string(screen.cursor_end_line) +
         "\n";
  out += "text\n";
  for (int row = 1; row <= SCREEN_ROWS; ++row) out += screen_row_text(screen, row) + "\n";
  out += "attr\n";
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    char pair[3];
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(screen.at(row, column).attribute));
      out += pair;
    }
    out += "\n";
  }
  return out;
}

HeadlessBackend::HeadlessBackend(HeadlessConfig config)
    : config_(std::move(config)),
      now_us_(static_cast<std::int64_t>(std::llround(config_.clock_start * MICROSECONDS))),
      real_start_(real_seconds()) {}

bool HeadlessBackend::timed_out() {
  if (!timed_out_ && real_seconds() - real_start_ >= config_.timeout_seconds) timed_out_ = true;
  return timed_out_;
}

bool HeadlessBackend::closed_at_step() {
  if (timed_out_) return true;
  if (++closed_checks_ < CLOSED_CHECKS_PER_CLOCK) return false;
  closed_checks_ = 0;
  return timed_out();
}

void HeadlessBackend::show(const ScreenState&) {}

double HeadlessBackend::now() {
  return static_cast<double>(now_us_) / MICROSECONDS;
}

void HeadlessBackend::pass_time(double seconds) {
  if (timed_out()) throw RunStop{RunStop::Cause::timeout};
  set_clock(later(now_us_, to_microseconds(seconds)));
}

void HeadlessBackend::set_clock(std::int64_t microseconds) {
  now_us_ = microseconds;
  if (now_us_ < CLOCK_END_US) return;
  timed_out_ = true;
  throw RunStop{RunStop::Cause::timeout};
}

bool HeadlessBackend::load_font(const std::string& path, int, const std::string&) {
  // No glyphs are drawn here: a font is usable when its file exists (or the backend picks one).
  std::error_code error;
  return path.empty() || std::filesystem::is_regular_file(path, error);
}

KeyEvent HeadlessBackend::press_of(const ScriptKey& key, bool release_follows) const {
  KeyEvent event;
  event.scan_code = key.scan_code;
  event.press = true;
  event.code = key.code;
  event.release_follows = release_follows;
  event.caps_lock_applies = false;  // scripted keys arrive as written
  return event;
}

std::vector<KeyEvent> HeadlessBackend::take_input(int timeout_ms, const ScreenState& screen) {
  if (timed_out()) throw RunStop{RunStop::Cause::timeout};
  if (std::optional<KeyEvent> release = due_release()) {
    empty_polls_ = 0;
    return {*release};
  }
  if (timeout_ms == 0) {
    if (screen.version != last_version_) {
      last_version_ = screen.version;
      empty_polls_ = 0;
      return {};
    }
    if (++empty_polls_ < EMPTY_POLLS_BEFORE_WAIT) return {};
    empty_polls_ = 0;
    return at_wait(std::nullopt);
  }
  empty_polls_ = 0;
  if (timeout_ms < 0) return at_wait(std::nullopt);
  return at_wait(later(now_us_, static_cast<std::int64_t>(timeout_ms) * 1000));
}

std::vector<KeyEvent> HeadlessBackend::take_input_during_work(const ScreenState&) {
  if (timed_out()) throw RunStop{RunStop::Cause::timeout};
  if (std::optional<KeyEvent> release = due_release()) return {*release};
  return {};
}

std::optional<KeyEvent> HeadlessBackend::due_release() {
  // A held key is released at its virtual time, at whatever call the program is in.
  if (!held_ || now_us_ < held_->release_at) return std::nullopt;
  KeyEvent release = press_of(held_->key, false);
  release.press = false;
  release.code.clear();
  held_.reset();
  return release;
}

std::vector<KeyEvent> HeadlessBackend::at_wait(std::optional<std::int64_t> limit) {
  for (;;) {
    if (held_) {
      if (limit && held_->release_at > *limit) {
        set_clock(*limit);
        return {};
      }
      set_clock(std::max(now_us_, held_->release_at));
      KeyEvent release = press_of(held_->key, false);
      release.press = false;
      release.code.clear();
      held_.reset();
      return {release};
    }
    if (wait_until_) {
      if (limit && *wait_until_ > *limit) {
        set_clock(*limit);
        return {};
      }
      set_clock(std::max(now_us_, *wait_until_));
      wait_until_.reset();
      continue;
    }
    if (position_ >= config_.script.size()) throw RunStop{RunStop::Cause::script_end};
    const ScriptItem& item = config_.script[position_++];
    switch (item.kind) {
      case ScriptItem::Kind::dump:
        if (config_.write_dump) config_.write_dump(dump("running"));
        break;
      case ScriptItem::Kind::wait:
        wait_until_ = later(now_us_, to_microseconds(item.seconds));
        break;
      case ScriptItem::Kind::key:
        return {press_of(item.key, true)};
      case ScriptItem::Kind::hold:
        held_ = HeldKey{later(now_us_, to_microseconds(item.seconds)), item.key};
        return {press_of(item.key, false)};
    }
  }
}

std::string HeadlessBackend::dump(const std::string& end) const {
  return format_dump(screen_state(), end, static_cast<double>(now_us_) / MICROSECONDS, beeps_);
}

void HeadlessBackend::finish(const std::string& message) {
  if (config_.write_dump) config_.write_dump(dump(end_));
  if (!message.empty() && config_.write_message) config_.write_message(message);
}

}  // namespace console::detail
