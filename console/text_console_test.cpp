// The screen model through TextConsole: the fit test and line advance, scrolling and the print window
// in both flavours, tab_to, the cursor-left character, colours, direct cell access and the version.
#include "console/text_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/internal/headless.h"
#include "console/internal/screen_model.h"
#include "console/internal/test_backend.h"

namespace console {
namespace {

using testing::ScopedRun;

// Reads through screen_state(), the look that backends take, rather than the model itself. A
// change that forgot to call touch() would therefore show up here as old text.
std::string row_text(int row) {
  return detail::screen_row_text(detail::screen_state(), row);
}

// The row's text without its trailing blanks.
std::string row_trimmed(int row) {
  std::string text = row_text(row);
  // On a blank row npos + 1 wraps to 0 and the whole text goes, so a cleared row compares equal to
  // "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The position as backends see it, unlike TextConsole::cursor_row, which asks the model directly.
// A pending wrap is not visible in it: the column just reads 80.
int cursor_row() {
  return detail::screen_state().cursor_row;
}
int cursor_column() {
  return detail::screen_state().cursor_column;
}

// One printing scenario: the actions run on a screen of their own, then the cursor and the listed
// rows are compared. Rows not listed go unchecked, and an empty list checks the cursor alone.
struct PrintCase {
  const char* name;
  Flavour flavour;
  std::function<void()> actions;
  int expected_row;
  int expected_column;
  std::vector<std::pair<int, std::string>> expected_rows;  // row number, its text without trailing blanks
};

// Places each text with locate instead of ending lines, because a line end on the last row would
// scroll away what was just written.
void fill_rows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    TextConsole::locate(row, 1);
    TextConsole::print("row" + std::to_string(row));
  }
}

// Exactly one full row: printed from column 1 it fits and leaves the wrap pending.
const std::string X80(80, 'x');

// The cases follow the cursor through write_text, put_character and advance_line. Several end at
// column 80, where the cursor may be waiting to wrap or may simply stand on the last column; only
// the next output tells the two apart.
std::vector<PrintCase> print_cases() {
  return {
      {"a text that fits stays on its row",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 1);
         TextConsole::print("abc");
       },
       1,
       4,
       {{1, "abc"}}},
      {"a text that does not fit the rest of the row starts on the next one",
       Flavour::dos,
       [] {
         // Room from column 78 is 80 - 78 + 1 = 3, less than the 4 characters, so the line
         // advances before anything is written and row 1 stays blank.
         TextConsole::locate(1, 78);
         TextConsole::print("abcd");
       },
       2,
       5,
       {{1, ""}, {2, "abcd"}}},
      {"a text that just fits leaves the cursor waiting at column 80",
       Flavour::dos,
       [] {
         // Room is 80 - 77 + 1 = 4, an exact fit: the last character lands on column 80 and the
         // wrap stays pending instead of moving to row 2.
         TextConsole::locate(1, 77);
         TextConsole::print("abcd");
       },
       1,
       80,
       {{1, std::string(76, ' ') + "abcd"}, {2, ""}}},
      {"the waiting cursor makes one advance for the next character",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 77);
         TextConsole::print("abcd");
         // A pending wrap counts as no room, so the fit test advances the line; that move also
         // clears the pending state, and put_character does not advance a second time.
         TextConsole::print("e");
       },
       2,
       2,
       {{2, "e"}}},
      {"80 characters and a new line end one row down",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 1);
         TextConsole::print(X80);
         // The line end uses up the pending wrap. If both counted, the cursor would end on row 3.
         TextConsole::new_line();
       },
       2,
       1,
       {{1, X80}, {2, ""}}},
      {"a text longer than a row wraps from column 1",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 1);
         // 85 characters do not fit, but from column 1 a new row would gain nothing, so the text
         // starts here. The 81st character makes the advance, and five more put the cursor at
         // column 6.
         TextConsole::print(X80 + "yyyyy");
       },
       2,
       6,
       {{1, X80}, {2, "yyyyy"}}},
      {"a long text from the middle of a row starts on the next row",
       Flavour::dos,
       [] {
         // Away from column 1 the same 85 characters first move to row 2, fill it and wrap into
         // row 3.
         TextConsole::locate(1, 10);
         TextConsole::print(X80 + "yyyyy");
       },
       3,
       6,
       {{1, ""}, {2, X80}, {3, "yyyyy"}}},
      {"dos: a new line at row 24 scrolls rows 1 to 24 and leaves row 25",
       Flavour::dos,
       [] {
         // Row 25 is filled too, to show that it keeps its text: without a set window the DOS
         // flavour scrolls rows 1 to 24.
         fill_rows(1, 25);
         TextConsole::locate(24, 1);
         TextConsole::new_line();
       },
       24,
       1,
       {{1, "row2"}, {23, "row24"}, {24, ""}, {25, "row25"}}},
      {"dos: writing the last cell of row 24 does not scroll",
       Flavour::dos,
       [] {
         fill_rows(1, 3);
         TextConsole::locate(24, 1);
         // The row is full but the wrap is only pending; the scroll would come with the next
         // character or line end.
         TextConsole::print(X80);
       },
       24,
       80,
       {{1, "row1"}, {24, X80}}},
      {"dos: printing on row 25 does not scroll",
       Flavour::dos,
       [] {
         fill_rows(1, 2);
         // Ten characters from column 70 end at column 79, so the cursor stands on column 80 with
         // no wrap pending.
         TextConsole::locate(25, 70);
         TextConsole::print("0123456789");
       },
       25,
       80,
       {{1, "row1"}, {25, std::string(69, ' ') + "0123456789"}}},
      {"dos: a new line on row 25 scrolls the window and goes to row 24",
       Flavour::dos,
       [] {
         fill_rows(1, 24);
         TextConsole::locate(25, 1);
         TextConsole::print("status");
         // Row 25 lies below the window's bottom, so the window scrolls and the cursor goes up to
         // row 24, leaving "status" where it is.
         TextConsole::new_line();
       },
       24,
       1,
       {{1, "row2"}, {23, "row24"}, {24, ""}, {25, "status"}}},
      {"windows: a new line at row 25 scrolls the whole screen",
       Flavour::windows,
       [] {
         // In the Windows flavour the default window reaches row 25, so the last row scrolls with
         // the others.
         fill_rows(1, 25);
         TextConsole::locate(25, 1);
         TextConsole::new_line();
       },
       25,
       1,
       {{1, "row2"}, {24, "row25"}, {25, ""}}},
      {"windows: writing the bottom-right cell does not scroll",
       Flavour::windows,
       [] {
         fill_rows(1, 2);
         // From column 71 the ten characters do reach column 80, so here the wrap is pending, and
         // even on the window's bottom row that scrolls nothing.
         TextConsole::locate(25, 71);
         TextConsole::print("0123456789");
       },
       25,
       80,
       {{1, "row1"}, {25, std::string(70, ' ') + "0123456789"}}},
      {"a print window scrolls only its own rows",
       Flavour::dos,
       [] {
         fill_rows(1, 20);
         // Rows 11 to 15 move up to 10 to 14 and row 15 is blanked; rows 9 and 16, just outside,
         // must keep their text.
         TextConsole::set_print_window(10, 15);
         TextConsole::locate(15, 1);
         TextConsole::new_line();
       },
       15,
       1,
       {{9, "row9"}, {10, "row11"}, {14, "row15"}, {15, ""}, {16, "row16"}}},
      {"setting a print window puts the cursor on its top row",
       Flavour::dos,
       [] {
         // Starts away from column 1, so that both the row and the column have to change.
         TextConsole::locate(3, 7);
         TextConsole::set_print_window(12, 24);
       },
       12,
       1,
       {}},
      {"the cursor-left character moves back over a blank",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 1);
         TextConsole::print(" 87 ");
         // The first text leaves the cursor at column 5. The cursor-left character takes it back
         // to 4, where "%" replaces the blank, and the 8 characters end at column 11 with the
         // cursor on 12.
         TextConsole::print("\x1d% cells)");
       },
       1,
       12,
       {{1, " 87% cells)"}}},
      {"the cursor-left character at column 1 stays there",
       Flavour::dos,
       [] {
         TextConsole::locate(2, 1);
         // The literal is in two parts because "a" is a hexadecimal digit and would otherwise be
         // read as part of the \x1d escape.
         TextConsole::print(
             "\x1d"
             "a");
       },
       2,
       2,
       {{2, "a"}}},
      {"the cursor-left character after column 80 steps back onto it",
       Flavour::dos,
       [] {
         TextConsole::locate(1, 1);
         TextConsole::print(X80);
         // The cursor-left character takes no room, so the fit test makes no advance even with the
         // wrap pending. cursor_left then only drops the pending state, and the cursor stays on
         // column 80.
         TextConsole::print("\x1d");
         // A cell written elsewhere must not disturb the cursor.
         TextConsole::write_cell(5, 5, {'z', 7});
       },
       1,
       80,
       {{1, X80}, {2, ""}}},
  };
}

TEST(ScreenPrinting, FitTestLineAdvanceAndScrolling) {
  for (const PrintCase& test : print_cases()) {
    SCOPED_TRACE(test.name);
    // A run for each case, since blank rows and default windows are expected whatever the case
    // before it did.
    ScopedRun run(test.flavour);
    test.actions();
    EXPECT_EQ(cursor_row(), test.expected_row);
    EXPECT_EQ(cursor_column(), test.expected_column);
    for (const auto& [row, text] : test.expected_rows) EXPECT_EQ(row_trimmed(row), text) << "row " << row;
  }
}

TEST(ScreenPrinting, TabToWritesBlanksUpToTheColumn) {
  ScopedRun run(Flavour::dos);
  TextConsole::set_colors(7, 1);
  TextConsole::locate(1, 1);
  TextConsole::print("ab");
  TextConsole::tab_to(10);
  EXPECT_EQ(cursor_column(), 10);
  // Blanks go to columns 3 to 9, stopping before the target; 7 on 1 gives 7 + 1 * 16 = 0x17.
  EXPECT_EQ(detail::screen_state().at(1, 9).attribute, 0x17);  // the blanks are written in the colours
  TextConsole::tab_to(10);                                     // already there: nothing
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_column(), 10);
  TextConsole::print("cd");
  // "cd" left the cursor at column 12, beyond 5, so the line advances and four blanks are written
  // on row 2.
  TextConsole::tab_to(5);  // past it: a new row first
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(cursor_column(), 5);
  TextConsole::locate(3, 1);
  TextConsole::print(X80);
  // The cursor reads 80 with the wrap pending; tab_to makes one advance and then writes two
  // blanks.
  TextConsole::tab_to(3);  // the waiting cursor is past every column
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(cursor_column(), 3);
  EXPECT_EQ(row_trimmed(1), "ab       cd");
}

// Resetting the window is not the same as never setting one: reset_print_window also marks the
// window as set. In the DOS flavour clear() then stops at row 24, where an untouched screen is
// cleared to row 25.
TEST(ScreenClearing, WholeScreenUntilAWindowIsSetThenTheWindow) {
  struct Case {
    Flavour flavour;
    bool set_window;
    bool reset_window;
    int first_cleared;
    int last_cleared;
  };
  const std::vector<Case> cases = {
      {Flavour::dos, false, false, 1, 25},   {Flavour::dos, true, false, 10, 15},
      {Flavour::dos, true, true, 1, 24},     {Flavour::windows, false, false, 1, 25},
      {Flavour::windows, true, true, 1, 25}, {Flavour::windows, true, false, 10, 15},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(test.flavour)) + " " + std::to_string(test.set_window) +
                 " " + std::to_string(test.reset_window));
    ScopedRun run(test.flavour);
    fill_rows(1, 25);
    if (test.set_window) TextConsole::set_print_window(10, 15);
    if (test.reset_window) TextConsole::reset_print_window();
    // Set after the rows were filled, so that cleared cells differ in colour from the old ones: 14
    // on 1 gives 0x1E.
    TextConsole::set_colors(14, 1);
    TextConsole::clear();
    for (int row = 1; row <= 25; ++row) {
      const bool cleared = row >= test.first_cleared && row <= test.last_cleared;
      EXPECT_EQ(row_trimmed(row), cleared ? "" : "row" + std::to_string(row)) << "row " << row;
      if (cleared) {
        // Column 40 lies beyond the row texts, so only clear() can have given it this attribute.
        EXPECT_EQ(detail::screen_state().at(row, 40).attribute, 0x1E) << "row " << row;
      }
    }
    // clear() homes the cursor to the top of the area it cleared, not to row 1 in every case.
    EXPECT_EQ(cursor_row(), test.first_cleared);
    EXPECT_EQ(cursor_column(), 1);
  }
}

TEST(ScreenColours, AttributeOfForegroundAndBackground) {
  struct Case {
    int foreground;
    int background;
    TextAttribute attribute;
  };
  // For 20 on 2 the low four bits give 4, the background adds 0x20 and the blink bit 0x80: 0xA4.
  // For 7 on 9 the background keeps 1, giving 0x10, and its bit 8 turns on blinking: 0x97.
  const std::vector<Case> cases = {
      {7, 0, 0x07},   {15, 1, 0x1F}, {20, 2, 0xA4},  // foreground 16 to 31 blinks
      {7, 9, 0x97},   {3, 15, 0xF3},  // background 8 to 15: the blink bit and the low three bits
      {31, 15, 0xFF}, {0, 7, 0x70},
  };
  ScopedRun run(Flavour::dos);
  for (const Case& test : cases) {
    TextConsole::set_colors(test.foreground, test.background);
    EXPECT_EQ(detail::current_attribute(), test.attribute) << test.foreground << " on " << test.background;
  }
  // The border is checked for range but leaves no trace in the attribute.
  TextConsole::set_colors(7, 1, 14);
  EXPECT_EQ(detail::current_attribute(), 0x17);
  TextConsole::set_foreground(14);  // the background stays
  EXPECT_EQ(detail::current_attribute(), 0x1E);
  TextConsole::locate(1, 1);
  TextConsole::print("a");
  // The cell takes the attribute in force when it is written.
  EXPECT_EQ(detail::screen_state().at(1, 1), (ScreenCell{'a', 0x1E}));
}

TEST(ScreenErrors, ValuesOutOfRangeRaiseFive) {
  // Most values lie just past a limit. The window to row 25 is wrong only in the DOS flavour,
  // whose windows end at row 24.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"foreground 32", [] { TextConsole::set_colors(32, 0); }},
      {"foreground -1", [] { TextConsole::set_colors(-1, 0); }},
      {"background 16", [] { TextConsole::set_colors(7, 16); }},
      {"background -1", [] { TextConsole::set_colors(7, -1); }},
      {"foreground alone 32", [] { TextConsole::set_foreground(32); }},
      {"row 0", [] { TextConsole::locate(0, 1); }},
      {"row 26", [] { TextConsole::locate(26, 1); }},
      {"column 0", [] { TextConsole::locate(1, 0); }},
      {"column 81", [] { TextConsole::locate(1, 81); }},
      {"column alone 81", [] { TextConsole::locate_column(81); }},
      {"dos window to row 25", [] { TextConsole::set_print_window(1, 25); }},
      {"window upside down", [] { TextConsole::set_print_window(5, 4); }},
      {"window from row 0", [] { TextConsole::set_print_window(0, 3); }},
      {"cell row 26", [] { TextConsole::read_cell(26, 1); }},
      {"cell column 0", [] { TextConsole::write_cell(1, 0, {}); }},
      {"attribute column 81", [] { TextConsole::set_attribute(1, 81, 7); }},
      {"cursor shape 32", [] { TextConsole::set_cursor_shape(0, 32); }},
      {"width 40", [] { TextConsole::set_width(40); }},
  };
  ScopedRun run(Flavour::dos);
  // A position other than the top left, so that the check after the loop would notice a stray
  // move.
  TextConsole::locate(3, 4);
  for (const auto& [name, action] : cases) {
    try {
      action();
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << name << " raised nothing";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, 5) << name;
    }
  }
  EXPECT_EQ(cursor_row(), 3);  // nothing moved
  EXPECT_EQ(cursor_column(), 4);
  EXPECT_NO_THROW(TextConsole::set_width(80));
}

TEST(ScreenErrors, WindowsFlavourWindowReachesRow25) {
  ScopedRun run(Flavour::windows);
  EXPECT_NO_THROW(TextConsole::set_print_window(1, 25));
}

TEST(ScreenCells, DirectAccessNeverMovesTheCursor) {
  ScopedRun run(Flavour::dos);
  TextConsole::locate(5, 5);
  // The bottom-right cell is the one where printing would leave a wrap pending; direct access has
  // no such effect.
  TextConsole::write_cell(25, 80, {0xB3, 0x1F});
  EXPECT_EQ(TextConsole::read_cell(25, 80), (ScreenCell{0xB3, 0x1F}));
  // Replaces the attribute and keeps the character already in the cell.
  TextConsole::set_attribute(25, 80, 0x70);
  EXPECT_EQ(TextConsole::read_cell(25, 80), (ScreenCell{0xB3, 0x70}));
  EXPECT_EQ(cursor_row(), 5);
  EXPECT_EQ(cursor_column(), 5);
}

TEST(ScreenVersion, MovesOnlyWhenSomethingShownChanges) {
  ScopedRun run(Flavour::dos);
  TextConsole::locate(1, 1);
  TextConsole::print("same");
  // Each call is a look in its own right: screen_state() compares the model with the last look and
  // raises the version by one if they differ, however many changes lie between. Calling it more
  // often would change the counts below.
  const auto version = [] { return detail::screen_state().version; };
  const std::uint64_t after_first = version();
  // A redraw of the same text, as a status line at every poll: the cursor goes away and comes back.
  TextConsole::locate(25, 1);
  TextConsole::print("status");
  // Six cursor-left characters have length 0 for the fit test, so they stay on row 25 and step
  // from column 7 back to 1.
  TextConsole::print(std::string(6, '\x1d'));
  TextConsole::print("STATUS");
  TextConsole::locate(25, 1);
  TextConsole::print("status");
  // Column 5 is where "same" left the cursor; the cursor is part of the comparison, so it has to
  // be put back.
  TextConsole::locate(1, 5);
  TextConsole::set_colors(7, 0);
  TextConsole::set_cursor_visible(true);
  TextConsole::set_cursor_shape(6, 7);
  // Writing back the value just read changes nothing, and set_cell does not even mark the screen
  // as changed.
  TextConsole::write_cell(2, 2, TextConsole::read_cell(2, 2));
  EXPECT_EQ(version(), after_first + 1);  // the status line is new
  const std::uint64_t after_status = version();
  TextConsole::locate(25, 1);
  // The same characters in the same colours, in two pieces. The cursor moves do mark the screen as
  // changed, but by the next look it matches the last one, so the version stands still.
  TextConsole::print("stat");
  TextConsole::print("us");
  TextConsole::locate(1, 5);
  EXPECT_EQ(version(), after_status);
  TextConsole::print("x");
  EXPECT_GT(version(), after_status);
  const std::uint64_t after_x = version();
  TextConsole::set_cursor_visible(false);
  EXPECT_GT(version(), after_x);
  const std::uint64_t after_hide = version();
  // Differs from the 6 and 7 set above, since a shape equal to the current one is ignored.
  TextConsole::set_cursor_shape(11, 12);
  EXPECT_GT(version(), after_hide);
}

TEST(ScreenFonts, HandlesAndTheInvalidHandle) {
  testing::TestBackend backend;
  // The backend is declared first, so it is destroyed after the run that uses it.
  ScopedRun run(Flavour::windows, &backend);
  const int handle = TextConsole::load_font("", 20, "monospace,bold");  // no font folder: the backend's own
  // Handles count up from 1; -1 is what load_font returns when it fails.
  EXPECT_GT(handle, 0);
  EXPECT_NO_THROW(TextConsole::use_font(handle));
  try {
    // A program that passes on a failed load_font result unchecked ends up here: -1 is never
    // handed out, so use_font raises before the backend is asked.
    TextConsole::use_font(-1);
    ADD_FAILURE() << "use_font(-1) raised nothing";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number, 258);
  }
}

}  // namespace
}  // namespace console
