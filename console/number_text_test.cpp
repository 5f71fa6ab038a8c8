// Tests of number texts (to_text, print_form, write_form) and of reading numbers (parse,
// parse_extended) in both platform flavours.
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "console/internal/test_support.h"
#include "console/types.h"

namespace console {
namespace {

using testing::flavours_of;
using testing::FlavourScope;
using testing::On;
using testing::run_error_of;

// --- Number text ---------------------------------------------------------------------------------------

struct SingleTextCase {
  const char* note;
  // Kept as float so that the call picks the float overload of to_text, with seven digits and "E".
  // The same literal held as a double would take the sixteen-digit overload with "D".
  float value;
  // Holds the whole result including its first character, which is a blank for a value that is not
  // negative and "-" otherwise.
  const char* text;
};

// The float widens to double without loss, and real_text then rounds that exact value. 0.1f is
// slightly above one tenth, gives 1.000000e-01 at seven digits, loses its trailing zeros and comes
// out as " .1".
TEST(NumberTextTest, SinglePrecisionText) {
  // Fixed form needs both at most seven integer digits and a last kept digit no further than the
  // 7th decimal place. 0.0123456 keeps six digits from power -2, so its last place is 6 + 1 = 7
  // and it stays fixed; 0.01234567 keeps seven, reaches place 8 and takes the exponent form.
  // 10000005 rounds to a single kept "1", but its eight integer digits still force the exponent
  // form.
  const SingleTextCase cases[] = {
      {"zero", 0.0f, " 0"},
      {"negative zero shows as zero", -0.0f, " 0"},
      {"whole number", 5.0f, " 5"},
      {"negative", -2.5f, "-2.5"},
      {"no zero before the point", 0.5f, " .5"},
      {"negative fraction", -0.25f, "-.25"},
      {"one tenth is rounded to seven digits", 0.1f, " .1"},
      {"a third keeps seven digits", 1.0f / 3.0f, " .3333333"},
      {"seven integer digits stay fixed", 1234567.0f, " 1234567"},
      {"eight integer digits take the exponent form", 12345678.0f, " 1.234568E+07"},
      {"ten million", 1.0E+07f, " 1E+07"},
      {"exponent form with decimals", 1.5E+08f, " 1.5E+08"},
      {"small negative", -1.0E-09f, "-1E-09"},
      {"small value read back through its text", 1.5E-08f, " 1.5E-08"},
      {"last digit on the 7th decimal place stays fixed", 1.0E-07f, " .0000001"},
      {"last digit on the 8th decimal place goes to the exponent form", 1.2E-07f, " 1.2E-07"},
      {"seven decimals", 0.1234567f, " .1234567"},
      {"seven digits reaching the 8th decimal place", 0.01234567f, " 1.234567E-02"},
      {"six digits ending on the 7th decimal place", 0.0123456f, " .0123456"},
      {"pi to seven digits", 3.14159265f, " 3.141593"},
      {"a seven-digit number with a fraction", 123456.7f, " 123456.7"},
      {"a tie at the eighth digit goes to the even digit, up", 1234567.5f, " 1234568"},
      {"a tie at the eighth digit goes to the even digit, down", 1234566.5f, " 1234566"},
      {"a tie that leaves seven zeros", 10000005.0f, " 1E+07"},
      {"the largest single", FLT_MAX, " 3.402823E+38"},
      {"the smallest single", std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {"the error marker", -1.7E+38f, "-1.7E+38"},
      {"the overflow marker", 1.7E+38f, " 1.7E+38"},
      {"1234.5", 1234.5f, " 1234.5"},
      {"a denominator of two digits", 99.0f, " 99"},
  };
  for (const SingleTextCase& c : cases) {
    SCOPED_TRACE(c.note);
    // The left side is a std::string, so the characters are compared and not the pointers; a
    // missing leading blank fails the case.
    EXPECT_EQ(NumberText::to_text(c.value), c.text);
  }
}

struct DoubleTextCase {
  const char* note;
  // A double here selects the overload with sixteen digits and the exponent letter "D".
  double value;
  const char* text;
};

TEST(NumberTextTest, DoublePrecisionText) {
  // The same two limits hold with sixteen in place of seven. One third has its last digit on place
  // 16 and stays fixed, while one thirtieth starts one place later, reaches 17 and changes form.
  // The exponent is padded to two digits but never cut, hence "D-02" beside "D+100". Infinities
  // and not-a-number values are answered before any digits are produced.
  const DoubleTextCase cases[] = {
      {"a third keeps sixteen digits", 1.0 / 3.0, " .3333333333333333"},
      {"one thirtieth needs the 17th decimal place: exponent form with D", 1.0 / 30.0,
       " 3.333333333333333D-02"},
      {"group value three", 3.0, " 3"},
      {"one tenth", 0.1, " .1"},
      {"sixteen integer digits stay fixed", 1234567890123456.0, " 1234567890123456"},
      {"seventeen integer digits", 1.0E+16, " 1D+16"},
      {"nine integer digits are plain in double", 1.5E+08, " 150000000"},
      {"last digit on the 16th decimal place", 1.0E-16, " .0000000000000001"},
      {"last digit on the 17th decimal place", 1.0E-17, " 1D-17"},
      {"three exponent digits from 100 on", 1.0E+100, " 1D+100"},
      {"three negative exponent digits", 1.0E-100, " 1D-100"},
      {"exponent 99 keeps two digits", 1.0E+99, " 1D+99"},
      {"negative with decimals", -1.5E+300, "-1.5D+300"},
      {"ordinary decimals", 123.456, " 123.456"},
      {"negative zero", -0.0, " 0"},
      {"plus infinity", std::numeric_limits<double>::infinity(), " INF"},
      {"minus infinity", -std::numeric_limits<double>::infinity(), "-INF"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), " NAN"},
  };
  for (const DoubleTextCase& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(NumberText::to_text(c.value), c.text);
  }
}

// Both other forms are built on to_text: print_form adds a blank behind it, write_form takes a
// blank off its front. A change to to_text therefore shows in all three.
TEST(NumberTextTest, WholeNumberTextAndForms) {
  EXPECT_EQ(NumberText::to_text(std::int32_t{0}), " 0");
  EXPECT_EQ(NumberText::to_text(std::int32_t{-5}), "-5");
  EXPECT_EQ(NumberText::to_text(std::int32_t{12690}), " 12690");
  // The smallest value is converted without being negated first, so it cannot overflow on the way
  // to its text.
  EXPECT_EQ(NumberText::to_text(std::int32_t{INT32_MIN}), "-2147483648");
  // the fatal error line: a blank, 9 and a blank
  EXPECT_EQ(NumberText::print_form(std::int32_t{9}), " 9 ");
  EXPECT_EQ(NumberText::print_form(std::int32_t{-5}), "-5 ");
  EXPECT_EQ(NumberText::print_form(80.0f), " 80 ");
  // An unsuffixed literal is a double and goes through the double overload. The sign stands where
  // the blank would be, and the blank behind the number stays.
  EXPECT_EQ(NumberText::print_form(-0.5), "-.5 ");
  // written numbers lose only the leading blank
  EXPECT_EQ(NumberText::write_form(std::int32_t{3}), "3");
  // Only a blank is removed from the front, so a minus sign survives.
  EXPECT_EQ(NumberText::write_form(std::int32_t{-5}), "-5");
  EXPECT_EQ(NumberText::write_form(5.0f), "5");
  EXPECT_EQ(NumberText::write_form(-2.5f), "-2.5");
  EXPECT_EQ(NumberText::write_form(0.5f), ".5");
  EXPECT_EQ(NumberText::write_form(0.0f), "0");
  EXPECT_EQ(NumberText::write_form(1.0E+07f), "1E+07");
  EXPECT_EQ(NumberText::write_form(-1.7E+38f), "-1.7E+38");
  EXPECT_EQ(NumberText::write_form(1.0 / 3.0), ".3333333333333333");
}

// --- Reading a number ------------------------------------------------------------------------------------

struct ParseCase {
  const char* note;
  // Selects the flavours the case runs under, for texts such as "&17" that read as 15 in one and
  // as 0 in the other.
  On on;
  const char* text;
  // Compared for equality without a tolerance, so a reading that is off by one unit in the last
  // place fails.
  double value;
};

// The reader takes a sign, then a prefixed or decimal number, then in DOS a type mark, and leaves
// the rest of the text alone. "12.5%" becomes the whole number 125 with power -1, so 125 / 10 =
// 12.5; the DOS mark then rounds it to 12.
TEST(NumberTextTest, ParseReadsTheNumberAtTheStart) {
  const double infinity = std::numeric_limits<double>::infinity();
  // When the conversion reports a result out of range, the place of the first digit plus the
  // exponent tells overflow from underflow. "1E400" gives 1 + 400 = 401, above zero, so it is too
  // big. ".0000000001E-320" has nine zeros after the point and gives -9 - 320 = -329, so it reads
  // as 0. "0E99999" never gets that far, since a number without a non-zero digit returns as soon
  // as its exponent is read.
  const ParseCase cases[] = {
      {"empty text", On::both, "", 0},
      {"no number", On::both, "abc", 0},
      {"blanks before", On::both, "   12", 12},
      {"blanks inside", On::both, "1 2 3", 123},
      {"blanks before the exponent digits", On::both, "2E 3", 2000},
      {"blanks after the sign", On::both, "- 5", -5},
      {"second point ends the number", On::both, "1.2.3", 1.2},
      {"a lone minus", On::both, "-", 0},
      {"a lone point", On::both, ".", 0},
      {"stops at a dollar", On::both, "1$", 1},
      {"plus sign", On::both, "+9", 9},
      {"two characters with a sign", On::both, "+1", 1},
      {"leading point", On::both, ".5", 0.5},
      {"negative fraction", On::both, "-.25", -0.25},
      {"trailing point", On::both, "5.", 5},
      {"text after the number", On::both, "12abc", 12},
      {"go-to answer column", On::both, "2.5,3.5", 2.5},
      {"an answer that begins with a comma", On::both, ",5", 0},
      {"letters", On::both, "A,B", 0},
      {"exponent with sign", On::both, "1E+05*2", 100000},
      {"exponent taking the following characters", On::both, "1E5*2", 100000},
      {"small exponent", On::both, "1.5E-08", 1.5E-08},
      {"double exponent letter", On::both, "1D3", 1000},
      {"double exponent with sign", On::both, "3.333333333333333D-02", 3.333333333333333E-02},
      {"lower-case exponent", On::both, "1e3", 1000},
      {"exponent letter without digits", On::both, "7E", 7},
      {"sixteen-digit group text", On::both, ".3333333333333333", 0.3333333333333333},
      {"function-key text", On::both, "3.141593", 3.141593},
      {"row text with a percent", On::both, "00%2", 0},
      {"hexadecimal digit", On::both, "&HF", 15},
      {"hexadecimal letter A", On::both, "&HA", 10},
      {"lower-case hexadecimal digit", On::both, "&Hf", 15},
      {"hexadecimal without a digit", On::both, "&H", 0},
      {"hexadecimal prefix and a non-digit", On::both, "&HG", 0},
      {"several hexadecimal digits", On::both, "&HFFFF", 65535},
      {"octal prefix", On::both, "&O17", 15},
      {"bare ampersand starts an octal number", On::dos, "&17", 15},
      {"bare ampersand is no number", On::windows, "&17", 0},
      {"octal stops at 8", On::dos, "&18", 1},
      {"windows reads no type mark", On::windows, "32768%", 32768},
      {"windows reads no long mark", On::windows, "12.5&", 12.5},
      {"type mark double", On::dos, "1.5#", 1.5},
      {"type mark single narrows", On::dos, "0.1!", static_cast<double>(0.1f)},
      {"type mark whole, a half to the even one", On::dos, "12.5%", 12},
      {"type mark whole rounds up", On::dos, "13.5%", 14},
      {"largest 16-bit whole", On::dos, "32767%", 32767},
      {"smallest 16-bit whole", On::dos, "-32768%", -32768},
      {"type mark after a blank", On::dos, "5 %", 5},
      {"type mark after a hexadecimal number", On::dos, "&HF%", 15},
      {"long mark", On::dos, "40000&", 40000},
      {"the type mark ends the number", On::dos, "12%34", 12},
      {"beyond the double range in windows", On::windows, "1E400", infinity},
      {"beyond the double range, negative", On::windows, "-1E400", -infinity},
      {"below the double range reads as zero", On::both, "1E-400", 0},
      {"many digits below the range", On::both, ".0000000001E-320", 0},
      {"zero with a huge exponent", On::both, "0E99999", 0},
      {"largest double", On::both, "1.7976931348623157E+308", DBL_MAX},
  };
  for (const ParseCase& c : cases) {
    for (Flavour flavour : flavours_of(c.on)) {
      // A case for both flavours runs twice under one note, so the flavour is added to tell the
      // two runs apart in a failure.
      SCOPED_TRACE(std::string(c.note) + (flavour == Flavour::dos ? " (dos)" : " (windows)"));
      // Must stand before the call: the reader asks is_dos() once, in its constructor, and keeps
      // the answer for the whole reading.
      FlavourScope scope(flavour);
      // The text becomes a temporary string that lives to the end of this statement, which covers
      // the reader's stored reference to it.
      EXPECT_EQ(NumberText::parse(c.text), c.value);
    }
  }
}

struct ParseErrorCase {
  const char* note;
  const char* text;
  // The run error number expected: 6 for a number out of range, 13 for a whole number that does
  // not fit its type mark.
  int error;
};

TEST(NumberTextTest, ParseFailuresOfTheDosFlavour) {
  // The range of a whole mark is tested after rounding: 32767.5 goes to the even 32768, one above
  // the 16-bit limit. 1E39 is well inside the double range and passes the check in read, so its
  // error 6 arises later, when the "!" mark narrows it through to_single.
  const ParseErrorCase cases[] = {
      {"16-bit whole mark on a number too big", "32768%", 13},
      {"16-bit whole mark on a number too small", "-32769%", 13},
      {"a half that rounds out of the 16-bit range", "32767.5%", 13},
      {"32-bit whole mark on a number too big", "2147483648&", 13},
      {"beyond the double range", "1E400", 6},
      {"beyond the double range, negative", "-1E400", 6},
      {"beyond the double range by rounding", "1.7976931348623159E+308", 6},
      {"single mark on a number beyond the single range", "1E39!", 6},
  };
  FlavourScope scope(Flavour::dos);
  for (const ParseErrorCase& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(run_error_of([&] { NumberText::parse(c.text); }), c.error);
  }
}

// ".045" is read as 45 / 1000. Both numbers are exact in either type, so the two readings differ
// only in where the single division rounds.
TEST(NumberTextTest, ParseExtendedReadsWithSixtyFourBits) {
  for (Flavour flavour : {Flavour::dos, Flavour::windows}) {
    FlavourScope scope(flavour);
    // the display text .045 read with 64 bits is not the double reading of it
    EXPECT_EQ(NumberText::parse_extended(".045"), 0.045L);
    // Widening the double loses nothing, so a strict difference proves that the extended reading
    // did not pass through a double.
    EXPECT_LT(static_cast<long double>(NumberText::parse(".045")), NumberText::parse_extended(".045"));
    EXPECT_EQ(NumberText::parse_extended("123456789"), 123456789.0L);
    EXPECT_EQ(NumberText::parse_extended("-1.5E-08"), -1.5E-08L);
    EXPECT_EQ(NumberText::parse_extended("&HF"), 15.0L);
    EXPECT_EQ(NumberText::parse_extended("no number"), 0.0L);
  }
  {
    FlavourScope scope(Flavour::windows);
    // 1E400 lies beyond a double but within a long double with a 64-bit significand, so windows
    // keeps it finite; 1E5000 exceeds that type too and becomes infinity.
    EXPECT_EQ(NumberText::parse_extended("1E400"), 1E400L);
    EXPECT_TRUE(std::isinf(NumberText::parse_extended("1E5000")));
  }
  FlavourScope scope(Flavour::dos);
  // DOS checks the value against DBL_MAX even in an extended reading, so the number that windows
  // accepts above raises 6 here.
  EXPECT_EQ(run_error_of([] { NumberText::parse_extended("1E400"); }), 6);
  EXPECT_EQ(run_error_of([] { NumberText::parse_extended("70000%"); }), 13);
}

// Readings on either side of the limits of the exact whole-number route (2^53 and 10^22 for a double,
// 19 digits and 10^27 with 64 bits), and with blanks among the digits: each is the correctly rounded
// reading of the same digits that the C library gives.
TEST(NumberTextTest, ReadingsAtTheLimitsOfTheExactRouteAreCorrectlyRounded) {
  struct Case {
    const char* text;
    // strtod and strtold stop at a blank inside a number, so texts with inner blanks need this
    // form without them.
    const char* plain;  // the same number for strtod and strtold
  };
  // 9007199254740993 is 2^53 + 1: too large for the short double route, yet its 16 digits still
  // take the short extended one. Twenty digits send both types the long way. Leading zeros are not
  // significant, but those after the point still lower the power, so the text with 29 of them
  // before its 1 ends at power -30 and leaves the short route. "1 2 . 5 E 1" is 125 with power -1
  // + 1 = 0.
  const std::vector<Case> cases = {
      {"9007199254740992", "9007199254740992"},
      {"9007199254740993", "9007199254740993"},
      {"9007199254740995", "9007199254740995"},
      {"1234567890123456789", "1234567890123456789"},
      {"12345678901234567891", "12345678901234567891"},
      {"3E22", "3E22"},
      {"3E23", "3E23"},
      {"1.7E-22", "1.7E-22"},
      {"1.7E-23", "1.7E-23"},
      {"7E27", "7E27"},
      {"7E28", "7E28"},
      {"123456789E-27", "123456789E-27"},
      {"123456789E-28", "123456789E-28"},
      {"0.000000000000000000000000000001", "1E-30"},
      {"1 2 . 5 E 1", "125"},
      {"00012.50000", "12.5"},
      {".1", ".1"},
      {"0.3", "0.3"},
  };
  // None of these texts has a type mark or leaves the double range, so both flavours must give the
  // same number.
  for (Flavour flavour : {Flavour::dos, Flavour::windows}) {
    FlavourScope scope(flavour);
    for (const Case& c : cases) {
      EXPECT_EQ(NumberText::parse(c.text), std::strtod(c.plain, nullptr)) << c.text;
      EXPECT_EQ(NumberText::parse_extended(c.text), std::strtold(c.plain, nullptr)) << c.text;
      // The sign is applied after rounding, so a negative reading must be the exact mirror of the
      // positive one.
      EXPECT_EQ(NumberText::parse(std::string("-") + c.text), -std::strtod(c.plain, nullptr)) << c.text;
    }
  }
}

}  // namespace
}  // namespace console
