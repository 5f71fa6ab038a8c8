// The waits: the short pause reads no keys, the key wait takes one whole key, the Return wait drops every
// other key, and the poll for End inside work leaves the script's keys for after the work.
#include "sumwise/waits.h"

#include <gtest/gtest.h>

#include "sumwise/test_support.h"

namespace sumwise {
namespace {

class WaitsTest : public testing::SumwiseTest {};

TEST_F(WaitsTest, TheWaitsTakeTheirKeys) {
  console::HeadlessOptions options;
  options.script = "{Up}ab{F1}{Enter}z";
  options.clock = "2000-01-01 12:00:00";
  const console::HeadlessResult result = run(
      [] {
        short_delay();
        wait_for_key();     // the whole of Up
        wait_for_return();  // a, b and F1 are dropped
        EXPECT_EQ(console::Keyboard::wait_key(), "z");
      },
      options);
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).clock, "2000-01-01 12:00:00.100");
}

TEST_F(WaitsTest, ThePollForEndNeverTakesTheScriptsNextKey) {
  console::HeadlessOptions options;
  options.script = "x";
  run(
      [] {
        // However long nothing shows, the work's polls are no wait for a key: the key comes after.
        for (int cell = 0; cell < 3000; ++cell) EXPECT_FALSE(poll_for_end_key());
        EXPECT_EQ(console::Keyboard::wait_key(), "x");
      },
      options);
}

}  // namespace
}  // namespace sumwise
