// The spine, run whole from the program's entry: the opening screens, the first screen of the main loop, the
// keys that move the bar inside the window, the status line's two forms, the colour keys, keys that do
// nothing, the command-line file's name, the colour string and the one-key answers' upper case.
#include "sumwise/main_loop.h"

#include <gtest/gtest.h>

#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using testing::Screen;
using testing::screen_of;

// Runs the whole program on a script of typed keys and then checks what it left behind: the screen
// text and attributes, the beep count and the program's own global state. The "x" that opens the
// scripts is the key that ends the splash screen's wait, so whatever follows it reaches the main
// loop. A {dump} in a script records the screen at that moment for first_dump, while screen_of on
// the result gives the screen at the end. The last tests skip the keyboard and call single
// routines inside run.
class MainLoopTest : public testing::SumwiseTest {};

// A text attribute holds the background in its high four bits and the foreground in its low four.
// The default colour string "1A7EF" gives background 1 and foreground 7, hence 17h, and the cursor
// bar and status line swap the two to 71h.
constexpr console::TextAttribute NORMAL = 0x17;
constexpr console::TextAttribute REVERSE = 0x71;

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// Builds the expected header row. Eight letters fill 75 columns, since each letter takes 9 and one
// closing block run takes 3; with the 2 blanks before and 3 after that the tests add, the row is
// 80 wide.
std::string header_bar(const std::string& letters) {
  const std::string blocks(HEADER_BLOCKS);
  std::string bar;
  for (const char letter : letters)
    bar.append(blocks).append(" ").append(1, letter).append(" ").append(blocks);
  return bar + blocks;
}

// The screen of the first dump of a run (a {dump} at a wait).
Screen first_dump(const console::HeadlessResult& result) {
  return screen_of(console::testing::parse_dump(result.dumps.at(0)));
}

// Checks the eight columns that the bar covers. Cells stand 9 columns apart, so window column c
// starts at screen column 9 * c - 5 (A at 4, B at 13, C at 22), and window row r is screen row r +
// 2.
void expect_bar_at(const Screen& screen, int row, int column, console::TextAttribute attribute) {
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(screen.attribute(row, column + k), attribute) << row << "," << column + k;
}

TEST_F(MainLoopTest, TheSplashScreenWaitsForAKeyUnderTheHeaders) {
  const console::HeadlessResult result = run_program("{dump}x");
  const console::testing::Dump dump = console::testing::parse_dump(result.dumps.at(0));
  // The dump is taken before the "x", so the program must still be alive and waiting for the first
  // key.
  EXPECT_EQ(dump.end, "running");
  EXPECT_EQ(dump.beeps, 1);  // the size message's beep
  const Screen screen = screen_of(dump);
  EXPECT_EQ(screen.text(1), blanks(80));
  EXPECT_EQ(screen.text(2), "  " + header_bar("ABCDEFGH") + "   ");
  // Screen row 4 carries row label 02 because the headers are drawn before the wait. The frame
  // runs from column 22 to column 61, and the checks below cut the text at those columns.
  EXPECT_EQ(screen.text(4), "02\xDD" + blanks(18) + "\xDA" + std::string(38, '\xC4') + "\xBF" + blanks(19));
  EXPECT_EQ(screen.text(5, 1, 61),
            "03\xDD" + blanks(18) + "\xB3" + blanks(14) + " Sumwise" + blanks(16) + "\xB3");
  EXPECT_EQ(screen.text(7, 22, 61), "\xB3" + blanks(17) + "( )" + blanks(18) + "\xB3");
  EXPECT_EQ(screen.text(9, 22, 61), "\xB3" + blanks(10) + "Fernhill Tally Labs" + blanks(9) + "\xB3");
  EXPECT_EQ(screen.text(10, 1, 61), "08\xDD" + blanks(18) + "\xC0" + std::string(38, '\xC4') + "\xD9");
  EXPECT_EQ(screen.text(21), "19\xDD" + blanks(29) + "Personal Computer" + blanks(31));
  EXPECT_EQ(screen.text(24), "22\xDD" + blanks(25) + " Press any key to continue " + blanks(25));
  // Column 29 is the blank in front of "Press": the reversed strip includes the message's padding.
  EXPECT_EQ(screen.attribute(24, 29), REVERSE);
  EXPECT_EQ(screen.text(25), blanks(80));
}

TEST_F(MainLoopTest, TheFirstKeyLeavesTheEmptySheet) {
  console::HeadlessOptions options;
  options.clock = "1999-07-04 09:05:03";
  const console::HeadlessResult result = run_program("x", "script", options);
  const Screen screen = screen_of(result);
  EXPECT_EQ(screen.text(1), "A01=(blank)" + blanks(69));
  EXPECT_EQ(screen.text(2), "  " + header_bar("ABCDEFGH") + "   ");
  for (int row = 3; row <= 24; ++row) {
    // The window shows 22 sheet rows on screen rows 3 to 24. Comparing full rows and every
    // attribute also proves that nothing of the splash is left behind.
    EXPECT_EQ(screen.text(row), two_digit_row(row - 2) + "\xDD" + blanks(77)) << row;
    for (int column = 1; column <= 80; ++column) {
      const bool on_bar = row == 3 && column >= 4 && column <= 11;
      EXPECT_EQ(screen.attribute(row, column), on_bar ? REVERSE : NORMAL) << row << "," << column;
    }
  }
  // The opening screens took 2 seconds of pauses; the clock runs on the status line.
  EXPECT_EQ(screen.text(25),
            "Sumwise 1.05\xB3"
            "07-04-1999\xFA"
            "09:05:05\xB3Mem:  64kB\xBA"
            "Caps On \xB3Scroll Off\xB3"
            "Cursor \xBA"
            "COLOR\xB3R ");
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(screen.attribute(25, column), REVERSE);
  EXPECT_EQ(current_file_name, "MATRIX.SWD");
}

TEST_F(MainLoopTest, TheStatusLineClockRunsWhileTheProgramWaits) {
  // The 65 seconds of waiting and the 2 seconds of opening pauses make 67, so a clock started at
  // 12:00:00 shows 12:01:07. F5 selects nothing and leaves the sheet alone.
  const console::HeadlessResult result = run_program("x{wait 65}{F5}");
  EXPECT_EQ(screen_of(result).text(25, 14, 32),
            "01-01-2000\xFA"
            "12:01:07");
}

TEST_F(MainLoopTest, ArrowsInsideTheWindowMoveOnlyTheBar) {
  // Two Rights and a Down lead to C2. Afterwards the second Up and the last Left meet the window's
  // edge, where the scroll steps the cursor to 0 and straight back to 1.
  const console::HeadlessResult result = run_program("x{Right}{Right}{Down}{dump}{Left}{Up}{Up}{Left}{Left}");
  const Screen moved = first_dump(result);
  EXPECT_EQ(moved.text(1, 1, 12), "C02=(blank) ");
  expect_bar_at(moved, 4, 22, REVERSE);
  expect_bar_at(moved, 3, 4, NORMAL);
  expect_bar_at(moved, 3, 13, NORMAL);
  // Back to A1: Up and Left at the window's edge go to the scrolls, which find no room.
  const Screen back = screen_of(result);
  EXPECT_EQ(back.text(1, 1, 12), "A01=(blank) ");
  expect_bar_at(back, 3, 4, REVERSE);
  expect_bar_at(back, 4, 22, NORMAL);
  EXPECT_EQ(cursor_row, 1);
  EXPECT_EQ(cursor_column, 1);
}

TEST_F(MainLoopTest, EscapeFlipsTheStatusLineAndNothingElse) {
  // Dump 0 is taken before the first Esc and dump 1 after it; the final screen follows the second
  // Esc, when status_alternate has gone from 0 to 1 and back to 0.
  const console::HeadlessResult result = run_program("x{dump}{Esc}{dump}{Esc}");
  const Screen before = first_dump(result);
  const Screen printer = screen_of(console::testing::parse_dump(result.dumps.at(1)));
  EXPECT_EQ(printer.text(25, 44, 71),
            "\xBA"
            "LPT1:" +
                blanks(18) + "\xB3 80");
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(printer.text(row), before.text(row)) << row;
  EXPECT_EQ(printer.attributes, before.attributes);
  EXPECT_EQ(screen_of(result).text(25), before.text(25));
  EXPECT_EQ(status_alternate, 0);
}

TEST_F(MainLoopTest, F10SetsBlackAndWhite) {
  // The Right comes first so that the test also shows F10 keeping the cursor on B1: the redraw
  // must put the bar back at column 13 in the new colours.
  const console::HeadlessResult result = run_program("x{Right}{F10}");
  const Screen screen = screen_of(result);
  EXPECT_EQ(color_string, "0170F");
  EXPECT_EQ(background_color, 0);
  EXPECT_EQ(title_color, 1);
  EXPECT_EQ(foreground_color, 7);
  EXPECT_EQ(border_color, 0);
  EXPECT_EQ(highlight_color, 15);
  EXPECT_EQ(screen.text(1, 1, 12), "B01=(blank) ");
  EXPECT_EQ(screen.attribute(1, 1), 0x07);
  EXPECT_EQ(screen.attribute(3, 1), 0x07);
  expect_bar_at(screen, 3, 13, 0x70);
  EXPECT_EQ(screen.attribute(25, 1), 0x70);
}

TEST_F(MainLoopTest, KeysThatSelectNothingChangeNothing) {
  // Letters, digits and the characters of F1 and F10's codes as ordinary keys; F2's text; F5 and Ins.
  const console::HeadlessResult result = run_program("x{Right}{dump};Dq1 {F2}{F5}{Ins}{Tab}{BS}");
  const Screen before = first_dump(result);
  const Screen after = screen_of(result);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(after.text(row), before.text(row)) << row;
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 1);
}

TEST_F(MainLoopTest, AMonochromeDisplayShowsMono) {
  console::HeadlessOptions options;
  options.monochrome = true;
  const console::HeadlessResult result = run_program("x", "script", options);
  EXPECT_EQ(screen_of(result).text(25, 72, 80), "\xBAMONO \xB3R ");
  EXPECT_TRUE(monochrome_display);
}

// A sheet file of 2 by 2 blank cells.
const std::string SMALL_SHEET =
    "2,2,\"2\",\" \",\"ON\"\r\n"
    "\"\",\"\",0\r\n\"\",\"\",0\r\n\"\",\"\",0\r\n\"\",\"\",0\r\n";

TEST_F(MainLoopTest, TheCommandLineNamesTheFileToLoad) {
  // Both files must exist, or the load would end in an error message that waits for Return.
  write_file("BUDGET.SWD", SMALL_SHEET);
  write_file("BUDGET.DAT", SMALL_SHEET);
  struct TailCase {
    std::vector<std::string> arguments;
    std::string file_name;
  };
  // Without an argument the default name from start_up stays. A name without a "." gets ".SWD",
  // and one with a "." is kept as it is. The capitals of BUDGET are expected although
  // load_command_line_file itself changes no case.
  const std::vector<TailCase> cases = {
      {{}, "MATRIX.SWD"},
      {{"budget"}, "BUDGET.SWD"},
      {{"BUDGET.DAT"}, "BUDGET.DAT"},
  };
  for (const TailCase& tail : cases) {
    console::HeadlessOptions options;
    options.arguments = tail.arguments;
    run_program("x", "script", options);
    EXPECT_EQ(current_file_name, tail.file_name);
  }
}

TEST_F(MainLoopTest, AFailedCommandIsShownAndTheLoopStartsAgain) {
  // A fraction with the denominator 0 fails the value's entry.
  const console::HeadlessResult result = run_program("x{Right}=3/0{Enter}{dump}q{Esc}{Enter}");
  const Screen message = first_dump(result);
  EXPECT_EQ(message.text(1), "ERROR  11  IN LINE NUMBER  2120   Press Return to continue" + blanks(22));
  const Screen after = screen_of(result);
  EXPECT_EQ(after.text(1), "B01=(blank)" + blanks(69));
  expect_bar_at(after, 3, 13, REVERSE);
  EXPECT_EQ(after.text(3), "01\xDD" + blanks(77));
  EXPECT_EQ(after.text(25, 44, 52),
            "\xBA"
            "Caps On ");  // the Esc went to the wait for Return
  // One beep comes from the opening screens and one from the error.
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 2);
  EXPECT_EQ(format_code[1][2], "");
}

TEST_F(MainLoopTest, KeysTypedAfterWorkArriveAfterIt) {
  // COMPUTE of the whole blank sheet and a redraw of blank cells show nothing new for thousands of polls.
  const console::HeadlessResult result = run_program("x!{Right}{Ctrl+Home}{Down}/C{Right}");
  EXPECT_EQ(screen_of(result).text(1, 1, 12), "C02=(blank) ");
  EXPECT_EQ(cursor_row, 2);
  EXPECT_EQ(cursor_column, 3);
}

TEST_F(MainLoopTest, UpAtTheTopStillRedraws) {
  // A shorter label leaves the end of the longer one on the screen until the next redraw.
  const console::HeadlessResult result = run_program("x'ABCDEFGH{Enter}'X{Enter}{dump}{Up}");
  EXPECT_EQ(first_dump(result).text(3, 4, 12), "XBCDEFGH ");
  EXPECT_EQ(screen_of(result).text(3, 4, 12), "X        ");
  EXPECT_EQ(cursor_row, 1);
}

TEST_F(MainLoopTest, ThePagingKeysAimPastTheWindow) {
  struct PageCase {
    std::string keys;
    int row, column, row_offset, column_offset, beeps;
  };
  // Each count includes the one beep of the opening screens. Five PgDn aim at rows 23, 45, 67, 89
  // and 100. At row 89 the offset would be 88 but is held at 99 - 22 = 77; the last aim, 77 + 23 =
  // 100, is clamped to 99 with a beep and is already inside the window, so the offset stays.
  const std::vector<PageCase> cases = {
      {"{Ctrl+Right}", 1, 9, 0, 8, 1},
      {"{Ctrl+Right}{Ctrl+Left}", 1, 1, 0, 0, 1},
      {"{Ctrl+Left}", 1, 1, 0, 0, 2},  // column -7: clamped with a beep
      {"{PgDn}", 23, 1, 22, 0, 1},
      {"{PgDn}{PgUp}", 1, 1, 0, 0, 1},
      {"{PgUp}", 1, 1, 0, 0, 2},
      {"{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", 99, 1, 77, 0, 2},
      {"{Right}{Down}{Home}", 1, 1, 0, 0, 1},
  };
  for (const PageCase& page : cases) {
    const console::HeadlessResult result = run_program("x" + page.keys);
    EXPECT_EQ(cursor_row, page.row) << page.keys;
    EXPECT_EQ(cursor_column, page.column) << page.keys;
    EXPECT_EQ(window_row_offset, page.row_offset) << page.keys;
    EXPECT_EQ(window_column_offset, page.column_offset) << page.keys;
    EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, page.beeps) << page.keys;
    // The bar stands on the cursor's place in the window.
    expect_bar_at(screen_of(result), page.row - page.row_offset + 2,
                  9 * (page.column - page.column_offset) - 5, REVERSE);
  }
}

TEST_F(MainLoopTest, NewStartsOverButKeepsTheJumpDirection) {
  write_file("BUDGET.SWD", SMALL_SHEET);
  console::HeadlessOptions options;
  options.arguments = {"BUDGET"};
  // The keys switch to black and white, set the jump direction to C, enter 5 in A1, flip the
  // status line and then confirm NEW. The dump shows the second splash, and the last "x" ends its
  // wait.
  const console::HeadlessResult result = run_program("x{F10}/JC=5{Enter}{Esc}/NY{dump}x", "script", options);
  // The opening screens come again, in the default colours.
  const Screen splash = first_dump(result);
  EXPECT_EQ(splash.text(21, 33, 49), "Personal Computer");
  EXPECT_EQ(splash.attribute(21, 33), NORMAL);
  const Screen after = screen_of(result);
  EXPECT_EQ(after.text(1), "A01=(blank)" + blanks(69));
  EXPECT_EQ(after.text(3), "01\xDD" + blanks(77));
  expect_bar_at(after, 3, 4, REVERSE);
  EXPECT_EQ(color_string, "1A7EF");
  EXPECT_EQ(format_code[1][1], "");
  EXPECT_EQ(cell_value[1][1], 0);
  EXPECT_EQ(row_limit, 99);
  EXPECT_EQ(matrix_columns, 26);
  // start_up does not set the jump direction or status_alternate, so both outlive NEW, unlike the
  // colours, the limits and the cells.
  EXPECT_EQ(jump_direction, "C");
  EXPECT_EQ(status_alternate, 1);
  EXPECT_FALSE(first_run);
  EXPECT_EQ(current_file_name, "MATRIX.SWD");  // the command line's file is not loaded again
}

TEST_F(MainLoopTest, TheColourStringGivesFiveColours) {
  struct ColorCase {
    std::string text;
    std::vector<int> colors;  // background, title, foreground, border, highlight
  };
  // Each position is one hex digit in either case, and a character that is not a hex digit counts
  // as 0. A missing border is 0, but a missing highlight takes the foreground, as "1A7" gives 7; a
  // highlight written as 0, as in "01700", stays 0.
  const std::vector<ColorCase> cases = {
      {"1A7EF", {1, 10, 7, 14, 15}}, {"0170F", {0, 1, 7, 0, 15}}, {"1A7", {1, 10, 7, 0, 7}},
      {"1a7ef", {1, 10, 7, 14, 15}}, {"XYZ12", {0, 0, 0, 1, 2}},  {"", {0, 0, 0, 0, 0}},
      {"01700", {0, 1, 7, 0, 0}},    {"4-7 9", {4, 0, 7, 0, 9}},
  };
  run([&] {
    for (const ColorCase& color : cases) {
      color_string = color.text;
      apply_color_string();
      EXPECT_EQ(
          (std::vector<int>{background_color, title_color, foreground_color, border_color, highlight_color}),
          color.colors)
          << color.text;
    }
  });
}

TEST_F(MainLoopTest, TheOneKeyAnswerClearsBitFive) {
  run([] {
    EXPECT_EQ(upper_first_char("y"), "Y");
    EXPECT_EQ(upper_first_char("Yes"), "Y");
    EXPECT_EQ(upper_first_char("z"), "Z");
    // The bit is cleared whatever the character is, so 31h becomes 11h and a blank becomes a
    // string of one zero byte, not an empty one. Code that compares such an answer with a digit or
    // a blank would not match.
    EXPECT_EQ(upper_first_char("1"), std::string(1, '\x11'));
    EXPECT_EQ(upper_first_char(" "), std::string(1, '\0'));
    EXPECT_EQ(upper_first_char("{"), "[");
    EXPECT_EQ(upper_first_char("\xE1"), "\xC1");
  });
}

TEST_F(MainLoopTest, TheDefaultsComeBack) {
  run([] {
    // Values other than the defaults are set first, so the checks cannot pass on what was there
    // before.
    printer_width = 132;
    printer_device = "OUT.TXT";
    color_string = "0170F";
    load_defaults();
    EXPECT_EQ(printer_width, 80);
    EXPECT_EQ(printer_device, "LPT1:");
    EXPECT_EQ(color_string, "1A7EF");
    EXPECT_EQ(foreground_color, 7);
    EXPECT_FALSE(monochrome_display);
  });
}

}  // namespace
}  // namespace sumwise
