// The cell language: function forms, format codes, numbers, the four range functions with their corners
// and bounds, labels with the date and time, repeat cells, invalid entries and the failures of each.
#include "celora/cell_language.h"

#include "celora/test_support.h"

namespace celora {
namespace {

using testing::evaluate_entry;
using testing::set_cell;

// Checks what cell entries leave behind by evaluating them inside a headless console run, since
// labels read its clock and invalid entries sound its beeper. Most tests pass a raw entry to
// evaluate_entry and compare the text, stored value, format and nine-character field that come
// back. Range tests first put texts and values into other cells with set_cell, because a range
// adds up stored values and does not evaluate the cells it covers.
class CellLanguageTest : public testing::ConsoleTest {};

TEST_F(CellLanguageTest, FunctionFormsAtCharacterOneOrTwoBecomeHeaders) {
  // The forms are tried in the order SUM, AVG, MAX, MIN on the text as rewritten so far, so
  // nesting can match twice: "SUM(MAX(1))" becomes "+MAX(1)", then MAX( stands at character 2 and
  // gives "+>1". The last character goes whether or not it is a parenthesis, which is why "SUM("
  // ends up empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SUM(00,00:00,05)", "+00,00:00,05"},
      {"*SUM(00,00:00,05)", "*+00,00:00,05"},
      {"AVG(1,1:2,2)", "&1,1:2,2"},
      {"MAX(1,1:2,2)", ">1,1:2,2"},
      {"MIN(1,1:2,2)", "<1,1:2,2"},
      {"SUM(00,00:00,05", "+00,00:00,0"},
      {"$MAX(IMUM)", "$>IMUM"},
      {"$ SUM(X)", "$ SUM(X)"},
      {"sum(00,00:01,01)", "sum(00,00:01,01)"},
      {"SUM(MAX(1))", "+>1"},
      {"SUM(", ""},
  };
  run([&] {
    for (const auto& [entry, rewritten] : cases) EXPECT_EQ(rewrite_function_form(entry), rewritten) << entry;
  });
}

TEST_F(CellLanguageTest, AFormatCodeIsTakenOnlyBeforeANumericHeaderOrAlone) {
  run([] {
    const std::vector<std::pair<std::string, FormatCode>> codes_alone = {{"*", FormatCode::bar},
                                                                         {"%", FormatCode::integer},
                                                                         {"/", FormatCode::fraction},
                                                                         {"!", FormatCode::real}};
    // With the code taken off nothing is left to evaluate, so the outcome is the default one: no
    // text, not a number, value 0. The format is still recorded.
    for (const auto& [entry, code] : codes_alone) {
      const testing::EvaluatedCell alone = evaluate_entry(entry);
      EXPECT_EQ(alone.format, code) << entry;
      EXPECT_FALSE(alone.is_number) << entry;
      EXPECT_EQ(alone.value, 0) << entry;
      EXPECT_EQ(alone.field, "         ") << entry;
    }

    const testing::EvaluatedCell integer = evaluate_entry("%=3.7");
    EXPECT_EQ(integer.format, FormatCode::integer);
    EXPECT_EQ(integer.picture, "#########");
    // The picture rounds only what is shown; the entry's text and value keep 3.7.
    EXPECT_EQ(integer.field, "        4");

    EXPECT_EQ(evaluate_entry("=3.7").picture, "######.##");
    EXPECT_EQ(evaluate_entry("!=007").text, "007");
    EXPECT_EQ(evaluate_entry("*=5").field, "*****    ");
    // "$" is no numeric header: the "*" stays and is an invalid header.
    const testing::EvaluatedCell label = evaluate_entry("*$X");
    EXPECT_EQ(label.format, std::nullopt);
    EXPECT_EQ(label.field, "         ");
  });
}

TEST_F(CellLanguageTest, NumbersShowTheirTypedTextAndStoreTheirValue) {
  run([] {
    const testing::EvaluatedCell typed = evaluate_entry("=007");
    EXPECT_EQ(typed.text, "007");
    EXPECT_TRUE(typed.is_number);
    EXPECT_EQ(typed.value, 7);
    // Reading stops at the comma, the first character that is no part of a number.
    EXPECT_EQ(evaluate_entry("=1,000").value, 1);
    const testing::EvaluatedCell letters = evaluate_entry("=ABC");
    EXPECT_EQ(letters.value, 0);
    EXPECT_TRUE(letters.is_number);
    EXPECT_EQ(evaluate_entry("=3E+38").value, 3E+38f);
    // Beyond the single-precision range the cell fails instead of ending the program.
    for (const std::string entry : {"=1E+39", "=-1E+39", "=1D+300", "=1E+400"}) {
      const testing::EvaluatedCell huge = evaluate_entry(entry);
      EXPECT_EQ(huge.text, "ERROR") << entry;
      EXPECT_EQ(huge.value, 0) << entry;
    }
    // The DOS build reads a type mark after the number; a whole-number mark on a number too large for
    // it is refused, and the cell fails.
    const testing::EvaluatedCell marked = evaluate_entry("=99999%");
    EXPECT_EQ(marked.text, build::IS_DOS ? "ERROR" : "99999%");
    EXPECT_EQ(marked.value, build::IS_DOS ? 0 : 99999);
    // The raw entry is never changed by its evaluation.
    evaluate_entry("SUM(00,00:00,01)", 4, 4);
    EXPECT_EQ(cell_text[4][4], "SUM(00,00:00,01)");
  });
}

// Column 0 rows 0 to 5: 1, 2, a label, a ruled line, an invalid entry (value 0 once drawn), 4.
void fill_range_column() {
  // Only empty cells and "$" labels are skipped, so the ruled line and the invalid entry both
  // count with value 0: the sum is 7 over a count of 5, the average 1.4 and the minimum 0.
  set_cell(0, 0, "=1", 1);
  set_cell(0, 1, "=2", 2);
  set_cell(0, 2, "$LABEL", 0);
  set_cell(0, 3, "\\-", 0);
  set_cell(0, 4, "5", 0);
  set_cell(0, 5, "=4", 4);
}

struct RangeCase {
  std::string entry;
  std::optional<float> value;  // none: "ERROR"
};

TEST_F(CellLanguageTest, RangeFunctionsWalkTheirRectangle) {
  const std::string outside = std::to_string(MATRIX_SIZE);
  // A rectangle whose first corner lies past its second is empty and walks no cell: the sum stays
  // 0, the average fails on a count of 0, and the maximum and minimum return their seeds. That
  // check comes before the grid check, so an outside corner fails only when the rectangle is not
  // empty.
  const std::vector<RangeCase> cases = {
      {"+00,00:00,05", 7},
      {"SUM(00,00:00,05)", 7},
      {"SUM(00,00:00,05", 1},  // loses its last character: rows 0 to 0
      {"&00,00:00,05", 1.4f},
      {">00,00:00,05", 4},
      {"<00,00:00,05", 0},  // the ruled line counts as 0
      {"+ 0 , 1 : 0 , 1 ", 2},
      {"+0.5,0:0,1.5", 3},  // corners round half to even: 0,0 to 0,2
      {"+00,00:00;05", std::nullopt},
      {"+00,00", std::nullopt},
      {"+0000:00,05", std::nullopt},
      {"+02,05:00,00", 0},
      {"&02,05:00,00", std::nullopt},
      {">02,05:00,00", RANGE_MAX_SEED},
      {"<02,05:00,00", RANGE_MIN_SEED},
      {"&00,02:00,02", std::nullopt},  // only a label: nothing counts
      {"+00,00:" + outside + ",00", std::nullopt},
      {"+-1,00:00,00", std::nullopt},
      {"+" + outside + ",00:00,00", 0},  // empty rectangle: its corners are not tested
  };
  run([&] {
    for (const RangeCase& range : cases) {
      fill_range_column();
      const testing::EvaluatedCell cell = evaluate_entry(range.entry, 3, 3);
      if (range.value) {
        EXPECT_TRUE(cell.is_number) << range.entry << " shows " << cell.text;
        // The comparison allows a few units in the last place, because a result has been through
        // its decimal text.
        EXPECT_FLOAT_EQ(cell.value, *range.value) << range.entry;
      } else {
        EXPECT_EQ(cell.text, "ERROR") << range.entry;
        EXPECT_EQ(cell.value, 0) << range.entry;
      }
    }
  });
}

TEST_F(CellLanguageTest, RangeResultsAreStoredThroughTheirText) {
  run([] {
    set_cell(1, 0, "=1", 1);
    set_cell(1, 1, "=1", 1);
    set_cell(1, 2, "=2", 2);
    const testing::EvaluatedCell average = evaluate_entry("&01,00:01,02", 3, 3);
    EXPECT_EQ(average.text, " 1.333333");
    // The exact comparison matters: 4/3 in single precision lies three units in the last place
    // above 1.333333f, a gap that EXPECT_FLOAT_EQ would accept.
    EXPECT_EQ(average.value, 1.333333f);
    EXPECT_EQ(evaluate_entry("<02,05:00,00", 3, 3).text, " 1.7E+38");
    EXPECT_EQ(evaluate_entry(">02,05:00,00", 3, 3).field, ">>>>>>>>>");
    EXPECT_EQ(RANGE_MIN_SEED, 1.7E+38f);
  });
}

TEST_F(CellLanguageTest, ARangeOverItsOwnCellUsesItsPreviousValue) {
  run([] {
    set_cell(0, 0, "=1", 1);
    // The range covers cell (1,0) itself, whose new value is stored only after the walk. Each pass
    // therefore adds 1 to the value left by the pass before: 0 + 1, 1 + 1, 2 + 1.
    for (int expected = 1; expected <= 3; ++expected) {
      EXPECT_EQ(evaluate_entry("+00,00:01,00", 1, 0).value, static_cast<float>(expected));
    }
  });
}

TEST_F(CellLanguageTest, ARangeTotalBeyondTheSingleRangeFails) {
  run([] {
    set_cell(5, 0, "=3E+38", 3E+38f);
    set_cell(5, 1, "=3E+38", 3E+38f);
    EXPECT_EQ(evaluate_entry("+05,00:05,01", 3, 3).text, "ERROR");
    // The average would be 3E+38, which fits, but it is taken from the total, and 6E+38 is beyond
    // the single range. The maximum below compares values without using the total, so it still
    // succeeds.
    EXPECT_EQ(evaluate_entry("&05,00:05,01", 3, 3).text, "ERROR");
    EXPECT_EQ(evaluate_entry(">05,00:05,01", 3, 3).value, 3E+38f);
  });
}

TEST_F(CellLanguageTest, LabelsShowTheirTextTheDateOrTheTime) {
  console::HeadlessOptions options;
  // A fixed clock makes the expected texts repeatable. The label keeps the first six characters of
  // 03-05-2024 and its last two, giving 03-05-24.
  options.clock = "2024-03-05 14:15:16";
  run(
      [] {
        EXPECT_EQ(evaluate_entry("$DATE").text, "03-05-24");
        EXPECT_EQ(evaluate_entry("$TIME").text, "14:15:16");
        EXPECT_EQ(evaluate_entry("$TIME").field, "14:15:16 ");
        EXPECT_EQ(evaluate_entry("$date").text, "date");
        EXPECT_EQ(evaluate_entry("$DATE ").text, "DATE ");
        // The function-form rewrite looks at labels too.
        EXPECT_EQ(evaluate_entry("$MAX(IMUM)").field, ">IMUM    ");
        const testing::EvaluatedCell label = evaluate_entry("$HELLO");
        EXPECT_EQ(label.value, 0);
        EXPECT_FALSE(label.is_number);
      },
      options);
}

TEST_F(CellLanguageTest, RepeatCellsRepeatTheirFirstCharacter) {
  run([] {
    EXPECT_EQ(evaluate_entry("\\-").field, "---------");
    // Only the character right after the backslash is repeated; the "=" is ignored.
    EXPECT_EQ(evaluate_entry("\\-=").field, "---------");
    EXPECT_EQ(evaluate_entry("\\").field, "         ");
    EXPECT_EQ(evaluate_entry("\\*").value, 0);
  });
}

TEST_F(CellLanguageTest, AnInvalidEntryBeepsAtEveryEvaluationAndShowsBlank) {
  const console::HeadlessResult result = run([] {
    const testing::EvaluatedCell first = evaluate_entry("5");
    EXPECT_EQ(first.field, "         ");
    EXPECT_EQ(first.value, 0);
    evaluate_entry("5");
    // The "*" is not taken as a format code before "$", so it is itself the invalid header and
    // gives the third beep.
    evaluate_entry("*$X");
    EXPECT_EQ(cell_text[0][0], "*$X");
  });
  // Stops the test here when there is no dump, since back() on an empty vector is undefined.
  ASSERT_FALSE(result.dumps.empty());
  EXPECT_EQ(testing::parse_dump(result.dumps.back()).beeps, 3);
}

}  // namespace
}  // namespace celora
