// Display formats: every format code's text as a cell shows it, fractions with the approximation mark, date
// and time, bar graphs with their spill (and the cells it must not take), the overflow marker and "ERROR   ".
#include "sumwise/display_formats.h"

#include <gtest/gtest.h>

#include <limits>

#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::live_screen;

class DisplayFormatsTest : public testing::SumwiseTest {};

constexpr char MARK = APPROXIMATION_MARK;

struct ShownCase {
  std::string code;
  CellValue value;
  std::string shown;  // what the cell's 9 columns show (the 9th is left as it was: a blank here)
};

// Draws the cell A1 holding the value in the code at row 3, column 4 and reads back its 9 columns.
std::string shown_text(const FormatCode& code, CellValue value) {
  format_code[1][1] = code;
  cell_value[1][1] = value;
  console::TextConsole::locate(3, 4);
  console::TextConsole::print(std::string(9, ' '));
  console::TextConsole::locate(3, 4);
  draw_cell(1, 1);
  return live_screen().text(3, 4, 12);
}

TEST_F(DisplayFormatsTest, EveryCodeShowsItsNumberText) {
  const std::vector<ShownCase> cases = {
      {"2", 3.14159f, "    3.14 "},
      {"I", 2.5f, "       3 "},
      {"I", -2.5f, "      -3 "},
      {"0", 5, "      5. "},
      {"7", 0.5f, ".5000000 "},
      {"3", 1.2345f, "   1.235 "},  // half up at the last place
      {"%", 0.125f, "  12.50% "},
      {"%", 99.99f, "9999.00% "},
      {"%", 100, ">>>>>>>> "},
      {"2", 123456, ">>>>>>>> "},
      {"2", OVERFLOW_VALUE, ">>>>>>>> "},
      {"2", ERROR_VALUE, "ERROR    "},
      {"%", ERROR_VALUE, "ERROR    "},
      {"I", 12345678, "12345678 "},
      {"I", 123456792.0f, ">>>>>>>> "},
  };
  run([&] {
    for (const ShownCase& shown : cases) {
      EXPECT_EQ(shown_text(shown.code, shown.value), shown.shown) << shown.code << " " << shown.value;
    }
  });
}

TEST_F(DisplayFormatsTest, FractionsRoundToTheirDenominatorAndMarkWhatIsNotExact) {
  const std::string mark(1, MARK);
  const std::vector<ShownCase> cases = {
      {"Q", 3.25f, "   3 1/4 "},
      {"Q", 0.1f, "  " + mark + " 3/32 "},
      {"H", -2.5f, "  -2 1/2 "},
      {"E", 1.0f / 3.0f, "   " + mark + " 3/8 "},
      {"Q", 7, "   7     "},
      {"Q", 0, "   0     "},
      {"Q", 0.001f, "   0     "},  // rounds to nothing: no mark
      {"Q", -7, "  -7     "},
      {"Q", 123.456f, mark + "123 1/2 "},  // sixty-fourths do not fit: eighths
      {"Q", 2.999f, "  " + mark + "2 1/1 "},
      {"T", 0.5f, "     1/2 "},
      {"F", 0.3f, "   " + mark + " 1/4 "},
      {"S", 5.0625f, "  5 1/16 "},
      {"Q", 40000, ">>>>>>>> "},
      {"Q", OVERFLOW_VALUE, ">>>>>>>> "},
      {"Q", 32767.5f, "32767 1/2"},  // nine characters: the cell's ninth column too
      {"H", ERROR_VALUE, "ERROR    "},
      {"X", 0.5f, "     1/2 "},   // an unknown code shows in sixty-fourths
      {"!G", 0.5f, "       1 "},  // a longer code (only a sheet file brings one) shows as a whole number
  };
  run([&] {
    for (const ShownCase& shown : cases) {
      EXPECT_EQ(shown_text(shown.code, shown.value), shown.shown) << shown.code << " " << shown.value;
    }
  });
}

TEST_F(DisplayFormatsTest, AGlobalCellTakesTheGlobalFormat) {
  run([] {
    global_format = "%";
    EXPECT_EQ(shown_text("G", 0.5f), "  50.00% ");
    global_format = "0";
    EXPECT_EQ(shown_text("G", 0.5f), "      1. ");  // half up
    global_format = "!";
    EXPECT_EQ(shown_text("G", 0.5f), "     1/2 ");  // "!" reaches the fraction branch
    global_format = "B";
    cell_value[1][0] = 0;
    EXPECT_EQ(shown_text("G", 5), "         ");  // a bar in column A: its left neighbour is column 0
  });
}

TEST_F(DisplayFormatsTest, DateAndTimeComeFromTheClock) {
  console::HeadlessOptions options;
  options.clock = "1999-07-04 09:05:03";
  run(
      [] {
        EXPECT_EQ(shown_text("D", 0), "07-04-99 ");
        EXPECT_EQ(shown_text("@", 0), "09:05:03 ");
        EXPECT_EQ(build_special_display(1, 1, "I"), std::nullopt);
      },
      options);
}

TEST_F(DisplayFormatsTest, ABarIsItsLeftNeighbourTimesItsValue) {
  const std::string shade(1, BAR_DOUBLE_UNIT);
  const std::string half(1, BAR_SINGLE_UNIT);
  run([&] {
    window_columns = 8;
    // Column B with 5 in column A: 3 gives 15 units, seven shades and a half block.
    format_code[2][2] = "B";
    cell_value[2][1] = 5;
    cell_value[2][2] = 3;
    const DisplayForm form = build_cell_display(2, 2);
    EXPECT_TRUE(form.finished);
    EXPECT_EQ(form.text, std::string(7, BAR_DOUBLE_UNIT) + half + " ");
    // Below 0 or above 32767 units: the overflow marker.
    cell_value[2][1] = 1;
    cell_value[2][2] = -1;
    EXPECT_EQ(build_cell_display(2, 2).text, ">>>>>>>>");
    cell_value[2][1] = 32767;
    cell_value[2][2] = 2;
    EXPECT_EQ(build_cell_display(2, 2).text, ">>>>>>>>");
    cell_value[2][1] = 1e30f;
    cell_value[2][2] = 1e30f;  // beyond the single range
    EXPECT_EQ(build_cell_display(2, 2).text, ">>>>>>>>");
    cell_value[2][1] = 0.5f;
    cell_value[2][2] = 1;  // half a unit rounds to the even 0
    EXPECT_EQ(build_cell_display(2, 2).text, std::string(9, ' '));
  });
}

TEST_F(DisplayFormatsTest, ABarSpillsIntoTheNextVisibleCellsOfItsRow) {
  run([] {
    window_columns = 8;
    // Length 40 (20 characters) in window column 7: 9 there, 9 in column 8, the last 2 dropped.
    format_code[1][7] = "B";
    cell_value[1][6] = 4;
    cell_value[1][7] = 10;
    EXPECT_EQ(build_cell_display(1, 7).text, std::string(9, BAR_DOUBLE_UNIT));
    EXPECT_EQ(format_code[1][8], "!");
    EXPECT_EQ(cell_text[1][8], std::string(9, BAR_DOUBLE_UNIT));
    EXPECT_EQ(format_code[1][9], "");
    EXPECT_EQ(cell_text[1][9], "");
    // A shorter bar leaves the earlier pieces where they are; a longer one renews them.
    cell_value[1][7] = 2;
    build_cell_display(1, 7);
    EXPECT_EQ(cell_text[1][8], std::string(9, BAR_DOUBLE_UNIT));
    cell_value[1][7] = 5;  // 20 units: 10 characters
    build_cell_display(1, 7);
    EXPECT_EQ(cell_text[1][8], std::string(1, BAR_DOUBLE_UNIT) + std::string(8, ' '));
    // Scrolled to the right, the window ends further on.
    window_column_offset = 2;
    cell_value[1][7] = 10;
    build_cell_display(1, 7);
    EXPECT_EQ(cell_text[1][9], std::string(2, BAR_DOUBLE_UNIT) + std::string(7, ' '));
  });
}

TEST_F(DisplayFormatsTest, ABarSpillNeverTakesAUsersCell) {
  run([] {
    window_columns = 8;
    format_code[1][2] = "B";
    cell_value[1][1] = 10;
    cell_value[1][2] = 10;    // 100 units: 50 characters, room for five more cells
    format_code[1][3] = "";   // blank: taken
    format_code[1][4] = "!";  // a user's label: the spill ends before it
    cell_text[1][4] = "Total";
    build_cell_display(1, 2);
    EXPECT_EQ(format_code[1][3], "!");
    EXPECT_EQ(cell_text[1][3], std::string(9, BAR_DOUBLE_UNIT));
    EXPECT_EQ(cell_text[1][4], "Total");
    EXPECT_EQ(format_code[1][5], "");
    // A value or an equation stops it too.
    for (const FormatCode& code : {FormatCode("2"), FormatCode("G")}) {
      format_code[1][3] = code;
      cell_text[1][3] = code == "G" ? "A01+1" : "";
      cell_value[1][3] = 7;
      build_cell_display(1, 2);
      EXPECT_EQ(format_code[1][3], code);
      EXPECT_EQ(cell_value[1][3], 7);
    }
  });
}

TEST_F(DisplayFormatsTest, NoCellContentMakesTheDrawingFail) {
  const std::vector<FormatCode> codes = {"G",   "I", "0", "7", "%",  "H",  "Q",  "D",
                                         "@",   "B", "X", "q", "12", "ZZ", "GG", std::string(1, '\0'),
                                         "\xFF"};
  const std::vector<FormatCode> globals = {"2", "%", "B", "G", "", "!", "12"};
  const std::vector<CellValue> values = {0,
                                         -0.0f,
                                         1e-45f,
                                         -1e-38f,
                                         32767.99f,
                                         -32768,
                                         3e9f,
                                         ERROR_VALUE,
                                         OVERFLOW_VALUE,
                                         -OVERFLOW_VALUE,
                                         std::numeric_limits<CellValue>::max(),
                                         std::numeric_limits<CellValue>::infinity(),
                                         std::numeric_limits<CellValue>::quiet_NaN()};
  run([&] {
    window_columns = 8;
    for (const FormatCode& global : globals) {
      global_format = global;
      for (const FormatCode& code : codes) {
        for (const CellValue value : values) {
          for (const CellValue left : {CellValue{0}, CellValue{-3}, ERROR_VALUE, OVERFLOW_VALUE}) {
            clear_matrix();
            cell_value[1][1] = left;
            format_code[1][2] = code;
            cell_value[1][2] = value;
            console::TextConsole::locate(3, 13);
            draw_cell(1, 2);
          }
        }
      }
    }
  });
}

TEST_F(DisplayFormatsTest, TheFitTestLooksAtTheFirstCharacter) {
  run([] {
    EXPECT_EQ(format_number("########", 12.5), "      13");
    EXPECT_EQ(format_number("####.##%", 10000).front(), '%');
    EXPECT_EQ(format_number("########", 1.7e38).front(), '%');
  });
}

}  // namespace
}  // namespace sumwise
