// The pacing of polls that find nothing.
#include "console/internal/idle_pacer.h"

#include <cmath>

namespace console::detail {

IdlePacer::Wait IdlePacer::poll_wait(Clock::time_point now, std::uint64_t screen_version) {
  const bool spinning = have_polled_ && now - last_poll_end_ < SPIN_GAP && screen_version == screen_version_;
  screen_version_ = screen_version;
  if (!spinning) {
    // A new run, of which this poll is the first: what the program read before it does not count.
    spins_ = 1;
    clock_read_ = false;
    return Wait::none;
  }
  if (spins_ < SPINS_BEFORE_WAITING) {
    ++spins_;
    return Wait::none;
  }
  return clock_read_ ? Wait::until_next_second : Wait::until_input;
}

void IdlePacer::poll_ended(Clock::time_point now, bool found_keys) {
  // A key starts the count again: the program now has work to do.
  have_polled_ = !found_keys;
  last_poll_end_ = now;
}

int IdlePacer::milliseconds_to_next_second(double seconds) {
  if (!std::isfinite(seconds)) return 1000;
  const double rest = std::ceil(seconds) - seconds;
  const int milliseconds = static_cast<int>(std::ceil(rest * 1000.0));
  return milliseconds < 1 ? 1000 : milliseconds > 1000 ? 1000 : milliseconds;
}

}  // namespace console::detail
