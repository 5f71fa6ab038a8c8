// The terminal backend end to end: terminal_probe runs in a tmux pane (the kit's harness), keys typed
// with send-keys, the captured screen and its colours checked, and the terminal's state checked after
// every way out (the end, a fatal end, an uncaught failure, signals). terminal_probe shows what the
// backend decodes and draws.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/testing/tmux.h"

namespace {

using namespace console::testing::tmux;

// Starts the probe in tmux, waits until its first screen is complete, then types keys, sends a
// signal or changes the size and polls the captured rows until they show the expected state. The
// probe's own rows carry the answers: row 12 counts the keys read, row 13 shows the last key's
// bytes and row 14 its scan codes. Keys go out only after that first wait. The tests of an ending
// wait for the program to end before they read its recorded status and check the terminal. The
// last test needs no tmux and runs the probe with no terminal at all.
const std::string PROBE = TERMINAL_PROBE_PATH;

// 10 characters, 69 blanks and the Z make 80, so the Z lands in the last column of an 80-column
// row.
const std::string PROBE_BOTTOM_ROW = "BOTTOM ROW" + std::string(69, ' ') + "Z";

// The probe's first screen has arrived whole: the terminal gets it from the top down, its bottom
// right corner last.
bool probe_ready(Tmux& tmux, int keys_read = 0) {
  // Both rows must match in one capture. The count tells a screen drawn anew from an earlier one
  // with the same bottom row.
  return tmux.wait_for([keys_read](const Rows& rows) {
    return row_text(rows, 12) == "KEYS " + std::to_string(keys_read) &&
           row_text(rows, 25) == PROBE_BOTTOM_ROW;
  });
}

class ProbeScreen : public testing::TestWithParam<const char*> {};

TEST_P(ProbeScreen, ShowsCharactersColoursAndBlinking) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, GetParam());
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  // A reference, not a copy: whatever changes tmux.last shows through it.
  const Rows& rows = tmux.last;
  EXPECT_EQ(row_text(rows, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(rows, 2), "╔═╗║╚╝ ░▒▓█▄▀▌▐ ☺♥♦♣♠ éü¢");
  // Must stop the test here, because the code below indexes rows up to rows[24].
  ASSERT_GE(rows.size(), 25u);
  for (int background = 0; background < 8; ++background) {
    // The colour table fills screen rows 3 to 10 and columns 1 to 16, while the indexes count from
    // 0: background 4 with foreground 14 is rows[6][14], on row 7 in column 15.
    const auto& row = rows[static_cast<std::size_t>(2 + background)];
    ASSERT_GE(row.size(), 16u);
    for (int foreground = 0; foreground < 16; ++foreground) {
      const Cell& cell = row[static_cast<std::size_t>(foreground)];
      // The bold flag takes part in a foreground, which runs to 15. Backgrounds end at 7 and are
      // converted without it.
      EXPECT_EQ(pc_colour(cell.foreground, cell.bold), foreground) << "row " << 3 + background;
      EXPECT_EQ(pc_colour(cell.background, false), background) << "column " << 1 + foreground;
      EXPECT_FALSE(cell.blink);
    }
  }
  // Index 1 is the T of the title; column 1 holds the blank before it.
  const Cell& title = rows[0][1];
  EXPECT_EQ(pc_colour(title.foreground, title.bold), 15);
  EXPECT_EQ(pc_colour(title.background, false), 1);
  // These columns share row 3 with the first line of the colour table, whose cells must not blink,
  // so blinking has to begin and end per cell.
  for (int column = 20; column <= 24; ++column) {
    const Cell& cell = rows[2][static_cast<std::size_t>(column - 1)];
    EXPECT_TRUE(cell.blink) << column;
    EXPECT_EQ(pc_colour(cell.foreground, cell.bold), 15);
    EXPECT_EQ(pc_colour(cell.background, false), 4);
  }
  EXPECT_EQ(row_text(rows, 25), PROBE_BOTTOM_ROW);
  const Cell& corner = rows[24][79];
  EXPECT_EQ(pc_colour(corner.foreground, corner.bold), 14);
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, ProbeScreen, testing::Values("tmux-256color", "screen"));

struct TypedKey {
  const char* tmux_name;  // as send-keys names it; a name starting with "=" is typed as text
  const char* key;        // the KeyCode's bytes as the probe shows them
  int make_code;          // 0: the key has no scan code
};

// The bytes are hexadecimal, the scan codes decimal: F1 shows 3B, which is 59. The two need not
// agree, as F11 gives 85 with scan code 87. The scan code belongs to the physical key, so a, C-a
// and M-a share 30 while their bytes differ.
const TypedKey TypedKeys[] = {
    {"F1", "00 3B", 59},     {"F2", "00 3C", 60},    {"F3", "00 3D", 61},      {"F4", "00 3E", 62},
    {"F5", "00 3F", 63},     {"F6", "00 40", 64},    {"F7", "00 41", 65},      {"F8", "00 42", 66},
    {"F9", "00 43", 67},     {"F10", "00 44", 68},   {"F11", "00 85", 87},     {"F12", "00 86", 88},
    {"Up", "00 48", 72},     {"Down", "00 50", 80},  {"Left", "00 4B", 75},    {"Right", "00 4D", 77},
    {"Home", "00 47", 71},   {"End", "00 4F", 79},   {"PPage", "00 49", 73},   {"NPage", "00 51", 81},
    {"IC", "00 52", 82},     {"DC", "00 53", 83},    {"C-Left", "00 73", 75},  {"C-Right", "00 74", 77},
    {"C-Home", "00 77", 71}, {"C-End", "00 75", 79}, {"C-PPage", "00 84", 73}, {"C-NPage", "00 76", 81},
    {"C-Up", "00 8D", 72},   {"S-F1", "00 54", 59},  {"C-F2", "00 5F", 60},    {"M-F3", "00 6A", 61},
    {"M-a", "00 1E", 30},    {"M-z", "00 2C", 44},   {"M-x", "00 2D", 45},     {"Enter", "0D", 28},
    {"BSpace", "08", 14},    {"Escape", "1B", 1},    {"Tab", "09", 15},        {"BTab", "00 0F", 15},
    {"Space", "20", 57},     {"a", "61", 30},        {"Z", "5A", 44},          {"5", "35", 6},
    {"!", "21", 2},          {"C-a", "01", 30},      {"C-c", "03", 46},        {"=é", "82", 0},
    {"Escape", "1B", 1},
};

class ProbeKeys : public testing::TestWithParam<const char*> {};

TEST_P(ProbeKeys, EveryKeyIsDecodedWithItsScanCodeAndRelease) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, GetParam());
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  // One probe reads the whole table, so the count runs on. A key decoded as two, or not at all,
  // fails at its own entry.
  int count = 0;
  for (const TypedKey& key : TypedKeys) {
    const std::string name = key.tmux_name;
    if (name[0] == '=') {
      tmux.send_text(name.substr(1));
    } else {
      tmux.send(name);
    }
    ++count;
    // The release code is the make code plus 128, so F1 ends the row with " 59 187". The leading
    // blank makes the first number match whole: " 1 129" does not match "21 129".
    const std::string release_tail =
        " " + std::to_string(key.make_code) + " " + std::to_string(key.make_code + 128);
    // Waiting for each key before sending the next also keeps a lone Escape from merging with the
    // following bytes into an Alt key or a function key's sequence.
    const bool shown = tmux.wait_for([&](const Rows& rows) {
      if (row_text(rows, 12) != "KEYS " + std::to_string(count)) return false;
      if (row_text(rows, 13) != "KEY " + std::string(key.key)) return false;
      const std::string scans = row_text(rows, 14);
      // Only the end of the row is compared, so codes shown before the key's own are accepted.
      return key.make_code == 0 || (scans.size() >= release_tail.size() && scans.ends_with(release_tail));
    });
    // Stops at the first failure, since a count out of step would make the later keys fail too.
    ASSERT_TRUE(shown) << name << " under " << GetParam() << ":\n" << screen_text(tmux.last);
  }
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, ProbeKeys,
                         testing::Values("tmux-256color", "xterm-256color", "screen", "linux"));

TEST(ProbeEnd, TheEndRestoresTheTerminal) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-x");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
  // Blank rows leave only line breaks in the text, so finding no other character means an empty
  // screen.
  EXPECT_EQ(screen_text(tmux.last).find_first_not_of('\n'), std::string::npos)
      << "the program cleared its screen before it ended, and nothing of it stays:\n"
      << screen_text(tmux.last);
}

TEST(ProbeEnd, AFatalEndRestoresTheTerminalAndItsMessageStaysInView) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-f");
  ASSERT_TRUE(tmux.wait_for_end());
  // A fatal end still gives status 0, unlike the uncaught failure with its 2, so the message on
  // the screen is what marks it.
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
  EXPECT_EQ(row_text(tmux.last, 1), "FATAL ERROR 62") << screen_text(tmux.last);
  EXPECT_EQ(screen_text(tmux.last).find("TERMINAL PROBE"), std::string::npos);
}

TEST(ProbeEnd, AnUncaughtFailureRestoresTheTerminalAndTellsWhy) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-y");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "2");
  EXPECT_NE(screen_text(tmux.last).find("terminal_probe: Division by zero in 4321 (failure 11)"),
            std::string::npos)
      << screen_text(tmux.last);
  tmux.expect_terminal_restored();
}

class ProbeSignal : public testing::TestWithParam<int> {};

TEST_P(ProbeSignal, EndsTheProgramWithTheTerminalRestored) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  const pid_t program = tmux.program_pid();
  // kill takes 0 or a negative number as a process group or more, which could reach the test
  // itself.
  ASSERT_GT(program, 0);
  ASSERT_EQ(kill(program, GetParam()), 0);
  ASSERT_TRUE(tmux.wait_for_end());
  // The shell's convention for death by a signal: SIGTERM is 15, so the status is 143.
  EXPECT_EQ(tmux.recorded("status"), std::to_string(128 + GetParam())) << "ended by the signal";
  tmux.expect_terminal_restored();
}

INSTANTIATE_TEST_SUITE_P(Signals, ProbeSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(ProbeSize, ASmallTerminalShowsWhatFitsAndTheWholeScreenAfterGrowing) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color", 60, 20);
  // probe_ready cannot serve here, because it waits for row 25 and this terminal has 20 rows.
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 12) == "KEYS 0" && row_text(rows, 16).starts_with("Ctrl+X");
  })) << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(tmux.last, 16), "Ctrl+X end  Ctrl+Y fail  Ctrl+W shell  Ctrl+V cursor");
  EXPECT_EQ(screen_text(tmux.last).find("BOTTOM"), std::string::npos);
  tmux.resize(80, 25);
  // No key is typed after the resize, so the change of size alone must bring the full drawing.
  ASSERT_TRUE(tmux.wait_for_row(25, PROBE_BOTTOM_ROW)) << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  tmux.send("a");
  EXPECT_TRUE(tmux.wait_for_row(13, "KEY 61")) << "keys still come after the change of size";
}

TEST(ProbeShell, TheShellGetsTheTerminalAndTheScreenComesBack) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  tmux.send("C-w");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 1) == "Type EXIT to return" && row_text(rows, 2).starts_with("shell$");
  })) << screen_text(tmux.last);
  // The shell works out the sum, so "shell-42" can come only from its output and not from the echo
  // of the typed line.
  tmux.send_text("echo shell-$((40+2))");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for_text("\nshell-42\n")) << screen_text(tmux.last);
  tmux.send_text("EXIT");  // as the programs tell the user to type it
  tmux.send("Enter");
  // The count is 1: Ctrl+W was read by the probe, but what was typed in the shell was not.
  ASSERT_TRUE(probe_ready(tmux, 1)) << "the screen drawn anew:\n" << screen_text(tmux.last);
  EXPECT_EQ(row_text(tmux.last, 1), " TERMINAL PROBE");
  EXPECT_EQ(row_text(tmux.last, 16), "Ctrl+X end  Ctrl+Y fail  Ctrl+W shell  Ctrl+V cursor");
  tmux.send("F5");
  EXPECT_TRUE(tmux.wait_for_row(13, "KEY 00 3F")) << screen_text(tmux.last);
}

TEST(ProbeCursor, TheCursorIsShownWhereTheProgramPutsItAndHidden) {
  REQUIRE_TMUX();
  Tmux tmux;
  tmux.start(PROBE, "tmux-256color");
  ASSERT_TRUE(probe_ready(tmux)) << screen_text(tmux.last);
  // Row 13, after "KEY " and a blank: column 6 (tmux counts from 0).
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) {
    return tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}") == "1 5 12";
  })) << tmux.format("#{cursor_flag} #{cursor_x} #{cursor_y}");
  tmux.send("C-v");
  ASSERT_TRUE(tmux.wait_for_row(13, "KEY 16"));
  // "KEY 16" takes six columns and a blank follows, so the cursor stands in column 8, which tmux
  // counts as 7.
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag} #{cursor_x}") == "1 7"; }));
  tmux.send("C-v");
  // The second Ctrl+V leaves row 13 at "KEY 16", so only the count shows that it was read.
  ASSERT_TRUE(tmux.wait_for_row(12, "KEYS 2"));
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag}") == "0"; })) << "hidden";
}

// The shell applies redirections from left to right: standard error takes over the pipe before
// standard output goes to /dev/null. In the other order the message would be lost too.
TEST(ProbeWithoutTerminal, RefusesWithAMessageAndStatusOne) {
  // Standard error to the pipe, standard output and input away from any terminal.
  const CommandResult result = run_command("env -u CONSOLE_KEYS " + quoted(PROBE) +
                                           " < /dev/null 2>&1 > /dev/null; echo \"status $?\"");
  EXPECT_NE(result.output.find("terminal_probe: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("must be a terminal"), std::string::npos) << result.output;
  // The line break keeps a status such as 127 from passing as 1.
  EXPECT_NE(result.output.find("status 1\n"), std::string::npos) << result.output;
}

}  // namespace
