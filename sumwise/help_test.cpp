// The help pages row by row with their frame, title colour and key prompt, each waiting for a key, the
// sheet drawn anew after them (also from F1 in the main loop), and the shell.
#include "sumwise/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/screen.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::Dump;
using console::testing::parse_dump;
using console::testing::screen_attribute;
using console::testing::screen_row;
using console::testing::screen_text;

class HelpTest : public testing::SumwiseTest {};

// One-character strings rather than chars, so that they can be repeated and joined to other text.
const std::string H(1, '\xC4');
const std::string V(1, '\xB3');

// A count of zero or less gives an empty string.
std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// Row text padded to the frame: column 1 and column 79 hold the sides, column 80 stays blank.
std::string framed(const std::string& text) {
  std::string row = text;
  row.resize(80, ' ');
  row[0] = V[0];
  row[78] = V[0];
  return row;
}

// Checks what both pages share. The last two arguments of screen_text are the first and the last
// column, so the top row is read to column 80 to include the blank after the corner, and the
// bottom row only to column 79.
void expect_frame(const Dump& page) {
  EXPECT_EQ(screen_text(page, 1, 1, 80),
            "\xDA" + repeated(H, 28) + " * Special Commands * " + repeated(H, 27) + "\xBF ");
  // Attributes hold the background in the high digit and the foreground in the low one. The corner
  // and 28 line characters fill columns 1 to 29, so the blank in column 30 still has the normal
  // colours and the title takes columns 31 to 50.
  EXPECT_EQ(screen_attribute(page, 1, 30), 0x17);
  for (int column = 31; column <= 50; ++column) EXPECT_EQ(screen_attribute(page, 1, column), 0x1A) << column;
  EXPECT_EQ(screen_attribute(page, 1, 51), 0x17);
  EXPECT_EQ(screen_text(page, 25, 1, 79),
            "\xC0" + repeated(H, 25) + " Press any key to continue " + repeated(H, 25) + "\xD9");
  EXPECT_EQ(screen_attribute(page, 25, 26), 0x17);
  // The corner and 25 line characters end in column 26, so the 27 characters of the prompt take
  // columns 27 to 53. Its 0x71 is the normal 0x17 with the digits exchanged.
  EXPECT_EQ(screen_attribute(page, 25, 27), 0x71);
  EXPECT_EQ(screen_attribute(page, 25, 53), 0x71);
  EXPECT_EQ(screen_attribute(page, 25, 54), 0x17);
}

TEST_F(HelpTest, TwoFramedPagesThenTheSheet) {
  const console::HeadlessResult result = run(
      [] {
        // show_help prints the first corner before it sets any colours, so the test sets the
        // normal ones as the caller.
        console::TextConsole::set_colors(foreground_color, background_color, border_color);
        show_help();
      },
      [] {
        console::HeadlessOptions options;
        // Each dump comes before the key that ends its page, so it shows the page while it waits;
        // after the key the page would be gone.
        options.script = "{dump}a{dump}b";
        return options;
      }());
  // Two dumps come from the script and one more from the end of the run. The assert stops the test
  // before the dumps are read by index.
  ASSERT_EQ(result.dumps.size(), 3U);
  const Dump first = parse_dump(result.dumps.at(0));
  const Dump second = parse_dump(result.dumps.at(1));
  expect_frame(first);
  expect_frame(second);

  // Written out again instead of taken from help.cpp, so a change to the wording there has to be
  // made here too.
  const std::vector<std::string> first_page = {
      "  /A  AVERAGE  -generates the equation for averaging a series of cells",
      "  /B  BLANK    -erases a series of cells leaving them blank",
      "  /C  COMPUTE  -computes all equations  (!)",
      "  /D  DELETE   -deletes the current Row or Column",
      "  /E  EQUATION -enters an equation into the current cell",
      "  /F  FORMAT   -sets the number of decimal places displayed",
      "  /G  GOTO     -allows you to goto any cell including those off screen  (>)",
      "  /H  HELP     -displays these helpful messages  (F1)",
      "  /I  INSERT   -inserts an entire blank row or column before the current cell",
      "  /J  JUMP     -causes the cursor to auto-jump across the Row or Column",
      "  /K  KEYDEF   -assign a string to function keys F2 to F9",
      "  /L  LOAD     -loads a previously SAVEd Sumwise file",
      "  /M  MODIFY   -modifies a series of cells by an equation you enter",
      "  /N  NEW      -reruns Sumwise from the start",
      "  /O  OPTIONS  -changes various Sumwise default paramaters",
      "  /P  PRINT    -prints as much of the matrix as possible from a given column",
      "  /Q  QUIT     -quits Sumwise and returns you to MS-DOS",
      "  /R  REPLICATE cells.  Equations can be copied Relative to their position",
      "  /S  SAVE     -saves the current matrix on disk",
      "  /T  TOTAL    -generates the equation for the total of a series",
      "  /U  SET DEFAULTS -reloads Sumwise default values",
      "  /V  EXPORT TO CSV-writes actual matrix as .CSV file",
      "  /W  WINDOW   -places Row 1 and/or Col A on screen at all times",
  };
  for (std::size_t i = 0; i < first_page.size(); ++i) {
    // Index 0 is row 2, under the top border, and index 22 is row 24, above the footer.
    const int row = static_cast<int>(i) + 2;
    EXPECT_EQ(screen_row(first, row), framed(first_page[i])) << row;
  }

  // Pads the left part to one character less than the column, so that the right part starts in it:
  // "  I" with column 13 becomes 12 characters. Calls are nested for rows of three parts. A left
  // part that is already longer would be cut.
  auto at = [](std::string left, int column, const std::string& right) {
    left.resize(static_cast<std::size_t>(column - 1), ' ');
    return left + right;
  };
  const std::string degree(1, '\xF8');
  // Also 23 rows. The first three must each have a row of their own although the program prints no
  // line end after the first two.
  const std::vector<std::string> second_page = {
      "  /X  EXIT TO DOS-exits temporarily to MS-DOS",
      "  /Y  YEARBOOK -lists all Sumwise files in a full pathname",
      "  /Z  ZAP      -places a repeating label into a series of cells",
      at("", 32, " * Special Keys * "),
      at("  \x18 \x19 \x1A \x1B", 18, "- cursor movement"),
      "  PGUP  PGDN     - page up/down",
      "  CTRL \x1B  CTRL \x1A - page left/right",
      at("  = or +", 18, "- enter value"),
      at("  ' or \"", 18, "- enter label"),
      at("  /", 18, "- enters Special Commands"),
      at("  !", 18, "- as /C"),
      at("  >", 18, "- as /G"),
      at("  HOME", 18, "- as /G A1  (or >A1)"),
      at("  ESC", 18, "- alternate kbd status/print device on 25th line"),
      at(at("  CTRL HOME", 18, "- screen refresh"), 39, "END - stop refresh/compute/printing"),
      at("  F1  - shows help pages (as /H)", 39, "F2  - enters greek pi(3.141593)"),
      "  F10 - sets colors to black/white",
      at("", 26, " * Format Command Options * "),
      at(at("  I", 13, "- Integer"), 39, "0 .. 7 - # of decimal places"),
      at("  H F E S T Q - Fractions (" + degree + ")", 39, "D or @ - display system date or time"),
      at("  !", 13, "- Change Value to Label   G      - Local format to Global"),
      at(at("  %", 13, "- Show as Percent"), 39, "B      - Show as Bar Graph"),
      " (" + degree + ") round at the nearest 1/2 1/4 1/8 1/16 1/32 1/64",
  };
  for (std::size_t i = 0; i < second_page.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    EXPECT_EQ(screen_row(second, row), framed(second_page[i])) << row;
  }
  // The two titles in the title colour.
  EXPECT_EQ(screen_attribute(second, 5, 31), 0x17);
  // Index 3 of the list is row 5. Here the blanks at both ends belong to the title and have its
  // colour, unlike those beside the title in the top border.
  EXPECT_EQ(screen_attribute(second, 5, 32), 0x1A);
  EXPECT_EQ(screen_attribute(second, 5, 49), 0x1A);
  EXPECT_EQ(screen_attribute(second, 5, 50), 0x17);
  // Index 17 is row 19, and the 28 characters from column 26 end in column 53.
  EXPECT_EQ(screen_attribute(second, 19, 26), 0x1A);
  EXPECT_EQ(screen_attribute(second, 19, 53), 0x1A);
  EXPECT_EQ(screen_attribute(second, 19, 54), 0x17);

  // The sheet again: the header bar and the row labels.
  EXPECT_EQ(screen_text(result, 2, 3, 11), "\xDB\xDB\xDB A \xDB\xDB\xDB");
  EXPECT_EQ(screen_text(result, 3, 1, 3), "01\xDD");
}

// The keys a and b must be used up by the two waits. The value typed into B2 after them shows that
// the main loop takes keys again and that none was left over.
TEST_F(HelpTest, F1ShowsTheHelpFromTheMainLoop) {
  const console::HeadlessResult result =
      run_program(testing::START + "{F1}{dump}a{dump}b" + testing::value_at("B2", "5"));
  ASSERT_EQ(result.dumps.size(), 3U);
  // The first of the 20 characters is the side of the frame, printed over the leading blank of the
  // text.
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(0)), 2, 1, 20), "\xB3 /A  AVERAGE  -gene");
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(1)), 2, 1, 20), "\xB3 /X  EXIT TO DOS-ex");
  EXPECT_EQ(testing::cell_field(result, 2, 2), "    5.00");
}

// The screen has to be read while the interpreter would be running, since the redraw afterwards
// wipes the message. The callback does that and keeps what it sees in locals declared before the
// run, which it holds by reference.
TEST_F(HelpTest, TheShellComesBackToTheSheet) {
  // What the user sees when the interpreter starts: the cleared screen with the message, an empty row,
  // and the cursor at the start of row 3.
  testing::Screen at_shell;
  int shell_row = 0;
  int shell_column = 0;
  console::HeadlessOptions options;
  options.at_shell = [&] {
    at_shell = testing::live_screen();
    shell_row = console::TextConsole::cursor_row();
    shell_column = console::TextConsole::cursor_column();
  };
  const console::HeadlessResult result = run(
      [] {
        // A known value in A1, so that the sheet can be recognised after the shell.
        format_code[1][1] = "I";
        cell_value[1][1] = 42;
        // Puts the sheet on the screen first; otherwise the blank rows found at the shell would
        // not show that shell_out clears it.
        redraw();
        shell_out();
      },
      options);
  // Stops the test before any row is read if the callback did not fill the screen.
  ASSERT_EQ(at_shell.rows.size(), 25U);
  EXPECT_EQ(testing::trimmed(at_shell.text(1)), "SUMWISE SHELL. TYPE 'EXIT' TO FINISH.");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(at_shell.text(row), std::string(80, ' ')) << row;
  // The message is on row 1 and two line ends follow it, which gives row 3, column 1.
  EXPECT_EQ(shell_row, 3);
  EXPECT_EQ(shell_column, 1);
  // The value is back on the screen, right-aligned in the eight characters of the field.
  EXPECT_EQ(testing::cell_field(result, 1, 1), "      42");
  EXPECT_EQ(screen_text(result, 2, 3, 11), "\xDB\xDB\xDB A \xDB\xDB\xDB");
}

}  // namespace
}  // namespace sumwise
