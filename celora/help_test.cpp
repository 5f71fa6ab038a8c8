// The help pages as screen rows: both pages word for word, framed from row 2 to row 23 in their colours,
// the rows around them kept, a key for each page that moves nothing, and the cleared screen afterwards.
#include "celora/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "celora/state.h"
#include "celora/test_support.h"
#include "console/console.h"

namespace celora {
namespace {

using testing::ConsoleTest;
using testing::parse_dump;
using testing::screen_attribute;

// The high digit is the background and the low digit the foreground: 3 is cyan, 1 is blue.
constexpr console::TextAttribute BOX = 0x31;    // blue on cyan
constexpr console::TextAttribute TITLE = 0x13;  // cyan on blue

// The text is appended as a string because a box character takes three bytes in UTF-8, which the
// count-and-char constructor of std::string cannot repeat.
std::string repeated(const std::string& character, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += character;
  return text;
}

// The count is in screen columns, not bytes, and must not exceed 78: a larger one would turn
// negative and become a huge size in the cast.
std::string body_row(const std::string& text, int characters) {
  return "│" + text + std::string(static_cast<std::size_t>(78 - characters), ' ') + "│";
}
// A body row of plain ASCII text.
std::string body_row(const std::string& text) {
  return body_row(text, static_cast<int>(text.size()));
}
// A body row with one bullet (three bytes in UTF-8, one screen column).
std::string bullet_row(const std::string& text) {
  return body_row(text, static_cast<int>(text.size()) - 2);
}
// The blanks and the title must add up to 78, as nothing is padded here: 35 + 8 + 35 for COMMANDS,
// 34 + 11 + 33 for EXPRESSIONS.
std::string title_row(int before, const std::string& title, int after) {
  return "│" + std::string(static_cast<std::size_t>(before), ' ') + title +
         std::string(static_cast<std::size_t>(after), ' ') + "│";
}
// The row fills the screen width: 1 corner, 62 lines, 11 characters of " HELP page ", 3 of the
// page mark and 3 at the end make 80.
std::string top_row(const std::string& page) {
  return "┌" + repeated("─", 62) + " HELP page " + page + " ─┐";
}
// Both page lists copy this string while they are initialised, so it has to stay defined above
// them.
const std::string BOTTOM_ROW = "└" + repeated("─", 78) + "┘";

// The wording is written out again instead of being shared with the help code, so a changed text
// there fails here until both agree, odd spellings included. The 22 entries stand for screen rows
// 2 to 23 in order.
const std::vector<std::string> FirstPage = {
    top_row("1/2"),
    body_row(" Celora is a simple spreadsheet written in Velox Forma that works on a 56x56"),
    body_row(" matrix (from cell 00,00 to cell 55,55). Commands are available via function"),
    body_row(" keys F1 to F12 which meaning is showed on the screen's last two lines."),
    title_row(35, "COMMANDS", 35),
    body_row(" F1 these help pages."),
    body_row(" F2 edit data in cell. Every data must be preceeded with an header (see"),
    body_row("    EXPRESSIONS)."),
    body_row(" F3 & F4 loads/saves a Celora data file (extension .CLD must be omitted)"),
    bullet_row("  ■ When loading you can merge the actual spreadsheet with the new one answer-"),
    body_row("    ing Y to MERGE FILE (Y/N)."),
    bullet_row("  ■ The file name in use is showed in the top screen line."),
    body_row(" F5 moves the cursor to any cell in the matrix. The input format is Col,Row."),
    body_row(" F6 & F7 insert/delete row or column from the current cursor position."),
    body_row(" F8 exit to DOS. Type EXIT to return Celora."),
    body_row(" F9 quits Celora. Type Y to confirm."),
    body_row(" F10 clears all data in the matrix. i.e. the same program startup situation."),
    body_row("     Type Y to confirm."),
    body_row(" F11 shows free memory."),
    body_row(" F12 prints spreadsheet from current cursor position to requested position."),
    bullet_row("  ■ You can also use Esc key for F9 and SpaceBar for F2."),
    BOTTOM_ROW,
};

// The titles are entries 1 and 15, which land on screen rows 3 and 17; adding or removing a line
// above one of them moves the row numbers given to expect_page.
const std::vector<std::string> SecondPage = {
    top_row("2/2"),
    title_row(34, "EXPRESSIONS", 33),
    body_row(" Every expression must have a header which identifies its type."),
    body_row("  = for numeric values     $ for labels             @ for formulae"),
    body_row("  + for SUM function       & for AVERAGE function   \\ for repeating label"),
    body_row("  > for MAX function       < for MIN function"),
    body_row(" You can use the +, -, /, *, ^, % operators and parenthesis (,) for precedence"),
    body_row(" Examples: =15.5  numeric value     @#00,00*2-1 formula"),
    body_row("           $ALFA  label ($DATE/$TIME to have system date/time in current cell)"),
    body_row("           +00,00:00;05 sums from row 0 to row 5 of column 0"),
    body_row("           \\-     is $---------"),
    bullet_row(" ■ In formulae cell references must be preceeded with # (but not in SUM,MAX,"),
    body_row("   MIN and AVERAGE functions)."),
    bullet_row(" ■ For numeric: * as bar-graph, % as integer, ! as real and / as fraction."),
    bullet_row(" ■ You can use SUM(,AVG(,MAX(,MIN( instead of +,&,>,< with a final ')'"),
    title_row(35, "CLIPBOARD", 34),
    body_row(" You can use the clipboard for copying cells. When clipboard is active a '*'"),
    body_row(" is shown in the upper right corner of the screen."),
    bullet_row(" ■ Ctrl C copy a cell (in the current cursor position) to clipboard"),
    bullet_row(" ■ Ctrl V paste a cell in the current cursor position from clipboard;"),
    bullet_row(" ■ Ctrl X clear clipboard."),
    BOTTOM_ROW,
};

// Rows 2 to 23 of the page, with the two rows that hold a section title.
void expect_page(const testing::Dump& screen, const std::vector<std::string>& page,
                 const std::vector<int>& title_rows) {
  // Screen rows count from 1 and the vectors from 0, while the page starts on row 2: row 6 is
  // text_rows[5] and page[4].
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(screen.text_rows.at(static_cast<std::size_t>(row - 1)),
              page.at(static_cast<std::size_t>(row - 2)))
        << "row " << row;
    const bool is_title = std::find(title_rows.begin(), title_rows.end(), row) != title_rows.end();
    for (int column = 1; column <= 80; ++column) {
      // Only the 78 columns between the borders are inverted; columns 1 and 80 of a title row keep
      // the box colours.
      const bool inside_title = is_title && column >= 2 && column <= 79;
      EXPECT_EQ(screen_attribute(screen, row, column), inside_title ? TITLE : BOX)
          << "row " << row << ", column " << column;
    }
  }
}

class Help : public ConsoleTest {
 protected:
  // The help over a screen whose title and legend rows hold text; a key turns each page.
  console::HeadlessResult show(const std::string& keys) {
    console::HeadlessOptions options;
    options.script = keys;
    return run(
        [] {
          // Rows 1 and 24 lie directly outside the box, so a page that scrolled the screen or ran
          // over its rows would disturb these texts.
          console::TextConsole::locate(1, 1);
          console::TextConsole::print("TITLE ROW");
          console::TextConsole::locate(24, 1);
          console::TextConsole::print("LEGEND ROW");
          show_help();
        },
        options);
  }
};

TEST_F(Help, ShowsBothPagesWordForWord) {
  // Each {dump} captures the page on screen before the next key. Up turns to page two and F5 ends
  // the help; the third dump is the one taken at the end of the run, and the assertion guards the
  // indexing below.
  const console::HeadlessResult result = show("{dump}{Up}{dump}{F5}");
  ASSERT_EQ(result.dumps.size(), 3u);
  const testing::Dump first = parse_dump(result.dumps[0]);
  const testing::Dump second = parse_dump(result.dumps[1]);
  expect_page(first, FirstPage, {6});
  expect_page(second, SecondPage, {3, 17});
  for (const testing::Dump* page : {&first, &second}) {
    EXPECT_EQ(testing::screen_text(*page, 1, 1, 9), "TITLE ROW");
    EXPECT_EQ(testing::screen_text(*page, 24, 1, 10), "LEGEND ROW");
  }
}

TEST_F(Help, EndsWithTheScreenClearedInGreyOnBlack) {
  // One plain character per page is enough, since the help waits for a key without looking at
  // which one it is.
  const console::HeadlessResult result = show("ab");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(result.text_rows.at(static_cast<std::size_t>(row - 1)), std::string(80, ' ')) << "row " << row;
    // Column 40 stands for its whole row; 0x07 is light grey on black.
    EXPECT_EQ(screen_attribute(result, row, 40), 0x07) << "row " << row;
  }
  // The last dump shows the final screen, where clearing has put the cursor at the top left. The
  // blank after the second 1 keeps columns 10 to 19 from matching.
  EXPECT_NE(result.dumps.back().find("\ncursor 1 1 "), std::string::npos);
}

// In the program: the keys that turn the pages run no command, and the grid comes back afterwards.
TEST_F(Help, KeysThatTurnThePagesMoveNothingInTheProgram) {
  // Without a settings file, start-up takes the "FILE NOT FOUND" route, which waits for a key and
  // would use up the F1 meant for the help.
  folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
  console::HeadlessOptions options;
  // F1 opens the help, Right turns to page two and Down ends it. Cursor keys are chosen so that
  // one that also ran as a command could be seen in the cursor's position.
  options.script = "{F1}{Right}{Down}";
  const console::HeadlessResult result = run_program(options);
  // The bottom border of the help stood on row 23, so finding the cell line there shows that the
  // main loop has redrawn the grid.
  EXPECT_EQ(testing::screen_text(result, 23, 1, 21), "C00:R00 (blank) [ 0 ]");
  EXPECT_EQ(cursor_column, 0);
  EXPECT_EQ(cursor_row, 0);
}

}  // namespace
}  // namespace celora
