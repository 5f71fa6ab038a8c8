// REPLICATE and ZAP end to end: the whole program runs on the headless console, a key script fills cells
// and answers the prompts, and the cells, the screen and the way the run ended are compared with what the
// commands do.
#include "sumwise/replicate.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/testing.h"
#include "sumwise/command_test_support.h"
#include "sumwise/state.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using testing::cell_attribute;
using testing::cell_field;
using testing::COMPUTED_BAR;
using testing::equation_at;
using testing::go_to;
using testing::label_at;
using testing::row_text;
using testing::START;
using testing::value_at;

// "/R" and the five answers: source cell, multiple sources, absolute or relative, first and last target.
std::string replicate(const std::string& source, const std::string& multiple, const std::string& kind,
                      const std::string& first, const std::string& last) {
  return "/R" + source + "{Enter}" + multiple + kind + first + "{Enter}" + last + "{Enter}";
}

class Replicate : public testing::SumwiseTest {};

TEST_F(Replicate, ThePromptsInTurn) {
  const auto result = run_program(START + "/R{dump}C1{Enter}{dump}N{dump}R{dump}C2{Enter}{dump}C3{Enter}");
  ASSERT_EQ(result.dumps.size(), 6U);
  const char* rows[] = {"Enter source cell:", "Multiple source cells? (Y/N):", "(A)bsolute or (R)elative?",
                        "Starting target cell:", "Ending target cell:"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(row_text(parse_dump(result.dumps[k]), 1), rows[k]) << k;
}

TEST_F(Replicate, TheWorkMessageOnRowOne) {
  // Row 1 as the command leaves it, before the main loop draws the cell line again.
  std::string row_one;
  console::HeadlessOptions options;
  options.script = "{Enter}NR{Enter}{Enter}";
  run(
      [&] {
        replicate_command();
        row_one = testing::trimmed(testing::live_screen().text(1));
      },
      options);
  EXPECT_EQ(row_one, "Replicating...");
}

TEST_F(Replicate, RelativeMovesTheReferencesByTheDistance) {
  const std::string cells = value_at("A1", "1") + value_at("B1", "2") + value_at("A2", "3") +
                            value_at("B2", "4") + value_at("C2", "5") + equation_at("C1", "a1+b1");
  const auto result = run_program(START + cells + replicate("C1", "N", "R", "C2", "C2"));
  EXPECT_EQ(cell_text[2][3], "A02+B02");
  EXPECT_EQ(cell_value[2][3], 7);  // computed right after the copy
  EXPECT_EQ(cell_field(result, 2, 3), "    7.00");
  EXPECT_EQ(cell_attribute(result, 2, 3), COMPUTED_BAR);

  run_program(START + cells + replicate("C1", "N", "R", "D1", "D1"));
  EXPECT_EQ(cell_text[1][4], "B01+C01");
  EXPECT_EQ(cell_value[1][4], 5);  // B1 + C1 = 2 + 3
}

TEST_F(Replicate, AbsoluteCopiesTheEquationUnchangedIntoEveryTarget) {
  const auto result = run_program(START + value_at("A1", "1") + value_at("B1", "2") +
                                  equation_at("C1", "a1+b1") + replicate("C1", "N", "A", "C2", "D4"));
  for (int row = 2; row <= 4; ++row) {
    for (int column = 3; column <= 4; ++column) {
      EXPECT_EQ(cell_text[row][column], "A01+B01") << row << column;
      EXPECT_EQ(cell_value[row][column], 3) << row << column;
      EXPECT_EQ(format_code[row][column], "G") << row << column;
    }
  }
  EXPECT_EQ(cell_field(result, 4, 4), "    3.00");
}

TEST_F(Replicate, AnyAnswerButRIsAbsoluteAndAnyButYIsOneSource) {
  run_program(START + equation_at("A3", "b1") + replicate("A3", "x", "x", "A4", "B4"));
  EXPECT_EQ(cell_text[4][1], "B01");
  EXPECT_EQ(cell_text[4][2], "B01");
}

TEST_F(Replicate, RowsMoveUpToRowZeroAndPastRowNinetyNine) {
  run_program(START + equation_at("B6", "a5") + replicate("B6", "N", "R", "B1", "B1") +
              equation_at("B50", "a99") + replicate("B50", "N", "R", "B52", "B52"));
  EXPECT_EQ(cell_text[1][2], "A00");
  EXPECT_EQ(cell_text[52][2], "A01");
}

TEST_F(Replicate, PlainValuesAndLabelsAreCopiedAndDrawn) {
  const auto result = run_program(START + value_at("A1", "8") + label_at("B1", "Name") +
                                  replicate("A1", "Y", "R", "A3", "B3"));
  EXPECT_EQ(cell_value[3][1], 8);
  EXPECT_EQ(format_code[3][2], "!");
  EXPECT_EQ(cell_text[3][2], "Name");
  EXPECT_EQ(cell_field(result, 3, 1), "    8.00");
  EXPECT_EQ(cell_field(result, 3, 2, 9), "Name     ");
}

TEST_F(Replicate, MultipleSourcesTakeABlockOfTheTargetsShape) {
  const std::string cells = value_at("A1", "1") + value_at("B1", "2") + value_at("A2", "3") +
                            value_at("B2", "4") + value_at("A3", "5");
  run_program(START + cells + replicate("A1", "Y", "A", "C1", "D2"));
  EXPECT_EQ(cell_value[1][3], 1);
  EXPECT_EQ(cell_value[1][4], 2);
  EXPECT_EQ(cell_value[2][3], 3);
  EXPECT_EQ(cell_value[2][4], 4);

  // One column wide: the cells come from the source column.
  run_program(START + cells + replicate("A1", "Y", "A", "C1", "C3"));
  EXPECT_EQ(cell_value[1][3], 1);
  EXPECT_EQ(cell_value[2][3], 3);
  EXPECT_EQ(cell_value[3][3], 5);
}

TEST_F(Replicate, AnOverlappingTargetCopiesWhatTheCommandWroteBefore) {
  // One row high from the source row: C1 gets A1, D1 gets B1, E1 gets C1 as just written (A1's copy).
  run_program(START + value_at("A1", "1") + value_at("B1", "2") + value_at("C1", "3") +
              replicate("A1", "Y", "A", "C1", "E1"));
  EXPECT_EQ(cell_value[1][3], 1);
  EXPECT_EQ(cell_value[1][4], 2);
  EXPECT_EQ(cell_value[1][5], 1);
}

TEST_F(Replicate, SourceCellsBeyondTheMatrixAreBlank) {
  // From Z1 the source block reaches past column Z; from A99 past row 99. Nothing outside the matrix is
  // read: those targets become blank cells.
  run_program(START + value_at("Z1", "9") + value_at("B1", "5") + value_at("C1", "6") +
              replicate("Z1", "Y", "A", "A1", "C1"));
  EXPECT_EQ(cell_value[1][1], 9);
  for (int column = 2; column <= 3; ++column) {
    EXPECT_EQ(format_code[1][column], "") << column;
    EXPECT_EQ(cell_value[1][column], 0) << column;
  }
  run_program(START + value_at("A99", "7") + value_at("B2", "5") + replicate("A99", "Y", "A", "B1", "B3"));
  EXPECT_EQ(cell_value[1][2], 7);
  EXPECT_EQ(format_code[2][2], "");
  EXPECT_EQ(format_code[3][2], "");
}

TEST_F(Replicate, ACancelledTargetChangesNothing) {
  run_program(START + equation_at("A1", "b1+1") + replicate("A1", "N", "R", "B2", "00"));
  EXPECT_EQ(format_code[2][2], "");
  run_program(START + equation_at("A1", "b1+1") + replicate("A1", "N", "R", "C3", "B2") + "{Enter}");
  EXPECT_EQ(format_code[3][3], "");
  EXPECT_EQ(format_code[2][2], "");
}

TEST_F(Replicate, ASourceOutsideTheSheetIsAskedAgain) {
  const auto result =
      run_program(START + value_at("B1", "4") + "/RA0{Enter}{dump}B1{Enter}NAC1{Enter}C1{Enter}");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1), "Enter source range starting cell:");
  EXPECT_EQ(cell_value[1][3], 4);
}

TEST_F(Replicate, AFailingCopyStopsTheRestOfTheTargets) {
  // B2's copy overflows (1E38 * 10): the handler shows the failure; B1 is done, B3 is not written.
  const auto result =
      run_program(START + value_at("A1", "1") + value_at("A2", "1E38") + value_at("A3", "1") +
                  equation_at("B1", "a1*10") + replicate("B1", "N", "R", "B1", "B3") + "{dump}" + "{Enter}");
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(row_text(parse_dump(result.dumps[0]), 1),
            "ERROR  6  IN LINE NUMBER  6220   Press Return to continue");
  EXPECT_EQ(cell_value[1][2], 10);
  EXPECT_EQ(cell_text[2][2], "A02*10");  // copied before its computation failed
  EXPECT_EQ(cell_value[2][2], 10);       // and it keeps the copied value
  EXPECT_EQ(format_code[3][2], "");
}

// --- ZAP ----------------------------------------------------------------------------------------------

TEST_F(Replicate, ZapFillsTheRangeWithARepeatedLabel) {
  struct Case {
    std::string answer;
    std::string label;
  };
  for (const Case& c : {Case{"-", "---------"}, Case{"ab", "ababababa"}, Case{"=+=", "=+==+==+="},
                        Case{"123456789", "123456789"}, Case{"Much too long", "Much too "}}) {
    const auto result =
        run_program(START + value_at("B2", "5") + "/Z" + c.answer + "{Enter}A1{Enter}B2{Enter}");
    for (int row = 1; row <= 2; ++row) {
      for (int column = 1; column <= 2; ++column) {
        EXPECT_EQ(format_code[row][column], "!") << c.answer;
        EXPECT_EQ(cell_text[row][column], c.label) << c.answer;
        EXPECT_EQ(cell_value[row][column], 0) << c.answer;
      }
    }
    EXPECT_EQ(cell_field(result, 1, 1, 9), c.label) << c.answer;
  }
}

TEST_F(Replicate, ZapWithAnEmptyAnswerOrACancelledRangeChangesNothing) {
  const auto empty = run_program(START + value_at("A1", "5") + "/Z{Enter}{dump}");
  EXPECT_EQ(row_text(parse_dump(empty.dumps[0]), 1), "A01= 5");  // back in the main loop, no range prompt
  run_program(START + value_at("A1", "5") + "/Z-{Enter}A1{Enter}00{Enter}");
  EXPECT_EQ(cell_value[1][1], 5);
  EXPECT_EQ(format_code[1][1], "G");
}

}  // namespace
}  // namespace sumwise
