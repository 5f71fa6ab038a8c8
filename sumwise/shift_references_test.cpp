// The shifting of references that relative REPLICATE, INSERT and DELETE share, as a table: the equation,
// the shift and the size of the sheet in use, and the equation that comes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "sumwise/replicate.h"
#include "sumwise/state.h"

namespace {

using sumwise::ReferenceShift;

struct ShiftCase {
  const char* what;
  std::string equation;
  ReferenceShift shift;
  std::string shifted;
  std::int16_t rows = 99;     // matrix_rows
  std::int16_t columns = 26;  // matrix_columns
};

// A case shows as what it checks, in test names and failures.
void PrintTo(const ShiftCase& c, std::ostream* out) {
  *out << c.what;
}

class ShiftTable : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTable, MovesTheReferencesInsideTheBands) {
  const ShiftCase& c = GetParam();
  sumwise::matrix_rows = c.rows;
  sumwise::matrix_columns = c.columns;
  sumwise::last_column_letter = static_cast<char>(64 + c.columns);
  EXPECT_EQ(sumwise::shifted_equation(c.equation, c.shift), c.shifted) << c.what;
}

// {row offset, column offset, first row, first letter}
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftTable,
    ::testing::Values(
        // Relative REPLICATE: first row 1, first letter A.
        ShiftCase{"one row down", "A01+B01", {1, 0, 1, 'A'}, "A02+B02"},
        ShiftCase{"one column right", "A01+B01", {0, 1, 1, 'A'}, "B01+C01"},
        ShiftCase{"both", "A01*C10", {2, 3, 1, 'A'}, "D03*F12"},
        ShiftCase{"two columns left", "C01-D02", {0, -2, 1, 'A'}, "A01-B02"},
        ShiftCase{"up to row 0", "A05", {-5, 0, 1, 'A'}, "A00"},
        ShiftCase{"below row 0 keeps its last digit", "A05", {-10, 0, 1, 'A'}, "A05"},
        ShiftCase{"past row 99 keeps the last two digits", "A99", {2, 0, 1, 'A'}, "A01"},
        ShiftCase{"row 100 is 00", "A99", {1, 0, 1, 'A'}, "A00"},
        ShiftCase{"row 0 is below the band", "A00+B01", {1, 0, 1, 'A'}, "A00+B02"},
        ShiftCase{"a row beyond the rows in use keeps its row, not its letter",
                  "A50+A40",
                  {1, 1, 1, 'A'},
                  "B50+B41",
                  40},
        ShiftCase{"Z moved right is [", "Z01", {0, 1, 1, 'A'}, "[01"},
        ShiftCase{"A moved left is @", "A01", {0, -1, 1, 'A'}, "@01"},
        ShiftCase{"numbers and operators stay", "3.5*A01/(2+B07)", {1, 0, 1, 'A'}, "3.5*A02/(2+B08)"},
        ShiftCase{"references without operators", "A01B01", {1, 1, 1, 'A'}, "B02C02"},
        ShiftCase{"a letter at the very end", "A01+B", {1, 0, 1, 'A'}, "A02+B"},
        ShiftCase{"the text never grows", "A01+B5", {1, 0, 1, 'A'}, "A02+B0"},
        ShiftCase{"a row read with its sign", "A+9", {1, 0, 1, 'A'}, "A10"},
        ShiftCase{"lower-case letters are no references", "a01+b01", {1, 1, 1, 'A'}, "a01+b01"},
        ShiftCase{"letters beyond the last column in use are passed over",
                  "F01+E01",
                  {1, 1, 1, 'A'},
                  "F01+F02",
                  99,
                  5},
        ShiftCase{"no offset changes nothing", "A01+B02", {0, 0, 1, 'A'}, "A01+B02"},
        // DELETE of a column: column offset -1 from the deleted column's letter.
        ShiftCase{"delete column B: C becomes B", "A01+C01", {0, -1, 1, 'B'}, "A01+B01"},
        ShiftCase{"delete column B: B becomes A", "B01", {0, -1, 1, 'B'}, "A01"},
        ShiftCase{"delete column A: A becomes @", "A01", {0, -1, 1, 'A'}, "@01"},
        // DELETE of a row: row offset -1 from the deleted row.
        ShiftCase{"delete row 3", "A02+A03+A05", {-1, 0, 3, 'A'}, "A02+A02+A04"},
        ShiftCase{"delete row 1: row 1 becomes 00", "A01+B02", {-1, 0, 1, 'A'}, "A00+B01"},
        // INSERT of a column: column offset +1 from the current column's letter.
        ShiftCase{"insert column at B", "A01+B01+C01", {0, 1, 1, 'B'}, "A01+C01+D01"},
        ShiftCase{"insert column: the last column moves past it", "E01", {0, 1, 1, 'A'}, "F01", 99, 5},
        ShiftCase{"insert column: letters before the current one stay", "A05+C05", {0, 1, 1, 'C'}, "A05+D05"},
        // INSERT of a row: row offset +1 from the current row.
        ShiftCase{"insert row at 3", "A02+A03+A05", {1, 0, 3, 'A'}, "A02+A04+A06"},
        ShiftCase{"insert row: row 99 becomes 00", "A99", {1, 0, 3, 'A'}, "A00"}));

TEST(ShiftReferences, OnlyEquationCellsAreShifted) {
  sumwise::reset_program_state();
  sumwise::format_code[1][1] = "!";
  sumwise::cell_text[1][1] = "A01";  // a label that looks like a reference
  sumwise::format_code[1][2] = "2";
  sumwise::cell_text[1][2] = "A01";
  sumwise::format_code[1][3] = "";
  sumwise::cell_text[1][3] = "A01";  // no format code: a blank cell
  for (int column = 1; column <= 3; ++column) sumwise::shift_references(1, column, {1, 0, 1, 'A'});
  EXPECT_EQ(sumwise::cell_text[1][1], "A01");
  EXPECT_EQ(sumwise::cell_text[1][2], "A02");
  EXPECT_EQ(sumwise::cell_text[1][3], "A01");
}

}  // namespace
