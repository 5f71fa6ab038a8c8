// INSERT and DELETE of rows and columns end to end: the whole program runs on the headless console, a key
// script fills cells and answers the prompts, and the cells moved, the equations shifted, the screen and
// the beeps are compared with what the commands do.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/testing.h"
#include "sumwise/command_test_support.h"
#include "sumwise/replicate.h"
#include "sumwise/state.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using testing::cell_field;
using testing::equation_at;
using testing::go_to;
using testing::label_at;
using testing::row_text;
using testing::START;
using testing::value_at;

// OPTIONS with a maximum row and column (empty: unchanged) and every other question left as it is.
std::string options_size(const std::string& rows, const std::string& columns) {
  return "/O" + rows + "{Enter}" + columns + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
}

class InsertDelete : public testing::SumwiseTest {};

TEST_F(InsertDelete, ThePrompts) {
  const auto result = run_program(START + "/D{dump}{Enter}/I{dump}{Enter}{dump}");
  ASSERT_EQ(result.dumps.size(), 4U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "Delete a (R)ow, (C)olumn, or none (RETURN):");
  EXPECT_EQ(row_text(parse_dump(result.dumps[1]), 1), "Insert a (R)ow, (C)olumn, or none (RETURN):");
  EXPECT_EQ(row_text(parse_dump(result.dumps[2]), 1), "A01=(blank)");
}

TEST_F(InsertDelete, TheWorkMessageOnRowOne) {
  // Row 1 as the command leaves it, before the main loop draws the cell line again.
  struct Case {
    void (*command)();
    std::string keys;
    std::string message;
  };
  for (const Case& c :
       {Case{delete_command, "R", "Deleting..."}, Case{delete_command, "c", "Deleting..."},
        Case{insert_command, "r", "Inserting..."}, Case{insert_command, "C", "Inserting..."}}) {
    std::string row_one;
    console::HeadlessOptions options;
    options.script = c.keys;
    run(
        [&] {
          c.command();
          row_one = testing::trimmed(testing::live_screen().text(1));
        },
        options);
    EXPECT_EQ(row_one, c.message) << c.keys;
  }
}

TEST_F(InsertDelete, AnyOtherAnswerChangesNothing) {
  for (const std::string keys : {"/D{Enter}", "/Dx", "/I{Enter}", "/I "}) {
    std::string script = START;
    for (const std::string& piece : {value_at("A1", "1"), value_at("A2", "2"), go_to("A1"), keys})
      script += piece;
    run_program(script);
    EXPECT_EQ(cell_value[1][1], 1) << keys;
    EXPECT_EQ(cell_value[2][1], 2) << keys;
  }
}

TEST_F(InsertDelete, DeleteAColumn) {
  const std::string cells = value_at("A1", "1") + value_at("B1", "2") + value_at("C1", "3") +
                            equation_at("D1", "a1+c1") + equation_at("E1", "b1") + value_at("Z1", "26");
  const auto result = run_program(START + cells + "{Home}" + go_to("B1") + "/Dc");
  EXPECT_EQ(cell_value[1][1], 1);
  EXPECT_EQ(cell_value[1][2], 3);
  EXPECT_EQ(cell_text[1][3], "A01+B01");  // was A01+C01 in D1
  EXPECT_EQ(cell_value[1][3], 4);         // not computed again
  EXPECT_EQ(cell_text[1][4], "A01");      // B01 names the column before once B is gone
  EXPECT_EQ(cell_value[1][25], 26);
  EXPECT_EQ(format_code[1][26], "");  // the last column comes free
  EXPECT_EQ(cursor_column, 2);
  EXPECT_EQ(cell_field(result, 1, 2), "    3.00");
  EXPECT_EQ(cell_field(result, 1, 5, 9), std::string(9, ' '));
}

TEST_F(InsertDelete, DeleteColumnAMakesItsReferencesFail) {
  const auto result =
      run_program(START + value_at("A1", "5") + equation_at("B1", "a1") + go_to("A1") + "/DC" + "!");
  EXPECT_EQ(cell_text[1][1], "@01");
  EXPECT_EQ(cell_value[1][1], ERROR_VALUE);
  EXPECT_EQ(cell_field(result, 1, 1), "ERROR   ");
}

TEST_F(InsertDelete, DeleteARow) {
  const std::string cells = value_at("A1", "1") + value_at("A2", "2") + value_at("A3", "3") +
                            value_at("A5", "5") + equation_at("B1", "a2+a3+a5") + equation_at("B4", "a1") +
                            value_at("C99", "99");
  const auto result = run_program(START + cells + "{Home}" + go_to("A3") + "/Dr");
  EXPECT_EQ(cell_text[1][2], "A02+A02+A04");  // A03 itself moves to the row above
  EXPECT_EQ(cell_value[4][1], 5);
  EXPECT_EQ(cell_text[3][2], "A01");  // B4 moved up; A01 lies above the deleted row
  EXPECT_EQ(cell_value[98][3], 99);
  EXPECT_EQ(format_code[99][3], "");
  EXPECT_EQ(cell_field(result, 4, 1), "    5.00");
  EXPECT_EQ(cell_field(result, 5, 1, 9), std::string(9, ' '));
}

TEST_F(InsertDelete, DeleteRowOneTurnsItsReferencesToRowZero) {
  run_program(START + value_at("A1", "5") + equation_at("B2", "a1+a2") + go_to("A1") + "/DR" + "!");
  EXPECT_EQ(cell_text[1][2], "A00+A01");
  EXPECT_EQ(cell_value[1][2], 0);
}

TEST_F(InsertDelete, DeleteBeyondTheColumnsInUseBeepsAndChangesNothing) {
  // The sheet in use is lowered to columns A to E, then the maximum is raised again: the arrow keys reach
  // column F, which the sheet does not use.
  const std::string setup =
      options_size("", "5") + options_size("", "26") + value_at("E1", "7") + value_at("E2", "8");
  const auto plain = run_program(START + setup + go_to("E1") + "{Right}");
  ASSERT_EQ(cursor_column, 6);
  const int beeps_before = testing::beeps_in(plain.dumps.back());
  const auto result = run_program(START + setup + go_to("E1") + "{Right}" + "/DC");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps_before + 1);
  EXPECT_EQ(cell_value[1][5], 7);
  EXPECT_EQ(cell_value[2][5], 8);
  EXPECT_EQ(matrix_columns, 5);
}

TEST_F(InsertDelete, DeleteBeyondTheRowsInUseBeepsAndChangesNothing) {
  const std::string setup =
      options_size("20", "") + options_size("99", "") + value_at("A20", "7") + value_at("B20", "8");
  const auto plain = run_program(START + setup + go_to("A20") + "{Down}");
  ASSERT_EQ(cursor_row, 21);
  const int beeps_before = testing::beeps_in(plain.dumps.back());
  const auto result = run_program(START + setup + go_to("A20") + "{Down}" + "/DR");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), beeps_before + 1);
  EXPECT_EQ(cell_value[20][1], 7);
  EXPECT_EQ(cell_value[20][2], 8);
}

TEST_F(InsertDelete, DeleteInTheLastColumnInUseClearsOnlyIt) {
  run_program(START + options_size("", "5") + value_at("D1", "4") + value_at("E1", "5") + go_to("E1") +
              "/DC");
  EXPECT_EQ(cell_value[1][4], 4);
  EXPECT_EQ(format_code[1][5], "");
}

TEST_F(InsertDelete, InsertARow) {
  const std::string cells = value_at("A2", "2") + value_at("A3", "3") + value_at("A5", "5") +
                            equation_at("B1", "a2+a3+a5") + value_at("C98", "98") + value_at("C99", "99");
  const auto result = run_program(START + cells + "{Home}" + go_to("A3") + "/IR");
  EXPECT_EQ(cell_text[1][2], "A02+A04+A06");
  EXPECT_EQ(cell_value[4][1], 3);
  EXPECT_EQ(format_code[3][1], "");
  EXPECT_EQ(cell_value[6][1], 5);
  EXPECT_EQ(cell_value[99][3], 98);  // the last row's contents are lost
  EXPECT_EQ(cell_field(result, 3, 1, 9), std::string(9, ' '));
  EXPECT_EQ(cell_field(result, 4, 1), "    3.00");
  EXPECT_EQ(cursor_row, 3);
}

TEST_F(InsertDelete, InsertAColumn) {
  const std::string cells = value_at("A1", "1") + value_at("B1", "2") + equation_at("C1", "a1+b1") +
                            label_at("Y1", "Year") + value_at("Z1", "9") + equation_at("A2", "z1");
  const auto result = run_program(START + cells + "{Home}" + go_to("B1") + "/Ic");
  EXPECT_EQ(cell_value[1][1], 1);
  EXPECT_EQ(format_code[1][2], "");
  EXPECT_EQ(cell_value[1][3], 2);
  EXPECT_EQ(cell_text[1][4], "A01+C01");
  EXPECT_EQ(cell_text[1][26], "Year");  // Z1's own contents are lost
  EXPECT_EQ(cell_text[2][1], "[01");    // a reference to the last column moves past Z
  EXPECT_EQ(cell_field(result, 1, 2, 9), std::string(9, ' '));
  EXPECT_EQ(cell_field(result, 1, 3), "    2.00");
}

}  // namespace
}  // namespace sumwise
