// The screen: the cell line's forms, the three bars as colour-only changes, the status line's two forms,
// the headers, the window of cells with fixed titles, the title animation and the splash screen.
#include "sumwise/screen.h"

#include <gtest/gtest.h>

#include "sumwise/end_key_test_support.h"
#include "sumwise/main_loop.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::live_screen;
using testing::Screen;

// Shared base of the tests below. Most bodies go through run_with_colors, so the attributes
// NORMAL, REVERSE and HIGHLIGHT hold in them; a test that needs other colours or its own console
// calls apply_color_string itself.
class ScreenTest : public testing::SumwiseTest {
 protected:
  // The program's colours, as load_defaults leaves them, before each body.
  console::HeadlessResult run_with_colors(const std::function<void()>& body,
                                          const console::HeadlessOptions& options = {}) {
    return run(
        [&] {
          // The colours must be set before the body draws anything: the bars and the status line
          // take their attributes from the colour variables, and the body compares them with fixed
          // bytes.
          apply_color_string();
          body();
        },
        options);
  }
};

// Attribute bytes hold the ground colour in the high digit and the character colour in the low
// one, as attribute_of builds them. NORMAL is 7 on 1, so REVERSE, with the two swapped, is 16 * 7
// + 1 = 0x71, and HIGHLIGHT is colour 15 on the same ground 1.
constexpr console::TextAttribute NORMAL = 0x17;
constexpr console::TextAttribute REVERSE = 0x71;
constexpr console::TextAttribute HIGHLIGHT = 0x1F;

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST_F(ScreenTest, TheCellLineShowsNameAndContents) {
  struct LineCase {
    FormatCode code;
    std::string text;
    CellValue value;
    std::string line;
  };
  const std::string long_equation(70, '1');
  // The dots depend on the length of the equation alone, not on whether it was cut. These 61
  // characters fit into the 66 columns left after "A05= 1   ", yet being longer than 60 they still
  // get "...".
  const std::string fitting_equation = "A01+" + std::string(57, '2');  // 61 characters
  // A number prints with a sign place in front (blank when positive) and a blank behind, then come
  // two more blanks. So 12.5 gives " 12.5   " before its equation, and -3 without an equation
  // leaves "-3   ".
  const std::vector<LineCase> cases = {
      {"", "", 0, "A05=(blank)"},
      {"!", "Sales", 0, "A05=Sales"},
      {"G", "A01+A02", 12.5f, "A05= 12.5   A01+A02"},
      {"2", "", -3, "A05=-3   "},
      // Cut to end at column 75, then "...".
      {"G", long_equation, 1, "A05= 1   " + long_equation.substr(0, 66) + "..."},
      {"G", fitting_equation, 1, "A05= 1   " + fitting_equation + "..."},
  };
  run_with_colors([&] {
    cursor_row = 5;
    cursor_column = 1;
    for (const LineCase& line : cases) {
      // Something on row 1 first: the line is blanked before it is written.
      console::TextConsole::locate(1, 1);
      console::TextConsole::print(std::string(79, 'x'));
      format_code[5][1] = line.code;
      cell_text[5][1] = line.text;
      cell_value[5][1] = line.value;
      draw_cell_line();
      const Screen screen = live_screen();
      // Comparing all 78 columns, padded with blanks, proves that no x from the filler survives
      // behind a short line.
      EXPECT_EQ(screen.text(1, 1, 78), line.line + blanks(78 - line.line.size())) << line.text;
      // The blanking stops just before column 79, so the last x of the filler stays. Widening
      // PROMPT_CLEAR_END would break this check.
      EXPECT_EQ(screen.text(1, 79, 79), "x");
      EXPECT_EQ(screen.attribute(1, 1), NORMAL);
    }
    cursor_row = 12;
    // Column 26 is the last letter, 64 + 26 = 'Z', and row 12 needs no leading zero.
    cursor_column = 26;
    format_code[12][26] = "";
    draw_cell_line();
    EXPECT_EQ(live_screen().text(1, 1, 11), "Z12=(blank)");
  });
}

TEST_F(ScreenTest, BarsChangeOnlyTheColours) {
  run_with_colors([] {
    // Cell B2 shows on screen row 2 + 2 = 4 from column 9 * 2 - 5 = 13. The text printed here
    // fills all nine columns of the cell, so the checks can tell the eight coloured columns from
    // the ninth.
    console::TextConsole::locate(4, 13);
    console::TextConsole::print("abcdefghi");
    cursor_row = 2;
    cursor_column = 2;
    draw_cursor_bar();
    EXPECT_EQ(window_cursor_row, 2);
    EXPECT_EQ(window_cursor_column, 2);
    Screen screen = live_screen();
    EXPECT_EQ(screen.text(4, 13, 21), "abcdefghi");
    for (int column = 13; column <= 20; ++column) EXPECT_EQ(screen.attribute(4, column), REVERSE);
    EXPECT_EQ(screen.attribute(4, 21), NORMAL);  // the ninth column keeps its colours
    erase_cursor_bar();
    screen = live_screen();
    for (int column = 13; column <= 21; ++column) EXPECT_EQ(screen.attribute(4, column), NORMAL);
    mark_computed_cell(2, 2);
    screen = live_screen();
    for (int column = 13; column <= 20; ++column) EXPECT_EQ(screen.attribute(4, column), HIGHLIGHT);
    EXPECT_EQ(screen.text(4, 13, 21), "abcdefghi");
    // The erase goes to the bar last drawn, not to the cell last marked.
    cursor_row = 1;
    cursor_column = 1;
    draw_cursor_bar();
    erase_cursor_bar();
    // The highlight on B2 outlives the erase because erase_cursor_bar paints at bar_position,
    // which draw_cursor_bar has just moved to A1 (row 3, column 4) and mark_computed_cell never
    // touches.
    EXPECT_EQ(live_screen().attribute(4, 13), HIGHLIGHT);
    EXPECT_EQ(live_screen().attribute(3, 4), NORMAL);
  });
}

TEST_F(ScreenTest, ABrightForegroundMakesTheCursorBarBlink) {
  run([] {
    color_string = "1AFEF";
    apply_color_string();
    draw_cursor_bar();
    // The cursor bar uses the foreground as its ground colour. With foreground 15 and background 1
    // the byte is 16 * 15 + 1 = 0xF1, whose top bit is the blink bit.
    EXPECT_EQ(live_screen().attribute(3, 4), 0xF1);
  });
}

TEST_F(ScreenTest, TheComputedCellBarOnlyWhereItShows) {
  struct MarkCase {
    std::string bold;
    std::string mode;
    int row, column;
    bool marked;
  };
  // A title mode counts when it is a part of "CB" (column) or "RB" (row). Hence "B" hides both the
  // first row and the first column, the empty mode does the same, and "CB" acts as a column title.
  // The comparison with "ON" is exact, so "on" marks nothing.
  const std::vector<MarkCase> cases = {
      {"ON", " ", 1, 1, true},   {"OFF", " ", 1, 1, false}, {"on", " ", 1, 1, false},
      {"ON", "R", 1, 2, false},  {"ON", "R", 2, 1, true},   {"ON", "C", 2, 1, false},
      {"ON", "C", 1, 2, true},   {"ON", "B", 2, 1, false},  {"ON", "B", 1, 2, false},
      {"ON", "B", 2, 2, true},   {"ON", "", 2, 1, false},   {"ON", "CB", 2, 1, false},
      {"ON", " ", 23, 1, false},  // below the window
      {"ON", " ", 1, 9, false},   // right of it
  };
  run_with_colors([&] {
    for (const MarkCase& mark : cases) {
      bold_option = mark.bold;
      window_mode = mark.mode;
      // Each case starts with rows 1 to 24 wiped; otherwise the highlight of an earlier marked
      // case would be found by the scan of the whole screen.
      console::TextConsole::set_print_window(1, 24);
      console::TextConsole::clear();
      console::TextConsole::reset_print_window();
      mark_computed_cell(mark.row, mark.column);
      bool any_highlight = false;
      const Screen screen = live_screen();
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column)
          any_highlight |= screen.attribute(row, column) == HIGHLIGHT;
      }
      EXPECT_EQ(any_highlight, mark.marked)
          << mark.bold << " '" << mark.mode << "' " << mark.row << "," << mark.column;
      if (mark.marked) {
        EXPECT_EQ(screen.attribute(mark.row + 2, 9 * mark.column - 5), HIGHLIGHT);
      }
    }
  });
}

TEST_F(ScreenTest, TheStatusLineFillsRow25) {
  console::HeadlessOptions options;
  // The status line prints the date and time, so a fixed clock is needed to compare its text
  // literally.
  options.clock = "1999-07-04 09:05:03";
  run_with_colors(
      [] {
        free_space = 65536;
        console::Keyboard::set_caps_lock(true);
        draw_status_line();
        Screen screen = live_screen();
        // This form is exactly 80 characters long, which is why the check after it finds reverse
        // colours in every column of the row.
        EXPECT_EQ(screen.text(25),
                  "Sumwise 1.05\xB3"
                  "07-04-1999\xFA"
                  "09:05:03\xB3Mem:  64kB\xBA"
                  "Caps On \xB3Scroll Off\xB3"
                  "Cursor \xBA"
                  "COLOR\xB3R ");
        for (int column = 1; column <= 80; ++column)
          EXPECT_EQ(screen.attribute(25, column), REVERSE) << column;
        // Normal colours are back for what is printed next.
        console::TextConsole::locate(1, 1);
        // A character printed after the status line shows whether draw_status_line put the normal
        // colours back; without that, everything printed later would come out reversed.
        console::TextConsole::print("x");
        EXPECT_EQ(live_screen().attribute(1, 1), NORMAL);

        // The other form: printer device and width.
        status_alternate = 1;
        free_space = 1536;  // 1.5 rounds up
        monochrome_display = true;
        compute_order = "C";
        draw_status_line();
        screen = live_screen();
        // Column 33 is the line in front of "Mem:", after 12 characters of name, a line, 10 of
        // date, a dot and 8 of time. The printer device has a field of 23 places, so "LPT1:" is
        // followed by 18 blanks.
        EXPECT_EQ(screen.text(25, 33, 80),
                  "\xB3Mem:   2kB\xBA"
                  "LPT1:" +
                      blanks(18) + "\xB3 80\xBAMONO \xB3" + "C ");
        // A device name longer than its 23 places is cut, and a three-digit width fills its field,
        // so the line keeps its length of 80.
        printer_device = "A-PRINTER-FILE-NAME-THAT-IS-LONG.TXT";
        printer_width = 132;
        draw_status_line();
        EXPECT_EQ(live_screen().text(25, 44, 71),
                  "\xBA"
                  "A-PRINTER-FILE-NAME-THA\xB3"
                  "132");
      },
      options);
}

// A printer width too wide for its three places (the device refuses it, but it is kept) must not push the
// status line past column 80: that would scroll the sheet away at every poll.
TEST_F(ScreenTest, TheStatusLineStaysOnRow25WhateverThePrinterWidth) {
  const console::HeadlessResult result =
      run_program("{Space}/O{Enter}{Enter}1000{Enter}{dump}{Enter}{Esc}{F5}");
  // The script asks for one dump and the run adds another. The first catches the error message on
  // row 1, the second the sheet after the message was answered.
  ASSERT_EQ(result.dumps.size(), 2U);
  EXPECT_EQ(testing::screen_of(console::testing::parse_dump(result.dumps.front())).text(1),
            "ERROR  5  IN LINE NUMBER  7440   Press Return to continue" + blanks(23));
  const Screen screen = testing::screen_of(result);
  EXPECT_EQ(screen.text(1), "A01=(blank)" + blanks(69));
  EXPECT_EQ(screen.text(2, 1, 8), "  \xDB\xDB\xDB A ");
  // Had the status line run past column 80, the sheet would have scrolled up. Blank cells on rows
  // 3 to 24, the header still on row 2 and label 22 still on row 24 rule that out.
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(screen.text(row, 4, 80), blanks(77)) << row;
  EXPECT_EQ(screen.text(24, 1, 3), "22\xDD");
  // A number too wide for its picture is printed whole with "%" in front, so "%1000" takes five
  // places instead of three. The line would be 82 long, and the cut to 80 drops the compute order
  // and the blank at its end.
  EXPECT_EQ(screen.text(25, 44, 80), "\xBALPT1:" + blanks(18) + "\xB3%1000\xBA" + "COLOR\xB3");
  EXPECT_EQ(screen.attribute(25, 80), REVERSE);
}

TEST_F(ScreenTest, HeadersLabelTheVisibleRowsAndColumns) {
  run_with_colors([] {
    draw_headers();
    Screen screen = live_screen();
    EXPECT_EQ(screen.text(3, 1, 3), "01\xDD");
    EXPECT_EQ(screen.text(24, 1, 3), "22\xDD");
    const std::string blocks(HEADER_BLOCKS);
    std::string bar;
    for (const char letter : std::string("ABCDEFGH")) {
      bar.append(blocks).append(" ").append(1, letter).append(" ").append(blocks);
    }
    bar += blocks;
    // Each of the eight letters takes 9 columns and three closing blocks follow: 8 * 9 + 3 = 75,
    // which is columns 3 to 77.
    EXPECT_EQ(screen.text(2, 3, 77), bar);
    EXPECT_EQ(screen.text(2, 78, 80), "   ");

    // The window at its far corner: rows 77 + 1 to 77 + 22 = 99, and columns from 18 + 1 = 19, the
    // letter S, to 26, the letter Z.
    window_row_offset = 77;
    window_column_offset = 18;
    draw_headers();
    screen = live_screen();
    EXPECT_EQ(screen.text(3, 1, 3), "78\xDD");
    EXPECT_EQ(screen.text(24, 1, 3), "99\xDD");
    EXPECT_EQ(screen.text(2, 3, 12), blocks + " S " + blocks + "\xDB");

    // A small sheet: fewer labels and letters.
    window_row_offset = 0;
    window_column_offset = 0;
    window_rows = 5;
    window_columns = 2;
    // draw_headers writes only the labels of the present window and erases nothing, so the labels
    // and letters of the larger window must be cleared first.
    console::TextConsole::set_print_window(1, 24);
    console::TextConsole::clear();
    console::TextConsole::reset_print_window();
    draw_headers();
    screen = live_screen();
    EXPECT_EQ(screen.text(7, 1, 3), "05\xDD");
    EXPECT_EQ(screen.text(8, 1, 3), "   ");
    EXPECT_EQ(screen.text(2, 3, 23), blocks + " A " + blocks + blocks + " B " + blocks + blocks);
  });
}

TEST_F(ScreenTest, TheWindowShowsItsCellsInPlace) {
  run_with_colors([] {
    format_code[1][1] = "!";
    cell_text[1][1] = "Sales";
    format_code[1][2] = "!";
    cell_text[1][2] = "123456789";
    format_code[2][1] = "G";
    cell_value[2][1] = 12.5f;
    format_code[22][8] = "I";
    cell_value[22][8] = 7;
    format_code[23][1] = "I";  // below the window
    cell_value[23][1] = 9;
    redraw();
    const Screen screen = live_screen();
    EXPECT_EQ(screen.text(3, 4, 21), "Sales    123456789");
    // A number is drawn in 8 columns and the ninth is not written, so the blank at the end comes
    // from the clearing in redraw. Labels, by contrast, are padded to all nine.
    EXPECT_EQ(screen.text(4, 4, 12), "   12.50 ");
    EXPECT_EQ(screen.text(24, 67, 75), "       7 ");
    // redraw clears row 1 but does not draw the cell line; that is left to the caller.
    EXPECT_EQ(screen.text(1), blanks(80));
    EXPECT_EQ(screen.text(3, 1, 3), "01\xDD");
    EXPECT_FALSE(titles_pending);
    // A cell changed off the window is not drawn; one on it is.
    draw_cell_if_visible(23, 1);
    format_code[2][2] = "I";
    cell_value[2][2] = 4;
    draw_cell_if_visible(2, 2);
    EXPECT_EQ(live_screen().text(4, 13, 20), "       4");
  });
}

TEST_F(ScreenTest, FixedTitlesHideTheirCellsFromSingleDraws) {
  run_with_colors([] {
    format_code[1][2] = "I";
    cell_value[1][2] = 5;
    format_code[2][1] = "I";
    cell_value[2][1] = 6;
    // Mode "R" fixes the first window row only: B1 is withheld from a single draw, while A2, in
    // the first column, is drawn.
    window_mode = "R";
    draw_cell_if_visible(1, 2);
    draw_cell_if_visible(2, 1);
    Screen screen = live_screen();
    EXPECT_EQ(screen.text(3, 13, 20), blanks(8));
    EXPECT_EQ(screen.text(4, 4, 11), "       6");
    // A full drawing draws every cell and asks for the titles.
    draw_visible_cells();
    EXPECT_TRUE(titles_pending);
    EXPECT_EQ(live_screen().text(3, 13, 20), "       5");
  });
}

TEST_F(ScreenTest, EndCutsTheRedrawShortAfterTheCellJustDrawn) {
  // The End key arrives at the third poll. draw_visible_cells polls after each cell, so exactly
  // three cells are on the screen when it stops.
  const testing::EndKeyAtPoll keys(folder_.string(), 3);
  apply_color_string();
  for (int row = 1; row <= 2; ++row) {
    for (int column = 1; column <= 8; ++column) {
      format_code[row][column] = "I";
      // The value names its place, such as 13 for row 1, column 3, so the screen text shows which
      // cells were drawn.
      cell_value[row][column] = static_cast<CellValue>(10 * row + column);
    }
  }
  redraw();
  EXPECT_TRUE(keys.end_taken());
  const Screen screen = live_screen();
  EXPECT_EQ(screen.text(3), "01\xDD" + std::string("      11       12       13 ") + blanks(50));
  EXPECT_EQ(screen.text(4), "02\xDD" + blanks(77));
  // All 22 labels are there although the cells were cut short, because redraw draws the headers
  // before the first poll.
  EXPECT_EQ(screen.text(24, 1, 3), "22\xDD");
  // The End key is not passed on.
  EXPECT_EQ(console::Keyboard::read_key(), "");
}

TEST_F(ScreenTest, TheTitleAnimationLeavesItsLastFrame) {
  run_with_colors([] {
    console::TextConsole::locate(5, 5);
    console::TextConsole::print("old");
    play_title_animation();
    const Screen screen = live_screen();
    for (int row = 1; row <= 24; ++row) {
      std::string expected = blanks(80);
      // The second pass blanks frames 1 to 9 and leaves frame 10: title on row 10 from column 37,
      // brackets on row 12 at 4 * 10 = 40 and 82 - 40 = 42, maker on row 24 - 10 = 14 from column
      // 33. String positions are one less than columns.
      if (row == 10) expected.replace(36, 8, " Sumwise");
      if (row == 12) {
        expected[39] = '(';
        expected[41] = ')';
      }
      if (row == 14) expected.replace(32, 19, "Fernhill Tally Labs");
      EXPECT_EQ(screen.text(row), expected) << row;
    }
    EXPECT_EQ(screen.attribute(10, 40), NORMAL);
  });
}

TEST_F(ScreenTest, TheSplashScreenScrollsTheTitleIntoItsBox) {
  const console::HeadlessResult result = run_with_colors([] {
    play_title_animation();
    draw_splash_screen();
  });
  const Screen screen = testing::screen_of(result);
  EXPECT_EQ(screen.text(4, 22, 61), "\xDA" + std::string(38, '\xC4') + "\xBF");
  // The splash starts on row 17, and its line ends at row 24 scroll the screen up five times. That
  // takes the title from row 10 to 5, the brackets from 12 to 7 and the maker from 14 to 9, inside
  // the box drawn afterwards at fixed rows 4 to 10. Adding or removing a line end would move them
  // out of place.
  EXPECT_EQ(screen.text(5, 22, 61), "\xB3" + blanks(14) + " Sumwise" + blanks(16) + "\xB3");
  EXPECT_EQ(screen.text(7, 22, 61), "\xB3" + blanks(17) + "( )" + blanks(18) + "\xB3");
  EXPECT_EQ(screen.text(9, 22, 61), "\xB3" + blanks(10) + "Fernhill Tally Labs" + blanks(9) + "\xB3");
  EXPECT_EQ(screen.text(10, 22, 61), "\xC0" + std::string(38, '\xC4') + "\xD9");
  // The logo on rows 12 to 19, columns 19 to 62: lower-half blocks and blanks only.
  for (int row = 12; row <= 19; ++row) {
    EXPECT_EQ(screen.text(row, 1, 18), blanks(18)) << row;
    const std::string logo = screen.text(row, 19, 62);
    EXPECT_EQ(logo.find_first_not_of(" \xDC"), std::string::npos) << row;
    EXPECT_EQ(logo.front(), '\xDC') << row;
    EXPECT_EQ(screen.text(row, 63, 80), blanks(18)) << row;
  }
  EXPECT_EQ(screen.text(11), blanks(80));
  EXPECT_EQ(screen.text(20), blanks(80));
  // The caption is printed on row 24 after two of the five scrolls, and the other three lift it to
  // row 21.
  EXPECT_EQ(screen.text(21), blanks(32) + "Personal Computer" + blanks(31));
  // The prompt is placed only after the last scroll, so it stays on row 24. Its 27 characters,
  // blanks at both ends included, are reversed, and column 56 is normal again.
  EXPECT_EQ(screen.text(24, 29, 55), " Press any key to continue ");
  EXPECT_EQ(screen.attribute(24, 29), REVERSE);
  EXPECT_EQ(screen.attribute(24, 55), REVERSE);
  EXPECT_EQ(screen.attribute(24, 56), NORMAL);
  EXPECT_EQ(screen.attribute(12, 19), NORMAL);
}

}  // namespace
}  // namespace sumwise
