// When an empty poll may wait: only after a quiet run of polls with an unchanged screen, and never
// right after a key or a change.
#include "console/window/poll_pacer.h"

#include <gtest/gtest.h>

namespace console::window {
namespace {

using std::chrono::milliseconds;

TEST(PollPacer, EmptyPollsWaitOnlyAfterAQuietRun) {
  PollPacer pacer;
  const PollPacer::Clock::time_point start{};
  EXPECT_EQ(pacer.wait_for_poll(1, start), milliseconds{0});
  EXPECT_EQ(pacer.wait_for_poll(1, start + PollPacer::QUIET_BEFORE_WAITING - milliseconds{1}),
            milliseconds{0});
  EXPECT_EQ(pacer.wait_for_poll(1, start + PollPacer::QUIET_BEFORE_WAITING), PollPacer::IDLE_WAIT);
}

TEST(PollPacer, AChangedScreenOrAKeyStartsTheQuietRunAgain) {
  PollPacer pacer;
  const PollPacer::Clock::time_point start{};
  const auto quiet = PollPacer::QUIET_BEFORE_WAITING;
  pacer.wait_for_poll(1, start);
  EXPECT_EQ(pacer.wait_for_poll(2, start + quiet), milliseconds{0}) << "the screen changed";
  EXPECT_EQ(pacer.wait_for_poll(2, start + 2 * quiet), PollPacer::IDLE_WAIT);
  pacer.activity(start + 2 * quiet);
  EXPECT_EQ(pacer.wait_for_poll(2, start + 2 * quiet + milliseconds{1}), milliseconds{0}) << "a key came";
  EXPECT_EQ(pacer.wait_for_poll(2, start + 3 * quiet), PollPacer::IDLE_WAIT);
}

}  // namespace
}  // namespace console::window
