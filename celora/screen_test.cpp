// The grid screen as a redraw leaves it: every row's text and colours, the file name field, headers and
// labels beyond the grid, the status row, and the places that no redraw writes.
#include "celora/screen.h"

#include "celora/test_support.h"

namespace celora {
namespace {

using testing::screen_attribute;
using testing::screen_row;
using testing::screen_text;
using testing::set_cell;

// Tests set the program state and draw inside `run`, then compare the returned screen with text
// and colours worked out by hand. Where a later redraw would overwrite what matters, or a stored
// value is wanted, the checks sit inside the run instead. Screen rows and columns count from 1,
// grid columns and rows from 0, so grid cell (column, row) in an unscrolled window starts at
// screen column 6 + 9 * column of screen row 3 + row.
class ScreenTest : public testing::ConsoleTest {};

constexpr char BAR = '\xB3';
// The high four bits hold the background and the low four the foreground: 0x0C is 12 on 0, 0x70 is
// 0 on 7 and 0x3E is 14 on 3.
constexpr console::TextAttribute TITLE_COLOURS = 0x0C;
constexpr console::TextAttribute HEADER_COLOURS = 0x70;
constexpr console::TextAttribute CELL_COLOURS = 0x07;
constexpr console::TextAttribute CURSOR_COLOURS = 0x3E;
constexpr console::TextAttribute STATUS_COLOURS = 0x02;
constexpr console::TextAttribute LEGEND_COLOURS = 0x0E;

const std::string TITLE(build::TITLE_ROW_TEXT);

// Covers the whole screen with "X" in colours 1 on 0, as earlier output would have left it.
void cover_screen() {
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      console::TextConsole::write_cell(row, column, console::ScreenCell{'X', 0x01});
    }
  }
}

// The nine characters of a cell field on screen, read back while the program runs.
std::string field_on_screen(int screen_row_number, int first_column) {
  // Needed where one run redraws twice, because the result returned by `run` shows the screen only
  // as the last redraw left it.
  std::string field;
  for (int column = first_column; column < first_column + CELL_WIDTH; ++column) {
    field += static_cast<char>(console::TextConsole::read_cell(screen_row_number, column).character);
  }
  return field;
}

// Builds the expected row apart from the drawing code, whose own helper is local to its file. The
// widths add up to the full row: 4 blanks, 8 fields of 9, then the closing bar and 3 blanks make
// 80.
std::string header_row_for(int first_column) {
  std::string row = "    ";
  for (int column = first_column; column < first_column + VISIBLE_COLUMNS; ++column) {
    row += column < MATRIX_SIZE
               ? std::string(1, BAR) + "   " + two_digit_text(static_cast<std::int16_t>(column)) + "   "
               : std::string(1, BAR) + std::string(8, ' ');
  }
  return row + BAR + "   ";
}

TEST_F(ScreenTest, TwoDigitTextKeepsTheLastTwoDigits) {
  run([] {
    // The number's text starts with a sign or a blank, which is dropped before padding: -5 gives
    // "5", then "005", then "05". 123 gives "00123", of which "23" stays, so numbers from 100 up
    // lose their leading digits.
    const std::vector<std::pair<int, std::string>> cases = {{0, "00"},   {5, "05"},   {42, "42"}, {99, "99"},
                                                            {100, "00"}, {123, "23"}, {-5, "05"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(two_digit_text(static_cast<std::int16_t>(n)), text) << n;
  });
}

TEST_F(ScreenTest, TheStatusTextShowsCoordinatesRawTextAndValue) {
  run([] {
    cursor_column = 3;
    cursor_row = 12;
    EXPECT_EQ(cell_line_text(), "C03:R12 (blank) [ 0 ]");
    cursor_column = 0;
    cursor_row = 0;
    set_cell(0, 0, "=2.5", 2.5f);
    EXPECT_EQ(cell_line_text(), "C00:R00 =2.5 [ 2.5 ]");
    cursor_column = 1;
    cursor_row = 2;
    // The status text shows the stored value and evaluates nothing: 6 appears although the formula
    // refers to cell 0,0, which holds 2.5.
    set_cell(1, 2, "@#00,00+1", 6);
    EXPECT_EQ(cell_line_text(), "C01:R02 @#00,00+1 [ 6 ]");
    // A minus sign takes the place of the blank before a positive number, hence "[-3.5 ]" beside
    // "[ 6 ]".
    set_cell(1, 2, "=-3.5", -3.5f);
    EXPECT_EQ(cell_line_text(), "C01:R02 =-3.5 [-3.5 ]");
  });
}

TEST_F(ScreenTest, ARedrawWritesEveryRowInItsColours) {
  const console::HeadlessResult result = run([] {
    console::TextConsole::clear();
    // The stored value is 0, so the 2.50 expected on screen can only come from the redraw
    // evaluating the text.
    set_cell(0, 0, "=2.5", 0);
    set_cell(1, 0, "$LABEL", 0);
    set_cell(0, 1, "\\=", 0);
    cursor_column = 1;
    cursor_row = 0;
    current_file_name = "data.cld";
    redraw();
  });
  EXPECT_EQ(screen_text(result, 1, 1, static_cast<int>(TITLE.size())), TITLE);
  EXPECT_EQ(screen_attribute(result, 1, 1), TITLE_COLOURS);
  EXPECT_EQ(screen_text(result, 1, 60, 71), "DATA.CLD    ");
  EXPECT_EQ(screen_attribute(result, 1, 71), TITLE_COLOURS);

  EXPECT_EQ(screen_row(result, 2), header_row_for(0));
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(screen_attribute(result, 2, column), HEADER_COLOURS);

  EXPECT_EQ(screen_text(result, 3, 1, 5), std::string(" 00 ") + BAR);
  // The last visible grid row is 19, as 19 - 0 + 3 gives screen row 22.
  EXPECT_EQ(screen_text(result, 22, 1, 5), std::string(" 19 ") + BAR);
  EXPECT_EQ(screen_attribute(result, 3, 5), HEADER_COLOURS);
  EXPECT_EQ(screen_text(result, 3, 6, 14), "     2.50");
  EXPECT_EQ(screen_attribute(result, 3, 6), CELL_COLOURS);
  EXPECT_EQ(screen_text(result, 3, 15, 23), "LABEL    ");
  // The cursor colours cover the whole field of column 1, the padding after LABEL included, and
  // stop before column 24.
  for (int column = 15; column <= 23; ++column)
    EXPECT_EQ(screen_attribute(result, 3, column), CURSOR_COLOURS);
  EXPECT_EQ(screen_attribute(result, 3, 24), CELL_COLOURS);
  EXPECT_EQ(screen_text(result, 4, 6, 14), "=========");
  EXPECT_EQ(screen_text(result, 22, 69, 77), std::string(9, ' '));

  EXPECT_EQ(screen_text(result, 23, 1, 79), text_field("C01:R00 $LABEL [ 0 ]", 79));
  EXPECT_EQ(screen_attribute(result, 23, 1), STATUS_COLOURS);
  EXPECT_EQ(screen_attribute(result, 23, 30), CELL_COLOURS);  // blanked in 7 on 0 first

  EXPECT_EQ(screen_text(result, 24, 1, 78),
            "F1=HELP F2=EDIT       F3=LOAD    F4=SAVE   F5=GOTO F6=INSERT F7=DELETE F8=DOS ");
  EXPECT_EQ(screen_text(result, 25, 1, 42), "F9=QUIT F10=CLEAR ALL F11=MEMORY F12=PRINT");
  EXPECT_EQ(screen_attribute(result, 24, 1), LEGEND_COLOURS);
  EXPECT_EQ(screen_attribute(result, 25, 42), LEGEND_COLOURS);

  // The check keeps `back()` from being called on an empty list. Position 24 1 shows that the
  // status row is written after the legend, since its closing new line leaves the cursor there;
  // the title row hid it.
  ASSERT_FALSE(result.dumps.empty());
  EXPECT_NE(result.dumps.back().find("\ncursor 24 1 hidden\n"), std::string::npos);
}

TEST_F(ScreenTest, PlacesThatNoRedrawWritesKeepEarlierOutput) {
  const console::HeadlessResult result = run([] {
    cover_screen();
    // The title row sets only its foreground, so the background must already be 0 for it to come
    // out as 12 on 0.
    console::TextConsole::set_colors(7, 0);
    redraw();
  });
  const std::string x30(30, 'X');
  // The title must be at most 59 characters long, because the subtraction is unsigned and would
  // wrap round for a longer one.
  EXPECT_EQ(screen_text(result, 1, static_cast<int>(TITLE.size()) + 1, 59),
            std::string(59 - TITLE.size(), 'X'));
  EXPECT_EQ(screen_text(result, 1, 72, 80), std::string(9, 'X'));
  EXPECT_EQ(screen_text(result, 1, 60, 71), std::string(12, ' '));  // an empty file name pads the field
  // The label takes columns 1 to 5 and the eight cell fields 6 to 77, so the last three columns
  // stay as they were.
  for (int row = 3; row <= 22; ++row) EXPECT_EQ(screen_text(result, row, 78, 80), "XXX") << row;
  EXPECT_EQ(screen_text(result, 23, 80, 80), "X");
  EXPECT_EQ(screen_text(result, 24, 79, 80), "XX");
  EXPECT_EQ(screen_text(result, 25, 43, 80), std::string(38, 'X'));
  EXPECT_EQ(screen_attribute(result, 25, 80), 0x01);
}

// The colours that a redraw leaves at (row, column) with the cursor cell at screen column
// `cursor_field` of row 3 and a status text of `status_length` characters; EARLIER where no redraw
// writes.
constexpr console::TextAttribute EARLIER = 0x01;

// The rows are tested from the top down, so each later test relies on the earlier returns: `row <=
// 22` means 3 to 22, and the last line is row 25.
console::TextAttribute expected_colours(int row, int column, int cursor_field, int status_length) {
  const int title_length = static_cast<int>(TITLE.size());
  if (row == 1) {
    if (column <= title_length || (column >= 60 && column <= 71)) return TITLE_COLOURS;
    return EARLIER;
  }
  if (row == 2) return HEADER_COLOURS;
  if (row <= 22) {
    if (column <= 5) return HEADER_COLOURS;
    if (column >= 78) return EARLIER;
    if (row == 3 && column >= cursor_field && column < cursor_field + CELL_WIDTH) return CURSOR_COLOURS;
    return CELL_COLOURS;
  }
  if (row == 23) {
    // The status text is tested before the blanks, because it is written over the 79 blanks that
    // clear the row.
    if (column <= status_length) return STATUS_COLOURS;
    return column <= 79 ? CELL_COLOURS : EARLIER;
  }
  if (row == 24) return column <= 78 ? LEGEND_COLOURS : EARLIER;
  return column <= 42 ? LEGEND_COLOURS : EARLIER;
}

TEST_F(ScreenTest, EveryPlaceOfTheScreenHasItsColours) {
  const console::HeadlessResult result = run([] {
    cover_screen();
    console::TextConsole::set_colors(7, 0);
    // The stored 0 has become 1 in the expected status text, so the cells must be evaluated before
    // the status row is drawn.
    set_cell(2, 0, "=1", 0);
    cursor_column = 2;
    current_file_name = "X.CLD";
    redraw();
  });
  const int status_length = static_cast<int>(std::string("C02:R00 =1 [ 1 ]").size());
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      // Grid column 2 starts at screen column 6 + 2 * 9 = 24.
      const console::TextAttribute expected = expected_colours(row, column, 24, status_length);
      EXPECT_EQ(screen_attribute(result, row, column), expected) << "row " << row << ", column " << column;
      // Earlier output keeps its characters too.
      if (expected == EARLIER) {
        EXPECT_EQ(screen_text(result, row, column, column), "X") << "row " << row << ", column " << column;
      }
    }
  }
}

TEST_F(ScreenTest, TheFileNameFieldIsCutOrPaddedToTwelveCharacters) {
  const console::HeadlessResult longer = run([] {
    current_file_name = "averylongname.CLD";
    redraw();
    current_file_name = "b.cld";
    redraw();
  });
  // The shorter name must wipe out the longer one drawn before it, which the seven padding blanks
  // do.
  EXPECT_EQ(screen_text(longer, 1, 60, 71), "B.CLD       ");
  const console::HeadlessResult cut = run([] {
    current_file_name = "averylongname.CLD";
    redraw();
  });
  EXPECT_EQ(screen_text(cut, 1, 60, 71), "AVERYLONGNAM");
}

TEST_F(ScreenTest, PlacesBeyondTheGridShowOnlyTheirHeadersAndLabels) {
  // With the window starting here, only five columns and five rows lie inside the grid; the other
  // three columns and fifteen rows fall beyond it.
  const int corner = MATRIX_SIZE - 5;
  const console::HeadlessResult result = run([corner] {
    cover_screen();
    console::TextConsole::set_colors(7, 0);
    window_left = static_cast<std::int16_t>(corner);
    window_top = static_cast<std::int16_t>(corner);
    cursor_column = static_cast<std::int16_t>(corner);
    cursor_row = static_cast<std::int16_t>(corner);
    set_cell(MATRIX_SIZE - 1, MATRIX_SIZE - 1, "=7", 0);
    redraw();
  });
  EXPECT_EQ(screen_row(result, 2), header_row_for(corner));
  EXPECT_EQ(screen_text(result, 2, 77, 80), std::string(1, BAR) + "   ");
  // Rows corner to MATRIX_SIZE - 1 are on screen rows 3 to 7.
  EXPECT_EQ(screen_text(result, 7, 1, 5),
            " " + two_digit_text(static_cast<std::int16_t>(MATRIX_SIZE - 1)) + " " + BAR);
  // The last grid column is the fifth visible one, so its field starts at 6 + 4 * 9 = 42.
  EXPECT_EQ(screen_text(result, 7, 42, 50), "     7.00");
  // The three fields beyond the grid, 27 characters, are not even blanked and keep the covering
  // text.
  EXPECT_EQ(screen_text(result, 7, 51, 77), std::string(27, 'X'));
  for (int row = 8; row <= 22; ++row) {
    EXPECT_EQ(screen_text(result, row, 1, 5), std::string("    ") + BAR) << row;
    EXPECT_EQ(screen_text(result, row, 6, 77), std::string(72, 'X')) << row;
  }
}

TEST_F(ScreenTest, ALongEntryRunsOnFromTheStatusRow) {
  const std::string entry = "$" + std::string(99, 'A');
  const console::HeadlessResult result = run([&] {
    set_cell(0, 0, entry, 0);
    redraw();
  });
  // This is 8 + 100 + 1 + 5 = 114 characters: 80 fill the first row and 34 run on over the start
  // of the legend.
  const std::string status = "C00:R00 " + entry + " [ 0 ]";
  // The new line after it leaves row 24; in the DOS build, whose print window ends at row 24, that
  // scrolls rows 1 to 24 up by one.
  const int first_row = build::IS_DOS ? 22 : 23;
  EXPECT_EQ(screen_row(result, first_row), status.substr(0, 80));
  EXPECT_EQ(screen_text(result, first_row + 1, 1, static_cast<int>(status.size()) - 80), status.substr(80));
}

TEST_F(ScreenTest, CellsAreEvaluatedInScreenOrder) {
  run([] {
    // Both formulas read cell 0,1, which is drawn after 0,0 and before 1,1.
    set_cell(0, 0, "@#00,01+0", 0);
    set_cell(1, 1, "@#00,01+0", 0);
    set_cell(0, 1, "=5", 0);
    redraw();
    // Cell 0,1 still held its stored 0 when this formula was evaluated. Cell 1,1 came after it and
    // already read 5; only the second redraw brings 5 to cell 0,0.
    EXPECT_EQ(field_on_screen(3, 6), "     0.00");
    EXPECT_EQ(field_on_screen(4, 15), "     5.00");
    redraw();
    EXPECT_EQ(field_on_screen(3, 6), "     5.00");
  });
}

TEST_F(ScreenTest, CellsOutsideTheWindowKeepTheirValues) {
  run([] {
    set_cell(VISIBLE_COLUMNS, 0, "=5", 1);  // just right of the window
    set_cell(0, 0, "@#" + two_digit_text(VISIBLE_COLUMNS) + ",00+0", 0);
    redraw();
    // Evaluating "=5" would have replaced the 1. A visible formula that refers to a cell outside
    // the window therefore reads its last stored value.
    EXPECT_EQ(cell_value[VISIBLE_COLUMNS][0], 1);
    EXPECT_EQ(field_on_screen(3, 6), "     1.00");
  });
}

TEST_F(ScreenTest, ARealCellLeavesTheNextCellInItsPlace) {
  run([] {
    set_cell(0, 0, "!=1234567890", 0);
    set_cell(1, 0, "!=3.14", 0);
    set_cell(2, 0, "=4", 0);
    redraw();
    // Ten digits do not fit in nine characters, so the field is filled with ">" and nothing spills
    // into the next one, which still starts at column 15.
    EXPECT_EQ(field_on_screen(3, 6), ">>>>>>>>>");
    EXPECT_EQ(field_on_screen(3, 15), "     3.14");
    EXPECT_EQ(field_on_screen(3, 24), "     4.00");
  });
}

}  // namespace
}  // namespace celora
