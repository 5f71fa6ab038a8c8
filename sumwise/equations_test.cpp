// Equations: the normaliser's stored forms, the left-to-right evaluator as a table of equations and their
// results (markers, levels, references, literals), the failures with their statement numbers, and the
// EQUATION command.
#include "sumwise/equations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::live_screen;

class EquationsTest : public testing::SumwiseTest {};

struct NormaliseCase {
  std::string typed;
  std::string stored;
};

TEST_F(EquationsTest, TypedEquationsGetCapitalsAndTwoRowDigits) {
  const std::vector<NormaliseCase> cases = {
      {"a5+b12", "A05+B12"},
      {"A+B", "A0+B"},  // the "0" goes before whatever follows a lone reference letter
      {"a", "A"},       // a letter at the very end stays alone
      {"a5", "A05"},
      {"A12*c3", "A12*C03"},
      {"5+a", "5+A"},
      {"ab5", "AB05"},
      {"a 5", "A 5"},  // the character after the letter is a blank and the next a digit
      {"2(3)", "2(3)"},
      {"{|}~", "[\\]^"},
      {"\xE1", "\xC1"},  // any code from "a" up loses bit 5
      {"", ""},
  };
  run([&] {
    for (const NormaliseCase& c : cases) EXPECT_EQ(normalise_equation(c.typed), c.stored) << c.typed;
  });
}

TEST_F(EquationsTest, LettersAfterTheLastColumnInUseAreNoReferencesToTheNormaliser) {
  run([] {
    last_column_letter = 'E';
    EXPECT_EQ(normalise_equation("e5+f5"), "E05+F5");
    EXPECT_EQ(normalise_equation("f+e"), "F+E");
  });
}

struct EvaluationCase {
  std::string equation;
  std::optional<CellValue> value;  // none: the RunError below
  int error = 0;
  int line = 0;
};

// A01 = 10, B01 = 4, A02 = 3, A09 = 9, Z99 = 99, C01 = 3E38 (for overflows), D01 = ERROR_VALUE.
void fill_cells() {
  cell_value[1][1] = 10;
  cell_value[1][2] = 4;
  cell_value[2][1] = 3;
  cell_value[9][1] = 9;
  cell_value[99][26] = 99;
  cell_value[1][3] = 3e38F;
  cell_value[1][4] = ERROR_VALUE;
}

TEST_F(EquationsTest, EquationsAreEvaluatedStrictlyFromLeftToRight) {
  const std::string nine_open = std::string(9, '(') + "1" + std::string(9, ')');
  const std::string ten_open = std::string(10, '(') + "1" + std::string(10, ')');
  const std::vector<EvaluationCase> cases = {
      {"A01+B01", 14.0F},
      {"2+3*4", 20.0F},
      {"2+(3*4)", 14.0F},
      {"A01*-2", 8.0F},  // a second operator replaces the first
      {"-5", -5.0F},
      {"A01 B01", 14.0F},  // an operand repeats the last operator
      {"2*A01 B01", 80.0F},
      {"2(3)", 5.0F},
      {"7%3", 1.0F},
      {"-7%3", 2.0F},  // the remainder takes the sign of the divisor
      {"7%-3", 4.0F},  // the "-" replaces the "%"
      {"7%(0-3)", -2.0F},
      {"A01/0", OVERFLOW_VALUE},
      {"7%0", OVERFLOW_VALUE},
      {"A01%0", OVERFLOW_VALUE},
      {"A01/0+1", OVERFLOW_VALUE},  // the marker is an ordinary number afterwards
      {"3 1/4", 3.25F},
      {"A01/4", 2.5F},
      {"1/4+A01", 10.25F},
      {"2^3", 8.0F},
      {"A01+#", ERROR_VALUE},
      {"A01+b01", ERROR_VALUE},  // a small letter reaches the evaluator only unnormalised
      {"A01+[01", ERROR_VALUE},
      {"(1+2", 0.0F},  // levels still open at the end are dropped
      {"1+(2", 1.0F},
      {nine_open, 1.0F},
      {ten_open, ERROR_VALUE},  // an eleventh level does not exist
      {"1))", ERROR_VALUE},     // nor a level below 0
      {"A01)+5", 10.0F},        // after level 1 closes, what follows works on level 0
      {"A01)(5", 5.0F},         // a "(" opens level 1 again
      {"(A01)+5", 15.0F},
      {"A00", 0.0F},  // row 0 holds 0
      {"A", 0.0F},
      {"A+9", 9.0F},    // the row is "+9"
      {"A+12", 12.0F},  // the row is "+1", then the number 2 with the pending "+"
      {"A2", 3.0F},
      {"A-5", 0.0F},  // no such row: nothing outside the matrix is read
      {"Z99", 99.0F},
      {"D01+1", ERROR_VALUE},
      {"  A01  ", 10.0F},
      {"", 0.0F},
      {"4/A01", std::nullopt, 11, 2120},  // "4/" is a fraction without a denominator
      {"2/", std::nullopt, 11, 2120},
      {"7/0", std::nullopt, 11, 2120},  // one number literal, a fraction with the denominator 0
      {"C01+C01", std::nullopt, 6, 6210},
      {"0-C01-C01", std::nullopt, 6, 6215},
      {"C01*2", std::nullopt, 6, 6220},
      {"C01/.5", std::nullopt, 6, 6225},
      {"C01^2", std::nullopt, 6, 6230},
      {"(0-8)^.5", std::nullopt, 5, 6230},
      {"C01%.5", std::nullopt, 6, 6235},
  };
  run([&] {
    fill_cells();
    for (const EvaluationCase& c : cases) {
      try {
        const CellValue value = evaluate_text(c.equation, 0);
        ASSERT_TRUE(c.value.has_value()) << c.equation << " gave " << value;
        EXPECT_EQ(value, *c.value) << c.equation;
      } catch (const console::RunError& error) {
        ASSERT_FALSE(c.value.has_value()) << c.equation << " raised " << error.number;
        EXPECT_EQ(error.number, c.error) << c.equation;
        EXPECT_EQ(error.place, c.line) << c.equation;
      }
    }
  });
}

TEST_F(EquationsTest, ANumberLiteralTooLargeForSinglePrecisionOverflowsWhereItIsRead) {
  run([] {
    try {
      evaluate_text("9999999999999999999999999999999999999999", 0);
      ADD_FAILURE() << "no failure";
    } catch (const console::RunError& error) {
      EXPECT_EQ(error.number, 6);
      EXPECT_EQ(error.place, 2110);
    }
  });
}

TEST_F(EquationsTest, DeepNestingAndVeryLongEquationsFailWithoutACrash) {
  run([] {
    EXPECT_EQ(evaluate_text(std::string(30000, '(') + "1", 0), ERROR_VALUE);
    EXPECT_EQ(evaluate_text("1" + std::string(30000, ')'), 0), ERROR_VALUE);
    EXPECT_EQ(evaluate_text("1" + std::string(32000, ' ') + "+2", 0), 3.0F);
    // The character position is a 16-bit whole number: a longer equation overflows at the loop.
    try {
      evaluate_text(std::string(40000, ' '), 0);
      ADD_FAILURE() << "no failure";
    } catch (const console::RunError& error) {
      EXPECT_EQ(error.number, 6);
      EXPECT_EQ(error.place, 6130);
    }
  });
}

TEST_F(EquationsTest, EveryCharacterOfAnyTextIsEvaluatedWithinTheMatrix) {
  // Each byte, alone and as the row of a reference, and each byte after every letter: no text reads
  // outside the matrix (the sanitizer build watches), whatever its result.
  run([] {
    for (int code = 0; code < 256; ++code) {
      const std::string c(1, static_cast<char>(code));
      const std::string texts[] = {c,
                                   std::string("A").append(c),
                                   std::string("Z").append(c).append(c),
                                   std::string(c).append("Z"),
                                   std::string("Z-").append(c),
                                   std::string("(").append(c).append(")")};
      for (const std::string& text : texts) {
        try {
          evaluate_text(text, 0);
        } catch (const console::RunError&) {
        }
      }
    }
  });
}

TEST_F(EquationsTest, AStartingValueStandsInLevelOne) {
  run([] {
    cell_value[1][1] = 7;
    EXPECT_EQ(evaluate_text("*2", 10), 20.0F);
    EXPECT_EQ(evaluate_text("+A01", 10), 17.0F);
    EXPECT_EQ(evaluate_text("5", 10), 15.0F);
    EXPECT_EQ(evaluate_text("", 10), 10.0F);
    EXPECT_EQ(evaluate_text("#2", 10), ERROR_VALUE);
  });
}

TEST_F(EquationsTest, OnlyValueCellsWithAnEquationAreEvaluated) {
  run([] {
    cell_value[1][2] = 5;
    for (const char* code : {"", "!"}) {
      format_code[1][1] = code;
      cell_text[1][1] = "B01";
      cell_value[1][1] = 0;
      evaluate_cell(1, 1);
      EXPECT_EQ(cell_value[1][1], 0.0F) << code;
    }
    format_code[1][1] = "I";
    cell_text[1][1] = "";
    cell_value[1][1] = 3;
    evaluate_cell(1, 1);
    EXPECT_EQ(cell_value[1][1], 3.0F);
    cell_text[1][1] = "B01*2";
    evaluate_cell(1, 1);
    EXPECT_EQ(cell_value[1][1], 10.0F);
    EXPECT_EQ(cell_text[1][1], "B01*2");
    EXPECT_EQ(format_code[1][1], "I");
  });
}

TEST_F(EquationsTest, AFailingEquationLeavesTheCellItsOldValue) {
  run([] {
    format_code[1][1] = "G";
    cell_text[1][1] = "4/A02";
    cell_value[1][1] = 42;
    EXPECT_THROW(evaluate_cell(1, 1), console::RunError);
    EXPECT_EQ(cell_value[1][1], 42.0F);
    EXPECT_EQ(cell_text[1][1], "4/A02");
  });
}

console::HeadlessOptions typing(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

TEST_F(EquationsTest, TheEquationCommandStoresTheNormalisedFormAndEvaluatesIt) {
  const console::HeadlessResult result = run(
      [] {
        cell_value[5][1] = 2;
        cell_value[12][2] = 3;
        cursor_row = 2;
        cursor_column = 3;
        enter_formula();
        EXPECT_EQ(cell_text[2][3], "A05+B12");
        EXPECT_EQ(format_code[2][3], "G");
        EXPECT_EQ(cell_value[2][3], 5.0F);
        // The prompt and the answer stay on row 1.
        EXPECT_EQ(live_screen().text(1, 1, 23), "Enter equation: a5+b12 ");
      },
      typing("a5+b12{Enter}"));
  EXPECT_EQ(testing::screen_of(result).text(4, 22, 29), "    5.00");
}

TEST_F(EquationsTest, AnEmptyEquationTurnsALabelIntoAPlainValue) {
  run(
      [] {
        format_code[1][1] = "!";
        cell_text[1][1] = "Sales";
        cell_value[1][1] = 0;
        enter_formula();
        EXPECT_EQ(format_code[1][1], "G");
        EXPECT_EQ(cell_text[1][1], "");
        EXPECT_EQ(cell_value[1][1], 0.0F);
        // A value cell keeps its code and its value.
        format_code[1][2] = "I";
        cell_value[1][2] = 7;
        cursor_column = 2;
        enter_formula();
        EXPECT_EQ(format_code[1][2], "I");
        EXPECT_EQ(cell_value[1][2], 7.0F);
      },
      typing("{Enter}{Enter}"));
}

TEST_F(EquationsTest, AFailingEquationIsStoredAllTheSame) {
  run(
      [] {
        cell_value[1][1] = 9;
        EXPECT_THROW(enter_formula(), console::RunError);
        EXPECT_EQ(cell_text[1][1], "4/A02");
        EXPECT_EQ(format_code[1][1], "G");
        EXPECT_EQ(cell_value[1][1], 9.0F);
      },
      typing("4/a2{Enter}"));
}

}  // namespace
}  // namespace sumwise

namespace sumwise {
namespace {

using testing::cell_attribute;
using testing::cell_field;
using testing::equation_at;
using testing::row_text;
using testing::START;
using testing::value_at;

class EquationsRunTest : public testing::SumwiseTest {};

TEST_F(EquationsRunTest, AnEquationIsComputedWhenEnteredAndOtherCellsAtTheNextCompute) {
  const std::string entered = START + value_at("A1", "2") + value_at("B1", "3") +
                              equation_at("C1", "a1+b1*2") + equation_at("D1", "c1+1");
  const console::HeadlessResult before = run_program(entered + value_at("A1", "10"));
  // C1 keeps its value until the next compute.
  EXPECT_EQ(cell_field(before, 1, 3), "   10.00");
  EXPECT_EQ(cell_field(before, 1, 4), "   11.00");
  const console::HeadlessResult computed = run_program(entered + value_at("A1", "10") + "/C");
  EXPECT_EQ(cell_field(computed, 1, 3), "   26.00");
  EXPECT_EQ(cell_field(computed, 1, 4), "   27.00");
  EXPECT_EQ(row_text(computed, 1), "A01= 10");
  // The computed cells keep the highlight bar until they are drawn again.
  EXPECT_EQ(cell_attribute(computed, 1, 3), testing::COMPUTED_BAR);
  EXPECT_EQ(cell_attribute(computed, 1, 2), testing::NORMAL);
  const console::HeadlessResult by_key =
      run_program(entered + value_at("A1", "10") + "!" + testing::go_to("C1"));
  EXPECT_EQ(cell_field(by_key, 1, 3), "   26.00");
  EXPECT_EQ(row_text(by_key, 1), "C01= 26   A01+B01*2");
}

TEST_F(EquationsRunTest, ComputeByColumnAfterTheOrderOption) {
  // B1 reads A2, which reads A3, typed last: by row B1 comes before A2, by column after it.
  const std::string cells = START + equation_at("B1", "a2") + equation_at("A2", "a3") + value_at("A3", "7");
  EXPECT_EQ(cell_field(run_program(cells + "!"), 1, 2), "    0.00");
  const console::HeadlessResult by_column =
      run_program(cells + "/O{Enter}{Enter}{Enter}{Enter}{Enter}C{Enter}{Enter}!");
  EXPECT_EQ(compute_order, "C");
  EXPECT_EQ(cell_field(by_column, 1, 2), "    7.00");
}

TEST_F(EquationsRunTest, ALabelBecomesAPlainValueAndAnUnknownCharacterShowsError) {
  const console::HeadlessResult result =
      run_program(START + testing::label_at("A1", "Sales") + "/E{Enter}" + equation_at("B1", "a1+#"));
  EXPECT_EQ(cell_field(result, 1, 1), "    0.00");
  EXPECT_EQ(cell_field(result, 1, 2), "ERROR   ");
  EXPECT_EQ(row_text(result, 1), "B01=-1.7E+38   A01+#");
}

}  // namespace
}  // namespace sumwise
