// The nine-character fields of the display formats: fractions with their tolerances, bars, reals,
// pictures with their rounding, labels, the overflow marker, and the build's route for a number's text.
#include "celora/display_formats.h"

#include <filesystem>

#include "celora/test_support.h"

namespace celora {
namespace {

using testing::evaluate_entry;

class DisplayFormatsTest : public testing::ConsoleTest {};

// The entry is the cell text with its leading format code; the field is compared whole, so its
// blanks count too.
struct FieldCase {
  std::string entry;
  std::string field;
};

// EXPECT_EQ does not stop the loop, so one run reports every failing case, each labelled with its
// entry.
void expect_fields(const std::vector<FieldCase>& cases) {
  for (const FieldCase& entry : cases) {
    EXPECT_EQ(evaluate_entry(entry.entry).field, entry.field) << entry.entry;
  }
}

// A value that is not whole starts at denominator 2 and the first one within tolerance wins,
// unreduced: 3.00001 * 2 rounds to 6 and gives 6/2, not 3/1. 1234567.5 gives 2469135/2, already
// nine characters, so the marker replaces it.
TEST_F(DisplayFormatsTest, FractionsSearchTheDenominatorWithinTheTolerance) {
  run([] {
    expect_fields({
        {"/=2.5", "      5/2"},
        {"/=0.75", "      3/4"},
        {"/=0.1", "     1/10"},
        {"/=-0.5", "     -1/2"},
        {"/=3", "      3/1"},
        {"/=0", "      0/1"},
        {"/=3.141593", "  355/113"},
        {"/=0.123", "  100/813"},
        {"/=0.001", "    1/999"},
        {"/=12.34", "   617/50"},
        {"/=0.00001", "      0/2"},
        {"/=3.00001", "      6/2"},
        {"/=1234567.5", ">>>>>>>>>"},
        {"/=123456.5", " 246913/2"},
    });
  });
}

TEST_F(DisplayFormatsTest, TheFractionSearchEndsBelowAHundredThousand) {
  run([] {
    // Just above 0.00005 the denominator ends near 1/x, the largest the search reaches.
    EXPECT_EQ(fraction_text(0.0000501f).substr(0, 2), "1/");
    // A whole number skips the search. This text has nine characters and still comes back, because
    // the width limit belongs to fraction_field, not to fraction_text.
    EXPECT_EQ(fraction_text(8388608.0f), "8388608/1");
    EXPECT_EQ(fraction_text(-0.25f), "-1/4");
  });
}

// The fraction is dropped by rounding down, so 9.99 still gives nine stars; values from 10 on are
// capped before the conversion to int.
TEST_F(DisplayFormatsTest, BarsShowTheWholePartInStars) {
  run([] {
    expect_fields({
        {"*=3.7", "***      "},
        {"*=-2", "         "},
        {"*=0.5", "         "},
        {"*=5", "*****    "},
        {"*=9", "*********"},
        {"*=9.99", "*********"},
        {"*=250", "*********"},
    });
  });
}

// The typed digits are kept, as 007 shows. A number not below zero gets one leading blank that
// counts towards the width: 12345678 fills the nine characters exactly.
TEST_F(DisplayFormatsTest, RealsShowTheirTextRightAligned) {
  run([] {
    expect_fields({
        {"!=3.14", "     3.14"},
        {"!=007", "      007"},
        {"!=-2.5", "     -2.5"},
        {"!=12345678", " 12345678"},
        {"!@12345678+0", ">>>>>>>>>"},  // its text is 1.234568E+07
        {"!=1234567890", ">>>>>>>>>"},
    });
  });
}

// The minus sign takes a position of the picture: 123456.78 fills all nine, while -123456.78 needs
// ten and becomes the marker.
TEST_F(DisplayFormatsTest, PicturesRoundHalfUpOnTheTextsDecimals) {
  run([] {
    expect_fields({
        {"=1234.5", "  1234.50"},
        {"=-0.5", "    -0.50"},
        {"=1234567", ">>>>>>>>>"},
        {"=123456.78", "123456.78"},
        {"=-12345.67", "-12345.67"},
        {"=-123456.78", ">>>>>>>>>"},
        {"=.045", "     0.05"},
        {"=.125", "     0.13"},
        {"=ABC", "     0.00"},
        {"%=2.5", "        3"},
        {"%=3.7", "        4"},
        {"%=123456789", "123456789"},
        {"%=-12345678", "-12345678"},
        {"%=-123456789", ">>>>>>>>>"},
        {"%=1234567890", ">>>>>>>>>"},
    });
  });
}

TEST_F(DisplayFormatsTest, LabelsAreCutOrPaddedToNineCharacters) {
  run([] {
    expect_fields(
        {{"$HELLO WORLD", "HELLO WOR"}, {"$AB", "AB       "}, {"", "         "}, {"$", "         "}});
  });
}

// The display variables are shared between evaluations, so a bar format left over from the first
// cell would draw the next 4 as four stars.
TEST_F(DisplayFormatsTest, AFormatCodeGovernsItsOwnCellOnly) {
  run([] {
    EXPECT_EQ(evaluate_entry("*@5", 0, 0).field, "ERROR    ");
    EXPECT_EQ(evaluate_entry("=4", 1, 0).field, "     4.00");
    EXPECT_EQ(evaluate_entry("*", 2, 0).field, "         ");
    EXPECT_EQ(evaluate_entry("=4", 3, 0).field, "     4.00");
  });
}

TEST_F(DisplayFormatsTest, NumbersTakeTheBuildsRoute) {
  run([] { EXPECT_EQ(evaluate_entry("=1234.5").field, "  1234.50"); });
  if constexpr (build::NUMBER_ROUTE == build::NumberRoute::scratch_file) {
    // The scratch file holds the last number's picture text and stays after the run.
    EXPECT_EQ(folder_.read_file(SCRATCH_FILE_NAME), "  1234.50\r\n");
  } else {
    EXPECT_FALSE(folder_.has_file(SCRATCH_FILE_NAME));
  }
}

TEST_F(DisplayFormatsTest, AScratchFileThatCannotBeWrittenDoesNotStopTheNumbers) {
  // A folder of that name stands where the file would be created.
  std::filesystem::create_directory(folder_.path() / SCRATCH_FILE_NAME);
  // The failed open is caught and the picture text itself is used; the overflow check comes after
  // that, so 1234567 still gives the marker.
  run([] {
    EXPECT_EQ(evaluate_entry("=1234.5").field, "  1234.50");
    EXPECT_EQ(evaluate_entry("=1234567").field, ">>>>>>>>>");
    EXPECT_EQ(evaluate_entry("%=2.5").field, "        3");
  });
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / SCRATCH_FILE_NAME));
}

TEST_F(DisplayFormatsTest, FormatNumberReadsTheTextWithExtendedPrecision) {
  run([] {
    EXPECT_EQ(format_number(".045", PLAIN_PICTURE), "     0.05");
    EXPECT_EQ(format_number(" 1.7E+38", PLAIN_PICTURE), OVERFLOW_MARKER);
    EXPECT_EQ(format_number("-1.7E+38", INTEGER_PICTURE), OVERFLOW_MARKER);
    // Seven digits and two decimals need ten characters, one more than the picture has.
    EXPECT_EQ(format_number(" 1000000", PLAIN_PICTURE), OVERFLOW_MARKER);
  });
}

}  // namespace
}  // namespace celora
