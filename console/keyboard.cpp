// The keyboard model: the key buffer filled from the backend's key events, the texts of the function
// keys, the virtual lock keys, and the latch behind Keyboard::last_scan_code.
//
// The latch works on key events {scan code, press or release, order}. A poll (last_scan_code) reports
// the newest event since the previous poll, and the same code again while no newer event comes, so a
// held key repeats its command once per cycle; but a tap (a press whose release came before the poll)
// is never passed over: the oldest tap not yet reported is, and its release at the next poll. A source that
// gives presses only (terminal, script) gets the release added once a poll has reported the press. A key that
// a prompt, the editor or a key wait consumed before any poll reported it is never reported afterwards, nor
// its release: the main loop does not run the command of a key that was typed into a prompt.
#include "console/keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/internal/key_layout.h"
#include "console/internal/keyboard_model.h"
#include "console/internal/run_state.h"
#include "console/internal/screen_model.h"

namespace console {

namespace {

constexpr int FUNCTION_KEYS = 10;
constexpr std::size_t LONGEST_FUNCTION_TEXT = 15;
constexpr int HIGHEST_SCAN_CODE = 127;

struct BufferedKey {
  KeyCode code;
  std::uint64_t press = 0;  // the press event that typed it; 0 when it has none
};

struct LatchEvent {
  int scan_code;
  bool press;
  bool release_follows;
  std::uint64_t id;
  bool suppressed;  // consumed before a poll reported it, or the release of such a press
  // The release of a tap whose press the latest poll reported: the next poll reports it.
  bool owed_release = false;
};

struct KeyboardState {
  std::deque<BufferedKey> buffer;
  std::vector<LatchEvent> unreported;  // the events since the last poll, oldest first
  int reported_code = 0;
  std::uint64_t next_event_id = 1;
  std::array<bool, HIGHEST_SCAN_CODE + 1> press_suppressed{};  // per key: its latest press was suppressed
  std::array<std::string, FUNCTION_KEYS> function_texts;
  LockStates locks;
  // The latest look at the backend was a poll of last_scan_code: a read_key right after it takes only
  // what that poll saw, so that no key slips between the poll and the read unreported.
  bool poll_just_fetched = false;
};

KeyboardState keyboard;

bool is_scan_code(int code) {
  return code >= 1 && code <= HIGHEST_SCAN_CODE;
}

KeyCode swap_letter_case(const KeyCode& code) {
  if (code.size() != 1) return code;
  const auto character = static_cast<unsigned char>(code[0]);
  if (character >= 'a' && character <= 'z') return KeyCode(1, static_cast<char>(character - 'a' + 'A'));
  if (character >= 'A' && character <= 'Z') return KeyCode(1, static_cast<char>(character - 'A' + 'a'));
  return code;
}

void buffer_typed_key(const KeyEvent& event, std::uint64_t press) {
  KeyCode code = event.code;
  if (code.empty()) return;
  if (keyboard.locks.caps_lock && event.caps_lock_applies) code = swap_letter_case(code);
  if (code.size() == 2 && code[0] == '\0') {
    const int extended = static_cast<unsigned char>(code[1]);
    if (extended >= ext::F1 && extended <= ext::F10) {
      const std::string& text = keyboard.function_texts[static_cast<std::size_t>(extended - ext::F1)];
      if (!text.empty()) {
        for (const char character : text) keyboard.buffer.push_back({KeyCode(1, character), press});
        return;
      }
    }
  }
  keyboard.buffer.push_back({code, press});
}

void accept_events(const std::vector<KeyEvent>& events) {
  for (const KeyEvent& event : events) {
    const bool has_scan_code = is_scan_code(event.scan_code);
    if (event.press) {
      const std::uint64_t id = keyboard.next_event_id++;
      buffer_typed_key(event, has_scan_code ? id : 0);
      if (has_scan_code) {
        keyboard.unreported.push_back({event.scan_code, true, event.release_follows, id, false});
        keyboard.press_suppressed[static_cast<std::size_t>(event.scan_code)] = false;
      }
    } else if (has_scan_code) {
      const bool suppressed = keyboard.press_suppressed[static_cast<std::size_t>(event.scan_code)];
      keyboard.unreported.push_back({event.scan_code, false, false, 0, suppressed});
    }
  }
}

// Shows the screen and takes what the backend has: timeout_ms 0 polls, -1 waits for an event.
void fetch(int timeout_ms) {
  Backend& backend = detail::backend();
  const ScreenState& screen = detail::screen_state();
  backend.show(screen);
  accept_events(backend.take_input(timeout_ms, screen));
  detail::check_stop();
}

// A poll from work that ends by itself: what has arrived, without a wait of any kind.
void fetch_during_work() {
  Backend& backend = detail::backend();
  const ScreenState& screen = detail::screen_state();
  backend.show(screen);
  accept_events(backend.take_input_during_work(screen));
  detail::check_stop();
}

// A key leaves the buffer for the program: when no poll reported its press yet, the press and its
// release are never reported.
void mark_consumed(const BufferedKey& key) {
  if (key.press == 0) return;
  bool found = false;
  int scan_code = 0;
  for (LatchEvent& event : keyboard.unreported) {
    if (!found && event.press && event.id == key.press) {
      found = true;
      scan_code = event.scan_code;
      event.suppressed = true;
    } else if (found && !event.press && event.scan_code == scan_code) {
      event.suppressed = true;
    }
  }
  if (found) keyboard.press_suppressed[static_cast<std::size_t>(scan_code)] = true;
  // Suppressed events before the first that a poll may still report can neither be reported nor be
  // consumed again: dropped, so that a program that never polls keeps nothing of the keys it takes.
  const auto first_kept = std::find_if(keyboard.unreported.begin(), keyboard.unreported.end(),
                                       [](const LatchEvent& event) { return !event.suppressed; });
  keyboard.unreported.erase(keyboard.unreported.begin(), first_kept);
}

KeyCode take_whole_key() {
  BufferedKey key = keyboard.buffer.front();
  keyboard.buffer.pop_front();
  mark_consumed(key);
  return key.code;
}

void wait_until_buffered() {
  keyboard.poll_just_fetched = false;
  while (keyboard.buffer.empty()) fetch(-1);
}

// The press of a tap (a press whose release came before this poll) that no poll has reported yet: the
// oldest one, so that quick taps and keys typed ahead during a long step are each seen by one poll.
std::vector<LatchEvent>::iterator oldest_tap() {
  std::vector<LatchEvent>& events = keyboard.unreported;
  for (auto press = events.begin(); press != events.end(); ++press) {
    if (press->suppressed || !press->press) continue;
    for (auto later = press + 1; later != events.end(); ++later) {
      if (later->scan_code != press->scan_code) continue;
      if (!later->press) return press;
      break;  // pressed again (a held key's repeat) before any release
    }
  }
  return events.end();
}

int report_newest_event() {
  std::vector<LatchEvent>& events = keyboard.unreported;
  // The release of a tap that the previous poll reported comes first.
  if (!events.empty() && events.front().owed_release) {
    keyboard.reported_code = events.front().scan_code + scan::RELEASE;
    events.erase(events.begin());
    return keyboard.reported_code;
  }
  if (const auto tap = oldest_tap(); tap != events.end()) {
    const int scan_code = tap->scan_code;
    keyboard.reported_code = scan_code;
    // Kept for the next polls: the tap's release, then what came after the press; a held key's repeats
    // of this press before its release go with it.
    std::vector<LatchEvent> rest;
    bool release_taken = false;
    for (auto later = tap + 1; later != events.end(); ++later) {
      if (!release_taken && later->scan_code == scan_code) {
        if (later->press) continue;
        release_taken = true;
        rest.insert(rest.begin(), *later);
        rest.front().owed_release = true;
        continue;
      }
      rest.push_back(*later);
    }
    events = std::move(rest);
    return keyboard.reported_code;
  }
  const LatchEvent* newest = nullptr;
  for (const LatchEvent& event : events) {
    if (!event.suppressed) newest = &event;
  }
  if (newest == nullptr) {
    events.clear();
    return keyboard.reported_code;
  }
  const LatchEvent reported = *newest;
  events.clear();
  keyboard.reported_code = reported.press ? reported.scan_code : reported.scan_code + scan::RELEASE;
  // The release of a press from a source that reports presses only comes as the next event.
  if (reported.press && reported.release_follows) {
    events.push_back({reported.scan_code, false, false, 0, false});
  }
  return keyboard.reported_code;
}

}  // namespace

namespace detail {

void reset_keyboard() {
  keyboard = KeyboardState{};
}

KeyCode wait_key() {
  check_stop();
  wait_until_buffered();
  return take_whole_key();
}

bool wait_for_key(double seconds) {
  check_stop();
  keyboard.poll_just_fetched = false;
  Backend& backend = detail::backend();
  double start = backend.now();
  double waited = 0;
  while (keyboard.buffer.empty()) {
    const double now = backend.now();
    if (now < start) start = now;  // the clock was set back: count from here
    waited = now - start;
    const double remaining = seconds - waited;
    if (remaining <= 0) break;
    const double milliseconds = std::ceil(remaining * 1000.0);
    fetch(milliseconds >= 2147483647.0 ? 2147483647 : static_cast<int>(milliseconds));
  }
  return !keyboard.buffer.empty();
}

int scan_code_of_character(std::uint8_t character) {
  switch (character) {
    case 8:
    case 127:  // Ctrl+Backspace
      return scan::BACKSPACE;
    case 9:
      return scan::TAB;
    case 10:  // Ctrl+Enter
    case 13:
      return scan::ENTER;
    case 27:
      return scan::ESCAPE;
    default:
      break;
  }
  if (character < 32) return ctrl_scan_code(character);
  return layout_scan_code(character);
}

int scan_code_of_extended(int code) {
  if (code == ext::SHIFT_TAB) return scan::TAB;
  if ((code >= 16 && code <= 25) || (code >= 30 && code <= 38) || (code >= 44 && code <= 50))
    return code;                                                          // Alt+letter
  if (code >= 59 && code <= 83 && code != 74 && code != 78) return code;  // F1 to F10, the cursor block
  if (code >= 84 && code <= 113) return (code - 84) % 10 + scan::F1;      // Shift, Ctrl, Alt with F1 to F10
  if (code >= 120 && code <= 131) return code - 118;                      // Alt with 1 to =
  switch (code) {
    case 3:
      return 3;  // Ctrl+2
    case ext::CTRL_LEFT:
      return scan::LEFT;
    case ext::CTRL_RIGHT:
      return scan::RIGHT;
    case ext::CTRL_END:
      return scan::END;
    case ext::CTRL_PAGE_DOWN:
      return scan::PAGE_DOWN;
    case ext::CTRL_HOME:
      return scan::HOME;
    case ext::CTRL_PAGE_UP:
      return scan::PAGE_UP;
    case ext::F11:
    case 135:
    case 137:
    case 139:
      return scan::F11;
    case ext::F12:
    case 136:
    case 138:
    case 140:
      return scan::F12;
    case 141:
      return scan::UP;  // Ctrl+Up
    case 145:
      return scan::DOWN;  // Ctrl+Down
    case 146:
      return scan::INSERT;  // Ctrl+Ins
    case 147:
      return scan::DELETE;  // Ctrl+Del
    default:
      return 0;
  }
}

int scan_code_of_key(const KeyCode& code) {
  if (code.size() == 2 && code[0] == '\0') return scan_code_of_extended(static_cast<unsigned char>(code[1]));
  if (code.size() == 1) return scan_code_of_character(static_cast<std::uint8_t>(code[0]));
  return 0;
}

}  // namespace detail

KeyCode Keyboard::read_key() {
  detail::check_stop();
  if (keyboard.poll_just_fetched) {
    keyboard.poll_just_fetched = false;
  } else {
    fetch(0);
  }
  if (keyboard.buffer.empty()) return {};
  return take_whole_key();
}

KeyCode Keyboard::read_key_during_work() {
  detail::check_stop();
  if (keyboard.poll_just_fetched) {
    keyboard.poll_just_fetched = false;
  } else {
    fetch_during_work();
  }
  if (keyboard.buffer.empty()) return {};
  return take_whole_key();
}

KeyCode Keyboard::wait_key() {
  // A loop of polls, not a waiting read: to the program and to a key script this is a program polling.
  KeyCode key;
  do {
    key = read_key();
  } while (key.empty());
  return key;
}

char Keyboard::wait_char() {
  detail::check_stop();
  wait_until_buffered();
  BufferedKey& front = keyboard.buffer.front();
  if (front.code.size() <= 1) return take_whole_key()[0];
  // An extended key: the zero byte now, its code at the next call.
  mark_consumed(front);
  const char first = front.code[0];
  front.code.erase(0, 1);
  front.press = 0;
  return first;
}

int Keyboard::last_scan_code() {
  detail::check_stop();
  fetch(0);
  keyboard.poll_just_fetched = true;
  return report_newest_event();
}

LockStates Keyboard::lock_states() {
  detail::check_stop();
  return keyboard.locks;
}

void Keyboard::set_caps_lock(bool on) {
  detail::check_stop();
  keyboard.locks.caps_lock = on;
}

void Keyboard::set_function_key(int number, const std::string& text) {
  detail::check_stop();
  if (number < 1 || number > FUNCTION_KEYS) RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
  keyboard.function_texts[static_cast<std::size_t>(number - 1)] = text.substr(0, LONGEST_FUNCTION_TEXT);
}

}  // namespace console
