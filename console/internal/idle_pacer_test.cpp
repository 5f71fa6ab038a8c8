// The pacing of idle polls, on a clock the test moves: spinning with nothing new starts the short
// waits; a key, a change on the screen or a program busy between its polls stops them.
#include "console/internal/idle_pacer.h"

#include <gtest/gtest.h>

namespace console::detail {
namespace {

using namespace std::chrono_literals;

constexpr auto SHORT_OF_WAITING = IdlePacer::SPIN_BEFORE_WAITING - 5ms;

class Program {
 public:
  // One poll that finds nothing, the program's own time before it included; gives the poll's wait.
  int poll(std::chrono::microseconds before, std::uint64_t version = 1, bool key = false) {
    now += before;
    const int wait = pacer.poll_wait_ms(now, version);
    now += std::chrono::milliseconds(wait);
    pacer.poll_ended(now, key);
    return wait;
  }
  // Spins for the given time with polls 20 microseconds apart; gives the last poll's wait.
  int spin(std::chrono::milliseconds time, std::uint64_t version = 1) {
    int wait = 0;
    for (auto spun = 0us; spun < time; spun += 20us) wait = poll(20us, version);
    return wait;
  }

  IdlePacer pacer;
  IdlePacer::Clock::time_point now{};
};

TEST(IdlePacer, SpinningOnEmptyPollsTurnsIntoShortWaits) {
  Program program;
  EXPECT_EQ(program.spin(SHORT_OF_WAITING), 0) << "not yet";
  EXPECT_EQ(program.spin(10ms), IdlePacer::WAIT_MS);
  // The waits themselves do not end the run.
  for (int poll = 0; poll < 100; ++poll) EXPECT_EQ(program.poll(20us), IdlePacer::WAIT_MS);
}

TEST(IdlePacer, AKeyOrAChangeOnTheScreenEndsTheWaits) {
  Program program;
  ASSERT_EQ(program.spin(60ms), IdlePacer::WAIT_MS);
  program.poll(20us, 1, true);
  EXPECT_EQ(program.poll(20us), 0) << "after a key";
  ASSERT_EQ(program.spin(60ms), IdlePacer::WAIT_MS);
  EXPECT_EQ(program.poll(20us, 2), 0) << "after a change on the screen";
  EXPECT_EQ(program.spin(SHORT_OF_WAITING, 2), 0);
  EXPECT_EQ(program.spin(10ms, 2), IdlePacer::WAIT_MS);
}

TEST(IdlePacer, AProgramBusyBetweenItsPollsIsNeverSlowed) {
  Program program;
  for (int poll = 0; poll < 1000; ++poll) EXPECT_EQ(program.poll(6ms), 0);
  ASSERT_EQ(program.spin(60ms), IdlePacer::WAIT_MS);
  EXPECT_EQ(program.poll(6ms), 0) << "one busy stretch ends the run";
}

}  // namespace
}  // namespace console::detail
