// The headless console: the dump format, when scripted keys are delivered, the virtual clock with
// waits and held keys, and how a run ends (dump end line and exit status).
#include "console/internal/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/internal/run_state.h"
#include "console/keyboard.h"
#include "console/run.h"
#include "console/system.h"
#include "console/system_clock.h"
#include "console/text_console.h"

namespace console {
namespace {

// Covers the runs that need only a script and a flavour. Tests that set the clock, the time limit,
// arguments or other options call run_headless themselves.
HeadlessResult run(const std::string& script, const ProgramEntry& entry, Flavour flavour = Flavour::dos) {
  HeadlessOptions options;
  options.script = script;
  return run_headless(entry, flavour, options);
}

// Counts lines from 0, so in a dump 0 is "screen", 1 the end line and 2 the clock line. The dump
// must have at least `index` line ends: find gives npos when there is none left, and npos + 1 is
// 0, which starts again at the top.
std::string line_of(const std::string& dump, int index) {
  std::size_t start = 0;
  for (int line = 0; line < index; ++line) start = dump.find('\n', start) + 1;
  return dump.substr(start, dump.find('\n', start) - start);
}

// Polls read_key until a key comes and counts the empty polls before it.
int polls_until_key() {
  // The loop has no limit of its own. With no key left in the script, the poll that counts as a
  // wait ends the run from inside read_key, and the count is not returned.
  int polls = 0;
  while (Keyboard::read_key().empty()) ++polls;
  return polls;
}

TEST(HeadlessDump, TheExactFormat) {
  const HeadlessResult result = run("", [] {
    // Foreground 14 on background 1 gives the colour byte 1 * 16 + 14 = 30, the 1E expected below
    // for the two cells of "Hi".
    TextConsole::set_colors(14, 1);
    TextConsole::locate(2, 3);
    TextConsole::print("Hi");
    TextConsole::write_cell(25, 80, {0xC4, 0x70});
    TextConsole::write_cell(25, 1, {0, 0x07});
    TextConsole::write_cell(25, 2, {0xE9, 0x07});
    Speaker::beep();
    Speaker::beep();
    // Placed last so that the cursor line of the dump has a known position, whatever the writes
    // before it did to the cursor.
    TextConsole::locate(23, 10);
  });
  // The script has no {dump}, so the one dump is the one written when the run finishes. The check
  // must be an ASSERT, as dumps[0] is read below.
  ASSERT_EQ(result.dumps.size(), 1u);
  std::string expected =
      "screen\n"
      "end program 0\n"
      "clock 2000-01-01 12:00:00.000\n"
      "cursor 23 10 shown\n"
      "beeps 2\n"
      "shape 6 7\n"
      "text\n";
  const std::string blank_row(80, ' ');
  expected += blank_row + "\n";
  expected += "  Hi" + std::string(76, ' ') + "\n";
  for (int row = 3; row <= 24; ++row) expected += blank_row + "\n";
  // Column 1 is byte 0, column 2 is E9, then 77 blanks and C4 in column 80: 1 + 1 + 77 + 1 = 80
  // characters. The row is 83 bytes long, as the two symbols take 2 and 3 bytes in UTF-8.
  expected += " \xce\x98" + std::string(77, ' ') + "\xe2\x94\x80\n";  // byte 0 as a blank, Θ, ─
  expected += "attr\n";
  std::string default_row;
  for (int column = 0; column < 80; ++column) default_row += "07";
  expected += default_row + "\n";
  // Two digits a cell: columns 1 and 2 keep 07, columns 3 and 4 hold "Hi", and substr(8) drops
  // those four cells from the default row.
  expected +=
      "0707"
      "1E1E" +
      default_row.substr(8) + "\n";
  for (int row = 3; row <= 24; ++row) expected += default_row + "\n";
  // 158 digits are the first 79 cells; the last cell has the colour byte 70 given to write_cell.
  expected += default_row.substr(0, 158) + "70\n";
  EXPECT_EQ(result.dumps[0], expected);
  // The rows and columns of the result count from 0: [1][2] is row 2, column 3 of the screen.
  EXPECT_EQ(result.text_rows[1], "  Hi" + std::string(76, ' '));
  EXPECT_EQ(result.attribute_rows[1][2], 0x1E);
}

TEST(HeadlessDelivery, AKeyComesAfterTheSetNumberOfEmptyPolls) {
  int polls = -1;
  run("a", [&] { polls = polls_until_key(); });
  // The first poll finds a version it has not seen and sets the count to 0. The next 31 find it
  // unchanged and come back empty, and the one after them is the 32nd in a row, which brings the
  // key: 1 + 31 = 32 empty polls.
  EXPECT_EQ(polls, detail::HeadlessBackend::EMPTY_POLLS_BEFORE_WAIT);
}

TEST(HeadlessDelivery, NoKeyWhileTheProgramKeepsDrawing) {
  int polls_while_drawing = 0;
  bool key_while_drawing = false;
  int polls_after = -1;
  run("a", [&] {
    // Successive numbers differ in their last digit, so each poll finds a changed screen and the
    // count of idle polls never starts. 500 steps are far more than the 32 polls that would
    // otherwise bring the key.
    for (int step = 0; step < 500; ++step) {
      TextConsole::locate(1, 1);
      TextConsole::print(std::to_string(step));
      if (!Keyboard::read_key().empty()) key_while_drawing = true;
      ++polls_while_drawing;
    }
    polls_after = polls_until_key();
  });
  EXPECT_FALSE(key_while_drawing);
  EXPECT_EQ(polls_while_drawing, 500);
  // The last poll of the drawing loop saw the last change; the polls after it count from there.
  EXPECT_EQ(polls_after, detail::HeadlessBackend::EMPTY_POLLS_BEFORE_WAIT - 1);
}

TEST(HeadlessDelivery, PollsOfWorkThatEndsNeverTakeTheNextKey) {
  // A compute that looks for a break key after each of its cells, with nothing new on the screen: the
  // key typed after the command reaches the program's next wait, not one of the compute's polls.
  int keys_during_work = 0;
  KeyCode after_work;
  run("ab", [&] {
    Keyboard::wait_key();
    // Far more polls than EMPTY_POLLS_BEFORE_WAIT, so "b" would be taken here if these polls
    // counted towards a wait.
    for (int cell = 0; cell < 2000; ++cell) {
      if (!Keyboard::read_key_during_work().empty()) ++keys_during_work;
    }
    after_work = Keyboard::wait_key();
  });
  EXPECT_EQ(keys_during_work, 0);
  EXPECT_EQ(after_work, "b");
}

TEST(HeadlessDelivery, AKeyAlreadyTakenIsStillSeenByWork) {
  // A key that arrived at an earlier wait and is still buffered (a function key's text) is read by
  // the work's poll as by read_key.
  std::string typed;
  run("{F2}", [&] {
    Keyboard::set_function_key(2, "xy");
    // Takes only the "x" of the key's text. The "y" stays buffered and comes from one of the polls
    // below; the other polls add nothing.
    typed += Keyboard::wait_key();
    for (int cell = 0; cell < 100; ++cell) typed += Keyboard::read_key_during_work();
  });
  EXPECT_EQ(typed, "xy");
}

TEST(HeadlessDelivery, RedrawingTheSameTextLooksIdle) {
  int polls = -1;
  run("a", [&] {
    polls = 0;
    for (;;) {
      TextConsole::locate(25, 1);
      TextConsole::print("12:00:00");
      TextConsole::locate(1, 1);
      if (!Keyboard::read_key().empty()) break;
      ++polls;
    }
  });
  // The same count as for a program that draws nothing, so writing the same characters again and
  // putting the cursor back must leave the screen's version as it was at the poll before.
  EXPECT_EQ(polls, detail::HeadlessBackend::EMPTY_POLLS_BEFORE_WAIT);
}

TEST(HeadlessDelivery, OneKeyPerWaitAndAWaitingReadTakesItAtOnce) {
  std::vector<int> polls;
  std::string waited;
  run("abc", [&] {
    polls.push_back(polls_until_key());
    polls.push_back(polls_until_key());
    // A waiting read is a wait in itself, so "c" needs no empty polls first.
    waited = std::string(1, Keyboard::wait_char());
  });
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_GT(polls[0], 0);
  EXPECT_GT(polls[1], 0);  // b was not handed over together with a
  EXPECT_EQ(waited, "c");
}

TEST(HeadlessClock, DelaysAndWaitsMoveTheVirtualClock) {
  HeadlessOptions options;
  options.script = "{wait 5}x{dump}y";
  options.clock = "2024-02-29 23:59:59";
  std::string date_before;
  std::string time_after;
  const HeadlessResult result = run_headless(
      [&] {
        // 23:59:59 + 0.3 s is still 29 February. The script's wait starts only when wait_char asks
        // for a key, so x comes at 23:59:59.3 + 5 s = 00:00:04.3 on 1 March.
        SystemClock::delay(0.3);
        date_before = SystemClock::date_text();
        Keyboard::wait_char();  // x, 5 virtual seconds after the delay
        time_after = SystemClock::time_text() + " " + SystemClock::date_text();
        // The {dump} runs inside this wait, before y is handed over, so it shows the clock at
        // which x was taken.
        Keyboard::wait_char();
      },
      Flavour::dos, options);
  EXPECT_EQ(date_before, "02-29-2024");
  EXPECT_EQ(time_after, "00:00:04 03-01-2024");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(line_of(result.dumps[0], 1), "end running");
  EXPECT_EQ(line_of(result.dumps[0], 2), "clock 2024-03-01 00:00:04.300");
  EXPECT_EQ(line_of(result.dumps[1], 1), "end program 0");
}

TEST(HeadlessClock, DelayAcrossMidnightLastsItsTime) {
  HeadlessOptions options;
  options.clock = "2000-01-01 23:59:59";
  const HeadlessResult result = run_headless(
      [] {
        // Ends at 23:59:59.950, so the second delay crosses midnight: 59.95 + 0.1 = 60.05 s, which
        // is 0.050 s into the next day. The empty script does not end the run, as a delay asks for
        // no key.
        SystemClock::delay(0.95);
        SystemClock::delay(0.1);
      },
      Flavour::dos, options);
  EXPECT_EQ(line_of(result.dumps.back(), 2), "clock 2000-01-02 00:00:00.050");
}

TEST(HeadlessClock, ASleepEndsAtItsTimeDuringAScriptWait) {
  HeadlessOptions options;
  options.script = "{wait 10}k";
  std::vector<std::string> times;
  const HeadlessResult result = run_headless(
      [&] {
        // The script's wait runs to 12:00:10, past this sleep's limit of 12:00:03. The clock stops
        // at the limit and the wait stays in progress for the next sleep.
        SystemClock::sleep(3);
        times.push_back(SystemClock::time_text());
        SystemClock::sleep(30);  // the script's wait ends first, then k ends the sleep
        times.push_back(SystemClock::time_text());
        // The key that ended the sleep is not used up by it; read_key still finds it.
        times.push_back(Keyboard::read_key());
      },
      Flavour::dos, options);
  EXPECT_EQ(times, (std::vector<std::string>{"12:00:03", "12:00:10", "k"}));
}

// Waits and holds that would carry the virtual clock past its range end the run as its time running
// out; the clock never wraps round.
TEST(HeadlessClock, AClockThatWouldLeaveItsRangeEndsTheRun) {
  // 366 days of 86,400 seconds. From the start in 9999, about 137,823 such steps reach the clock's
  // last moment.
  const std::string year = "31622400";
  std::string waits;
  for (int i = 0; i < 300'000; ++i) waits += "{wait " + year + "}";
  // The clock runs out during the holds that follow these waits.
  std::string holds;
  // 137,000 waits stop short of the last moment by some 822 steps, so the clock runs out within
  // the 1000 holds.
  for (int i = 0; i < 137'000; ++i) holds += "{wait " + year + "}";
  for (int i = 0; i < 1000; ++i) holds += "{hold " + year + " a}";
  int keys = 0;
  const ProgramEntry read_keys = [&] {
    for (;;) {
      Keyboard::wait_char();
      ++keys;
    }
  };
  for (const std::string& script : {waits + "x", holds}) {
    HeadlessOptions options;
    options.script = script;
    options.clock = "9999-12-31 23:59:59";
    const HeadlessResult result = run_headless(read_keys, Flavour::dos, options);
    EXPECT_EQ(result.end, "timeout");
    EXPECT_EQ(result.exit_status, EXIT_TIMED_OUT);
    const std::string clock = line_of(result.dumps.back(), 2);
    EXPECT_EQ(clock.substr(0, 6), "clock ");
    // stoll stops at the hyphen after the year. A clock that had wrapped round would show a year
    // before the start.
    EXPECT_GE(std::stoll(clock.substr(6)), 9999) << clock;
  }
  // Only the second script can add to this: the first runs out of time during its waits, before
  // its x.
  EXPECT_GT(keys, 0);
}

TEST(HeadlessHold, AHeldKeyRepeatsItsCommandOncePerCycleUntilReleased) {
  int commands = 0;
  run("{hold 1 Right}", [&] {
    for (;;) {
      const int code = Keyboard::last_scan_code();
      Keyboard::read_key();
      if (code == scan::RIGHT) {
        ++commands;
        SystemClock::delay(0.1);  // the pause after a command
      }
    }
  });
  // The release is due 1 virtual second after the press and each command lets 0.1 s pass, so
  // commands start at 0.0, 0.1 and so on up to 0.9. After the release the idle polls use up the
  // script, which ends the endless loop.
  EXPECT_EQ(commands, 10);
}

TEST(HeadlessHold, AScriptKeyRunsItsCommandOnce) {
  int commands = 0;
  std::vector<int> codes;
  run("{Right}{F1}", [&] {
    for (;;) {
      const int code = Keyboard::last_scan_code();
      Keyboard::read_key();
      // Records changes only, so the many idle cycles with the same code leave one entry.
      if (codes.empty() || codes.back() != code) codes.push_back(code);
      if (code == scan::RIGHT) {
        ++commands;
        SystemClock::delay(0.1);
      }
    }
  });
  EXPECT_EQ(commands, 1);
  // 0 stands before the first key, and a code + 128 is the release of that key. A plain script key
  // brings its own release, with no time passing in between, unlike a {hold}.
  EXPECT_EQ(codes, (std::vector<int>{0, scan::RIGHT, scan::RIGHT + 128, scan::F1, scan::F1 + 128}));
}

TEST(HeadlessEnd, EndLinesAndExitStatuses) {
  struct Case {
    const char* name;
    Flavour flavour;
    const char* script;
    ProgramEntry entry;
    const char* end;
    int exit_status;
  };
  const std::vector<Case> cases = {
      {"the script runs out at a wait", Flavour::dos, "a",
       [] {
         for (;;) Keyboard::wait_char();
       },
       "script", 0},
      {"the program ends", Flavour::dos, "", [] { Process::end(); }, "program 0", 0},
      {"the entry returns", Flavour::dos, "", [] {}, "program 0", 0},
      {"an uncaught failure", Flavour::dos, "",
       [] {
         // Sets the number that follows the error code in the end line: "failure 62 12690".
         set_place(12690);
         RunError::raise(62);
       },
       "failure 62 12690", 2},
      {"dos: the fatal end does not wait", Flavour::dos, "", [] { Process::end(EndKind::after_error); },
       "program 0", 0},
      {"windows: the fatal end waits for a key", Flavour::windows, "x",
       [] { Process::end(EndKind::after_error); }, "program 0", 0},
      {"windows: the fatal end without a key left", Flavour::windows, "",
       [] { Process::end(EndKind::after_error); }, "script", 0},
  };
  for (const Case& test : cases) {
    const HeadlessResult result = run(test.script, test.entry, test.flavour);
    EXPECT_EQ(result.end, test.end) << test.name;
    EXPECT_EQ(result.exit_status, test.exit_status) << test.name;
    // back() needs a dump to be there. A failure here leaves the whole test, so the cases after it
    // are not run.
    ASSERT_FALSE(result.dumps.empty()) << test.name;
    EXPECT_EQ(line_of(result.dumps.back(), 1), std::string("end ") + test.end) << test.name;
  }
}

TEST(HeadlessEnd, TheWindowsFatalEndShowsItsPromptOnTheBottomRow) {
  const HeadlessResult result = run(
      "", [] { Process::end(EndKind::after_error); }, Flavour::windows);
  // The prompt has 25 characters, and 25 + 55 = 80. With an empty script the run ends while the
  // prompt waits for its key, so the last dump still shows it.
  EXPECT_EQ(result.text_rows[24], "Press any key to continue" + std::string(55, ' '));
}

TEST(HeadlessEnd, ATimeout) {
  HeadlessOptions options;
  options.timeout_seconds = 0.05;
  const auto busy = [] {
    // Delays move the virtual clock and never ask for a key, so the empty script cannot end this
    // loop. Only the limit in real seconds does, checked as each delay passes its time.
    for (;;) SystemClock::delay(1);
  };
  const HeadlessResult unasked = run_headless(busy, Flavour::dos, options);
  EXPECT_EQ(unasked.end, "timeout");
  EXPECT_EQ(unasked.exit_status, EXIT_TIMED_OUT);
  // Changes the exit status only; the end is still reported as "timeout".
  options.timeout_expected = true;
  const HeadlessResult asked = run_headless(busy, Flavour::dos, options);
  EXPECT_EQ(asked.end, "timeout");
  EXPECT_EQ(asked.exit_status, 0);
}

TEST(HeadlessEnd, AnUnreadableScriptDoesNotRun) {
  bool ran = false;
  const HeadlessResult result = run("{Nope}", [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(result.exit_status, 1);
  // The message has to quote the key that could not be read.
  EXPECT_NE(result.message.find("{Nope}"), std::string::npos);
}

TEST(HeadlessEnd, EveryRunStartsAfresh) {
  run("", [] {
    TextConsole::set_colors(2, 4);
    TextConsole::print("left over");
    Keyboard::set_caps_lock(true);
    SystemMemory::set_text_bytes(1000);
  });
  // Both start at values other than those expected, so the checks fail if the entry does not run.
  bool caps = true;
  std::int32_t free_space = 0;
  const HeadlessResult second = run("", [&] {
    caps = Keyboard::lock_states().caps_lock;
    free_space = SystemMemory::free_string_space();
  });
  EXPECT_FALSE(caps);
  EXPECT_EQ(free_space, 65536);
  EXPECT_EQ(second.text_rows[0], std::string(80, ' '));
  EXPECT_EQ(second.attribute_rows[0][0], 0x07);
}

TEST(HeadlessRun, EnvironmentArgumentsFolderAndDisplay) {
  HeadlessOptions options;
  // The command tail joins the arguments with a blank, drops the leading blank and is in upper
  // case.
  options.arguments = {" budget", "x.swd"};
  options.environment = {{"SYSTEMROOT", "C:\\WINDOWS"}};
  options.directory = std::filesystem::temp_directory_path().string();
  options.monochrome = true;
  std::string tail, root, path, folder;
  bool monochrome = false;
  run_headless(
      [&] {
        tail = Process::command_tail();
        root = Process::environment_variable("SYSTEMROOT");
        path = Process::environment_variable("PATH");  // the process's own environment is not seen
        folder = detail::current_directory();
        monochrome = TextConsole::is_monochrome();
      },
      Flavour::dos, options);
  EXPECT_EQ(tail, "BUDGET X.SWD");
  EXPECT_EQ(root, "C:\\WINDOWS");
  EXPECT_EQ(path, "");
  EXPECT_EQ(folder, std::filesystem::absolute(options.directory).string());
  EXPECT_TRUE(monochrome);
}

}  // namespace
}  // namespace console
