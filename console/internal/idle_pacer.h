// When a poll for keys may wait, in the terminal and in the window alike: a program that spins on
// polls that find nothing, with nothing new on its screen, has its next poll turned into a wait on its
// input. The wait lasts until a key comes, or, when the program read the clock while it spun, until the
// clock's next whole second, the next moment at which what it shows can change (a time of day on its
// screen). A key ends such a wait at once, and a program that polls now and then between work of its
// own is never slowed; the program cannot tell, only the time between two of its polls grows.
// Not for programs.
#pragma once

#include <chrono>
#include <cstdint>

namespace console::detail {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // This many empty polls in a row, each close behind the one before and with the screen as it was,
  // make a program that spins: the next poll waits. Polls take microseconds, so a program spins for
  // well under a millisecond after a key before it waits again.
  static constexpr int SPINS_BEFORE_WAITING = 8;
  // Polls closer together than this count as spinning; a program whose own work between two polls
  // takes longer is busy.
  static constexpr std::chrono::milliseconds SPIN_GAP{5};

  enum class Wait {
    none,              // the program is busy: the poll looks and returns
    until_input,       // until a key (or the end of the input)
    until_next_second  // until a key, or the clock's next whole second at the latest
  };

  // The wait for a poll that starts now with this screen version.
  Wait poll_wait(Clock::time_point now, std::uint64_t screen_version);
  // The program read the clock (the time, the date, the seconds since midnight).
  void clock_read() { clock_read_ = true; }
  // A poll has ended now; `found_keys` tells whether it brought keys. The program's own waits for a
  // key count as polls that found keys: they end a run of spinning.
  void poll_ended(Clock::time_point now, bool found_keys);

  // The milliseconds from a clock reading (seconds, with fractions) to the clock's next whole second:
  // 1 to 1000.
  static int milliseconds_to_next_second(double seconds);

 private:
  bool have_polled_ = false;
  Clock::time_point last_poll_end_{};
  int spins_ = 0;
  bool clock_read_ = false;  // since the run of spinning began
  std::uint64_t screen_version_ = 0;
};

}  // namespace console::detail
