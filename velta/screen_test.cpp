// The worksheet screen: column bar, row numbers and cells as rows of text and colours; the window's
// edges; the cell drawing by format; the status rows; the one-row scrolls; and the cells that cannot
// be drawn, which stay blank instead of failing.
#include "velta/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::attributes_are;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::put_formula;
using testing::put_value;
using testing::run_on_worksheet;
using testing::screen_row;
using testing::screen_text;

std::string with_text_at(std::string row, int column, const std::string& text) {
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

TEST(Screen, EmptyWorksheetFromA1) {
  const console::HeadlessResult result = run_on_worksheet([] {
    EXPECT_EQ(window_right, 7);
    EXPECT_EQ(window_bottom, 22);
    EXPECT_TRUE(highlight_on);
  });
  // The column bar: letters at the middle of each 10-wide column, A to G; H would end past column 79.
  std::string bar(80, ' ');
  for (std::size_t column = 0; column < 7; ++column) bar[11 + 10 * column] = static_cast<char>('A' + column);
  EXPECT_EQ(screen_row(result, 3), bar);
  EXPECT_TRUE(attributes_are(result, 3, 1, 79, HIGHLIGHT));
  EXPECT_EQ(testing::screen_attribute(result, 3, 80), NORMAL);
  // Row numbers in print form from column 1, black on cyan; the cells blank.
  for (int row = 4; row <= 25; ++row) {
    const std::string number = " " + std::to_string(row - 3) + " ";
    EXPECT_EQ(screen_text(result, row, 1, 6), number + std::string(6 - number.size(), ' ')) << row;
    EXPECT_TRUE(attributes_are(result, row, 1, 6, HIGHLIGHT)) << row;
    EXPECT_EQ(screen_text(result, row, 7, 80), std::string(74, ' ')) << row;
  }
  // The cursor cell A1 black on cyan, the rest of the grid normal.
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(result, 4, 17, 78, NORMAL));
  EXPECT_TRUE(attributes_are(result, 5, 7, 78, NORMAL));
  // Rows 1 and 2: the address of A1 with the row's leading blank.
  EXPECT_EQ(screen_row(result, 1), std::string(80, ' '));
  EXPECT_EQ(screen_row(result, 2), with_text_at(std::string(80, ' '), 1, "A 1:"));
  EXPECT_TRUE(attributes_are(result, 2, 1, 80, NORMAL));
}

TEST(Screen, VisibleColumnsFollowTheWidths) {
  run_on_worksheet([] {
    column_widths.fill(2);
    redraw();
    EXPECT_EQ(window_right, MAX_VISIBLE_COLUMNS);  // thirty columns, no more
    column_widths.fill(DEFAULT_COLUMN_WIDTH);
    column_widths[1] = 74;
    cursor_column = 1;
    redraw();
    EXPECT_EQ(window_right, 0);   // no visible column
    EXPECT_EQ(cursor_column, 0);  // the cursor pulled back to it
    column_widths[1] = 73;
    cursor_column = 1;
    redraw();
    EXPECT_EQ(window_right, 1);
  });
}

TEST(Screen, CellsDrawnByTheirFormat) {
  const struct {
    const char* text;
    std::int16_t format_code;
    std::int16_t decimals;
    const char* shown;
  } cases[] = {
      {"1234.5", format::GENERAL, 3, " 1234.500 "},
      {"1234.5", format::DOLLAR, 3, "$1,234.50 "},
      {".25", format::PERCENT, 3, "  25.000% "},
      {"1234.5", format::COMMA, 3, "1,234.500 "},
      {"-2.5", format::GENERAL, 1, "     -2.5 "},
      {"5", format::GENERAL, 0, "       5. "},
      {"\"Total", format::GENERAL, 3, "Total     "},
      {"\"A label longer than ten", format::GENERAL, 3, "A label lo"},
      {"abc", format::GENERAL, 3, "bc        "},
      {"7", 0, 3, "          "},
      {"", format::GENERAL, 3, "          "},
      {"\"", format::GENERAL, 3, "          "},
  };
  for (const auto& each : cases) {
    const console::HeadlessResult result = run_on_worksheet([&] {
      put_value(2, 1, each.text);
      value_table[1].format_code = each.format_code;
      value_table[1].decimals = each.decimals;
      redraw();
    });
    const std::string shown = each.shown;
    EXPECT_EQ(screen_text(result, 4, 17, 16 + static_cast<int>(shown.size())), shown) << each.text;
    EXPECT_TRUE(attributes_are(result, 4, 17, 26, NORMAL)) << each.text;
  }
}

TEST(Screen, DollarAtWidthNineKeepsItsLiteralComma) {
  const console::HeadlessResult result = run_on_worksheet([] {
    column_widths[2] = 9;
    put_value(2, 1, "1.5");
    value_table[1].format_code = format::DOLLAR;
    redraw();
  });
  EXPECT_EQ(screen_text(result, 4, 17, 25), "$,  1.50 ");
}

TEST(Screen, CursorCellAndStatusRows) {
  const console::HeadlessResult result = run_on_worksheet([] {
    put_value(2, 3, "\"Sales");
    put_value(3, 3, "6");
    put_formula(3, 3, "A1*2");
    cursor_column = 2;
    cursor_row = 3;
    redraw();
    cursor_column = 3;
    redraw();
  });
  // C3 highlighted, B3 drawn plain; row 2 shows the formula, not the value.
  EXPECT_EQ(screen_text(result, 6, 17, 36), "Sales         6.000 ");
  EXPECT_TRUE(attributes_are(result, 6, 17, 26, NORMAL));
  EXPECT_TRUE(attributes_are(result, 6, 27, 36, HIGHLIGHT));
  EXPECT_EQ(screen_text(result, 2, 1, 20), "C 3:   A1*2         ");
  const console::HeadlessResult label = run_on_worksheet([] {
    put_value(2, 3, "\"Sales");
    cursor_column = 2;
    cursor_row = 3;
    redraw();
  });
  EXPECT_EQ(screen_text(label, 2, 1, 20), "B 3:   \"Sales       ");
}

TEST(Screen, LongStatusTextRunsOntoTheColumnBar) {
  const std::string text = "\"" + std::string(80, 'x');
  const console::HeadlessResult result = run_on_worksheet([&] {
    put_value(1, 1, text);
    redraw();
  });
  // Too long for the rest of row 2, the text starts on row 3 and runs on to row 4.
  EXPECT_EQ(screen_text(result, 2, 1, 80), "A 1:" + std::string(76, ' '));
  EXPECT_EQ(screen_row(result, 3), text.substr(0, 80));
  EXPECT_EQ(screen_text(result, 4, 1, 1), "x");
}

TEST(Screen, WindowPastTheLastColumnIsASubscriptOutOfRange) {
  run_on_worksheet([] {
    // The bar looks at the column after the last that fits, so the window may start at most seven
    // columns of 10 before the last column.
    window_left = 1993;
    cursor_column = 1993;
    redraw();
    EXPECT_EQ(window_right, 1999);
    window_left = 1994;
    const console::RunError error = testing::run_error_of(redraw);
    EXPECT_EQ(error.number, 9);
    EXPECT_EQ(error.place, line::HEADERS_PAST_LAST_COLUMN);
  });
}

TEST(Screen, WindowBelowColumnOneDrawsBlankColumns) {
  const console::HeadlessResult result = run_on_worksheet([] {
    put_value(1, 1, "1");
    window_left = -3;
    cursor_column = 1;
    redraw();
    EXPECT_EQ(window_right, 7);
  });
  EXPECT_EQ(screen_text(result, 3, 1, 14), "           A  ");
  EXPECT_EQ(screen_text(result, 4, 7, 16), "    1.000 ");
}

TEST(Screen, CellsThatCannotBeDrawnStayBlank) {
  // Widths a format cannot use, texts that cannot be read back as numbers, unknown format codes and
  // cells pushed off the screen: the redraw goes on and the cells stay blank.
  const console::HeadlessResult result = run_on_worksheet([] {
    column_widths[2] = 0;
    column_widths[3] = 1;
    column_widths[5] = -5;
    put_value(2, 1, "5");       // Dollar at width 0
    put_value(3, 1, "5");       // Dollar at width 1
    put_value(4, 1, "1E400");   // beyond the double range
    put_value(4, 2, "40000%");  // a type mark the number does not fit
    put_value(4, 3, "5");       // an unknown format code
    put_value(4, 4, "5");       // negative decimals
    put_value(5, 1, "5");       // negative width
    put_value(5, 2, "\"label");
    for (int slot = 1; slot <= 3; ++slot)
      value_table[static_cast<std::size_t>(slot)].format_code = format::DOLLAR;
    value_table[5].format_code = 300;
    value_table[6].decimals = -1;
    redraw();
    column_widths[1] = -40;  // the next columns start left of the screen
    redraw();
  });
  EXPECT_EQ(result.end, "program 0");
}

TEST(Screen, CellsOfPastDrawsStayBesideNarrowPictures) {
  // A Dollar picture narrower than the column leaves the rest of the column as it was.
  const console::HeadlessResult result = run_on_worksheet([] {
    column_widths[2] = 24;
    put_value(2, 1, "\"" + std::string(24, 'z'));
    redraw();
    value_table[1].text = "5";
    value_table[1].format_code = format::DOLLAR;
    draw_visible_cells(2, 2, 1, 1, 1);
  });
  EXPECT_EQ(screen_text(result, 4, 17, 40), "$              5.00zzzzz");
}

TEST(Screen, RowScrollsCopyCellsAndColours) {
  const console::HeadlessResult result = run_on_worksheet([] {
    console::TextConsole::write_cell(5, 80, {'u', 0x1E});
    console::TextConsole::write_cell(24, 3, {'d', 0x4F});
    console::TextConsole::write_cell(4, 1, {'t', 0x30});
    scroll_rows_up();    // rows 5 to 25 one up
    scroll_rows_down();  // rows 4 to 24 one down
  });
  // 'u' went from row 5 to 4 and back to 5; 'd' from 24 to 23 and back; row 4 kept what row 5 had.
  EXPECT_EQ(screen_text(result, 5, 80, 80), "u");
  EXPECT_EQ(testing::screen_attribute(result, 5, 80), 0x1E);
  EXPECT_EQ(screen_text(result, 24, 3, 3), "d");
  EXPECT_EQ(testing::screen_attribute(result, 24, 3), 0x4F);
  EXPECT_EQ(screen_text(result, 4, 80, 80), "u");
  EXPECT_EQ(screen_text(result, 5, 1, 3), " 2 ");
  // Row 25 kept its own content after the upward copy, then took it back from row 24.
  EXPECT_EQ(screen_text(result, 25, 1, 4), " 22 ");
}

TEST(Screen, PrintAtPlacesFromZero) {
  const console::HeadlessResult result = run_on_worksheet([] {
    print_at(0, 1);
    console::TextConsole::print("here");
    print_at(75, 0);
    console::TextConsole::print("edge");
  });
  EXPECT_EQ(screen_text(result, 2, 1, 4), "here");
  EXPECT_EQ(screen_text(result, 1, 76, 79), "edge");
}

}  // namespace
}  // namespace velta
