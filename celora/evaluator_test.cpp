// The formula evaluator: left-to-right evaluation, groups, references, the pre-pass, the operators and
// every way a formula fails, with the cells 0,0 = 5, 1,0 = 3 and 0,1 = -5 around it.
#include "celora/evaluator.h"

#include <limits>
#include <optional>

#include "celora/test_support.h"

namespace celora {
namespace {

using testing::evaluate_entry;
using testing::set_cell;

class EvaluatorTest : public testing::ConsoleTest {};

struct FormulaCase {
  std::string entry;
  std::optional<float> value;  // none: the formula fails and shows "ERROR"
};

// Each group brings three split characters and the four joining "+" bring the rest: 5*3 + 4 = 19,
// which need 2*19 + 1 = 39 slots. The extra "+0" makes 20 and asks for 41, so the formula fails
// before any token is written.
std::string split_heavy_formula(bool with_extra_sum) {
  std::string body = "@(1+1)+(1+1)+(1+1)+(1+1)+(1+1)";  // 19 split characters
  return with_extra_sum ? body + "+0" : body;
}

TEST_F(EvaluatorTest, FormulasEvaluateLeftToRightAndFailWithError) {
  const std::string outside_column = "@#" + std::to_string(MATRIX_SIZE) + ",00+1";
  // An empty first operand reads as 0, so "@-3^2" runs as 0-3 = -3, then squared = 9. "@5" meets
  // no operator and fails, and "@(1+2)" fails the same way once its group has shrunk to a lone 3.
  // In "@2E(1+2)" the group leaves "2E 3", a numeric text that is parsed directly as 2000. A "%"
  // does not split tokens, so in "@10%#00,00" the "#" is not at the front of a token and no cell
  // is read.
  const std::vector<FormulaCase> cases = {
      // No precedence; parentheses only.
      {"@2+3*4", 20},
      {"@10-2-3", 5},
      {"@4/2/2", 1},
      {"@2^3^2", 64},
      {"@8-3^2", 25},
      {"@1+2*(3+4)", 21},
      // Signs and lone operands.
      {"@-5", -5},
      {"@+5", 5},
      {"@5", std::nullopt},
      {"@-3^2", 9},
      {"@", 0},
      // Groups.
      {"@(1+2)", std::nullopt},
      {"@(5)", std::nullopt},
      {"@(1+2)*2", 6},
      {"@(0-5)", -5},
      {"@((1+2)*3)+1", 10},
      {"@(1+(2))", std::nullopt},
      {"@(1/3)*3", 1},
      {"@(1/30)*30", std::nullopt},
      {"@2E(1+2)", 2000},
      {"@(2+3", std::nullopt},
      // References.
      {"@#00,00-#01,00", 2},
      {"@#00,00*-2", -10},
      {"@2*-#00,00", -10},
      {"@#00,00^2", 25},
      {"@#00,00 + 1", 6},
      {"@#0,0+#1,0", 8},
      {"@#00,01", -5},
      {"@#00,00", std::nullopt},
      {"@#3+0", 5},
      {"@#,0+1", 6},
      {"@ #00,00+1", std::nullopt},
      {"@10%#00,00", std::nullopt},
      {"@#00,00%2", std::nullopt},
      {outside_column, std::nullopt},
      {"@#0,99999%+1", std::nullopt},
      // The remainder.
      {"@7%3", 1},
      {"@5.5%2", 1.5},
      {"@0-7%3", 2},
      {"@7%0", std::nullopt},
      {"@7%-3", std::nullopt},
      // Exponents take the three characters after the "E".
      {"@1E+05*2", 200000},
      {"@1E5*2", std::nullopt},
      // Operators at odd places.
      {"@1+2+", 3},
      {"@1+2)", 3},
      {"@2**3", 0},
      // Arithmetic failures.
      {"@1/0", std::nullopt},
      {"@0/0", std::nullopt},
      {"@0-8^(1/3)", std::nullopt},
      {"@(0-8)^(1/3)", std::nullopt},
      {"@1E+38*10", std::nullopt},
      {"@0-3E+38-3E+38", std::nullopt},
      {"@1/#00,05", std::nullopt},
      // The token slots.
      {split_heavy_formula(false), 10},
      {split_heavy_formula(true), std::nullopt},
  };
  run([&] {
    for (const FormulaCase& formula : cases) {
      set_cell(0, 0, "=5", 5);
      set_cell(1, 0, "=3", 3);
      set_cell(0, 1, "=-5", -5);
      // The formula sits at 5,5, which no case refers to, so a result cannot feed back into its
      // own formula.
      const testing::EvaluatedCell cell = evaluate_entry(formula.entry, 5, 5);
      // This tests whether a value is present, not whether it is nonzero: "@" and "@2**3" expect
      // the number 0, not a failure.
      if (formula.value) {
        EXPECT_TRUE(cell.is_number) << formula.entry << " shows " << cell.text;
        EXPECT_FLOAT_EQ(cell.value, *formula.value) << formula.entry;
      } else {
        EXPECT_EQ(cell.text, "ERROR") << formula.entry;
        EXPECT_FALSE(cell.is_number) << formula.entry;
        EXPECT_EQ(cell.value, 0) << formula.entry;
      }
      // Nothing lives on from one formula to the next.
      EXPECT_FALSE(eval_error) << formula.entry;
      for (const std::string& slot : formula_tokens) EXPECT_EQ(slot, "") << formula.entry;
    }
  });
}

TEST_F(EvaluatorTest, TheStoredValueIsTheResultsTextReadBack) {
  run([] {
    const testing::EvaluatedCell third = evaluate_entry("@1/3+0", 2, 2);
    EXPECT_EQ(third.text, " .3333333");
    // Exact equality matters here: 0.3333333f is one step below the single nearest to 1/3, a gap
    // that EXPECT_FLOAT_EQ would let through.
    EXPECT_EQ(third.value, 0.3333333f);
    EXPECT_EQ(third.field, "     0.33");

    // A small referenced value travels through its exponent text.
    set_cell(0, 2, "=1.5E-08", 1.5E-08f);
    // The "-" in "E-08" follows an "E", not an operator, so the pre-pass leaves it alone and the
    // flat evaluation takes all four characters into the operand.
    EXPECT_FLOAT_EQ(evaluate_entry("@#00,02*1", 3, 3).value, 1.5E-08f);
  });
}

// The reference is replaced by the stored value before the new result is stored, so the cell goes
// 0+1, 1+1, 2+1.
TEST_F(EvaluatorTest, AFormulaThatReadsItsOwnCellGrowsAtEveryEvaluation) {
  run([] {
    for (int expected = 1; expected <= 3; ++expected) {
      EXPECT_EQ(evaluate_entry("@#00,00+1", 0, 0).value, static_cast<float>(expected));
    }
  });
}

TEST_F(EvaluatorTest, APreviousFailureOutsideTheFormulaDoesNotFailIt) {
  run([] {
    eval_error = true;
    EXPECT_EQ(evaluate_entry("@1+1", 0, 0).value, 2);
  });
}

TEST_F(EvaluatorTest, ThePrePassMarksSignsAndOpensSignedGroups) {
  run([] {
    EXPECT_EQ(prepare_expression(" 1 + 2 "), "1+2");
    EXPECT_EQ(prepare_expression("2*-3"), "2*~3");
    EXPECT_EQ(prepare_expression("5--3"), "5-~3");
    EXPECT_EQ(prepare_expression("(-5)"), "(0-5)");
    EXPECT_EQ(prepare_expression("5%-3"), "5%-3");
    // The first inserted "0" moves the second "-" from index 6 to 7, still within the last index 8
    // taken beforehand.
    EXPECT_EQ(prepare_expression("(-1)*(-2)"), "(0-1)*(0-2)");
    // The length is taken before the insertions: a "(-" at the very end, pushed on by an earlier
    // insertion, is not reached.
    EXPECT_EQ(prepare_expression("(-1)*(-"), "(0-1)*(-");
  });
}

// A false answer sends a text without groups back through evaluate_expression: "-1" then works as
// 0-1, while " 1" loses its blank and fails for want of an operator.
TEST_F(EvaluatorTest, NumericTextsAreDigitsSignMarksAndExponents) {
  run([] {
    EXPECT_TRUE(is_numeric_text(""));
    EXPECT_TRUE(is_numeric_text("12~3"));
    EXPECT_TRUE(is_numeric_text("2E 3"));
    EXPECT_TRUE(is_numeric_text("1E+05"));
    EXPECT_FALSE(is_numeric_text("1.5"));
    EXPECT_FALSE(is_numeric_text(" 1"));
    EXPECT_FALSE(is_numeric_text("-1"));
  });
}

TEST_F(EvaluatorTest, TheTokenizerSplitsAtTheSevenCharactersOnly) {
  run([] {
    ASSERT_EQ(tokenize_formula("#00,00+1"), 3);
    EXPECT_EQ(formula_tokens[1], "#00,00");
    EXPECT_EQ(formula_tokens[2], "+");
    EXPECT_EQ(formula_tokens[3], "1");
    ASSERT_EQ(tokenize_formula("10%#00,00"), 1);
    EXPECT_EQ(formula_tokens[1], "10%#00,00");
    // The text before "(" and after ")" is empty but still takes a slot each.
    ASSERT_EQ(tokenize_formula("(1)"), 5);
    EXPECT_EQ(formula_tokens[1], "");
    EXPECT_EQ(formula_tokens[5], "");
    EXPECT_EQ(tokenize_formula(std::string(19, '+')), 39);
    EXPECT_EQ(tokenize_formula(std::string(20, '+')), 0);
  });
}

TEST_F(EvaluatorTest, OperatorsApplyInDoublePrecisionAndUnknownOnesFail) {
  run([] {
    EXPECT_EQ(apply_operator(1, "~2", '+'), -1);
    EXPECT_EQ(apply_operator(2, "", '*'), 0);
    EXPECT_EQ(apply_operator(0.1, "0.2", '+'), 0.1 + 0.2);
    EXPECT_FALSE(eval_error);
    EXPECT_EQ(apply_operator(7, "3", ','), 0);
    EXPECT_TRUE(eval_error);
    // apply_operator only ever sets the flag, so without this reset the last check would pass on
    // the earlier failure.
    eval_error = false;
    EXPECT_EQ(apply_operator(0, "5", '\0'), 0);
    EXPECT_TRUE(eval_error);
  });
}

}  // namespace
}  // namespace celora
