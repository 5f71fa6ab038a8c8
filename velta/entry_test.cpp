// Formula, value and label entry, F2, F5 and Width end to end: key scripts through the main loop, the
// screen rows they leave and the tables behind them.
#include "velta/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::put_formula;
using testing::put_value;
using testing::run_main_loop;
using testing::screen_row;
using testing::screen_text;
using testing::value_at;

// The index counts the {dump} keys of the script from 0. A dump is the screen at that moment,
// while the result itself holds the screen after the last key.
console::testing::Dump dump_of(const console::HeadlessResult& result, std::size_t index) {
  return console::testing::parse_dump(result.dumps.at(index));
}

// Slots are 1-based and run up to and including formula_count. The pointer leads into the global
// table, so read it before the next run changes the entries.
const FormulaEntry* formula_at(std::int16_t column, std::int16_t row) {
  for (int slot = 1; slot <= formula_count; ++slot) {
    const FormulaEntry& entry = formula_table[static_cast<std::size_t>(slot)];
    if (entry.column == column && entry.row == row) return &entry;
  }
  return nullptr;
}

std::string value_text_at(std::int16_t column, std::int16_t row) {
  const ValueEntry* entry = value_at(column, row);
  return entry == nullptr ? "<none>" : entry->text;
}

// The setup for scripts that need no cells filled beforehand.
void nothing() {}

// The start of a screen row, as long as the text it is compared with.
template <typename Screen>
std::string row_start(const Screen& screen, int row, const std::string& text) {
  return screen_text(screen, row, 1, static_cast<int>(text.size()));
}

// enter_value puts the key that started the entry into the field, so {BS} can remove it: "7{BS}8"
// gives "8". After Enter exactly one leading "+" is dropped, so "++1" becomes "+1" and a lone "+"
// stores an empty text. Nothing checks that the text is a number.
TEST(ValueEntry, TheFirstKeyStandsInTheFieldAndTheTextIsStoredAsTyped) {
  const struct {
    std::string keys;
    std::string stored;
  } cases[] = {
      {"5{Enter}", "5"},     {"+12{Enter}", "12"},      {"+{Enter}", ""},     {"-3.5{Enter}", "-3.5"},
      {".25{Enter}", ".25"}, {"12abc{Enter}", "12abc"}, {"++1{Enter}", "+1"}, {"7{BS}8{Enter}", "8"},
  };
  for (const auto& c : cases) {
    run_main_loop(nothing, c.keys);
    EXPECT_EQ(value_text_at(1, 1), c.stored) << c.keys;
  }
}

TEST(ValueEntry, PromptAndFieldWhileTyping) {
  const console::HeadlessResult result = run_main_loop(nothing, "5{dump}{Enter}");
  const console::testing::Dump typing = dump_of(result, 0);
  EXPECT_EQ(screen_text(typing, 1, 1, 2), "5 ");
  EXPECT_EQ(screen_text(typing, 1, 74, 78), "READY");  // the editor never clears its row
  EXPECT_EQ(screen_text(typing, 2, 1, 21), "Enter Value Above :  ");
  EXPECT_EQ(typing.cursor_row, 1);
  EXPECT_EQ(typing.cursor_column, 2);
  // After Enter: the cell drawn highlighted, row 2 its address and text, READY again.
  EXPECT_EQ(screen_text(result, 4, 7, 16), "    5.000 ");
  // Column A fills screen columns 7 to 16 and sheet row 1 is screen row 4. The cell shows the
  // formatted number, row 2 the text as stored.
  EXPECT_TRUE(testing::attributes_are(result, 4, 7, 16, testing::HIGHLIGHT));
  EXPECT_EQ(screen_text(result, 2, 1, 9), "A 1:   5 ");
  EXPECT_EQ(screen_text(result, 1, 1, 73), std::string(73, ' '));
  EXPECT_EQ(screen_text(result, 1, 74, 78), "READY");
}

// enter_label puts the quote before the first key unless that key is the quote itself. It is
// ordinary field text: in the last case two {Left} and a {BS} remove it, and it is not added again
// after Enter, so "Ab" is stored without it.
TEST(LabelEntry, TheFieldStartsWithTheLabelQuote) {
  const struct {
    std::string keys;
    std::string stored;
  } cases[] = {
      {"A{Enter}", "\"A"},
      {"Hello{Enter}", "\"Hello"},
      {"\"Hi{Enter}", "\"Hi"},  // a typed quote is the only one
      {"{Esc}{Enter}", "\"\x1b"},
      {"{End}{Enter}", "\"\xb3"},  // End starts it with the character of code 179
      {" x{Enter}", "\" x"},
      {"Ab{Left}{Left}{BS}{Enter}", "Ab"},  // the quote can be edited like any character
  };
  for (const auto& c : cases) {
    run_main_loop(nothing, c.keys);
    EXPECT_EQ(value_text_at(1, 1), c.stored) << c.keys;
  }
  const console::HeadlessResult result = run_main_loop(nothing, "T{dump}otal{Enter}");
  const console::testing::Dump typing = dump_of(result, 0);
  EXPECT_EQ(screen_text(typing, 1, 1, 3), "\"T ");
  EXPECT_EQ(screen_text(typing, 2, 1, 21), "Enter Label Above :  ");
  // The quote is stored and shown in row 2 but not drawn in the cell.
  EXPECT_EQ(screen_text(result, 4, 7, 16), "Total     ");
  EXPECT_EQ(screen_text(result, 2, 1, 14), "A 1:   \"Total ");
}

// Formulas go into B1 with A1 holding 3. An empty formula ends before any operand is read and
// yields the level's starting value, 0. The stored result has no leading blank, and large results
// take the exponent form.
TEST(FormulaEntry, StoresTheFormulaAndItsResult) {
  const struct {
    std::string formula;
    std::string value;
  } cases[] = {
      {"A1*2", "6"}, {"", "0"}, {"0-A1*2", "-6"}, {"A1/6", ".5"}, {"A1*10000000", "3E+07"},
  };
  for (const auto& c : cases) {
    run_main_loop([] { put_value(1, 1, "3"); }, "{Right}=" + c.formula + "{Enter}");
    const FormulaEntry* formula = formula_at(2, 1);
    ASSERT_NE(formula, nullptr) << c.formula;
    // enter_formula copies the typed text before evaluate_formula appends a blank to edit_text, so
    // the stored formula has no trailing blank.
    EXPECT_EQ(formula->text, c.formula);
    EXPECT_EQ(value_text_at(2, 1), c.value) << c.formula;
  }
  const console::HeadlessResult result =
      run_main_loop([] { put_value(1, 1, "3"); }, "{Right}=A1*2{dump}{Enter}");
  const console::testing::Dump typing = dump_of(result, 0);
  EXPECT_EQ(screen_text(typing, 1, 1, 5), "A1*2 ");
  EXPECT_EQ(screen_text(typing, 2, 1, 21), "Enter Formula Above: ");
  EXPECT_EQ(screen_text(result, 2, 1, 12), "B 1:   A1*2 ");
  EXPECT_EQ(screen_text(result, 4, 17, 26), "    6.000 ");
}

// A2 has neither a value entry nor a name, so evaluation stops with the 2 already in the level,
// and enter_formula stores that as the result. The final "k" answers the wait for a key.
TEST(FormulaEntry, TheExpressionErrorStoresTheValueReachedAndWaits) {
  const console::HeadlessResult result = run_main_loop(nothing, "=2+A2{Enter}{dump}k");
  EXPECT_EQ(screen_text(dump_of(result, 0), 1, 1, 42), "EXPRESSION ERROR!  PRESS A KEY TO CONTINUE");
  EXPECT_EQ(formula_at(1, 1)->text, "2+A2");
  EXPECT_EQ(value_text_at(1, 1), "2");
  EXPECT_EQ(screen_text(result, 4, 7, 16), "    2.000 ");
}

// store_formula runs before evaluate_formula and store_value after it, so an error raised between
// them leaves the new formula beside the old value. 4770 is the place combine sets for a division.
TEST(FormulaEntry, AFailureLeavesTheFormulaWithItsOldValue) {
  // Division by zero: the error handler shows it and returns home; the formula is already stored.
  const console::HeadlessResult result =
      run_main_loop([] { put_value(2, 2, "9"); }, "{Right}{Down}=1/0{Enter}{dump}k");
  const std::string message = "ERROR 11 IN LINE 4770   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(row_start(dump_of(result, 0), 1, message), message);
  EXPECT_EQ(formula_at(2, 2)->text, "1/0");
  EXPECT_EQ(value_text_at(2, 2), "9");
  // A cell that had no value entry keeps none and is drawn empty.
  run_main_loop(nothing, "=1/0{Enter}k");
  EXPECT_NE(formula_at(1, 1), nullptr);
  EXPECT_EQ(value_at(1, 1), nullptr);
}

// enter_value writes only the value table. B1 therefore shows 7 while row 2 still shows its
// formula, until F9 computes 3*2 again and overwrites the 7.
TEST(FormulaEntry, TypingIntoAFormulaCellReplacesOnlyItsValue) {
  const console::HeadlessResult typed =
      run_main_loop([] { put_value(1, 1, "3"); }, "{Right}=A1*2{Enter}7{Enter}");
  EXPECT_EQ(value_text_at(2, 1), "7");
  EXPECT_EQ(formula_at(2, 1)->text, "A1*2");
  EXPECT_EQ(screen_text(typed, 2, 1, 12), "B 1:   A1*2 ");
  EXPECT_EQ(screen_text(typed, 4, 17, 26), "    7.000 ");
  const console::HeadlessResult recalculated =
      run_main_loop([] { put_value(1, 1, "3"); }, "{Right}=A1*2{Enter}7{Enter}{F9}");
  EXPECT_EQ(value_text_at(2, 1), "6");
  EXPECT_EQ(screen_text(recalculated, 4, 17, 26), "    6.000 ");
}

TEST(EditCell, F2EditsTheFormulaOrElseTheValueTextInPlace) {
  // A formula keeps its old result until F9.
  const console::HeadlessResult formula =
      run_main_loop([] { put_value(1, 1, "3"); }, "{Right}=A1*2{Enter}{F2}{dump}{BS}3{Enter}");
  EXPECT_EQ(screen_text(dump_of(formula, 0), 1, 1, 5), "A1*2 ");
  EXPECT_EQ(formula_at(2, 1)->text, "A1*3");
  // edit_cell changes the formula text without evaluating it, so the value is still 3*2 and not
  // 3*3.
  EXPECT_EQ(value_text_at(2, 1), "6");
  EXPECT_EQ(screen_text(formula, 2, 1, 12), "B 1:   A1*3 ");
  EXPECT_EQ(screen_text(formula, 1, 1, 73), std::string(73, ' '));

  // A value text is taken as edited: a leading quote makes it a label.
  run_main_loop([] { put_value(1, 1, "12"); }, "{F2}{Left}{Left}\"{Enter}");
  // Two {Left} bring the cursor before the "1", and the typed quote is inserted there without
  // replacing a digit.
  EXPECT_EQ(value_text_at(1, 1), "\"12");

  // An empty cell: the editor does not open; the key after F2 is a command again.
  const console::HeadlessResult empty = run_main_loop(nothing, "{F2}{dump}");
  EXPECT_EQ(value_at(1, 1), nullptr);
  EXPECT_EQ(screen_text(dump_of(empty, 0), 1, 74, 78), "READY");
}

// go_to_cell sets window and cursor together, so C10 is drawn where A1 was. An empty answer skips
// the move but still clears the top lines and redraws the address.
TEST(Jump, F5MakesTheCellTheWindowsTopLeftCorner) {
  const console::HeadlessResult jumped = run_main_loop(nothing, "{F5}{dump}C10{Enter}");
  EXPECT_EQ(screen_text(dump_of(jumped, 0), 2, 1, 14), "Jump to cell ?");
  EXPECT_EQ(cursor_column, 3);
  EXPECT_EQ(cursor_row, 10);
  EXPECT_EQ(window_left, 3);
  EXPECT_EQ(window_top, 10);
  EXPECT_EQ(screen_text(jumped, 3, 12, 12), "C");
  EXPECT_EQ(screen_text(jumped, 4, 1, 4), " 10 ");
  EXPECT_TRUE(testing::attributes_are(jumped, 4, 7, 16, testing::HIGHLIGHT));
  // Row 2 then shows only the cell address.
  EXPECT_EQ(screen_row(jumped, 2), "C 10:" + std::string(75, ' '));

  const console::HeadlessResult empty = run_main_loop(nothing, "{Right}{Down}{F5}{Enter}");
  EXPECT_EQ(cursor_column, 2);
  EXPECT_EQ(cursor_row, 2);
  EXPECT_EQ(window_left, 1);
  EXPECT_EQ(window_top, 1);
  EXPECT_EQ(screen_row(empty, 2), "B 2:" + std::string(76, ' '));
}

// Row 99999 does not fit in 16 bits. The reference is parsed before go_to_cell assigns anything,
// so neither cursor nor window has moved when the error is raised.
TEST(Jump, AReferenceBeyondTheRangeFailsAndTheCursorStays) {
  const console::HeadlessResult result = run_main_loop(nothing, "{F5}A99999{Enter}{dump}k");
  const std::string message = "ERROR 6 IN LINE 9730   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(row_start(dump_of(result, 0), 1, message), message);
  EXPECT_EQ(cursor_column, 1);
  EXPECT_EQ(cursor_row, 1);
}

// Halves go to the even neighbour: 7.5 becomes 8 and 6.5 becomes 6. An empty answer counts as 0,
// and even a negative width is stored. {Right} comes first, so only column 2 may change.
TEST(Width, TheAnswerIsRoundedHalfToEvenWithoutARangeTest) {
  const struct {
    std::string answer;
    int width;
  } cases[] = {{"7.5", 8}, {"6.5", 6}, {"", 0}, {"12", 12}, {"-3", -3}};
  for (const auto& c : cases) {
    run_main_loop(nothing, "{Right}/W" + c.answer + "{Enter}");
    EXPECT_EQ(column_widths[2], c.width) << c.answer;
    EXPECT_EQ(column_widths[1], DEFAULT_COLUMN_WIDTH);
  }
  const console::HeadlessResult prompt = run_main_loop(nothing, "/W{dump}12{Enter}");
  EXPECT_EQ(screen_text(dump_of(prompt, 0), 2, 1, 31), "What is the new column width ? ");
  // A letter stands at its column's start plus half the width: A starts at 7, so 7 + 6 = 13. B
  // then starts at 19 with width 10, giving 19 + 5 = 24.
  EXPECT_EQ(screen_text(prompt, 3, 13, 13), "A");  // the letter at the middle of a 12-wide column
  EXPECT_EQ(screen_text(prompt, 3, 24, 24), "B");
}

// 40000 is above 32767, so the conversion fails before column_widths is written.
TEST(Width, ANumberBeyondSixteenBitsFailsAndTheWidthStays) {
  const console::HeadlessResult result = run_main_loop(nothing, "/W40000{Enter}{dump}k");
  const std::string message = "ERROR 6 IN LINE 29890   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(row_start(dump_of(result, 0), 1, message), message);
  EXPECT_EQ(column_widths[1], DEFAULT_COLUMN_WIDTH);
}

}  // namespace
}  // namespace velta
