// When a poll for keys may sleep, in the terminal and in the window alike: a program that spins on
// polls that find nothing, with nothing new on its screen, gets its polls stretched into short waits
// for input. A key ends such a wait at once, and a program that polls now and then between work of
// its own is never slowed; the program cannot tell, only the time between two of its polls grows.
// Not for programs.
#pragma once

#include <chrono>
#include <cstdint>

namespace console::detail {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The program has spun for this long before its polls start to wait.
  static constexpr std::chrono::milliseconds SPIN_BEFORE_WAITING{20};
  // Polls closer together than this count as spinning.
  static constexpr std::chrono::milliseconds SPIN_GAP{5};
  // How long one stretched poll waits for input.
  static constexpr int WAIT_MS = 25;

  // The wait for a poll that starts now with this screen version: 0 while the program is busy, WAIT_MS
  // once it has spun long enough.
  int poll_wait_ms(Clock::time_point now, std::uint64_t screen_version);
  // A poll has ended now; `found_keys` tells whether it brought keys. The program's own waits for a
  // key count as polls that found keys: they end a run of spinning.
  void poll_ended(Clock::time_point now, bool found_keys);

 private:
  bool have_polled_ = false;
  Clock::time_point last_poll_end_{};
  Clock::time_point spin_start_{};
  std::uint64_t screen_version_ = 0;
};

}  // namespace console::detail
