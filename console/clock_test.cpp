// SystemClock on the backend's clock, and the memory figures and command tail of the process.
#include "console/internal/clock.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "console/internal/run_state.h"
#include "console/internal/test_backend.h"
#include "console/system.h"

namespace console {
namespace {

using testing::ScopedRun;
using testing::TestBackend;

// Pins the console's clock, waits, memory figures, command tail and beep to exact results. Clock,
// wait and beep tests put a TestBackend under a ScopedRun, set its clock or call a wait, then read
// back the texts or what the backend recorded. The backend is declared before the run that points
// to it, so it outlives that run. The helper below dereferences the parsed time unchecked, so its
// text must be a valid date and time.
double at(const char* text) {
  return *detail::parse_clock_text(text);
}

TEST(Clock, DateAndTimeTexts) {
  TestBackend backend;
  ScopedRun run(Flavour::dos, &backend);
  struct Case {
    const char* clock;
    const char* date;
    const char* time;
    float seconds;
  };
  const Case cases[] = {
      {"2000-01-01 12:00:00", "01-01-2000", "12:00:00", 43200.0f},
      {"1999-12-31 23:59:59", "12-31-1999", "23:59:59", 86399.0f},
      {"2024-02-29 00:00:00", "02-29-2024", "00:00:00", 0.0f},
      {"1980-07-04 09:05:03", "07-04-1980", "09:05:03", 32703.0f},
  };
  for (const Case& test : cases) {
    // The quarter second must vanish from both texts yet stay in the seconds count; a float holds
    // 86399.25 exactly.
    backend.clock = at(test.clock) + 0.25;
    EXPECT_EQ(SystemClock::date_text(), test.date);
    EXPECT_EQ(SystemClock::time_text(), test.time);
    EXPECT_FLOAT_EQ(SystemClock::seconds_since_midnight(), test.seconds + 0.25f);
  }
}

TEST(Clock, ClockTextsAreReadStrictly) {
  EXPECT_TRUE(detail::parse_clock_text("2000-01-01 12:00:00"));
  // Day 30 passes the 1 to 31 check, but converting back gives 1 March, so the text is refused.
  EXPECT_FALSE(detail::parse_clock_text("2000-02-30 12:00:00"));
  EXPECT_FALSE(detail::parse_clock_text("2000-01-01 24:00:00"));
  EXPECT_FALSE(detail::parse_clock_text("2000-01-01"));
  EXPECT_FALSE(detail::parse_clock_text("2000-01-01 12:00:00x"));
  EXPECT_EQ(detail::clock_text(at("2000-01-01 12:00:00") + 0.3, true), "2000-01-01 12:00:00.300");
}

TEST(Clock, ADelayNeverRunsOnPastMidnight) {
  TestBackend backend;
  ScopedRun run(Flavour::dos, &backend);
  // The wait starts at 86399.95 and ends at 0.05 of the next day: 0.05 - 86399.95 + 86400 = 0.1.
  backend.clock = at("2000-01-01 23:59:59") + 0.95;
  SystemClock::delay(0.1);
  const double passed = std::accumulate(backend.passes.begin(), backend.passes.end(), 0.0);
  // Clock readings this large step by about 1e-7 second, so the sum may fall slightly short.
  EXPECT_GE(passed, 0.1 - 1e-6);
  EXPECT_LT(passed, 0.2);
  EXPECT_EQ(backend.timeouts.size(), 0u);  // no key is read
}

TEST(Clock, NoWaitForNothing) {
  TestBackend backend;
  ScopedRun run(Flavour::dos, &backend);
  SystemClock::delay(0);
  SystemClock::delay(-1);
  SystemClock::sleep(0);
  EXPECT_TRUE(backend.passes.empty());
  EXPECT_TRUE(backend.timeouts.empty());
}

TEST(SystemFigures, FreeSpaceShrinksWithTheProgramsTexts) {
  ScopedRun run(Flavour::dos);
  EXPECT_EQ(SystemMemory::free_string_space(), 65536);
  SystemMemory::set_text_bytes(25536);
  EXPECT_EQ(SystemMemory::free_string_space(), 40000);
  EXPECT_GT(SystemMemory::free_memory(), SystemMemory::free_string_space());
  // More text than the 65536 bytes gives 0, not a negative figure.
  SystemMemory::set_text_bytes(70000);
  EXPECT_EQ(SystemMemory::free_string_space(), 0);
}

TEST(SystemFigures, CommandTailIsUpperCasedWithoutLeadingBlanks) {
  detail::RunSetup setup;
  setup.arguments = {"", " budget.swd", "x"};
  detail::begin_run(setup);
  EXPECT_EQ(Process::command_tail(), "BUDGET.SWD X");
  // Ends the hand-started run before ScopedRun begins the next, whose tail must be empty again.
  detail::end_run();
  ScopedRun run(Flavour::dos);
  EXPECT_EQ(Process::command_tail(), "");
}

TEST(SystemFigures, TheBeepReachesTheBackend) {
  TestBackend backend;
  ScopedRun run(Flavour::dos, &backend);
  Speaker::beep();
  EXPECT_EQ(backend.beeps, 1);
}

}  // namespace
}  // namespace console
