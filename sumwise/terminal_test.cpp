// The program in a real terminal (the kit's tmux harness): sumwise started in a pane of 80 by 25 shows its
// splash screen, takes a key typed there, shows the empty sheet in its colours with the live status line,
// moves the cursor bar, and after QUIT leaves the terminal as it found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/tmux.h"

#ifndef SUMWISE_PATH
#define SUMWISE_PATH ""
#endif

namespace {

using namespace console::testing::tmux;

// The PC colours of one cell of the pane; -1 for a cell that the capture left out (trailing blanks).
int character_colour(const Rows& rows, int row, int column) {
  const Cell& cell = cell_at(rows, row, column);
  return pc_colour(cell.foreground, cell.bold);
}
int ground_colour(const Rows& rows, int row, int column) {
  return pc_colour(cell_at(rows, row, column).background, false);
}

TEST(SumwiseTerminal, RunsFromItsSplashScreenToQuit) {
  REQUIRE_TMUX();
  ASSERT_NE(std::string(SUMWISE_PATH), "");
  Tmux tmux;
  tmux.start(SUMWISE_PATH, "tmux-256color");
  ASSERT_TRUE(tmux.wait_for_row(24, "22▌                          Press any key to continue"))
      << screen_text(tmux.last);
  {
    const Rows& rows = tmux.last;
    EXPECT_EQ(row_text(rows, 4), "02▌                  ┌──────────────────────────────────────┐");
    EXPECT_EQ(row_text(rows, 5), "03▌                  │               Sumwise                │");
    EXPECT_EQ(row_text(rows, 7), "05▌                  │                 ( )                  │");
    EXPECT_EQ(row_text(rows, 9), "07▌                  │          Fernhill Tally Labs         │");
    EXPECT_EQ(row_text(rows, 21), "19▌                             Personal Computer");
    EXPECT_EQ(character_colour(rows, 5, 40), 7) << "white on blue";
    EXPECT_EQ(ground_colour(rows, 5, 40), 1);
    EXPECT_EQ(character_colour(rows, 24, 30), 1) << "the prompt in reverse";
    EXPECT_EQ(ground_colour(rows, 24, 30), 7);
  }

  tmux.send("x");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 1) == "A01=(blank)" && row_text(rows, 25).starts_with("Sumwise 1.05│");
  })) << screen_text(tmux.last);
  {
    const Rows& rows = tmux.last;
    EXPECT_EQ(row_text(rows, 2),
              "  ███ A ██████ B ██████ C ██████ D ██████ E ██████ F ██████ G ██████ H ██████");
    EXPECT_EQ(row_text(rows, 3), "01▌");
    EXPECT_EQ(row_text(rows, 24), "22▌");
    EXPECT_NE(row_text(rows, 25).find("│Mem:  64kB║Caps On │Scroll Off│Cursor ║COLOR│R"), std::string::npos)
        << row_text(rows, 25);
    EXPECT_EQ(ground_colour(rows, 3, 4), 7) << "the cursor bar on A1";
    EXPECT_EQ(ground_colour(rows, 3, 11), 7);
    EXPECT_EQ(ground_colour(rows, 3, 3), 1) << "the row label in normal colours";
    EXPECT_EQ(ground_colour(rows, 25, 1), 7) << "the status line in reverse";
    EXPECT_EQ(character_colour(rows, 25, 1), 1);
  }

  tmux.send("Right");
  ASSERT_TRUE(tmux.wait_for([](const Rows& rows) {
    return row_text(rows, 1) == "B01=(blank)" && ground_colour(rows, 3, 13) == 7 &&
           ground_colour(rows, 3, 4) == 1;
  })) << screen_text(tmux.last);

  tmux.send_text("/Q");
  ASSERT_TRUE(tmux.wait_for_row(1, "Are you sure (Y/N) ?")) << screen_text(tmux.last);
  tmux.send_text("Y");
  ASSERT_TRUE(tmux.wait_for_end());
  EXPECT_EQ(tmux.recorded("status"), "0");
  tmux.expect_terminal_restored();
}

}  // namespace
