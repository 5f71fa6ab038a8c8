// The evaluator as a table of formulas and what they give: the value text stored, a run-time failure
// with its statement number, or the expression error with the value reached before it. Also the bounds
// of the level stack, level 0 after an unmatched ")", the range walk and the split of a typed range.
#include "velta/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velta/entry.h"
#include "velta/test_support.h"

namespace velta {
namespace {

using testing::add_name;
using testing::put_formula;
using testing::put_value;
using testing::run_error_of;
using testing::run_on_worksheet;
using testing::screen_text;
using testing::value_at;

// The cells every case may read.
void fill_cells() {
  put_value(1, 1, "5");      // A1
  put_value(1, 3, "3");      // A3
  put_value(1, 4, "\"abc");  // A4, a label
  put_value(2, 2, "10");     // B2, named TAX
  put_value(3, 1, "1");      // C1
  put_value(3, 3, "3");      // C3 (C2 empty)
  put_value(4, 1, "1");      // D1
  put_value(4, 2, "\"x");    // D2, a label
  put_value(4, 3, "3");      // D3
  put_value(2, 1, "100");    // B1
  put_value(2, 5, "1000");   // B5
  put_value(1, 5, "7");      // A5 (outside column B)
  put_value(6, 1, "1E+39");  // F1: beyond single precision
  add_name(1, "TAX", 2, 2);
  add_name(2, "A2", 1, 3);  // a name written like the empty cell A2
}

struct Case {
  std::string formula;
  std::string result;  // the value text stored
};

TEST(Evaluator, StrictlyLeftToRightWithLevels) {
  const std::vector<Case> cases = {
      {"2+3*4", "20"},     {"2*(3+4)", "14"},
      {"(2)+3", "5"},      {"10-4-3", "3"},
      {"2^3^2", "64"},     {"7%3", "1"},
      {"-7%3", "2"},       {"7%-3", "-2"},
      {"3--5", "8"},       {"2(3", "2"},
      {"10/4", "2.5"},     {"-5+2", "-3"},
      {"3*-2", "-6"},      {"-A1", "0"},
      {"A1+1", "6"},       {"A4+1", "1"},
      {".", "0"},          {"-", "0"},
      {"1.5.2", "1.5"},    {"2*(3+4", "7"},
      {"2+", "2"},         {"", "0"},
      {" 2 +  3 ", "5"},   {"1 2", "1"},
      {"3X5", "3"},        {"TAX*2", "20"},
      {"A2*2", "6"},       {"B$2+A$1$", "15"},
      {"1/3", ".3333333"}, {"10000000", "1E+07"},
      {"0-2.5", "-2.5"},   {"(1+2)*(3+4)", "21"},
      {"((2))", "2"},      {"2*((1+1)*3)", "12"},
      {"16^.5", "4"},      {"5%2.5", "0"},
  };
  run_on_worksheet([&] {
    fill_cells();
    for (const Case& c : cases) {
      edit_text = c.formula;
      EXPECT_EQ(result_text(evaluate_formula()), c.result) << c.formula;
      EXPECT_EQ(edit_text, c.formula + " ") << "the formula gains one blank";
    }
  });
}

TEST(Evaluator, RangeFunctions) {
  const std::vector<Case> cases = {
      {"@SUM(C1,C3)", "4"},        {"@AVE(C1,C3)", "2"},
      {"@AVE(D1,D3)", "1.333333"}, {"@MAX(C1,C3)", "0"},
      {"@SUM(B1,A5)", "1110"},     {"@SUM C1,C3)", "4"},
      {"@SUM(C1,C3)*2", "8"},      {"1+@SUM(C3,C3)", "4"},
      {"@SUM(C1,D3)", "8"},        {"@SUM(C1,C1)+@SUM(D3,D3)", "4"},
      {"@SUM(C3,C1)", "0"},        {"@SUM(,)", "0"},
  };
  run_on_worksheet([&] {
    fill_cells();
    for (const Case& c : cases) {
      edit_text = c.formula;
      EXPECT_EQ(result_text(evaluate_formula()), c.result) << c.formula;
    }
  });
}

// A number that a single holds, though twice it is beyond that range.
const std::string BIG = "3" + std::string(38, '0');

struct FailureCase {
  std::string formula;
  int number;
  int place;
};

TEST(Evaluator, RunErrorsCarryTheirStatementNumbers) {
  const std::vector<FailureCase> cases = {
      {"1/0", 11, 4770},
      {"0/0", 6, 4770},
      {"5%0", 11, 4955},
      {"0%0", 6, 4955},
      {"2/(0)", 11, 5210},
      {"2%(0)", 11, 5395},
      {"-8^.5", 5, 4945},
      {"-8^(.5)", 5, 5385},
      {"99999999999^4", 6, 4945},
      {"99999999999*(99999999999*99999999999*99999999999)", 6, 5130},
      {"99999999999*99999999999*99999999999*99999999999", 6, 4690},
      {"0-" + BIG + "-" + BIG, 6, 4930},
      {BIG + "+" + BIG, 6, 4850},
      {BIG + "+(" + BIG + ")", 6, 5290},
      {"0-" + BIG + "-(" + BIG + ")", 6, 5370},
      {"9999999999999999999999999999999999999999", 6, 2010},
      {"F1+1", 6, 6490},
      {"@AVE(E1,E3)", 6, 41050},
      {"@SUM", 5, 41370},
      {"@SUM(A1", 5, 41370},
      {"@SUM(A1,A2", 5, 41450},
      {"@SUM)A1,A2", 5, 41450},
      {"TOTAL", 6, 37730},
      {"1+TOTAL", 6, 37730},
  };
  run_on_worksheet([&] {
    fill_cells();
    for (const FailureCase& c : cases) {
      edit_text = c.formula;
      const console::RunError error = run_error_of([] { evaluate_formula(); });
      EXPECT_EQ(error.number, c.number) << c.formula;
      EXPECT_EQ(error.place, c.place) << c.formula;
    }
  });
}

// Every expression error waits for a key; the script gives one for each.
TEST(Evaluator, ExpressionErrorGivesTheValueReachedSoFar) {
  const std::vector<Case> cases = {
      {"+5", "0"},      {"A2X", "0"}, {"2*C2", "2"}, {"2+)", "2"},
      {"1+(2*C2", "2"}, {"a1", "0"},  {"3+#", "3"},  {"E7", "0"},
  };
  console::HeadlessOptions options;
  options.script = std::string(cases.size(), 'k');
  const console::HeadlessResult result = run_on_worksheet(
      [&] {
        fill_cells();
        for (const Case& c : cases) {
          edit_text = c.formula;
          EXPECT_EQ(result_text(evaluate_formula()), c.result) << c.formula;
        }
      },
      options);
  EXPECT_EQ(screen_text(result, 1, 1, 43), "EXPRESSION ERROR!  PRESS A KEY TO CONTINUE ");
  EXPECT_EQ(screen_text(result, 2, 1, 80), std::string(80, ' '));
}

TEST(Evaluator, LevelStackIsBounded) {
  console::HeadlessOptions options;
  options.script = "kk";
  run_on_worksheet(
      [] {
        // 29 open parentheses reach the last level, 30.
        edit_text = std::string(29, '(') + "1+1" + std::string(29, ')');
        EXPECT_EQ(result_text(evaluate_formula()), "2");
        // A thirtieth is an expression error: the value of level 30 then stands.
        edit_text = std::string(29, '(') + "4+(1)";
        EXPECT_EQ(result_text(evaluate_formula()), "4");
        // Level 0 holds nothing yet: an unmatched ")" carries the value down into it.
        edit_text = "2)+3";
        EXPECT_EQ(result_text(evaluate_formula()), "5");
        // Level 0 keeps what that formula left (5 and the pending "+") for the next unmatched ")".
        edit_text = "1)";
        EXPECT_EQ(result_text(evaluate_formula()), "6");
        // There is no level below 0: a second unmatched ")" is an expression error.
        edit_text = "7))+1";
        EXPECT_EQ(result_text(evaluate_formula()), "13");
      },
      options);
}

TEST(Evaluator, ExpressionErrorWaitsForTheKeyEachTime) {
  // Without a key for the second error the run ends at that wait.
  console::HeadlessOptions options;
  options.script = "k";
  const console::HeadlessResult result = console::testing::run_expecting_end(
      [] {
        testing::start_without_title();
        edit_text = "+1";
        evaluate_formula();
        edit_text = "+2";
        evaluate_formula();
        ADD_FAILURE() << "the second expression error did not wait";
      },
      console::Flavour::dos, options, "script");
  EXPECT_EQ(screen_text(result, 1, 1, 17), "EXPRESSION ERROR!");
}

TEST(RangeWalk, VisitsTheRectangleColumnByColumn) {
  run_on_worksheet([] {
    put_value(1, 1, "1");
    put_value(1, 3, "3");
    put_value(2, 2, "20");
    put_value(2, 9, "90");
    put_value(3, 1, "300");
    RangeWalk walk;
    walk_range(1, 1, 2, 3, RangeOperation::add_to_sum_and_count, walk);
    EXPECT_EQ(walk.sum, 24);
    EXPECT_EQ(walk.count, 3);
    // A first column after the last still visits the first column once.
    RangeWalk backwards;
    walk_range(3, 1, 1, 9, RangeOperation::add_to_sum, backwards);
    EXPECT_EQ(backwards.sum, 300);
    // A first row after the last visits nothing.
    RangeWalk no_rows;
    walk_range(1, 3, 3, 1, RangeOperation::add_to_sum_and_count, no_rows);
    EXPECT_EQ(no_rows.count, 0);

    RangeWalk format;
    format.format_code = 1;
    format.decimals = 2.5;  // rounds to 2
    walk_range(1, 2, 2, 9, RangeOperation::set_entry_format, format);
    EXPECT_EQ(value_at(1, 1)->format_code, format::GENERAL);
    EXPECT_EQ(value_at(1, 3)->format_code, format::DOLLAR);
    EXPECT_EQ(value_at(1, 3)->decimals, 2);
    EXPECT_EQ(value_at(2, 9)->format_code, format::DOLLAR);
    EXPECT_EQ(value_at(3, 1)->format_code, format::GENERAL);
  });
}

TEST(RangeWalk, DeleteRemovesEntriesAndTheirFormulas) {
  run_on_worksheet([] {
    put_value(1, 1, "1");
    put_formula(1, 1, "2-1");
    put_value(1, 3, "3");
    put_formula(1, 3, "C1");
    put_value(2, 1, "5");
    put_formula(2, 1, "A1");
    RangeWalk walk;
    walk_range(1, 1, 1, 3, RangeOperation::delete_cell, walk);
    EXPECT_EQ(value_count, 1);
    EXPECT_EQ(value_table[1].column, 2);
    EXPECT_EQ(value_table[2].column, TABLE_END_MARK);
    EXPECT_EQ(formula_count, 1);
    EXPECT_EQ(formula_table[1].text, "A1");
    EXPECT_EQ(formula_table[2].column, TABLE_END_MARK);
  });
}

TEST(RangeWalk, NeverTouchesTheEndMarker) {
  run_on_worksheet([] {
    put_value(999, 5, "5");
    RangeWalk walk;
    walk_range(999, 1, 999, 999, RangeOperation::delete_cell, walk);
    EXPECT_EQ(value_count, 0);
    EXPECT_EQ(value_table[1].column, TABLE_END_MARK);
    EXPECT_EQ(value_table[1].row, TABLE_END_MARK);
    RangeWalk count;
    walk_range(999, 1, 999, 999, RangeOperation::add_to_sum_and_count, count);
    EXPECT_EQ(count.count, 0);
  });
}

TEST(SplitRangeText, SplitsAtTheFirstComma) {
  const struct {
    std::string typed;
    std::string first;
    std::string last;
  } cases[] = {
      {"B2,D9", "B2", "D9"}, {"B2", "B2", "B2"}, {",D9", "", "D9"}, {"A1,B2,C3", "A1", "B2,C3"}, {"", "", ""},
  };
  for (const auto& c : cases) {
    edit_text = c.typed;
    split_range_text();
    EXPECT_EQ(first_corner_text, c.first) << c.typed;
    EXPECT_EQ(last_corner_text, c.last) << c.typed;
  }
}

}  // namespace
}  // namespace velta
