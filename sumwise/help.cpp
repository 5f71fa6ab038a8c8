// The two framed help pages (the special commands, then the special keys and the format options), each
// waiting for a key, and the exit to the command interpreter; both end with the sheet drawn anew.
#include "sumwise/help.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "sumwise/screen.h"
#include "sumwise/state.h"
#include "sumwise/waits.h"

namespace sumwise {

namespace {

using console::TextConsole;
namespace cp437 = console::cp437;

// Twenty characters wide, and the border runs in draw_help_header are cut to that width: a longer
// or shorter title moves the top right corner away from column 79.
constexpr std::string_view HELP_TITLE = "* Special Commands *";

constexpr char DEGREE = '\xF8';

// Column 80 is left blank, so the frame is 79 columns wide and every border has to add up to that.
constexpr int FRAME_RIGHT_COLUMN = 79;
constexpr int FIRST_PAGE_ROW = 2;
// Rows 2 to 24 give a page 23 rows, and both pages fill them exactly; one more line of text would
// run into the footer on row 25.
constexpr int LAST_PAGE_ROW = 24;
constexpr int FOOTER_ROW = 25;

// The count must not be negative: the cast would turn it into a huge length and the string
// constructor would throw.
std::string line_of(int count) {
  return std::string(static_cast<std::size_t>(count), cp437::BOX_HORIZONTAL);
}

void normal_colors() {
  TextConsole::set_colors(foreground_color, background_color, border_color);
}

void title_colors() {
  TextConsole::set_colors(title_color, background_color, border_color);
}

// Leaves the normal colours set, so text printed after a title needs no colour call of its own.
void print_title(std::string_view title) {
  title_colors();
  TextConsole::print(std::string(title));
  normal_colors();
}

// The commands A to W, one per row from row 2; the last row has no line end.
const std::vector<std::string_view> FIRST_PAGE = {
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

void print_line(std::string_view text) {
  TextConsole::print(std::string(text));
  TextConsole::new_line();
}

// Text, a tab to the column, more text; a line end after it.
void print_columns(std::string_view left, int column, std::string_view right) {
  TextConsole::print(std::string(left));
  TextConsole::tab_to(column);
  print_line(right);
}

// The first 22 texts take the statement numbers 7611 to 7632 and the last one takes 7633 below, so
// a text added to the list would make the loop reach 7633 as well.
void draw_first_page() {
  for (std::size_t i = 0; i + 1 < FIRST_PAGE.size(); ++i) {
    statement(7611 + static_cast<int>(i));
    print_line(FIRST_PAGE[i]);
  }
  statement(7633);
  // No line end is needed here, because the footer places everything it prints with locate.
  TextConsole::print(std::string(FIRST_PAGE.back()));
}

void draw_second_page() {
  statement(7640);
  // Each of the first three starts a new row: it does not fit after the one before.
  TextConsole::print("  /X  EXIT TO DOS-exits temporarily to MS-DOS");
  // The text before it has left the cursor after 45 columns and this one needs 58, together more
  // than 80, so it goes to the next row. Texts shortened until two of them fit in 80 columns would
  // share a row, and every row below would move up.
  TextConsole::print("  /Y  YEARBOOK -lists all Sumwise files in a full pathname");
  print_line("  /Z  ZAP      -places a repeating label into a series of cells");
  statement(7642);
  // The 18 characters of the title, its outer blanks included, then take columns 32 to 49.
  TextConsole::tab_to(32);
  print_title(" * Special Keys * ");
  TextConsole::new_line();
  statement(7644);
  print_columns(std::string("  ") + '\x18' + ' ' + '\x19' + ' ' + '\x1A' + ' ' + '\x1B', 18,
                "- cursor movement");
  statement(7646);
  print_line("  PGUP  PGDN     - page up/down");
  statement(7648);
  print_line(std::string("  CTRL ") + '\x1B' + "  CTRL " + '\x1A' + " - page left/right");
  statement(7650);
  print_columns("  = or +", 18, "- enter value");
  statement(7652);
  print_columns("  ' or \"", 18, "- enter label");
  statement(7654);
  print_columns("  /", 18, "- enters Special Commands");
  statement(7656);
  print_columns("  !", 18, "- as /C");
  statement(7658);
  print_columns("  >", 18, "- as /G");
  statement(7660);
  print_columns("  HOME", 18, "- as /G A1  (or >A1)");
  statement(7662);
  print_columns("  ESC", 18, "- alternate kbd status/print device on 25th line");
  statement(7664);
  // A row of three parts: this text, a second part from column 18 and, through print_columns, a
  // third from column 39 with the line end.
  TextConsole::print("  CTRL HOME");
  TextConsole::tab_to(18);
  print_columns("- screen refresh", 39, "END - stop refresh/compute/printing");
  statement(7666);
  print_columns("  F1  - shows help pages (as /H)", 39, "F2  - enters greek pi(3.141593)");
  statement(7668);
  print_line("  F10 - sets colors to black/white");
  statement(7670);
  TextConsole::tab_to(26);
  print_title(" * Format Command Options * ");
  TextConsole::new_line();
  statement(7672);
  TextConsole::print("  I");
  TextConsole::tab_to(13);
  print_columns("- Integer", 39, "0 .. 7 - # of decimal places");
  // Shares statement 7672 with the row above, so the statement numbers do not match the rows one
  // to one.
  print_columns(std::string("  H F E S T Q - Fractions (") + DEGREE + ")", 39,
                "D or @ - display system date or time");
  statement(7674);
  print_columns("  !", 13, "- Change Value to Label   G      - Local format to Global");
  TextConsole::print("  %");
  TextConsole::tab_to(13);
  print_columns("- Show as Percent", 39, "B      - Show as Bar Graph");
  statement(7676);
  // Row 24, the last inside the frame, and again without a line end.
  TextConsole::print(std::string(" (") + DEGREE + ") round at the nearest 1/2 1/4 1/8 1/16 1/32 1/64");
}

// Clears the screen and draws the top border with the title in it, from column 1 to column 79.
void draw_help_header(std::string_view title) {
  // The clear and the left part of the border use whatever colours are set on entry; only
  // print_title sets them. The first page therefore relies on the caller's colours, the second on
  // those the footer restored.
  statement(7680);
  TextConsole::clear();
  TextConsole::print(cp437::BOX_TOP_LEFT + line_of(28) + " ");
  print_title(title);
  TextConsole::print(" " + line_of(27) + cp437::BOX_TOP_RIGHT);
  // Takes the cursor to row 2, where the pages start printing without a locate.
  TextConsole::new_line();
}

// The sides over whatever the page printed there, the bottom border with the key prompt, and the wait.
void draw_help_footer() {
  statement(7690);
  // Drawn after the text because the page rows start in column 1 and would overwrite the left
  // side. Each text begins with a blank there, so the side hides nothing.
  for (int row = FIRST_PAGE_ROW; row <= LAST_PAGE_ROW; ++row) {
    TextConsole::locate(row, 1);
    TextConsole::print(std::string(1, cp437::BOX_VERTICAL));
    TextConsole::locate(row, FRAME_RIGHT_COLUMN);
    TextConsole::print(std::string(1, cp437::BOX_VERTICAL));
  }
  statement(7692);
  TextConsole::locate(FOOTER_ROW, 1);
  TextConsole::print(cp437::BOX_BOTTOM_LEFT + line_of(25));
  // Foreground and background change places to show the prompt in reverse; normal_colors has to
  // follow before the rest of the border is printed.
  TextConsole::set_colors(background_color, foreground_color, border_color);
  TextConsole::print(" Press any key to continue ");
  normal_colors();
  TextConsole::print(line_of(25) + cp437::BOX_BOTTOM_RIGHT);
  statement(7695);
  wait_for_key();
}

}  // namespace

// The order within a page matters: the header clears the screen and leaves the cursor on row 2,
// the page prints down from there, and the footer lays the sides over it and holds it until a key
// comes. The second header wipes the first page, and redraw replaces the second with the sheet.
void show_help() {
  statement(7610);
  draw_help_header(HELP_TITLE);
  draw_first_page();
  statement(7635);
  draw_help_footer();
  statement(7639);
  draw_help_header(HELP_TITLE);
  draw_second_page();
  statement(7678);
  draw_help_footer();
  redraw();
}

// The second line end leaves an empty row under the message, so the interpreter starts on row 3.
// The sheet is gone from the screen by then, which is why redraw follows as soon as the
// interpreter returns.
void shell_out() {
  statement(7710);
  TextConsole::clear();
  TextConsole::print("SUMWISE SHELL. TYPE 'EXIT' TO FINISH.");
  TextConsole::new_line();
  TextConsole::new_line();
  statement(7720);
  console::CommandShell::run("");
  statement(7730);
  redraw();
}

}  // namespace sumwise
