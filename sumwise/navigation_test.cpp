// Navigation: typed cell names and their clamping with a beep per clamped coordinate, the recentred
// window (with fixed titles and at the sheet's far edges), the scrolls bounded by the configured limits,
// and the auto-jump that never scrolls.
#include "sumwise/navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

class NavigationTest : public testing::SumwiseTest {};

console::HeadlessOptions typing(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

struct GotoCase {
  std::string answer;
  int row, column;
  int beeps;
  int row_offset, column_offset;
};

TEST_F(NavigationTest, TheGotoMovesToTheNamedCellClampedToTheSheetInUse) {
  const std::vector<GotoCase> cases = {
      {"b7", 7, 2, 0, 0, 0},       {"B07", 7, 2, 0, 0, 0},
      {"A 1", 1, 1, 0, 0, 0},      {"AA5", 1, 1, 1, 0, 0},  // "A5" is no row: row 0
      {"Z200", 99, 26, 1, 77, 18},  // the window ends with the sheet's last row and column
      {"1A", 1, 1, 2, 0, 0},        // a digit gives a negative column
      {"[5", 5, 26, 1, 4, 18},      // "[" is column 27
      {"h22", 22, 8, 0, 0, 0},      // the window's last cell: only the cursor moves
      {"i22", 22, 9, 0, 21, 8},     // one column off the window: the cell goes to the top left
      {"a95", 95, 1, 0, 77, 0},    {"c2.5", 2, 3, 0, 0, 0},  // a half to the even row
      {"c3.5", 4, 3, 0, 0, 0},
  };
  for (const GotoCase& c : cases) {
    int cursor_row_after = 0;
    int cursor_column_after = 0;
    int row_offset_after = 0;
    int column_offset_after = 0;
    const console::HeadlessResult result = run(
        [&] {
          go_to_cell();
          cursor_row_after = cursor_row;
          cursor_column_after = cursor_column;
          row_offset_after = window_row_offset;
          column_offset_after = window_column_offset;
        },
        typing(c.answer + "{Enter}"));
    EXPECT_EQ(cursor_row_after, c.row) << c.answer;
    EXPECT_EQ(cursor_column_after, c.column) << c.answer;
    EXPECT_EQ(row_offset_after, c.row_offset) << c.answer;
    EXPECT_EQ(column_offset_after, c.column_offset) << c.answer;
    EXPECT_EQ(testing::beeps_in(result.dumps.back()), c.beeps) << c.answer;
  }
}

TEST_F(NavigationTest, AnEmptyGotoChangesNothingAndAHugeRowOverflows) {
  run(
      [] {
        cursor_row = 3;
        cursor_column = 2;
        go_to_cell();
        EXPECT_EQ(cursor_row, 3);
        EXPECT_EQ(cursor_column, 2);
        try {
          go_to_cell();
          ADD_FAILURE() << "no failure";
        } catch (const console::RunError& error) {
          EXPECT_EQ(error.number, 6);
          EXPECT_EQ(error.place, 2460);
        }
        EXPECT_EQ(cursor_row, 3);
        EXPECT_EQ(cursor_column, 2);
      },
      typing("{Enter}A40000{Enter}"));
}

TEST_F(NavigationTest, FixedTitlesPutTheCursorSecondInTheWindow) {
  run([] {
    const std::vector<std::pair<std::string, std::pair<int, int>>> modes = {
        {"B", {38, 9}}, {"R", {38, 10}}, {"C", {39, 9}}, {" ", {39, 10}}};
    for (const auto& [mode, offsets] : modes) {
      window_mode = mode;
      window_row_offset = 0;
      window_column_offset = 0;
      cell_answer = "K40";
      parse_cell_name();
      EXPECT_EQ(window_row_offset, offsets.first) << mode;
      EXPECT_EQ(window_column_offset, offsets.second) << mode;
    }
    // The first row and column leave no offset to take one from.
    window_mode = "B";
    cell_answer = "A1";
    parse_cell_name();
    EXPECT_EQ(window_row_offset, 0);
    EXPECT_EQ(window_column_offset, 0);
  });
}

struct TargetCase {
  int target_row, target_column;
  int row, column;
  int beeps;
  int row_offset, column_offset;
};

TEST_F(NavigationTest, PagingTargetsAreClampedAndRecentred) {
  const std::vector<TargetCase> cases = {
      {1, 9, 1, 9, 0, 0, 8},      // Ctrl+Right from the first window: I becomes the first column
      {1, -7, 1, 1, 1, 0, 0},     // Ctrl+Left from the first window
      {23, 1, 23, 1, 0, 22, 0},   // PgDn
      {-21, 1, 1, 1, 1, 0, 0},    // PgUp from the first window
      {-5, 30, 1, 26, 2, 0, 18},  // both clamped
  };
  for (const TargetCase& c : cases) {
    int after[4] = {};
    const console::HeadlessResult result = run([&] {
      target_row = static_cast<std::int16_t>(c.target_row);
      target_column = static_cast<std::int16_t>(c.target_column);
      move_to_target_cell();
      after[0] = cursor_row;
      after[1] = cursor_column;
      after[2] = window_row_offset;
      after[3] = window_column_offset;
    });
    EXPECT_EQ(after[0], c.row) << c.target_row << "," << c.target_column;
    EXPECT_EQ(after[1], c.column) << c.target_row << "," << c.target_column;
    EXPECT_EQ(after[2], c.row_offset) << c.target_row << "," << c.target_column;
    EXPECT_EQ(after[3], c.column_offset) << c.target_row << "," << c.target_column;
    EXPECT_EQ(testing::beeps_in(result.dumps.back()), c.beeps) << c.target_row << "," << c.target_column;
  }
}

TEST_F(NavigationTest, ASmallSheetStopsTheTargetAtItsLastColumnWithoutMovingTheWindow) {
  const console::HeadlessResult result = run([] {
    matrix_columns = 5;
    window_columns = 5;
    target_row = 1;
    target_column = 9;
    move_to_target_cell();
    EXPECT_EQ(cursor_column, 5);
    EXPECT_EQ(window_column_offset, 0);
  });
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
}

TEST_F(NavigationTest, ScrollsStopAtTheConfiguredLimitsNotAtTheSheetInUse) {
  run([] {
    matrix_rows = 20;
    window_rows = 20;
    cursor_row = 20;
    for (int i = 0; i < 100; ++i) scroll_down();
    EXPECT_EQ(cursor_row, 99);
    EXPECT_EQ(window_row_offset, 79);
    cursor_row = 5;
    window_row_offset = 4;
    for (int i = 0; i < 10; ++i) scroll_up();
    EXPECT_EQ(cursor_row, 1);
    EXPECT_EQ(window_row_offset, 0);
  });
  run([] {
    cursor_column = 8;
    for (int i = 0; i < 30; ++i) scroll_right();
    EXPECT_EQ(cursor_column, 26);
    EXPECT_EQ(window_column_offset, 18);
    cursor_column = 5;
    window_column_offset = 4;
    for (int i = 0; i < 10; ++i) scroll_left();
    EXPECT_EQ(cursor_column, 1);
    EXPECT_EQ(window_column_offset, 0);
  });
  run([] {
    // At the top left with the window at row 1 and column A nothing moves.
    scroll_up();
    scroll_left();
    EXPECT_EQ(cursor_row, 1);
    EXPECT_EQ(cursor_column, 1);
    EXPECT_EQ(window_row_offset, 0);
    EXPECT_EQ(window_column_offset, 0);
    row_limit = 5;
    cursor_row = 5;
    scroll_down();
    EXPECT_EQ(cursor_row, 5);
    EXPECT_EQ(window_row_offset, 0);
  });
}

TEST_F(NavigationTest, TheAutoJumpMovesInsideTheWindowOnly) {
  run([] {
    jump_direction = "C";
    auto_jump();
    EXPECT_EQ(cursor_row, 2);
    EXPECT_EQ(window_cursor_row, 2);
    cursor_row = 22;
    window_cursor_row = 22;
    auto_jump();
    EXPECT_EQ(cursor_row, 22);
    jump_direction = "R";
    auto_jump();
    EXPECT_EQ(cursor_row, 22);
    EXPECT_EQ(cursor_column, 2);
    for (const char* none : {"", " ", "c", "X"}) {
      jump_direction = none;
      auto_jump();
      EXPECT_EQ(cursor_row, 22) << none;
      EXPECT_EQ(cursor_column, 2) << none;
    }
  });
}

}  // namespace
}  // namespace sumwise

namespace sumwise {
namespace {

using testing::go_to;
using testing::row_text;
using testing::START;

class NavigationRunTest : public testing::SumwiseTest {};

// The row labels of the window's first and last rows and the header bar's first and last letters.
struct WindowShown {
  std::string first_row, last_row;
  char first_letter, last_letter;
};

WindowShown window_of(const console::HeadlessResult& result) {
  const std::string bar = console::testing::screen_row(result, 2);
  return {console::testing::screen_text(result, 3, 1, 2), console::testing::screen_text(result, 24, 1, 2),
          bar[6], bar[69]};
}

TEST_F(NavigationRunTest, TheGotoClampsWithABeepAndRecentresTheWindow) {
  const console::HeadlessResult result = run_program(START + go_to("z200"));
  EXPECT_EQ(row_text(result, 1), "Z99=(blank)");
  const WindowShown shown = window_of(result);
  EXPECT_EQ(shown.first_row, "78");
  EXPECT_EQ(shown.last_row, "99");
  EXPECT_EQ(shown.first_letter, 'S');
  EXPECT_EQ(shown.last_letter, 'Z');
  // The size message's beep at start-up, then the clamp's.
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 2);
  EXPECT_EQ(testing::cell_attribute(result, 22, 8), testing::CURSOR_BAR);
}

TEST_F(NavigationRunTest, TheGotoCommandHomeAndThePagingKeys) {
  struct Case {
    std::string keys;
    std::string cell_line;
    WindowShown window;
  };
  const std::vector<Case> cases = {
      {"/Gb7{Enter}", "B07=(blank)", {"01", "22", 'A', 'H'}},
      {go_to("K40") + "{Home}", "A01=(blank)", {"01", "22", 'A', 'H'}},
      {"{PgDn}", "A23=(blank)", {"23", "44", 'A', 'H'}},
      {"{PgDn}{PgDn}{PgUp}", "A23=(blank)", {"23", "44", 'A', 'H'}},
      {"{Ctrl+Right}", "I01=(blank)", {"01", "22", 'I', 'P'}},
      {"{Ctrl+Right}{Ctrl+Right}{Ctrl+Right}",
       "Y01=(blank)",
       {"01", "22", 'S', 'Z'}},  // I, Q, Y: the window stops at Z
      {"{Ctrl+Right}{Ctrl+Left}", "A01=(blank)", {"01", "22", 'A', 'H'}},
      {"/WB" + go_to("K40"),
       "K40=(blank)",
       {"01", "60", 'A', 'Q'}},  // the titles take the first row and column
  };
  for (const Case& c : cases) {
    const console::HeadlessResult result = run_program(START + c.keys);
    EXPECT_EQ(row_text(result, 1), c.cell_line) << c.keys;
    const WindowShown shown = window_of(result);
    EXPECT_EQ(shown.first_row, c.window.first_row) << c.keys;
    EXPECT_EQ(shown.last_row, c.window.last_row) << c.keys;
    EXPECT_EQ(shown.first_letter, c.window.first_letter) << c.keys;
    EXPECT_EQ(shown.last_letter, c.window.last_letter) << c.keys;
  }
}

TEST_F(NavigationRunTest, ArrowsScrollToTheLimitsWhilePagingStopsAtTheSheetInUse) {
  std::string sheet = "20,5,\"2\",\" \",\"ON\"\r\n";
  for (int i = 0; i < 100; ++i) sheet += "\"\",\"\",0\r\n";
  write_file("SMALL.SWD", sheet);
  console::HeadlessOptions options;
  options.arguments = {"SMALL"};
  std::string downs;
  for (int i = 0; i < 120; ++i) downs += "{Down}";
  const console::HeadlessResult paged = run_program(START + "{PgDn}", "script", options);
  EXPECT_EQ(row_text(paged, 1), "A20=(blank)");
  const console::HeadlessResult walked =
      run_program(START + downs + "{Right}{Right}{Right}{Right}{Right}{Right}", "script", options);
  EXPECT_EQ(row_text(walked, 1), "G99=(blank)");
  EXPECT_EQ(console::testing::screen_text(walked, 22, 1, 2), "99");
}

TEST_F(NavigationRunTest, UpAtTheTopRedrawsAndReturnLeavesTheCursorInTheLastRow) {
  const console::HeadlessResult result = run_program(START + "/JC" + go_to("A22") + "{Enter}{Up}" + "{Down}");
  // Return in the window's last row stays; Up moved inside the window, Down came back.
  EXPECT_EQ(row_text(result, 1), "A22=(blank)");
  const console::HeadlessResult top = run_program(START + "=5{Enter}{Up}");
  EXPECT_EQ(row_text(top, 1), "A01= 5");
  EXPECT_EQ(testing::cell_field(top, 1, 1), "    5.00");
}

}  // namespace
}  // namespace sumwise
