// The test program end to end: key scripts in, the screen out, run in process (run_headless) and as a
// process (CONSOLE_KEYS and the other variables of the headless interface).
#include "console/testprogram/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/run.h"
#include "console/testing/testing.h"

namespace console::testprogram {
namespace {

// An all-blank or empty text gives npos, and npos + 1 wraps to 0, so the erase empties it; "ab  "
// gives 1 and is cut from index 2.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The program with the script; the test fails unless the run ends as `end` says.
HeadlessResult run_script(const std::string& script, std::string_view end, Flavour flavour = Flavour::dos) {
  HeadlessOptions options;
  options.script = script;
  return testing::run_expecting_end(program_main, flavour, options, end);
}

TEST(TestProgramInProcess, PromptEchoAndQuit) {
  // {dump} takes the first dump while the prompt still shows its answer; the end of the run adds
  // the second.
  const HeadlessResult result = run_script("hello, \"world\"{Enter}{dump}quit{Enter}", "program 0");
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(result.end, "program 0");
  EXPECT_EQ(result.exit_status, 0);
  const std::string& first = result.dumps[0];
  EXPECT_NE(first.find("CONSOLE TEST PROGRAM"), std::string::npos);
  EXPECT_NE(first.find("> hello, \"world\"   "), std::string::npos);
  // The answer comes back whole, comma and quotes included; input_field would refuse it for the
  // comma and ask again.
  EXPECT_NE(first.find("[hello, \"world\"]"), std::string::npos);
  EXPECT_EQ(trimmed(result.text_rows[0]), "");  // quit clears the screen
}

TEST(TestProgramInProcess, TheScriptEndsAtThePrompt) {
  const HeadlessResult result = run_script("beep{Enter}beep{Enter}", "script");
  EXPECT_EQ(result.end, "script");
  EXPECT_EQ(result.exit_status, 0);
  // The line ends on both sides make the match a whole line, so "beeps 20" would not pass.
  EXPECT_NE(result.dumps.back().find("\nbeeps 2\n"), std::string::npos);
  // text_rows counts from 0, so index 3 is screen row 4: the title, two echoed beep commands, then
  // the prompt still waiting.
  EXPECT_EQ(trimmed(result.text_rows[3]), ">");
  EXPECT_EQ(result.attribute_rows[0][0], 0x1F);  // the title in 15 on 1
}

TEST(TestProgramInProcess, AnUncaughtFailure) {
  // The end text keeps both numbers as typed, while the message puts the first into words; the
  // exit status is 2, where a script that runs out gives 0.
  const HeadlessResult result = run_script("fail 62 12690{Enter}", "failure 62 12690");
  EXPECT_EQ(result.end, "failure 62 12690");
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.message.find("Input past end of file in 12690"), std::string::npos);
}

TEST(TestProgramInProcess, ScanCodesAsAPollingLoopSeesThem) {
  // Each key shows as a press, the key itself and a release 128 higher: {Right} gives 77 and then
  // 205, "a" gives 30 and then 158. Esc ends the loop, yet its release, 129, is still printed
  // before the prompt returns.
  const HeadlessResult result = run_script("scan{Enter}{Right}a{Esc}tail{Enter}", "script");
  std::vector<std::string> rows;
  for (const std::string& row : result.text_rows) rows.push_back(trimmed(row));
  const std::vector<std::string> expected = {
      // The Enter that the prompt consumed is never reported: the loop starts at 0.
      "CONSOLE TEST PROGRAM",
      "> scan",
      "SCAN MODE",
      "scan 0",
      "scan 77",
      "key ext 77",
      "scan 205",
      "scan 30",
      "key code 97",
      "scan 158",
      "scan 1",
      "key code 27",
      "scan 129",
      "> tail",
      "tail=",
  };
  // Only the listed rows are compared; what stands below "tail=" is left open.
  for (std::size_t index = 0; index < expected.size(); ++index)
    EXPECT_EQ(rows[index], expected[index]) << index;
}

TEST(TestProgramInProcess, WaitCharGivesExtendedKeysInTwoHalves) {
  // {F1} takes two reads, a 0 and then 59, while "q" takes one, its character code 113.
  const HeadlessResult result = run_script("chars{Enter}{F1}q", "script");
  EXPECT_EQ(trimmed(result.text_rows[3]), "char 0");
  EXPECT_EQ(trimmed(result.text_rows[4]), "char 59");
  EXPECT_EQ(trimmed(result.text_rows[5]), "char 113");
}

TEST(TestProgramInProcess, WindowsFatalEndWaitsForAKey) {
  // The dump comes before the "x", so it catches the program while it waits; the "x" then lets it
  // end.
  const HeadlessResult result = run_script("fatal{Enter}{dump}x", "program 0", Flavour::windows);
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_NE(result.dumps[0].find("Press any key to continue"), std::string::npos);
  EXPECT_EQ(result.end, "program 0");
  // No key follows Enter here: a program that waited would use up the script and end as "script"
  // instead.
  EXPECT_EQ(run_script("fatal{Enter}", "program 0").end, "program 0");  // the DOS flavour ends at once
}

// Runs the program as its own process with the given variables and returns its exit status.
int run_process(const std::string& variables, const std::string& arguments) {
  // The variables stand before the path, so the shell sets them for this one process. The path
  // macro must be a string literal, because it is joined to its neighbours. With all output
  // discarded, only the exit status and the screen file tell what happened.
  const std::string command =
      variables + " " CONSOLE_TESTPROGRAM_PATH " " + arguments + " </dev/null >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit status; anything but a normal exit becomes -1,
  // which no expected status equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as empty text, so the searches in it fail rather than the
// read.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a folder for the script that goes in and the screen file that comes out. Every
// run within one test uses the same two paths, so a run's screen file has to be read before the
// next run starts.
class TestProgramAsProcess : public ::testing::Test {
 protected:
  testing::TemporaryFolder temporary;
  // Bound to a member declared above it; members are initialised in declaration order, so this
  // order must stay.
  const std::filesystem::path& folder = temporary.path();
  std::string write_script(const std::string& text) {
    const std::filesystem::path path = folder / "keys.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // process starts.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // Writes the script as a side effect. The quotes keep a folder name with blanks in one piece;
  // further variables are appended with a leading blank.
  std::string variables(const std::string& script) {
    return "CONSOLE_KEYS='" + write_script(script) + "' CONSOLE_SCREEN='" + (folder / "screen.txt").string() +
           "'";
  }
};

TEST_F(TestProgramAsProcess, DumpsAndExitStatuses) {
  EXPECT_EQ(run_process(variables("tail{Enter}time{Enter}delay 0.3{Enter}{dump}quit{Enter}") +
                            " CONSOLE_CLOCK='2021-06-15 08:30:00'",
                        "budget x"),
            0);
  const std::string dumps = read_file(folder / "screen.txt");
  // The first dump's header is at position 0, so the search from 1 finds the second.
  const std::size_t second = dumps.find("screen\n", 1);
  ASSERT_NE(second, std::string::npos);
  const std::string first = dumps.substr(0, second);
  // rfind limited to position 0 tests for a prefix. The clock has moved by exactly the 0.3 of the
  // delay command. Three commands and their two lines of output fill rows 2 to 6 below the title,
  // so the prompt waits on row 7, and "> " puts the cursor at column 3.
  EXPECT_EQ(
      first.rfind(
          "screen\nend running\nclock 2021-06-15 08:30:00.300\ncursor 7 3 shown\nbeeps 0\nshape 6 7\ntext\n",
          0),
      0u);
  // The argument was given as "budget x"; the program sees its tail in capitals.
  EXPECT_NE(first.find("tail=BUDGET X"), std::string::npos);
  EXPECT_NE(first.find("06-15-2021 08:30:00"), std::string::npos);
  EXPECT_NE(dumps.find("end program 0", second), std::string::npos);

  EXPECT_EQ(run_process(variables("fail 6 300{Enter}"), ""), 2);
  EXPECT_NE(read_file(folder / "screen.txt").find("end failure 6 300"), std::string::npos);
  EXPECT_EQ(run_process(variables("beep{Enter}"), ""), 0);
}

TEST_F(TestProgramAsProcess, ATimeoutAskedForEndsWithZero) {
  // spin has to outlast the 0.2 seconds, or the run would end as a script that ran out.
  EXPECT_EQ(run_process(variables("spin{Enter}") + " CONSOLE_TIMEOUT=0.2", ""), 0);
  EXPECT_NE(read_file(folder / "screen.txt").find("end timeout"), std::string::npos);
}

TEST_F(TestProgramAsProcess, MonochromeAndTheWindowsFlavour) {
  // The final "x" answers the key wait that the Windows flavour adds to fatal.
  EXPECT_EQ(run_process(variables("mono{Enter}fatal{Enter}x") + " CONSOLE_MONOCHROME=1", "--windows"), 0);
  const std::string dumps = read_file(folder / "screen.txt");
  EXPECT_NE(dumps.find("monochrome"), std::string::npos);
  EXPECT_NE(dumps.find("Press any key to continue"), std::string::npos);
}

TEST_F(TestProgramAsProcess, SettingsThatCannotBeReadEndWithOne) {
  // Built by hand, because variables() would write a script file; missing.txt is never created.
  EXPECT_EQ(run_process("CONSOLE_KEYS='" + (folder / "missing.txt").string() + "'", ""), 1);
  EXPECT_EQ(run_process(variables("{Bogus}"), ""), 1);
  // The script is empty, so the clock is the setting under test.
  EXPECT_EQ(run_process(variables("") + " CONSOLE_CLOCK=yesterday", ""), 1);
#ifndef CONSOLE_TESTPROGRAM_TERMINAL
  EXPECT_EQ(run_process("env -u CONSOLE_KEYS", ""), 1);  // this build has no terminal to fall back on
#endif
}

}  // namespace
}  // namespace console::testprogram
