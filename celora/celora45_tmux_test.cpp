// celora45 in a real terminal: the program runs in a tmux pane as its user runs it (the kit's tmux
// harness), from the missing settings file through the grid and a cell typed in to the quit, with the
// colours of the screen and the terminal as it was left.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/tmux.h"

namespace {

using namespace console::testing::tmux;

// celora45 as its user meets it: the missing settings file, the grid, a cell typed in, the quit.
TEST(TerminalCelora45, RunsFromStartToQuit) {
  REQUIRE_TMUX();
  const std::string program = CELORA45_PATH;
  Tmux tmux;
  tmux.start(program, "tmux-256color");
  ASSERT_TRUE(tmux.wait_for_row(3, "FILE NOT FOUND")) << screen_text(tmux.last);
  tmux.send("Space");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 23) == "C00:R00 (blank) [ 0 ]" && row_text(rows, 25).starts_with("F9=QUIT");
  })) << screen_text(tmux.last);
  const Rows& rows = tmux.last;
  EXPECT_EQ(row_text(rows, 1), "CELORA 4.5 BRAMBLEY LOFT WORKS" + std::string(29, ' ') + ".CLD");
  EXPECT_TRUE(row_text(rows, 2).starts_with("    │   00   │   01   │")) << row_text(rows, 2);
  EXPECT_EQ(row_text(rows, 24),
            "F1=HELP F2=EDIT       F3=LOAD    F4=SAVE   F5=GOTO F6=INSERT F7=DELETE F8=DOS");
  EXPECT_EQ(row_text(rows, 25), "F9=QUIT F10=CLEAR ALL F11=MEMORY F12=PRINT");
  EXPECT_EQ(pc_colour(rows[0][0].foreground, rows[0][0].bold), 12) << "the title in light red";
  EXPECT_EQ(pc_colour(rows[1][0].background, false), 7) << "the header row on light grey";
  EXPECT_EQ(pc_colour(rows[2][5].foreground, rows[2][5].bold), 14) << "the cursor cell in yellow";
  EXPECT_EQ(pc_colour(rows[2][5].background, false), 3) << "on cyan";
  EXPECT_TRUE(tmux.wait_for([&](const Rows&) { return tmux.format("#{cursor_flag}") == "0"; }))
      << "the grid hides the cursor";

  tmux.send("Right");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R00 (blank) [ 0 ]")) << screen_text(tmux.last);
  tmux.send("Down");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01 (blank) [ 0 ]")) << screen_text(tmux.last);
  tmux.send("F2");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01")) << screen_text(tmux.last);
  tmux.send_text("=42");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for_row(23, "C01:R01 =42 [ 42 ]")) << screen_text(tmux.last);
  EXPECT_NE(row_text(tmux.last, 4).find("42"), std::string::npos) << "the cell shows its value";

  tmux.send("Escape");
  ASSERT_TRUE(tmux.wait_for_row(23, "QUIT: ARE YOU SURE ? (Y/N)")) << screen_text(tmux.last);
  tmux.send("y");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
}

}  // namespace
