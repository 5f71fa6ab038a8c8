// Cell references and column letters, as tables of cases.
#include "velta/addressing.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "velta/state.h"

namespace velta {
namespace {

// Gives the number of the run error that the action raises, or 0 when it returns normally. The
// parameter is a plain function pointer, so the lambdas passed here cannot capture and take their
// input from globals such as column_letters.
int run_error_of(void (*action)()) {
  try {
    action();
  } catch (const console::RunError& error) {
    return error.number;
  }
  return 0;
}

TEST(ColumnLetters, BijectiveBaseTwentySixBothWays) {
  // The cases sit on both sides of each change of length or leading letter: 1378 leaves 702 after
  // its third letter, hence AZZ, while 1379 gives (1379 - 27) / 676 = 2, hence BAA.
  const struct {
    int column;
    const char* letters;
  } cases[] = {{1, "A"},     {26, "Z"},    {27, "AA"},    {52, "AZ"},    {53, "BA"},    {702, "ZZ"},
               {703, "AAA"}, {999, "ALK"}, {1378, "AZZ"}, {1379, "BAA"}, {2000, "BXX"}, {18278, "ZZZ"}};
  for (const auto& each : cases) {
    EXPECT_EQ(column_to_letters(static_cast<std::int16_t>(each.column)), each.letters) << each.column;
    EXPECT_EQ(column_letters, each.letters);
    // Reads the column_letters that column_to_letters has just left, so the order of these calls
    // matters.
    EXPECT_EQ(letters_to_column(), each.column) << each.letters;
  }
  EXPECT_EQ(column_to_letters(0), "@");
}

TEST(ColumnLetters, ColumnBelowMinus64IsAnIllegalFunctionCall) {
  // Code -64 + 64 = 0 is still a character, so the result is one NUL and not an empty text.
  EXPECT_EQ(column_to_letters(-64), std::string(1, '\0'));
  EXPECT_EQ(run_error_of([] { column_to_letters(-65); }), 5);
  EXPECT_EQ(console::current_place(), line::COLUMN_TO_LETTERS_LAST);
}

TEST(ColumnLetters, OddCharactersCountByTheirCodes) {
  column_letters = "a";
  EXPECT_EQ(letters_to_column(), 33);
  column_letters = "A$";
  EXPECT_EQ(letters_to_column(), 1);
  column_letters = "1A";
  // The A adds 1 and the character 1 adds (49 - 64) * 26 = -390.
  EXPECT_EQ(letters_to_column(), -389);
  column_letters = "AAAA";
  EXPECT_EQ(letters_to_column(), 18279);
  column_letters = "AXYZ";
  // Letters add up from the right: ZYX reach 16900, then A adds 17576 and the sum passes 32767.
  EXPECT_EQ(run_error_of([] { letters_to_column(); }), 6);
  EXPECT_EQ(console::current_place(), line::LETTERS_TO_COLUMN_ADD);
}

TEST(CellReference, ParsedWithoutAnyTest) {
  // In "1A" the first character counts as a letter whatever it is and no digit follows, so the row
  // text is empty and gives 0.
  const struct {
    const char* text;
    int column;
    int row;
    const char* letters;
  } cases[] = {{"A1", 1, 1, "A"},   {"AB12", 28, 12, "AB"}, {"B7", 2, 7, "B"},  {"b7", 34, 7, "b"},
               {"A$1", 1, 1, "A$"}, {"A1$", 1, 1, "A"},     {"A", 1, 0, "A"},   {"ALK1", 999, 1, "ALK"},
               {"", 0, 0, ""},      {"1A", -389, 0, "1A"},  {"C10", 3, 10, "C"}};
  for (const auto& each : cases) {
    const CellAddress address = parse_cell_reference(each.text);
    EXPECT_EQ(address.column, each.column) << each.text;
    EXPECT_EQ(address.row, each.row) << each.text;
    EXPECT_EQ(column_letters, each.letters) << each.text;
  }
}

TEST(CellReference, RowOutsideSixteenBitsOverflows) {
  // The column is worked out first, so the error comes from the row.
  EXPECT_EQ(run_error_of([] { parse_cell_reference("A40000"); }), 6);
  EXPECT_EQ(console::current_place(), line::PARSE_REFERENCE_ROW);
  EXPECT_EQ(parse_cell_reference("A32767").row, 32767);
}

TEST(CharacterTests, TextComparisonsByCode) {
  EXPECT_TRUE(is_letter("A"));
  EXPECT_TRUE(is_letter("Z"));
  EXPECT_FALSE(is_letter("a"));
  // An empty text sorts before "A", so it fails the lower bound.
  EXPECT_FALSE(is_letter(""));
  EXPECT_FALSE(is_letter("@"));
  EXPECT_TRUE(is_digit("7"));
  EXPECT_FALSE(is_digit(""));
  EXPECT_FALSE(is_digit("."));
}

}  // namespace
}  // namespace velta
