// The block commands: reference rewriting as a table per mode, then Range Format, Range Delete, Copy,
// Insert and Delete end to end through the menus, with the tables they leave (kept sorted, without two
// entries of one cell, the end marker in place) and the refusals of what the tables cannot hold.
#include "velta/block_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::add_name;
using testing::put_formula;
using testing::put_value;
using testing::run_error_of;
using testing::run_main_loop;
using testing::run_on_worksheet;
using testing::screen_row;
using testing::screen_text;
using testing::value_at;

// The screen row of a dump begins with the text.
void expect_row_start(const std::string& dump, int row, const std::string& text) {
  EXPECT_EQ(screen_text(console::testing::parse_dump(dump), row, 1, static_cast<int>(text.size())), text);
}

struct ShiftCase {
  std::string formula;
  Shift shift;
  std::string rewritten;
};

Shift copy_by(int columns, int rows) {
  return Shift{ShiftMode::copy, columns, rows, 0, 0};
}
Shift rows_after(int point, int count) {
  return Shift{ShiftMode::rows, 0, 0, point, count};
}
Shift columns_after(int point, int count) {
  return Shift{ShiftMode::columns, 0, 0, point, count};
}

TEST(ShiftReferences, RewritesEveryReferenceButNames) {
  const std::vector<ShiftCase> cases = {
      // Copy: "$" after the letters fixes the column, after the digits the row.
      {"B1+C$1", copy_by(0, 1), "B2+C$2"},
      {"B1+C$1", copy_by(1, 0), "C1+C$1"},
      {"A$1+A1$", copy_by(1, 3), "A$4+B1$"},
      {"A$1$*2", copy_by(5, 5), "A$1$*2"},
      {"N+A1", copy_by(0, 1), "N+A2"},  // N is a name
      {"@SUM(A1,A3)", copy_by(1, 0), "@SUM(B1,B3)"},
      {"@AVE(A1,B2)*C3", copy_by(0, 1), "@AVE(A2,B3)*C4"},
      {"Z1", copy_by(1, 0), "AA1"},
      {"ZZ9", copy_by(1, 1), "AAA10"},
      {"X", copy_by(0, 3), "X3"},         // a lone word is a reference to row 0
      {"A1", copy_by(0, -3), "A2"},       // row -2 loses its minus sign
      {"a1+A1", copy_by(0, 1), "a1+A2"},  // small letters start no word
      {"2*(A1-B10)", copy_by(0, 1), "2*(A2-B11)"},
      {"A1 + B1", copy_by(1, 0), "B1 + C1"},
      {"", copy_by(1, 1), ""},
      // Rows: rows after the point move; the marks play no part and a rewritten row loses its "$".
      {"A2+A5", rows_after(3, 2), "A2+A7"},
      {"A$5", rows_after(3, 2), "A$7"},
      {"A5$", rows_after(3, 2), "A7"},
      {"A3+A4", rows_after(3, 2), "A3+A6"},
      {"A7+A10+A5", rows_after(5, -3), "A4+A7+A5"},
      {"A6", rows_after(5, -3), "A3"},  // a reference into the deleted band moves with the rest
      // Columns: columns after the point move; a rewritten column loses its "$".
      {"C1*2", columns_after(1, -1), "B1*2"},
      {"A1+B$1", columns_after(1, -1), "A1+A1"},
      {"A1", columns_after(0, 1), "B1"},
      {"@SUM(A1,C1)", columns_after(1, 2), "@SUM(A1,E1)"},
  };
  run_on_worksheet([&] {
    add_name(1, "N", 5, 5);
    for (const ShiftCase& c : cases)
      EXPECT_EQ(shift_references(c.formula, c.shift), c.rewritten) << c.formula;
  });
}

TEST(ShiftReferences, FailuresOfWordsThatCannotBeRewritten) {
  run_on_worksheet([] {
    // An "@" without "(" after it.
    const console::RunError no_parenthesis = run_error_of([] { shift_references("1+@SUM", copy_by(0, 1)); });
    EXPECT_EQ(no_parenthesis.number, console::run_error::ILLEGAL_FUNCTION_CALL);
    EXPECT_EQ(no_parenthesis.place, 46930);
    // A word of letters beyond the column range that is no name.
    const console::RunError long_word = run_error_of([] { shift_references("TOTAL*2", copy_by(0, 1)); });
    EXPECT_EQ(long_word.number, console::run_error::OVERFLOW);
    EXPECT_EQ(long_word.place, 37730);
    add_name(1, "TOTAL", 1, 1);
    EXPECT_EQ(shift_references("TOTAL*2", copy_by(0, 1)), "TOTAL*2");
  });
}

// --- Range ----------------------------------------------------------------------------------------

void numbers_in_a_block() {
  put_value(1, 1, "1234.5");
  put_value(1, 2, "\"Total");
  put_value(2, 2, ".25");
  put_value(3, 3, "7");  // outside A1,B2
}

TEST(RangeFormat, SetsTheFormatOfTheValueEntriesOfTheRectangle) {
  const console::HeadlessResult result =
      run_main_loop(numbers_in_a_block, "/R{dump}A1,B2{Enter}{dump}F{dump}D");
  ASSERT_EQ(result.dumps.size(), 4U);
  expect_row_start(result.dumps[0], 2, "Beginning Range cell , Ending Range cell? ");
  const console::testing::Dump menu = console::testing::parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_text(menu, 1, 1, 14), "Format Delete ");
  EXPECT_EQ(screen_text(menu, 2, 1, 39), "What do you want to do to the range ?  ");
  const console::testing::Dump formats = console::testing::parse_dump(result.dumps[2]);
  EXPECT_EQ(screen_text(formats, 1, 1, 29), "Dollar General Percent Comma ");
  // Row 2 is not cleared for the second question.
  EXPECT_EQ(screen_text(formats, 2, 1, 39), "What format do you want ? the range ?  ");
  // Dollar asks for no decimals.
  EXPECT_EQ(value_at(1, 1)->format_code, format::DOLLAR);
  EXPECT_EQ(value_at(1, 2)->format_code, format::DOLLAR);  // labels take it too
  EXPECT_EQ(value_at(2, 2)->format_code, format::DOLLAR);
  EXPECT_EQ(value_at(3, 3)->format_code, format::GENERAL);
  EXPECT_EQ(screen_text(result, 4, 7, 16), "$1,234.50 ");
  EXPECT_EQ(screen_text(result, 5, 7, 16), "Total     ");
  EXPECT_EQ(screen_text(result, 5, 17, 26), "$    0.25 ");
}

TEST(RangeFormat, AsksForDecimalsExceptForDollar) {
  const console::HeadlessResult percent = run_main_loop(numbers_in_a_block, "/RB2{Enter}FP{dump}1{Enter}");
  expect_row_start(percent.dumps[0], 2, "How many decimal places are needed ? ");
  EXPECT_EQ(value_at(2, 2)->format_code, format::PERCENT);
  EXPECT_EQ(value_at(2, 2)->decimals, 1);
  EXPECT_EQ(screen_text(percent, 5, 17, 26), "    25.0% ");
  // The decimals of the last question stay for a Dollar format (they show only in the others).
  run_main_loop(numbers_in_a_block, "/RB2{Enter}FC2.5{Enter}/RB2{Enter}FD");
  EXPECT_EQ(range_format_decimals, 2.5);
  EXPECT_EQ(value_at(2, 2)->decimals, 2);
}

TEST(RangeFormat, DecimalsBeyondSixteenBitsFailAtTheFirstEntry) {
  // The first entry has its new code when its decimals fail; the rest of the range is untouched.
  const console::HeadlessResult result =
      run_main_loop(numbers_in_a_block, "/RA1,B2{Enter}FP40000{Enter}{dump}k");
  const std::string message = "ERROR 6 IN LINE 33850";
  expect_row_start(result.dumps[0], 1, message);
  EXPECT_EQ(value_at(1, 1)->format_code, format::PERCENT);
  EXPECT_EQ(value_at(1, 1)->decimals, DEFAULT_DECIMALS);
  EXPECT_EQ(value_at(1, 2)->format_code, format::GENERAL);
  EXPECT_EQ(value_at(2, 2)->format_code, format::GENERAL);
}

TEST(RangeFormat, EscInTheFormatMenuHidesTheNumbersUntilAnotherFormat) {
  const console::HeadlessResult hidden = run_main_loop(numbers_in_a_block, "/RA1,B2{Enter}F{Esc}2{Enter}");
  EXPECT_EQ(value_at(1, 1)->format_code, 0);
  EXPECT_EQ(screen_text(hidden, 4, 7, 16), std::string(10, ' '));
  EXPECT_EQ(screen_text(hidden, 5, 7, 16), "Total     ");  // labels still show
  const console::HeadlessResult shown =
      run_main_loop(numbers_in_a_block, "/RA1,B2{Enter}F{Esc}2{Enter}/RA1,B2{Enter}FG3{Enter}");
  EXPECT_EQ(screen_text(shown, 4, 7, 16), " 1234.500 ");
}

TEST(RangeFormat, EscInTheRangeMenuRunsNothing) {
  run_main_loop(numbers_in_a_block, "/RA1,B2{Enter}{Esc}");
  EXPECT_EQ(value_at(1, 1)->format_code, format::GENERAL);
  EXPECT_EQ(value_count, 4);
}

TEST(RangeDelete, RemovesValuesAndFormulasOfTheRectangleOnly) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        put_value(2, 2, "1");  // B2
        put_formula(2, 2, "1");
        put_value(3, 3, "2");    // C3
        put_formula(3, 2, "9");  // C2: a formula without a value entry
        put_value(2, 4, "3");    // B4 stays
        put_formula(2, 4, "B2+3");
        put_value(4, 2, "4");  // D2 stays
      },
      "/RB2,C3{Enter}D");
  EXPECT_EQ(value_count, 2);
  EXPECT_EQ(value_at(2, 2), nullptr);
  EXPECT_EQ(value_at(3, 3), nullptr);
  EXPECT_NE(value_at(2, 4), nullptr);
  EXPECT_NE(value_at(4, 2), nullptr);
  ASSERT_EQ(formula_count, 1);
  EXPECT_EQ(formula_table[1].text, "B2+3");
  EXPECT_EQ(formula_table[2].column, TABLE_END_MARK);
  EXPECT_EQ(screen_text(result, 5, 17, 26), std::string(10, ' '));
  EXPECT_EQ(screen_text(result, 7, 17, 26), "    3.000 ");
}

// --- Copy -----------------------------------------------------------------------------------------

const FormulaEntry* formula_at(std::int16_t column, std::int16_t row) {
  for (int slot = 1; slot <= formula_count; ++slot) {
    const FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    if (entry.column == column && entry.row == row) return &entry;
  }
  return nullptr;
}

std::string formula_text_at(std::int16_t column, std::int16_t row) {
  const FormulaEntry* entry = formula_at(column, row);
  return entry == nullptr ? "<none>" : entry->text;
}

std::string value_text_at(std::int16_t column, std::int16_t row) {
  const ValueEntry* entry = value_at(column, row);
  return entry == nullptr ? "<none>" : entry->text;
}

void formula_in_a1() {
  put_value(1, 1, "0");
  put_formula(1, 1, "B1+C$1");
}

TEST(Copy, EachTargetCellGetsTheBlockWithItsReferencesShifted) {
  const console::HeadlessResult result =
      run_main_loop(formula_in_a1, "{Right}{Down}/C{dump}A1{Enter}{dump}A2,A4{Enter}");
  expect_row_start(result.dumps[0], 2, "What is the copy FROM range ? ");
  expect_row_start(result.dumps[1], 2, "What is the copy TO range ?   ");
  EXPECT_EQ(formula_text_at(1, 2), "B2+C$2");
  EXPECT_EQ(formula_text_at(1, 3), "B3+C$3");
  EXPECT_EQ(formula_text_at(1, 4), "B4+C$4");
  EXPECT_EQ(value_text_at(1, 4), "0");  // the source's last result, not evaluated
  // The cursor goes back where it was.
  EXPECT_EQ(cursor_column, 2);
  EXPECT_EQ(cursor_row, 2);
  run_main_loop(formula_in_a1, "/CA1{Enter}B1{Enter}");
  EXPECT_EQ(formula_text_at(2, 1), "C1+C$1");
}

TEST(Copy, ABlockToARangeOfCorners) {
  run_main_loop(
      [] {
        put_value(1, 1, "1");
        put_value(1, 2, "2");
        put_formula(1, 2, "A1*2");
      },
      "/CA1,A2{Enter}B1,C1{Enter}");
  EXPECT_EQ(value_text_at(2, 1), "1");
  EXPECT_EQ(value_text_at(2, 2), "2");
  EXPECT_EQ(formula_text_at(2, 2), "B1*2");
  EXPECT_EQ(formula_text_at(3, 2), "C1*2");
  EXPECT_EQ(value_count, 6);
}

TEST(Copy, OverlappingBlocksCopyCellsAlreadyWritten) {
  run_main_loop(
      [] {
        put_value(1, 1, "1");
        put_formula(1, 1, "B1");
        put_value(1, 2, "2");
      },
      "/CA1,A2{Enter}A2{Enter}");
  EXPECT_EQ(value_text_at(1, 2), "1");
  EXPECT_EQ(formula_text_at(1, 2), "B2");
  EXPECT_EQ(value_text_at(1, 3), "1");
  EXPECT_EQ(formula_text_at(1, 3), "B3");
}

TEST(Copy, AnEmptySourceLeavesTheTargetAsItWas) {
  run_main_loop(
      [] {
        put_value(3, 3, "5");
        put_formula(3, 3, "7-2");
      },
      "/CA1{Enter}C3{Enter}");
  EXPECT_EQ(value_text_at(3, 3), "5");
  EXPECT_EQ(formula_text_at(3, 3), "7-2");
  // A source with a value only keeps the target's own formula; the target keeps its format.
  run_main_loop(
      [] {
        put_value(1, 1, "9");
        put_value(3, 3, "5");
        put_formula(3, 3, "7-2");
        value_table[2].format_code = format::DOLLAR;
      },
      "/CA1{Enter}C3{Enter}");
  EXPECT_EQ(value_text_at(3, 3), "9");
  EXPECT_EQ(formula_text_at(3, 3), "7-2");
  EXPECT_EQ(value_at(3, 3)->format_code, format::DOLLAR);
}

// Fills the value table to its last entry before the end marker.
void full_value_table() {
  for (std::int16_t row = 1; row <= MAX_VALUES - 1; ++row) put_value(5, row, "1");
  ASSERT_EQ(value_count, MAX_VALUES - 1);
}

TEST(Copy, AFullTableRefusesWithABeepAndKeepsItsEndMarker) {
  const console::HeadlessResult result = run_main_loop(full_value_table, "/CE1,E3{Enter}F1{Enter}");
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 1);
  EXPECT_EQ(value_count, MAX_VALUES - 1);
  EXPECT_EQ(value_table[MAX_VALUES].column, TABLE_END_MARK);
  EXPECT_EQ(value_table[MAX_VALUES].row, TABLE_END_MARK);
  EXPECT_EQ(value_at(6, 2), nullptr) << "the copy ends at the first refusal";
  // A copy that only replaces entries goes through.
  run_main_loop(full_value_table, "/CE1{Enter}E2,E3{Enter}");
  EXPECT_EQ(value_count, MAX_VALUES - 1);
}

// --- Insert and Delete ------------------------------------------------------------------------------

void column_a_and_a_formula() {
  put_value(1, 2, "2");
  put_value(1, 5, "5");
  put_value(2, 9, "9");
  put_formula(2, 9, "A2+A5");
  put_formula(3, 1, "A$5+A5$");  // C1 without a value entry
}

TEST(Insert, RowsMoveEntriesAfterThePointAndRewriteEveryFormula) {
  const console::HeadlessResult result =
      run_main_loop(column_a_and_a_formula, "/I{dump}R{dump}2{Enter}{dump}3{Enter}");
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, 11), "Row Column ");
  expect_row_start(result.dumps[1], 2, "How many rows should be inserted ? ");
  expect_row_start(result.dumps[2], 2, "After which row ? ");
  EXPECT_EQ(value_text_at(1, 2), "2");
  EXPECT_EQ(value_text_at(1, 7), "5");
  EXPECT_EQ(value_text_at(2, 11), "9");
  EXPECT_EQ(value_at(1, 5), nullptr);
  EXPECT_EQ(formula_text_at(2, 11), "A2+A7");
  EXPECT_EQ(formula_text_at(3, 1), "A$7+A7");
  EXPECT_EQ(screen_text(result, 10, 7, 16), "    5.000 ");
  // The cursor and the window do not move.
  EXPECT_EQ(cursor_row, 1);
  EXPECT_EQ(window_top, 1);
}

TEST(Insert, ColumnsAfterTheLettersGiven) {
  run_main_loop(column_a_and_a_formula, "/IC{dump}1{Enter}{Enter}");
  EXPECT_EQ(value_text_at(2, 2), "2");
  EXPECT_EQ(value_text_at(3, 9), "9");
  EXPECT_EQ(formula_text_at(3, 9), "B2+B5");
  EXPECT_EQ(formula_text_at(4, 1), "B5+B5$");
  run_main_loop(column_a_and_a_formula, "/IC2{Enter}A{Enter}");
  EXPECT_EQ(value_text_at(1, 5), "5");
  EXPECT_EQ(value_text_at(4, 9), "9");
  EXPECT_EQ(formula_text_at(4, 9), "A2+A5");
}

TEST(Insert, EscInTheMenuRunsNothing) {
  run_main_loop(column_a_and_a_formula, "/I{Esc}");
  EXPECT_EQ(value_text_at(1, 5), "5");
}

TEST(Insert, RefusesWithABeepWhatTheTablesCannotHold) {
  const struct {
    std::string keys;
    const char* why;
  } cases[] = {
      {"/IC5{Enter}A{Enter}", "ALJ1 would move past the end marker"},
      {"/IR-3{Enter}3{Enter}", "A5 would land on A2"},
      {"/IR32000{Enter}1{Enter}", "B999 would pass the largest row"},
  };
  for (const auto& c : cases) {
    const console::HeadlessResult result = run_main_loop(
        [] {
          column_a_and_a_formula();
          put_value(998, 1, "1");  // ALJ1
          put_value(2, 999, "1");  // B999
        },
        c.keys);
    EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 1) << c.why;
    EXPECT_EQ(value_text_at(1, 5), "5") << c.why;
    EXPECT_EQ(value_text_at(998, 1), "1") << c.why;
    EXPECT_EQ(formula_text_at(2, 9), "A2+A5") << c.why;
    EXPECT_EQ(value_table[static_cast<std::size_t>(value_count) + 1].column, TABLE_END_MARK);
  }
}

TEST(Delete, RowsShowTheBandThenGoAndTheRestMovesUp) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        put_value(1, 6, "6");
        put_value(1, 7, "7");
        put_value(1, 8, "8");
        put_value(1, 10, "10");
        put_formula(1, 12, "A10+A7+A4");
      },
      "/D{dump}R{dump}3{Enter}{dump}5{Enter}{dump}{Enter}");
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, 11), "Row Column ");
  expect_row_start(result.dumps[1], 2, "How many rows should be deleted ? ");
  expect_row_start(result.dumps[2], 2, "After which row ? ");
  const console::testing::Dump band = console::testing::parse_dump(result.dumps[3]);
  EXPECT_EQ(screen_text(band, 1, 1, 9), " 1 1 6 8 ");
  EXPECT_EQ(value_count, 1);
  EXPECT_EQ(value_text_at(1, 7), "10");
  EXPECT_EQ(formula_text_at(1, 9), "A7+A4+A4");
  EXPECT_EQ(screen_text(result, 10, 7, 16), "   10.000 ");
}

TEST(Delete, RowsRemoveTheBandsFormulasAlsoWithoutValueEntries) {
  run_main_loop(
      [] {
        put_value(1, 1, "1");
        put_value(3, 3, "3");     // C3: C is the last column in use
        put_formula(2, 2, "1");   // B2: in the band, no value entry
        put_formula(2, 4, "B4");  // B4: moves up to B2
        put_formula(5, 3, "E3");  // E3: in the band, a column after C
        put_formula(5, 5, "2");   // E5: moves up to E3
      },
      "/DR2{Enter}1{Enter}{Enter}");
  ASSERT_EQ(formula_count, 2);
  EXPECT_EQ(formula_table[1].column, 2);
  EXPECT_EQ(formula_table[1].row, 2);
  EXPECT_EQ(formula_table[1].text, "B2");
  EXPECT_EQ(formula_table[2].column, 5);
  EXPECT_EQ(formula_table[2].row, 3);
  EXPECT_EQ(formula_table[3].column, TABLE_END_MARK);
  EXPECT_EQ(value_count, 1);
  EXPECT_EQ(value_text_at(1, 1), "1");
}

TEST(Delete, ColumnsAfterTheLettersGiven) {
  run_main_loop(
      [] {
        put_value(1, 1, "1");
        put_value(2, 1, "2");
        put_value(2, 40, "2");
        put_value(3, 1, "3");
        put_formula(3, 1, "C1*2");
        put_formula(2, 7, "5");  // B7: no value entry
        put_formula(4, 1, "C1*2+B1");
      },
      "/DC1{Enter}A{Enter}");
  EXPECT_EQ(value_count, 2);
  EXPECT_EQ(value_text_at(2, 1), "3");
  EXPECT_EQ(formula_text_at(2, 1), "B1*2");
  EXPECT_EQ(formula_text_at(3, 1), "B1*2+A1");
  EXPECT_EQ(formula_count, 2);
}

TEST(Delete, TheBandBeginsAtColumnOneOrRowOne) {
  // A cell of column 0 in the rows of a deleted band, or of row 0 in its columns, is no part of the
  // band: it stays and moves with the rest.
  run_main_loop(
      [] {
        put_value(0, 2, "0");  // column 0, row 2: in the band's rows, before its first column
        put_formula(0, 2, "7");
        put_value(1, 2, "2");  // A2: in the band
        put_value(1, 3, "3");  // A3 moves up to A2
      },
      "/DR1{Enter}1{Enter}{Enter}");
  ASSERT_EQ(value_count, 2);
  EXPECT_EQ(value_text_at(0, 1), "0");
  EXPECT_EQ(formula_text_at(0, 1), "7");
  EXPECT_EQ(value_text_at(1, 2), "3");
  run_main_loop(
      [] {
        put_value(2, 0, "0");  // B0: in the band's column, before its first row
        put_value(2, 1, "1");  // B1: in the band
        put_value(3, 1, "3");  // C1 moves left to B1
      },
      "/DC1{Enter}A{Enter}");
  ASSERT_EQ(value_count, 2);
  EXPECT_EQ(value_text_at(1, 0), "0");
  EXPECT_EQ(value_text_at(2, 1), "3");
}

TEST(Delete, ANegativeCountMovesRowsDownLikeAnInsert) {
  run_main_loop(column_a_and_a_formula, "/DR-2{Enter}3{Enter}{Enter}");
  EXPECT_EQ(value_text_at(1, 7), "5");
  EXPECT_EQ(formula_text_at(2, 11), "A2+A7");
}

}  // namespace
}  // namespace velta
