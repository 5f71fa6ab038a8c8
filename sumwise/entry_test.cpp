// Entry: the number text with its fractions and failures, values typed over equations and labels, and
// labels cut into pieces that spill along the row as far as the window reaches.
#include "sumwise/entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/navigation.h"
#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::live_screen;

class EntryTest : public testing::SumwiseTest {};

// The keys of the script are taken in order over the whole run, so a test needs one answer ending
// in {Enter} for each enter_value or enter_label it calls, in the order of the calls.
console::HeadlessOptions typing(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

// With a value set, error and line are not looked at. Without one, line is the statement number in
// force when the error was raised, which tells at which step of the parse the text failed.
struct NumberCase {
  std::string text;
  std::optional<CellValue> value;  // none: the RunError below
  int error = 0;
  int line = 0;
};

TEST_F(EntryTest, NumberTextsWithFractions) {
  // The error lines follow the order of parsing: the denominator is read and tested for 0 at 2120,
  // before the left side. So "3/x" gives 11 because "x" reads as 0, "1E39/2" gets past 2120 and
  // overflows at 2130, and "1E38 9E38/1" has a whole part that fits and overflows on its numerator
  // at 2140.
  const std::vector<NumberCase> cases = {
      {"12.5", 12.5F},
      {"3 1/4", 3.25F},
      {"3.1/4", 3.25F},  // a "." also separates the whole part
      {"13/4", 3.25F},
      {"-3 1/4", -3.25F},
      {"0 1/2", 0.5F},  // a whole part of 0 adds the fraction
      {" 1/4", 0.25F},  // a blank at the very start is no separator
      {"1/4", 0.25F},
      {"2.5/10", 2.5F},  // 2 and 5/10
      {".5/2", 2.5F},    // a "." at the start separates an empty whole part
      {"3 1/ 4", 3.25F},
      {"-12", -12.0F},
      {"1E3", 1000.0F},
      {"", 0.0F},
      {"x", 0.0F},
      {"3/0", std::nullopt, 11, 2120},
      {"3/x", std::nullopt, 11, 2120},
      {"1E39", std::nullopt, 6, 2110},
      {"1E39/2", std::nullopt, 6, 2130},
      {"1E38 9E38/1", std::nullopt, 6, 2140},
      {"1E400", std::nullopt, 6, 2110},
  };
  run([&] {
    for (const NumberCase& c : cases) {
      try {
        const CellValue value = parse_number_text(c.text);
        // A failed ASSERT returns from the lambda, so the cases after it are not tried.
        ASSERT_TRUE(c.value.has_value()) << c.text << " gave " << value;
        // Exact comparison works because each expected value in the table has an exact single
        // precision form.
        EXPECT_EQ(value, *c.value) << c.text;
      } catch (const console::RunError& error) {
        ASSERT_FALSE(c.value.has_value()) << c.text << " raised " << error.number;
        EXPECT_EQ(error.number, c.error) << c.text;
        EXPECT_EQ(error.place, c.line) << c.text;
      }
    }
  });
}

TEST_F(EntryTest, AValueDropsTheEquationAndKeepsANumberFormat) {
  const console::HeadlessResult result = run(
      [] {
        format_code[1][1] = "I";
        cell_text[1][1] = "A01+A02";
        cell_value[1][1] = 4;
        enter_value();
        // enter_value replaces the code only when it is empty or "!", so the "I" stays while the
        // equation text goes.
        EXPECT_EQ(format_code[1][1], "I");
        EXPECT_EQ(cell_text[1][1], "");
        EXPECT_EQ(cell_value[1][1], 3.25F);
        EXPECT_EQ(live_screen().text(1, 1, 13), "Value: 3 1/4 ");
        // A label and a blank cell become numbers in the global format.
        cursor_column = 2;
        format_code[1][2] = "!";
        cell_text[1][2] = "Sales";
        enter_value();
        EXPECT_EQ(format_code[1][2], "G");
        EXPECT_EQ(cell_text[1][2], "");
        EXPECT_EQ(cell_value[1][2], -2.0F);
        // Only cursor_column moves here. enter_value hands the matrix position to the drawing,
        // whereas enter_label places its text by window_cursor_column and would need that moved
        // too.
        cursor_column = 3;
        enter_value();
        EXPECT_EQ(format_code[1][3], "G");
        EXPECT_EQ(cell_value[1][3], 7.0F);
      },
      typing("3 1/4{Enter}-2{Enter}7{Enter}"));
  // Nothing else is computed, and each cell shows its value at its place.
  const testing::Screen screen = testing::screen_of(result);
  // The cell keeps 3.25, but its "I" code shows a whole number. Window column n starts at screen
  // column 9 * n - 5, hence 4, 13 and 22.
  EXPECT_EQ(screen.text(3, 4, 11), "       3");
  EXPECT_EQ(screen.text(3, 13, 20), "   -2.00");
  EXPECT_EQ(screen.text(3, 22, 29), "    7.00");
}

TEST_F(EntryTest, AnEmptyAnswerOrAFailingValueChangesNothing) {
  run(
      [] {
        format_code[1][1] = "!";
        cell_text[1][1] = "Old";
        enter_value();
        EXPECT_EQ(format_code[1][1], "!");
        EXPECT_EQ(cell_text[1][1], "Old");
        enter_label();
        EXPECT_EQ(cell_text[1][1], "Old");
        try {
          // The number is parsed before any field of the cell is written, so the error leaves
          // code, text and value as they were.
          enter_value();
          ADD_FAILURE() << "no failure";
        } catch (const console::RunError& error) {
          EXPECT_EQ(error.number, 11);
          EXPECT_EQ(error.place, 2120);
        }
        EXPECT_EQ(format_code[1][1], "!");
        EXPECT_EQ(cell_text[1][1], "Old");
        EXPECT_EQ(cell_value[1][1], 0.0F);
      },
      typing("{Enter}{Enter}3/0{Enter}"));
}

TEST_F(EntryTest, ALongLabelSpillsIntoTheNextCellsOfTheWindow) {
  const console::HeadlessResult result = run(
      [] {
        // Twenty characters are cut into pieces of 9, 9 and 2, one for each of columns 1 to 3.
        enter_label();
        EXPECT_EQ(cell_text[1][1], "ABCDEFGHI");
        EXPECT_EQ(cell_text[1][2], "JKLMNOPQR");
        EXPECT_EQ(cell_text[1][3], "ST");
        for (int column = 1; column <= 3; ++column) {
          EXPECT_EQ(format_code[1][column], "!");
          EXPECT_EQ(cell_value[1][column], 0.0F);
        }
        EXPECT_EQ(format_code[1][4], "");
        EXPECT_EQ(cursor_column, 3);  // on the last piece
        jump_direction = "R";
        auto_jump();
        EXPECT_EQ(cursor_column, 4);
      },
      typing("ABCDEFGHIJKLMNOPQRST{Enter}"));
  EXPECT_EQ(testing::screen_of(result).text(3, 4, 24), "ABCDEFGHIJKLMNOPQRST ");
}

TEST_F(EntryTest, InTheLastWindowColumnALabelKeepsItsFirstPiece) {
  run(
      [] {
        // Both cursors must agree: the spill test compares cursor_column with the window's right
        // edge, while the screen column comes from window_cursor_column, here 9 * 8 - 5 = 67.
        cursor_column = 8;
        window_cursor_column = 8;
        cell_value[1][8] = 5;
        enter_label();
        EXPECT_EQ(cell_text[1][8], "ABCDEFGHI");
        EXPECT_EQ(cell_value[1][8], 0.0F);
        EXPECT_EQ(format_code[1][9], "");
        EXPECT_EQ(cursor_column, 8);
        jump_direction = "R";
        auto_jump();
        EXPECT_EQ(cursor_column, 8);
        EXPECT_EQ(live_screen().text(3, 67, 75), "ABCDEFGHI");
      },
      typing("ABCDEFGHIJKLMNOPQRST{Enter}"));
}

TEST_F(EntryTest, ALabelOfNineCharactersStaysInItsCell) {
  run(
      [] {
        // With these offsets, matrix row 7 is window row 4 + 3 and column 5 is window column 2 +
        // 3. The label therefore prints at screen row 3 + 2 = 5, column 9 * 3 - 5 = 22.
        window_row_offset = 4;
        window_column_offset = 2;
        cursor_row = 7;
        cursor_column = 5;
        window_cursor_row = 3;
        window_cursor_column = 3;
        enter_label();
        EXPECT_EQ(cell_text[7][5], "123456789");
        EXPECT_EQ(format_code[7][6], "");
        // Nine characters fill one piece exactly, and enter_label returns before it moves the
        // cursor.
        EXPECT_EQ(cursor_column, 5);
        EXPECT_EQ(live_screen().text(5, 22, 30), "123456789");
      },
      typing("123456789{Enter}"));
}

}  // namespace
}  // namespace sumwise

namespace sumwise {
namespace {

using testing::cell_field;
using testing::go_to;
using testing::row_text;
using testing::START;

class EntryRunTest : public testing::SumwiseTest {};

TEST_F(EntryRunTest, ValuesAndLabelsTypedAtTheMainLoop) {
  const console::HeadlessResult result =
      run_program(START + "=12.5{Enter}" + go_to("A2") + "'ABCDEFGHIJKLMNOPQRST{Enter}" + go_to("A3") +
                  "+-3 1/4{Enter}" + go_to("B3") + "\"Total{Enter}" + go_to("A1"));
  EXPECT_EQ(cell_field(result, 1, 1), "   12.50");
  EXPECT_EQ(console::testing::screen_text(result, 4, 4, 23), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(cell_field(result, 3, 1), "   -3.25");
  // A label piece takes all nine columns of its cell, so the width is given here; the number
  // fields above are compared on eight.
  EXPECT_EQ(cell_field(result, 3, 2, 9), "Total    ");
  // The matrix is global and keeps its contents after the run, so cells can be checked directly.
  EXPECT_EQ(cell_text[2][3], "ST");
  EXPECT_EQ(format_code[3][2], "!");
  EXPECT_EQ(row_text(result, 1), "A01= 12.5");
}

TEST_F(EntryRunTest, TheCursorEndsOnTheLastPieceOfALabelAndJumpsOnFromThere) {
  const console::HeadlessResult result = run_program(START + "/JR" + "'ABCDEFGHIJKLMNOPQRST{Enter}+7{Enter}");
  // The label's pieces are in A1 to C1; the jump went from C1 to D1, which got the value, then on to E1.
  EXPECT_EQ(cell_text[1][3], "ST");
  EXPECT_EQ(cell_value[1][4], 7.0F);
  EXPECT_EQ(row_text(result, 1), "E01=(blank)");
}

TEST_F(EntryRunTest, AFractionWithDenominatorZeroIsReportedAndTheCellStays) {
  // The dump is taken while the error message waits for Return; the last {Enter} then lets the
  // program go on. The 5 typed first gives the failing entry a value it could have destroyed.
  const console::HeadlessResult result = run_program(START + "+5{Enter}+3/0{Enter}{dump}{Enter}");
  const console::testing::Dump shown = console::testing::parse_dump(result.dumps.front());
  EXPECT_EQ(row_text(shown, 1), "ERROR  11  IN LINE NUMBER  2120   Press Return to continue");
  EXPECT_EQ(cell_value[1][1], 5.0F);
  EXPECT_EQ(row_text(result, 1), "A01= 5");
}

}  // namespace
}  // namespace sumwise
