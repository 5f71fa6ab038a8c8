// The error handler's mechanism: the routes that run_step follows, a failure without a handler, the
// end of a program whose handler fails, and the wait for a whole key.
#include "console/error_route.h"

#include <gtest/gtest.h>

#include <string>

#include "console/colors.h"
#include "console/keyboard.h"
#include "console/run.h"
#include "console/text_console.h"

namespace console {
namespace {

// Runs the entry as a complete program of its own and returns what it left: how it ended, its exit
// status and its screen rows. The script holds the keys to type, special ones named in braces as
// in "{F2}a".
HeadlessResult run(const ProgramEntry& entry, Flavour flavour = Flavour::dos,
                   const std::string& script = "") {
  HeadlessOptions options;
  options.script = script;
  return run_headless(entry, flavour, options);
}

// Rows count from 1 as on the screen but text_rows from 0, so row 25 reads index 24; at() throws
// for a row that is not there.
std::string row_text(const HeadlessResult& result, int row, std::size_t length) {
  return result.text_rows.at(static_cast<std::size_t>(row - 1)).substr(0, length);
}

ErrorRoute next_step_route(const RunError&) {
  return ErrorRoute::next_step;
}

ErrorRoute abandon_route(const RunError&) {
  return ErrorRoute::abandon_command;
}

// A handler whose own step fails: the locate is outside the screen.
ErrorRoute failing_route(const RunError&) {
  TextConsole::print("HANDLER");
  // The cursor still stands behind HANDLER, so the text of the failure raised here follows on the
  // same row.
  TextConsole::locate(0, 0);
  return ErrorRoute::next_step;
}

// Kept outside the tests because ErrorHandler is a plain function pointer, which a lambda with
// captures cannot become.
int handled_number = 0;
ErrorRoute remembering_route(const RunError& error) {
  handled_number = error.number;
  return ErrorRoute::next_step;
}

TEST(ErrorRoute, NextStepSkipsTheFailedStepAndGoesOn) {
  handled_number = 0;
  bool went_on = false;
  const HeadlessResult result = run([&] {
    install_error_handler(remembering_route);
    bool finished = true;
    EXPECT_FALSE(run_step([&] {
      RunError::raise(run_error::FILE_NOT_FOUND);
      finished = true;
    }));
    EXPECT_TRUE(run_step([] {}));
    went_on = finished;
  });
  EXPECT_TRUE(went_on);
  EXPECT_EQ(handled_number, run_error::FILE_NOT_FOUND);
  EXPECT_EQ(result.end, "program 0");
}

TEST(ErrorRoute, AbandonCommandUnwindsToTheCaller) {
  bool abandoned = false;
  bool went_on = false;
  run([&] {
    install_error_handler(abandon_route);
    // This try plays the program's main loop: run_step turns the route into an AbandonCommand,
    // which leaves before went_on is set.
    try {
      run_step([] { RunError::raise(run_error::DISK_FULL); });
      went_on = true;
    } catch (const AbandonCommand&) {
      abandoned = true;
    }
  });
  EXPECT_TRUE(abandoned);
  EXPECT_FALSE(went_on);
}

TEST(ErrorRoute, WithoutAHandlerTheFailureEndsTheRun) {
  const HeadlessResult result = run([] {
    set_place(120);
    run_step([] { RunError::raise(run_error::INPUT_PAST_END); });
  });
  // The failure number, then the place set before the step: 62 for INPUT_PAST_END and 120.
  EXPECT_EQ(result.end, "failure 62 120");
  EXPECT_EQ(result.exit_status, EXIT_FAILURE_RAISED);
}

TEST(ErrorRoute, EveryRunStartsWithoutAHandler) {
  run([] { install_error_handler(next_step_route); });
  // Were the first run's handler still installed, it would route this failure to the next step and
  // the run would end as "program 0".
  const HeadlessResult result = run([] { run_step([] { RunError::raise(run_error::OVERFLOW); }); });
  EXPECT_EQ(result.end, "failure 6 0");
}

// The handler's own failure ends the program with that failure's standard text, in both flavours; the
// window flavour waits for a key before it ends.
TEST(ErrorRoute, AFailureInsideTheHandlerEndsTheProgramWithItsText) {
  for (const Flavour flavour : {Flavour::dos, Flavour::windows}) {
    bool went_on = false;
    const HeadlessResult result = run(
        [&] {
          install_error_handler(failing_route);
          run_step([] { RunError::raise(run_error::TYPE_MISMATCH); });
          went_on = true;
        },
        flavour, "k");
    EXPECT_FALSE(went_on);
    EXPECT_EQ(result.end, "program 0");
    // HANDLER (7), the text of the second failure (21) and one blank make 29 characters; the
    // TYPE_MISMATCH that called the handler leaves no text.
    EXPECT_EQ(row_text(result, 1, 29), "HANDLERIllegal function call ");
    // One comparison serves both flavours: the prompt must stand on row 25 for windows and be
    // absent for dos.
    EXPECT_EQ(row_text(result, 25, 25) == "Press any key to continue", flavour == Flavour::windows);
  }
}

TEST(KeyboardWaitKey, GivesEachKeyWholeInTheOrderTyped) {
  std::vector<KeyCode> keys;
  run(
      [&] {
        // Three reads for three typed keys: if an extended key came in parts, the third read would
        // not reach Ctrl+Left.
        for (int index = 0; index < 3; ++index) keys.push_back(Keyboard::wait_key());
      },
      Flavour::dos, "{F2}a{Ctrl+Left}");
  const std::vector<KeyCode> expected = {extended_key(ext::F2), "a", extended_key(ext::CTRL_LEFT)};
  EXPECT_EQ(keys, expected);
}

TEST(KeyboardWaitKey, TypesAFunctionKeysTextOneCharacterAtATime) {
  std::vector<KeyCode> keys;
  run(
      [&] {
        Keyboard::set_function_key(3, "ab");
        // F3 yields two reads and c the third, so two typed keys satisfy three waits.
        for (int index = 0; index < 3; ++index) keys.push_back(Keyboard::wait_key());
      },
      Flavour::dos, "{F3}c");
  EXPECT_EQ(keys, (std::vector<KeyCode>{"a", "b", "c"}));
}

}  // namespace
}  // namespace console
