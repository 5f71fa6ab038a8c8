// COMPUTE: the order by row and by column, one pass with old values for cells computed later, End after
// the cell just computed, a failing cell that keeps its old value and ends the pass, and whole runs: the
// full 99 by 26 sheet computed with keys typed after it, and an overflow shown with its statement number.
#include "sumwise/compute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/end_key_test_support.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using console::testing::screen_text;

class ComputeTest : public testing::SumwiseTest {};

void set_equation(int row, int column, const std::string& equation, CellValue old_value = 0) {
  format_code[row][column] = "G";
  cell_text[row][column] = equation;
  cell_value[row][column] = old_value;
}

TEST_F(ComputeTest, OnePassByRowOrByColumn) {
  // B1 reads A2, which a pass by row computes after B1 and a pass by column before it.
  for (const char* order : {"R", "C", "x"}) {
    run([&] {
      compute_order = order;
      set_equation(2, 1, "7");
      set_equation(1, 2, "A02+1");
      set_equation(1, 1, "B01*10", 3);
      recalculate();
      const bool by_column = std::string(order) == "C";
      EXPECT_EQ(cell_value[2][1], 7.0F) << order;
      EXPECT_EQ(cell_value[1][2], by_column ? 8.0F : 1.0F) << order;
      // A1 comes first in both orders: it reads B1's old value, 0.
      EXPECT_EQ(cell_value[1][1], 0.0F) << order;
    });
  }
}

TEST_F(ComputeTest, OnlyTheSheetInUseIsComputed) {
  run([] {
    matrix_rows = 3;
    matrix_columns = 2;
    set_equation(3, 2, "5");
    set_equation(4, 1, "5");
    set_equation(1, 3, "5");
    format_code[2][2] = "!";
    cell_text[2][2] = "7";
    format_code[2][1] = "I";
    cell_value[2][1] = 4;
    recalculate();
    EXPECT_EQ(cell_value[3][2], 5.0F);
    EXPECT_EQ(cell_value[4][1], 0.0F);
    EXPECT_EQ(cell_value[1][3], 0.0F);
    EXPECT_EQ(cell_value[2][2], 0.0F);
    EXPECT_EQ(cell_value[2][1], 4.0F);
    EXPECT_EQ(testing::live_screen().text(1, 1, 13), "Computing... ");
  });
}

TEST_F(ComputeTest, EndStopsThePassAfterTheCellJustComputed) {
  for (const char* order : {"R", "C"}) {
    testing::EndKeyAtPoll keys(folder_.string(), 3);
    compute_order = order;
    matrix_rows = 2;
    matrix_columns = 3;
    for (int column = 1; column <= 3; ++column) {
      for (int row = 1; row <= 2; ++row) set_equation(row, column, "9");
    }
    recalculate();
    EXPECT_TRUE(keys.end_taken());
    // Three cells in the pass's order: A1, B1, C1 by row; A1, A2, B1 by column.
    const bool by_column = std::string(order) == "C";
    EXPECT_EQ(cell_value[1][1], 9.0F) << order;
    EXPECT_EQ(cell_value[1][2], 9.0F) << order;
    EXPECT_EQ(cell_value[1][3], by_column ? 0.0F : 9.0F) << order;
    EXPECT_EQ(cell_value[2][1], by_column ? 9.0F : 0.0F) << order;
    EXPECT_EQ(cell_value[2][2], 0.0F) << order;
    EXPECT_EQ(cell_value[2][3], 0.0F) << order;
  }
}

TEST_F(ComputeTest, AFailingCellKeepsItsOldValueAndEndsThePass) {
  run([] {
    set_equation(1, 1, "5");
    set_equation(1, 2, "4/A02", 2);
    set_equation(1, 3, "6", 9);
    try {
      recalculate();
      ADD_FAILURE() << "no failure";
    } catch (const console::RunError& error) {
      EXPECT_EQ(error.number, 11);
      EXPECT_EQ(error.place, 2120);
    }
    EXPECT_EQ(cell_value[1][1], 5.0F);
    EXPECT_EQ(cell_value[1][2], 2.0F);
    EXPECT_EQ(cell_value[1][3], 9.0F);
    EXPECT_EQ(cell_text[1][2], "4/A02");
  });
}

TEST_F(ComputeTest, TheFullSheetIsComputedAndTheKeysTypedAfterItFollow) {
  // Each cell adds 1 to the cell on its left, computed earlier in the pass by row: Z99 reaches 26.
  std::string bytes = "99,26,\"I\",\" \",\"ON\"\r\n";
  for (int row = 1; row <= 99; ++row) {
    for (int column = 1; column <= 26; ++column) {
      const std::string left = column == 1 ? "0"
                                           : std::string(1, static_cast<char>('A' + column - 2)) +
                                                 (row < 10 ? "0" : "") + std::to_string(row);
      bytes += "\"G\",\"" + left + "+1\",0\r\n";
    }
  }
  write_file("FULL.SWD", bytes);
  console::HeadlessOptions options;
  options.arguments = {"FULL"};
  const console::HeadlessResult result = run_program(
      testing::START + "!" + testing::go_to("Z99") + "+5{Enter}" + testing::go_to("H8"), "script", options);
  EXPECT_EQ(cell_value[99][26], 5.0F);  // the value typed after the compute
  EXPECT_EQ(cell_value[99][25], 25.0F);
  EXPECT_EQ(cell_value[50][13], 13.0F);
  EXPECT_EQ(cursor_row, 8);
  EXPECT_EQ(cursor_column, 8);
  // The goto to H8 put it at the window's top left: the window shows H8 to O29, computed.
  EXPECT_EQ(testing::cell_field(result, 1, 1), "       8");
  EXPECT_EQ(testing::cell_field(result, 22, 8), "      15");
  EXPECT_EQ(screen_text(result, 1, 1, 15), "H08= 8   G08+1 ");
}

TEST_F(ComputeTest, AnOverflowIsShownWithTheOperatorsStatement) {
  struct Case {
    std::string equation;
    std::string line;
  };
  const std::vector<Case> cases = {{"A01+A01", "6210"}, {"0-A01-A01", "6215"}, {"A01*2", "6220"},
                                   {"A01/.5", "6225"},  {"A01^2", "6230"},     {"A01%.5", "6235"}};
  for (const Case& c : cases) {
    write_file("BIG.SWD", "1,3,\"I\",\" \",\"ON\"\r\n\"G\",\"\",3E+38\r\n\"G\",\"" + c.equation +
                              "\",4\r\n\"G\",\"7\",0\r\n");
    console::HeadlessOptions options;
    options.arguments = {"BIG"};
    const console::HeadlessResult result = run_program(testing::START + "!{dump}{Enter}", "script", options);
    const console::testing::Dump shown = parse_dump(result.dumps.front());
    const std::string message = "ERROR  6  IN LINE NUMBER  " + c.line + "   Press Return to continue";
    EXPECT_EQ(screen_text(shown, 1, 1, static_cast<int>(message.size())), message) << c.equation;
    // The failing cell keeps its old value; the pass ended there.
    EXPECT_EQ(cell_value[1][2], 4.0F) << c.equation;
    EXPECT_EQ(cell_value[1][3], 0.0F) << c.equation;
    EXPECT_EQ(testing::cell_field(result, 1, 2), "       4") << c.equation;
  }
}

}  // namespace
}  // namespace sumwise
