// Velta in a real terminal: the program runs in a tmux pane as its user runs it (the kit's tmux
// harness), from the title through the READY screen, a step down and the menu to the quit, with the
// colours of the screen and the terminal as it was left.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/tmux.h"

#ifndef VELTA_PATH
#define VELTA_PATH ""
#endif

namespace {

using namespace console::testing::tmux;

TEST(Terminal, TitleReadyScreenAndQuit) {
  REQUIRE_TMUX();
  const std::string program = VELTA_PATH;
  if (program.empty()) GTEST_SKIP() << "velta is not part of this build";
  Tmux tmux;
  tmux.start(program, "tmux-256color");
  ASSERT_TRUE(tmux.wait_for_row(15, std::string(30, ' ') + "Hit Enter to continue ..."))
      << screen_text(tmux.last);
  const Rows title = tmux.last;
  EXPECT_EQ(row_text(title, 11), std::string(35, ' ') + "VELTA 1.0");
  EXPECT_EQ(pc_colour(cell_at(title, 11, 36).foreground, cell_at(title, 11, 36).bold), 15) << "bright white";
  EXPECT_EQ(row_text(title, 13),
            std::string(10, ' ') + "Adapted from a Korvex example program for Velox Forma 4.5");

  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 1) == std::string(73, ' ') + "READY" && row_text(rows, 25).starts_with(" 22");
  })) << screen_text(tmux.last);
  const Rows ready = tmux.last;
  EXPECT_EQ(row_text(ready, 2), "A 1:");
  EXPECT_EQ(row_text(ready, 3),
            std::string(11, ' ') + "A         B         C         D         E         F         G");
  EXPECT_EQ(row_text(ready, 4), " 1");
  EXPECT_EQ(pc_colour(cell_at(ready, 1, 74).background, false), 3) << "READY on cyan";
  EXPECT_EQ(pc_colour(cell_at(ready, 1, 74).foreground, cell_at(ready, 1, 74).bold), 0) << "in black";
  EXPECT_EQ(pc_colour(cell_at(ready, 3, 1).background, false), 3) << "the column bar on cyan";
  EXPECT_EQ(pc_colour(cell_at(ready, 4, 1).background, false), 3) << "the row numbers on cyan";
  EXPECT_EQ(pc_colour(cell_at(ready, 4, 7).background, false), 3) << "the cursor cell on cyan";
  EXPECT_LE(pc_colour(cell_at(ready, 4, 17).background, false), 0) << "the other cells on black";

  tmux.send("Down");
  ASSERT_TRUE(tmux.wait_for_row(2, "A 2:")) << screen_text(tmux.last);
  tmux.send("/");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) { return row_text(rows, 1).ends_with("MENU"); }))
      << screen_text(tmux.last);
  // Velta switches Caps Lock on: the small letters typed arrive as capitals.
  tmux.send("q");
  ASSERT_TRUE(tmux.wait_for_row(1, "QUIT: Are you sure (Y/N)?")) << screen_text(tmux.last);
  tmux.send("y");
  tmux.send("Enter");
  ASSERT_TRUE(tmux.wait_for_end()) << screen_text(tmux.last);
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
}

}  // namespace
