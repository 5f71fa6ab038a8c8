// The pacing of polls that find nothing.
#include "console/internal/idle_pacer.h"

namespace console::detail {

int IdlePacer::poll_wait_ms(Clock::time_point now, std::uint64_t screen_version) {
  const bool spinning = have_polled_ && now - last_poll_end_ < SPIN_GAP && screen_version == screen_version_;
  screen_version_ = screen_version;
  if (!spinning) {
    spin_start_ = now;
    return 0;
  }
  return now - spin_start_ >= SPIN_BEFORE_WAITING ? WAIT_MS : 0;
}

void IdlePacer::poll_ended(Clock::time_point now, bool found_keys) {
  // A key starts the count again: the program now has work to do.
  have_polled_ = !found_keys;
  last_poll_end_ = now;
}

}  // namespace console::detail
