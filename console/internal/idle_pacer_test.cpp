// The pacing of idle polls, on a clock the test moves: a few empty polls in a row with nothing new
// turn into waits on the input, until the next whole second when the program reads the clock; a key,
// a change on the screen or a program busy between its polls ends them.
#include "console/internal/idle_pacer.h"

#include <gtest/gtest.h>

namespace console::detail {
namespace {

using namespace std::chrono_literals;
using Wait = IdlePacer::Wait;

class Program {
 public:
  // One poll that finds nothing, the program's own time before it included; gives the poll's wait.
  Wait poll(std::chrono::microseconds before = 20us, std::uint64_t version = 1, bool key = false,
            bool reads_clock = false) {
    now += before;
    if (reads_clock) pacer.clock_read();
    const Wait wait = pacer.poll_wait(now, version);
    pacer.poll_ended(now, key);
    return wait;
  }
  // Polls `count` times 20 microseconds apart; gives the last poll's wait.
  Wait spin(int count, std::uint64_t version = 1, bool reads_clock = false) {
    Wait wait = Wait::none;
    for (int poll_number = 0; poll_number < count; ++poll_number)
      wait = poll(20us, version, false, reads_clock);
    return wait;
  }

  IdlePacer pacer;
  IdlePacer::Clock::time_point now{};
};

constexpr int ENOUGH = IdlePacer::SPINS_BEFORE_WAITING + 2;

TEST(IdlePacer, AFewEmptyPollsInARowTurnIntoWaitsUntilAKey) {
  Program program;
  EXPECT_EQ(program.spin(IdlePacer::SPINS_BEFORE_WAITING), Wait::none) << "not yet";
  EXPECT_EQ(program.poll(), Wait::until_input);
  // The waits themselves do not end the run, however long they last.
  for (int poll = 0; poll < 100; ++poll) EXPECT_EQ(program.poll(), Wait::until_input);
  EXPECT_EQ(program.poll(10s), Wait::none) << "a poll long after the last one is a new run";
}

TEST(IdlePacer, AKeyOrAChangeOnTheScreenEndsTheWaits) {
  Program program;
  ASSERT_EQ(program.spin(ENOUGH), Wait::until_input);
  program.poll(20us, 1, true);
  EXPECT_EQ(program.poll(), Wait::none) << "after a key";
  ASSERT_EQ(program.spin(ENOUGH), Wait::until_input);
  EXPECT_EQ(program.poll(20us, 2), Wait::none) << "after a change on the screen";
  EXPECT_EQ(program.spin(IdlePacer::SPINS_BEFORE_WAITING - 1, 2), Wait::none);
  EXPECT_EQ(program.poll(20us, 2), Wait::until_input);
}

TEST(IdlePacer, AProgramBusyBetweenItsPollsIsNeverSlowed) {
  Program program;
  for (int poll = 0; poll < 1000; ++poll) EXPECT_EQ(program.poll(6ms), Wait::none);
  ASSERT_EQ(program.spin(ENOUGH), Wait::until_input);
  EXPECT_EQ(program.poll(6ms), Wait::none) << "one busy stretch ends the run";
}

TEST(IdlePacer, AProgramThatReadsTheClockWaitsOnlyToTheNextSecond) {
  Program program;
  EXPECT_EQ(program.spin(ENOUGH, 1, true), Wait::until_next_second);
  // A clock read before the run began does not count.
  program.poll(20us, 2, false, true);
  EXPECT_EQ(program.spin(ENOUGH, 2), Wait::until_input);
  // One read anywhere in the run does.
  program.poll(20us, 3);
  program.poll(20us, 3, false, true);
  EXPECT_EQ(program.spin(ENOUGH, 3), Wait::until_next_second);
}

TEST(IdlePacer, MillisecondsToTheNextSecond) {
  EXPECT_EQ(IdlePacer::milliseconds_to_next_second(100.0), 1000);
  EXPECT_EQ(IdlePacer::milliseconds_to_next_second(100.25), 750);
  EXPECT_EQ(IdlePacer::milliseconds_to_next_second(100.9999), 1);
  EXPECT_EQ(IdlePacer::milliseconds_to_next_second(100.0001), 1000);
}

}  // namespace
}  // namespace console::detail
