// The two help pages: boxed texts in blue on cyan over rows 2 to 23, with section titles in cyan on blue.
// The texts are kept word for word as the program has always shown them, in both builds alike.
#include "celora/help.h"

#include <string>
#include <vector>

#include "celora/commands.h"
#include "console/console.h"

namespace celora {

namespace {

using console::TextConsole;
namespace cp437 = console::cp437;

constexpr int BOX_TEXT_COLOR = console::color::BLUE;
constexpr int BOX_BACK_COLOR = console::color::CYAN;
constexpr int INNER_WIDTH = 78;

// One line of a page: a body text, or a section title drawn as an inverted bar. For a title, the text
// holds the title with the blanks around it, 78 characters together.
struct HelpLine {
  bool is_title;
  std::string text;
};

HelpLine body(const std::string& text) {
  return {false, text};
}

HelpLine title(int blanks_before, const std::string& name, int blanks_after) {
  return {true, std::string(blanks_before, ' ') + name + std::string(blanks_after, ' ')};
}

// The bullet of the texts, code page 437 character 254, is written "\xFE".
const std::vector<HelpLine> FirstPage = {
    body(" Celora is a simple spreadsheet written in Velox Forma that works on a 56x56"),
    body(" matrix (from cell 00,00 to cell 55,55). Commands are available via function"),
    body(" keys F1 to F12 which meaning is showed on the screen's last two lines."),
    title(35, "COMMANDS", 35),
    body(" F1 these help pages."),
    body(" F2 edit data in cell. Every data must be preceeded with an header (see"),
    body("    EXPRESSIONS)."),
    body(" F3 & F4 loads/saves a Celora data file (extension .CLD must be omitted)"),
    body("  \xFE When loading you can merge the actual spreadsheet with the new one answer-"),
    body("    ing Y to MERGE FILE (Y/N)."),
    body("  \xFE The file name in use is showed in the top screen line."),
    body(" F5 moves the cursor to any cell in the matrix. The input format is Col,Row."),
    body(" F6 & F7 insert/delete row or column from the current cursor position."),
    body(" F8 exit to DOS. Type EXIT to return Celora."),
    body(" F9 quits Celora. Type Y to confirm."),
    body(" F10 clears all data in the matrix. i.e. the same program startup situation."),
    body("     Type Y to confirm."),
    body(" F11 shows free memory."),
    body(" F12 prints spreadsheet from current cursor position to requested position."),
    body("  \xFE You can also use Esc key for F9 and SpaceBar for F2."),
};

const std::vector<HelpLine> SecondPage = {
    title(34, "EXPRESSIONS", 33),
    body(" Every expression must have a header which identifies its type."),
    body("  = for numeric values     $ for labels             @ for formulae"),
    body("  + for SUM function       & for AVERAGE function   \\ for repeating label"),
    body("  > for MAX function       < for MIN function"),
    body(" You can use the +, -, /, *, ^, % operators and parenthesis (,) for precedence"),
    body(" Examples: =15.5  numeric value     @#00,00*2-1 formula"),
    body("           $ALFA  label ($DATE/$TIME to have system date/time in current cell)"),
    body("           +00,00:00;05 sums from row 0 to row 5 of column 0"),
    body("           \\-     is $---------"),
    body(" \xFE In formulae cell references must be preceeded with # (but not in SUM,MAX,"),
    body("   MIN and AVERAGE functions)."),
    body(" \xFE For numeric: * as bar-graph, % as integer, ! as real and / as fraction."),
    body(" \xFE You can use SUM(,AVG(,MAX(,MIN( instead of +,&,>,< with a final ')'"),
    title(35, "CLIPBOARD", 34),
    body(" You can use the clipboard for copying cells. When clipboard is active a '*'"),
    body(" is shown in the upper right corner of the screen."),
    body(" \xFE Ctrl C copy a cell (in the current cursor position) to clipboard"),
    body(" \xFE Ctrl V paste a cell in the current cursor position from clipboard;"),
    body(" \xFE Ctrl X clear clipboard."),
};

// Each printed line is 80 characters, so the next one starts on the next row without a line end.
void print_page(const std::string& page_mark, const std::vector<HelpLine>& lines) {
  TextConsole::locate(2, 1);
  TextConsole::set_colors(BOX_TEXT_COLOR, BOX_BACK_COLOR);
  TextConsole::print(cp437::BOX_TOP_LEFT + std::string(62, cp437::BOX_HORIZONTAL) + " HELP page " +
                     page_mark + " " + cp437::BOX_HORIZONTAL + cp437::BOX_TOP_RIGHT);
  for (const HelpLine& line : lines) {
    if (line.is_title) {
      TextConsole::print(std::string(1, cp437::BOX_VERTICAL));
      TextConsole::set_colors(BOX_BACK_COLOR, BOX_TEXT_COLOR);
      TextConsole::print(line.text);
      TextConsole::set_colors(BOX_TEXT_COLOR, BOX_BACK_COLOR);
      TextConsole::print(std::string(1, cp437::BOX_VERTICAL));
    } else {
      std::string padded = line.text;
      padded.resize(INNER_WIDTH, ' ');
      TextConsole::print(cp437::BOX_VERTICAL + padded + cp437::BOX_VERTICAL);
    }
  }
  TextConsole::print(cp437::BOX_BOTTOM_LEFT + std::string(INNER_WIDTH, cp437::BOX_HORIZONTAL) +
                     cp437::BOX_BOTTOM_RIGHT);
}

}  // namespace

// The key that turns a page, and the one that ends the help, are used up here and run no command.
void show_help() {
  print_page("1/2", FirstPage);
  console::Keyboard::wait_key();
  print_page("2/2", SecondPage);
  console::Keyboard::wait_key();
  TextConsole::set_colors(console::color::LIGHT_GRAY, console::color::BLACK);
  TextConsole::clear();
}

}  // namespace celora
