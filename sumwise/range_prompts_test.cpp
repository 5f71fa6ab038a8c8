// The range prompts on their own: a key script answers them, and the range left behind, the prompt row,
// the beeps and the way the run ended are compared with what the prompts do.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "sumwise/command_test_support.h"
#include "sumwise/slash_commands.h"
#include "sumwise/state.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

struct Range {
  int start_row, start_column, end_row, end_column;
  bool cancelled;
  friend bool operator==(const Range&, const Range&) = default;
};

// Row r of a dump taken at a wait, without its trailing blanks.
std::string row_of(const std::string& dump, int row) {
  return testing::row_text(console::testing::parse_dump(dump), row);
}

Range range_left() {
  return {range_start_row, range_start_column, range_end_row, range_end_column, range_cancelled};
}

class RangePrompts : public testing::SumwiseTest {
 protected:
  // Both prompts answered by the script, with the cursor on the given cell.
  console::HeadlessResult ask(const std::string& script, int row = 1, int column = 1) {
    console::HeadlessOptions options;
    options.script = script;
    return run(
        [&] {
          cursor_row = static_cast<std::int16_t>(row);
          cursor_column = static_cast<std::int16_t>(column);
          ask_range_start();
          ask_range_end();
        },
        options);
  }
};

TEST_F(RangePrompts, TypedCellsInEitherCase) {
  const auto result = ask("b2{Enter}C3{Enter}");
  EXPECT_EQ(range_left(), (Range{2, 2, 3, 3, false}));
  EXPECT_EQ(testing::row_text(result, 1), "b2-  :  Enter source range ending cell (00 cancel): C3");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 0);
}

TEST_F(RangePrompts, TheStartingPromptOnRowOne) {
  const auto result = ask("{dump}A1{Enter}A1{Enter}");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_of(result.dumps[0], 1), "Enter source range starting cell:");
}

TEST_F(RangePrompts, EmptyAnswersTakeTheCurrentCell) {
  const auto result = ask("{Enter}{Enter}", 5, 3);
  EXPECT_EQ(range_left(), (Range{5, 3, 5, 3, false}));
  // The ending prompt shows the empty starting answer: nothing before "-  :  ".
  EXPECT_EQ(testing::row_text(result, 1), "-  :  Enter source range ending cell (00 cancel):");
}

TEST_F(RangePrompts, DoubleZeroCancels) {
  ask("B2{Enter}00{Enter}");
  EXPECT_TRUE(range_cancelled);
  EXPECT_EQ(range_start_row, 2);
  EXPECT_EQ(range_start_column, 2);
}

TEST_F(RangePrompts, AfterACancelTheNextRangeIsNotCancelled) {
  ask("B2{Enter}00{Enter}");
  ASSERT_TRUE(range_cancelled);
  ask("B2{Enter}{Enter}", 4, 4);
  EXPECT_EQ(range_left(), (Range{2, 2, 4, 4, false}));
}

TEST_F(RangePrompts, AnEndBeforeTheStartIsRefusedAfterReturn) {
  // The current cell A1 lies before the start B2; keys other than Return are dropped.
  const auto result = ask("B2{Enter}{Enter}x{dump}{Enter}");
  EXPECT_TRUE(range_cancelled);
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_of(result.dumps[0], 1), "Incorrect range!  Press Return");
}

TEST_F(RangePrompts, AnEndLeftOfTheStartIsRefused) {
  ask("C2{Enter}B5{Enter}{Enter}");
  EXPECT_TRUE(range_cancelled);
}

struct Refusal {
  const char* what;
  std::string answer;
};

// A case shows as what it checks, in test names and failures.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.what;
}

class RefusedCells : public RangePrompts, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCells, BeepAndAskAgain) {
  // The sheet in use is 10 rows by 5 columns (A to E).
  console::HeadlessOptions options;
  options.script =
      GetParam().answer + "{Enter}B2{Enter}{dump}" + GetParam().answer + "{Enter}{dump}C3{Enter}";
  const auto result = run(
      [] {
        matrix_rows = 10;
        matrix_columns = 5;
        ask_range_start();
        ask_range_end();
      },
      options);
  EXPECT_EQ(range_left(), (Range{2, 2, 3, 3, false})) << GetParam().what;
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 2) << GetParam().what;
  ASSERT_EQ(result.dumps.size(), 3U);
  // The ending prompt asked again shows the refused answer first.
  EXPECT_EQ(row_of(result.dumps[0], 1), "B2-  :  Enter source range ending cell (00 cancel):")
      << GetParam().what;
  EXPECT_EQ(row_of(result.dumps[1], 1),
            GetParam().answer + "-  :  Enter source range ending cell (00 cancel):")
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCells,
    ::testing::Values(Refusal{"row 0", "A0"}, Refusal{"a row past the rows in use", "A11"},
                      Refusal{"a column past the columns in use", "F1"}, Refusal{"a negative row", "A-1"},
                      Refusal{"the character after Z", "[1"}, Refusal{"a digit first", "11"}));

TEST_F(RangePrompts, TheRefusalIsPrintedRightAfterTheAnswer) {
  // An answer that reaches column 79 leaves no room on row 1: "...Out of range" starts on row 2.
  const std::string answer = "A0" + std::string(43, ' ');
  const auto result = ask(answer + "{Enter}A1{Enter}A1{Enter}");
  EXPECT_EQ(console::testing::screen_text(result, 2, 1, 15), "...Out of range");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
}

TEST_F(RangePrompts, ARowBeyondSixteenBitsFailsAtItsStatement) {
  struct Case {
    std::string script;
    std::string end;
  };
  for (const Case& c :
       {Case{"A40000{Enter}", "failure 6 3250"}, Case{"A1{Enter}A40000{Enter}", "failure 6 3350"}}) {
    console::HeadlessOptions options;
    options.script = c.script;
    options.directory = folder_.string();
    SCOPED_TRACE(c.script);
    console::testing::run_expecting_end(
        [] {
          reset_program_state();
          ask_range_start();
          ask_range_end();
        },
        console::Flavour::dos, options, c.end);
  }
}

}  // namespace
}  // namespace sumwise
