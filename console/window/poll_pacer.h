// When a program that polls the keyboard without pause may wait instead: once its polls have found no key
// and its screen has not changed for a while, each empty poll may wait a few milliseconds for input (a key
// ends the wait at once). The program cannot tell: only the time between two of its polls grows.
#pragma once

#include <chrono>
#include <cstdint>

namespace console::window {

class PollPacer {
 public:
  using Clock = std::chrono::steady_clock;

  // How quiet the program must have been before its polls wait, and how long one poll waits.
  static constexpr std::chrono::milliseconds QUIET_BEFORE_WAITING{250};
  static constexpr std::chrono::milliseconds IDLE_WAIT{20};

  // The longest wait for an empty poll now, given the screen's version at this poll.
  std::chrono::milliseconds wait_for_poll(std::uint64_t screen_version, Clock::time_point now) {
    if (!seen_ || screen_version != version_) {
      seen_ = true;
      version_ = screen_version;
      quiet_since_ = now;
    }
    return now - quiet_since_ >= QUIET_BEFORE_WAITING ? IDLE_WAIT : std::chrono::milliseconds{0};
  }

  // Something happened (a key, a wait that the program asked for): the quiet run starts again.
  void activity(Clock::time_point now) { quiet_since_ = now; }

 private:
  bool seen_ = false;
  std::uint64_t version_ = 0;
  Clock::time_point quiet_since_{};
};

}  // namespace console::window
