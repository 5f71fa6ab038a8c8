// Tests of number pictures: digit fields with grouping, decimals and rounding half up on the exact value,
// string fields, literal characters, several values, and the too-wide forms of both flavours.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "console/internal/test_support.h"
#include "console/number_text.h"
#include "console/types.h"

namespace console {
namespace {

using testing::flavours_of;
using testing::FlavourScope;
using testing::On;
using testing::run_error_of;

// Runs rows of pictures and values through NumberText::format_picture and compares the whole text.
// A row names the flavours it holds for, and check formats it once under each, so one row pins a
// shared rule and a pair of rows pins a difference. The flavour is ambient state set by
// FlavourScope, so a scope has to stand before the call that depends on it. Two tests do without
// rows: one sweeps magnitudes to bound the length of DOS texts, the other checks the error numbers
// of refused calls.
struct PictureCase {
  const char* note;
  On on;
  std::string picture;
  std::vector<PictureValue> values;
  std::string expected;
};

const std::string BAR = "\xB3";         // the single vertical line of code page 437
const std::string DOUBLE_BAR = "\xBA";  // the double vertical line

// EXPECT_EQ lets the loops go on after a mismatch, so one run reports every failing row, and the
// trace names its note and flavour.
void check(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    for (Flavour flavour : flavours_of(c.on)) {
      SCOPED_TRACE(std::string(c.note) + (flavour == Flavour::dos ? " (dos)" : " (windows)"));
      FlavourScope scope(flavour);
      EXPECT_EQ(NumberText::format_picture(c.picture, c.values), c.expected);
    }
  }
}

// A minus sign uses up an integer position: -12345.67 fills ######.##, while -123456.78 needs
// seven positions and comes out whole behind a %. A string field counts its two backslashes in its
// width, so two around seven spaces take nine characters of HELLO WORLD.
TEST(NumberPictureTest, GridCellPictures) {
  FlavourScope reading(Flavour::windows);
  // The binary values nearest to .045 fall on different sides of the rounding: the double is about
  // 0.0449999999999999983 and gives 0.04, while the 64-bit reading is not below the tie and gives
  // 0.05. A plain double in place of this value would lose the case.
  const long double extended_045 = NumberText::parse_extended(".045");
  check({
      {"display text .045 read with 64 bits rounds up", On::both, "######.##", {extended_045}, "     0.05"},
      {"the same text read as a double rounds down", On::both, "######.##", {0.045}, "     0.04"},
      {"plain 1234.5", On::both, "######.##", {1234.5L}, "  1234.50"},
      {"plain -0.5 keeps a zero before the point", On::both, "######.##", {-0.5L}, "    -0.50"},
      {"plain 1234567 is too wide", On::both, "######.##", {1234567.0L}, "%1234567.00"},
      {"plain 12345678 is too wide", On::both, "######.##", {12345678.0L}, "%12345678.00"},
      {"five digits and a minus sign fit", On::both, "######.##", {-12345.67L}, "-12345.67"},
      {"six digits and a minus sign do not", On::both, "######.##", {-123456.78L}, "%-123456.78"},
      {"six integer digits fit", On::both, "######.##", {123456.5L}, "123456.50"},
      {"integer picture rounds 2.5 half up", On::both, "#########", {2.5L}, "        3"},
      {"integer picture 7.6", On::both, "#########", {7.6L}, "        8"},
      {"integer picture 3.7", On::both, "#########", {3.7L}, "        4"},
      {"integer picture shows nine digits", On::both, "#########", {123456789.0L}, "123456789"},
      {"eight digits with a minus sign", On::both, "#########", {-12345678.0L}, "-12345678"},
      {"nine digits with a minus sign do not fit", On::both, "#########", {-123456789.0L}, "%-123456789"},
      {"label field of nine", On::both, "\\       \\", {std::string("HELLO WORLD")}, "HELLO WOR"},
      {"empty label field", On::both, "\\       \\", {std::string("")}, "         "},
      {"file name field of twelve", On::both, "\\          \\", {std::string("MATRIX.CLD")}, "MATRIX.CLD  "},
      {"a value read as zero", On::both, "######.##", {0.0L}, "     0.00"},
  });
}

// A point with a # on either side belongs to the digit field, so .####### has no integer position
// and 1.5 is too wide for it. A % in the picture is a literal copied after the field, unlike the %
// set before a number that does not fit: 10000 in ####.##% gives %10000.00%.
TEST(NumberPictureTest, MatrixTemplatesAndStatusLine) {
  check({
      {"two decimals", On::both, "#####.##", {3.14159f}, "    3.14"},
      {"whole template rounds 2.5 up", On::both, "########", {2.5f}, "       3"},
      {"percent template", On::both, "####.##%", {0.125 * 100}, "  12.50%"},
      {"percent of 100 does not fit", On::both, "####.##%", {100.0 * 100}, "%10000.00%"},
      {"percent of 99.99 fits", On::both, "####.##%", {static_cast<double>(99.99f) * 100}, "9999.00%"},
      {"point as the last position", On::both, "#######.", {1234.4f}, "   1234."},
      {"point as the first position", On::both, ".#######", {0.5f}, ".5000000"},
      {"no integer position for a one", On::both, ".#######", {1.5f}, "%1.5000000"},
      {"free memory in kilobytes", On::both, BAR + "Mem: ###kB", {63.5}, BAR + "Mem:  64kB"},
      {"printer device and width",
       On::both,
       DOUBLE_BAR + "\\" + std::string(21, ' ') + "\\" + BAR + "###",
       {std::string("LPT1:"), std::int16_t{80}},
       DOUBLE_BAR + "LPT1:" + std::string(18, ' ') + BAR + " 80"},
      {"a long device name is cut",
       On::both,
       "\\" + std::string(21, ' ') + "\\",
       {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")},
       "ABCDEFGHIJKLMNOPQRSTUVW"},
      {"the overflow marker value in exponent form", On::dos, "########", {1.7E+38f}, "%17000000E+31"},
      {"the overflow marker value written in full",
       On::windows,
       "########",
       {1.7E+38f},
       "%169999997607218212453866206899682148352"},
      {"the error marker value in exponent form", On::dos, "####.##%", {-1.7E+38f}, "%-170.00E+36%"},
  });
}

// A comma counts as a position and turns on grouping, but only once the field has begun. In
// $,###.## it comes before the first #, so it is copied, and 1234.5 finds three integer positions:
// the result $,%1234.50 has its % at the field, not at the start of the text. The DOS limit of 24
// counts integer positions, commas, point and decimals: 15 + 1 + 8 just reaches it.
TEST(NumberPictureTest, WorksheetPictures) {
  check({
      {"general at width 10", On::both, "#####.### ", {1234.5}, " 1234.500 "},
      {"dollar at width 10", On::both, "$#,###.##", {1234.5}, "$1,234.50"},
      {"percent at width 10", On::both, "####.###% ", {0.25 * 100}, "  25.000% "},
      {"dollar at width 9 copies the dollar and the comma", On::both, "$,###.##", {123.45}, "$,123.45"},
      {"dollar at width 9 with a wider number", On::both, "$,###.##", {1234.5}, "$,%1234.50"},
      {"comma at width 10", On::both, "#,###.### ", {1234.5}, "1,234.500 "},
      {"comma at width 10 too wide", On::both, "#,###.### ", {12345.0}, "%12,345.000 "},
      {"comma at width 9", On::both, " ###.### ", {12.5}, "  12.500 "},
      {"general at width 8", On::both, "###.### ", {-1.5}, " -1.500 "},
      {"dollar at width 8", On::both, "$###.##", {5.0}, "$  5.00"},
      {"percent at width 8", On::both, "##.###% ", {0.125 * 100}, "12.500% "},
      {"dollar at width 12", On::both, "$###,###.##", {-1234.5}, "$ -1,234.50"},
      {"comma at width 12", On::both, "###,###.### ", {123456.0}, "123,456.000 "},
      {"full dollar picture", On::both, "$###,###,###,###.##", {1234567890.125}, "$  1,234,567,890.13"},
      {"a huge value in exponent form", On::dos, "#####.### ", {1.0E+20}, "%10000.000E+16 "},
      {"a huge value in full", On::windows, "#####.### ", {1.0E+20}, "%100000000000000000000.000 "},
      {"exactly 24 positions", On::dos, "###########.############", {1.5}, "          1.500000000000"},
      {"24 positions with the commas",
       On::dos,
       "###,###,###,###.########",
       {1.0},
       "              1.00000000"},
      {"more than 24 positions are taken in windows",
       On::windows,
       "############.############ ",
       {1.5},
       "           1.500000000000 "},
  });
}

// The sign is taken before rounding, so -0.001 prints -0.00, whereas -0.0 is not less than zero
// and prints no sign. The zero before the point may be dropped when decimals follow: in #.## the
// minus sign of -0.5 takes the only position and the text is -.50. A lone # has no decimals to
// show, so -0.3 needs its 0 and becomes %-0.
TEST(NumberPictureTest, DigitFieldRules) {
  check({
      {"a binary tie rounds half up", On::both, "#.##", {0.125}, "0.13"},
      {"rounding uses the exact binary value below the half", On::both, "#.##", {1.005}, "1.00"},
      {"the exact value of 9.995 lies below the half", On::both, "#.##", {9.995}, "9.99"},
      {"rounding carries into a new digit", On::both, "#.##", {9.996}, "%10.00"},
      {"carry into a digit that does not fit", On::both, "##", {99.5}, "%100"},
      {"negative halves round away from zero", On::both, "##", {-2.5}, "-3"},
      {"a half rounds up to one", On::both, "#", {0.5}, "1"},
      {"negative zero is zero", On::both, "##.##", {-0.0}, " 0.00"},
      {"a small negative keeps its sign", On::both, "##.##", {-0.001}, "-0.00"},
      {"no position free for the zero", On::both, ".##", {0.5}, ".50"},
      {"the minus sign takes the only position", On::both, "#.##", {-0.5}, "-.50"},
      {"no position for the minus sign", On::both, ".##", {-0.5}, "%-.50"},
      {"a field without decimals needs its zero", On::both, "#", {-0.3}, "%-0"},
      {"a zero in a one-position field", On::both, "#", {0.3}, "0"},
      {"a negative zero result", On::both, "##", {-0.3}, "-0"},
      {"grouping by threes", On::both, "###,###", {1234.0}, "  1,234"},
      {"grouping fills the field", On::both, "###,###", {123456.0}, "123,456"},
      {"grouping too wide", On::both, "###,###", {1234567.0}, "%1,234,567"},
      {"grouping with a minus sign too wide", On::both, "#,###", {-1234.0}, "%-1,234"},
      {"grouping with a minus sign", On::both, "##,###", {-1234.0}, "-1,234"},
      {"a comma right before the point", On::both, "####,.##", {1234.5}, "1,234.50"},
      {"a comma after the field is copied", On::both, "##, ", {5.0}, " 5, "},
      {"literals copied as they stand", On::both, "+*&!_^$##-", {7.0}, "+*&!_^$ 7-"},
      {"a point with no digit after it is copied", On::both, "a.b", {}, "a.b"},
      {"a lone backslash is copied", On::both, "\\ ##", {3.0}, "\\  3"},
      {"a two-character string field", On::both, "\\\\", {std::string("ABC")}, "AB"},
      {"a 16-bit whole number", On::both, "###", {std::int16_t{-5}}, " -5"},
      {"a 32-bit whole number", On::both, "#########", {std::int32_t{123456789}}, "123456789"},
      {"a long double tie rounds half up", On::both, "#.###", {1.0625L}, "1.063"},
      {"a single on its exact value", On::both, "#.##########", {0.1f}, "0.1000000015"},
      {"an infinity is too wide", On::windows, "###", {std::numeric_limits<double>::infinity()}, "%INF"},
  });
}

// While values remain, the picture is used again from its start. With none left, the literals up
// to the next field are still written and the output ends there: A##B##C with one value gives A
// 1B.
TEST(NumberPictureTest, SeveralValuesAndFields) {
  check({
      {"the picture starts again for the remaining values", On::both, "##|", {1.0, 2.0, 3.0}, " 1| 2| 3|"},
      {"output stops at the first field without a value", On::both, "A##B##C", {1.0}, "A 1B"},
      {"no value at all", On::both, "A##B", {}, "A"},
      {"text and number fields in turn",
       On::both,
       "\\ \\=##;",
       {std::string("X"), 4.0, std::string("YZW"), 5.0},
       "X  = 4;YZW= 5;"},
  });
}

// The excess is measured without the %. In ######## thirteen digits exceed by five, so DOS rounds
// 1234567890123 to the eight that fit and writes 12345679E+05. Commas take positions from the
// digits: #,### keeps four, and 1.0E+10 with its eleven digits gets E+07. Rounding 9.9999999E+20
// to five digits carries into a sixth, so the digits become 10000 and the exponent goes from 16 to
// 17.
TEST(NumberPictureTest, TooWideNumbersByFlavour) {
  check({
      // four extra characters are written in full in both flavours, five go into exponent form in DOS
      {"four extra characters", On::both, "########", {123456789012.0}, "%123456789012"},
      {"five extra characters in exponent form", On::dos, "########", {1234567890123.0}, "%12345679E+05"},
      {"five extra characters in full", On::windows, "########", {1234567890123.0}, "%1234567890123"},
      {"a negative number in exponent form", On::dos, "######.##", {-1.0E+20}, "%-10000.00E+16"},
      {"three exponent digits", On::dos, "#####", {1.0E+200}, "%10000E+196"},
      {"grouping inside the exponent form", On::dos, "#,###", {1.0E+10}, "%1,000E+07"},
      {"exponent form rounding carries", On::dos, "#####", {9.9999999E+20}, "%10000E+17"},
      {"a single in full keeps its exact digits",
       On::windows,
       "######.##",
       {1.7E+38f},
       "%169999997607218212453866206899682148352.00"},
      {"the largest single in exponent form", On::dos, "######.##", {FLT_MAX}, "%340282.35E+33"},
  });
}

// In DOS a too-wide number never needs more than four characters beyond its field (plus the "%"), so the
// fixed-size records that the programs format into always hold the text and its line end.
TEST(NumberPictureTest, DosOverflowTextsStayShort) {
  FlavourScope scope(Flavour::dos);
  // The 13 for ######## is the % plus 8 positions plus 4 more; for ####.##% it is the % plus 7
  // positions plus 4 plus the copied % at the end.
  const struct {
    std::string picture;
    std::size_t longest;
  } pictures[] = {{"########", 13}, {"####.##%", 13}, {"######.##", 22}, {"#########", 22}};
  for (const auto& p : pictures) {
    // The factor varies the leading digits as well as their number, and the bound below FLT_MAX
    // keeps the cast to float finite.
    for (double magnitude = 1; magnitude < 3E38; magnitude *= 7.3) {
      for (double value : {magnitude, -magnitude}) {
        const float single = static_cast<float>(value);
        const std::string text = NumberText::format_picture(p.picture, single);
        SCOPED_TRACE(p.picture + " " + text);
        EXPECT_LE(text.size(), p.longest);
        // These pictures begin with their digit field, so a number that is too wide shows its % as
        // the first character. Without it, padding and literals must fill the picture exactly.
        if (text.front() != '%') {
          EXPECT_EQ(text.size(), p.picture.size());
        }
      }
    }
  }
}

TEST(NumberPictureTest, Failures) {
  const std::string over_24 = "############.############ ";  // 25 digit and point positions
  {
    FlavourScope scope(Flavour::dos);
    EXPECT_EQ(run_error_of([&] { NumberText::format_picture(over_24, 1.5); }), 5);
    // Commas count towards the limit: 15 integer positions, the point and 9 decimals make 25. The
    // next picture has 12 + 1 + 11 = 24 and passes.
    EXPECT_EQ(run_error_of([] { NumberText::format_picture("###,###,###,###.#########", 1.5); }), 5);
    EXPECT_EQ(run_error_of([] { NumberText::format_picture("############.###########", 1.5); }), 0);
  }
  for (Flavour flavour : {Flavour::dos, Flavour::windows}) {
    FlavourScope scope(flavour);
    EXPECT_EQ(run_error_of([] { NumberText::format_picture("###", std::string("text")); }), 13);
    EXPECT_EQ(run_error_of([] { NumberText::format_picture("\\  \\", 1.0); }), 13);
    // A picture without a field fails when there is a value to place; with an empty list it is
    // simply copied, as the a.b row of DigitFieldRules shows.
    EXPECT_EQ(run_error_of([] { NumberText::format_picture("no field", 1.0); }), 5);
  }
}

}  // namespace
}  // namespace console
