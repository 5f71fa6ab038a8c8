// The main menu and the small commands end to end through the main loop: the menu's prompt and the
// screen it leaves, the commands its letters run, Quit, Erase, MSDos and the F3 status screen.
#include "velta/menus.h"

#include <gtest/gtest.h>

#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using console::testing::parse_dump;
using testing::attributes_are;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::put_value;
using testing::run_main_loop;
using testing::run_velta;
using testing::screen_row;
using testing::screen_text;

// The trailing blank counts: the bar is 64 characters long, so the 9 blanks added in the prompt
// test bring the row to 73 and put MENU at column 74.
const std::string MAIN_BAR = "File Erase Copy Width Range Insert Delete Print Name MSDos Quit ";

// A row of 80 characters: the text from column 1, blanks after it.
std::string row_of(const std::string& text) {
  // The text may have at most 80 characters. The subtraction is unsigned, so a longer text would
  // ask for a huge count of blanks and std::string would throw.
  return text + std::string(80 - text.size(), ' ');
}

// The mode word starts at column 74, in columns 74 to 78, with the rest of row 1 blank. Tests
// compare with this row to show that a menu has closed.
std::string ready_row() {
  return row_of(std::string(73, ' ') + "READY");
}

// The setup step for runs that need no cells, names or settings before the keys are played.
void nothing() {}

TEST(MainMenu, ShowsItsPromptAndLeavesTheCellAddress) {
  const console::HeadlessResult result = run_main_loop(nothing, "/{dump}{Esc}");
  const console::testing::Dump menu = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(menu, 1), row_of(MAIN_BAR + std::string(9, ' ') + "MENU"));
  EXPECT_EQ(screen_row(menu, 2), row_of("Enter First Letter of Function Above"));
  EXPECT_TRUE(attributes_are(menu, 1, 1, 4, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(menu, 1, 5, 73, NORMAL));
  // Esc: no command; rows 1 and 2 cleared and the cell address written again.
  EXPECT_EQ(screen_row(result, 1), ready_row());
  EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
}

// Each command shows its own first question or bar.
TEST(MainMenu, LettersAndEnterRunTheirCommands) {
  // Bars are expected on row 1 and typed questions on row 2, hence the row in each case. Four
  // steps right from File reach Range, the fifth word; one step left from File wraps round to
  // Quit, the last.
  const struct {
    const char* script;
    int row;
    const char* text;
  } cases[] = {
      {"/{Right}{Right}{Right}{Right}{Enter}{dump}", 2, "Beginning Range cell , Ending Range cell? "},
      {"/R{dump}", 2, "Beginning Range cell , Ending Range cell? "},
      {"/F{dump}", 1, "Load Save Delete "},
      {"/N{dump}", 1, "Create Delete Modify Quit "},
      {"/I{dump}", 1, "Row Column "},
      {"/D{dump}", 1, "Row Column "},
      {"/P{dump}", 1, "Range Setup Go Quit "},
      {"/W{dump}", 2, "What is the new column width ? "},
      {"/{Left}{Enter}{dump}", 1, "QUIT: Are you sure (Y/N)? "},
      {"/E{dump}", 1, "ERASE: Are you sure (Y/N)? "},
  };
  for (const auto& each : cases) {
    const console::HeadlessResult result = run_main_loop(nothing, each.script);
    // One {dump} in the script gives two dumps, since the run adds one of the final screen. The
    // front one is therefore the screen right after the command's letter, before the script runs
    // out.
    ASSERT_EQ(result.dumps.size(), 2U) << each.script;
    const std::string row = screen_row(parse_dump(result.dumps.front()), each.row);
    // Only the start of the row is compared, because a bar's row also carries the mode word at its
    // right end.
    EXPECT_EQ(row.substr(0, std::string(each.text).size()), each.text) << each.script;
  }
}

TEST(MainMenu, LettersInsideAWordAndEscRunNothing) {
  // No Esc follows S or A, yet the ready screen must be back when the script ends: S stands inside
  // MSDos and begins no word of the bar.
  for (const char* script : {"/S", "/A", "/{Esc}", "/xqZ{Esc}"}) {
    const console::HeadlessResult result = run_main_loop(nothing, script);
    EXPECT_EQ(screen_row(result, 1), ready_row()) << script;
    EXPECT_EQ(screen_row(result, 2), row_of("A 1:")) << script;
  }
}

TEST(SubMenus, EscInTheFileAndNameMenusDoesNothing) {
  for (const char* script : {"/F{Esc}", "/N{Esc}", "/F{Right}{Esc}"}) {
    const console::HeadlessResult result = run_main_loop(nothing, script);
    EXPECT_EQ(screen_row(result, 1), ready_row()) << script;
    EXPECT_EQ(screen_row(result, 2), row_of("A 1:")) << script;
  }
  // The sub-menu clears row 1 only: row 2 keeps the main menu's prompt.
  const console::HeadlessResult result = run_main_loop(nothing, "/F{dump}{Esc}");
  const console::testing::Dump menu = parse_dump(result.dumps.front());
  // The bar's 17 characters and 56 blanks make 73, so MENU stands at column 74 as it does for the
  // main menu.
  EXPECT_EQ(screen_row(menu, 1), row_of("Load Save Delete " + std::string(56, ' ') + "MENU"));
  EXPECT_EQ(screen_row(menu, 2), row_of("Enter First Letter of Function Above"));
}

TEST(Quit, OnlyTheAnswerYEndsTheProgram) {
  // The whole answer must equal a capital Y: small letters, longer words that begin with Y and an
  // empty answer all return to the worksheet.
  for (const char* answer : {"y", "yes", "N", "", "YES"}) {
    const std::string script = std::string("/Q") + answer + "{Enter}";
    const console::HeadlessResult result = run_main_loop(nothing, script);
    EXPECT_EQ(screen_row(result, 1), ready_row()) << answer;
    EXPECT_EQ(screen_row(result, 2), row_of("A 1:")) << answer;
  }
  // The third argument is given where the answer ends the program itself; the runs above leave it
  // at its default because they finish back in the worksheet.
  const console::HeadlessResult quit = run_main_loop(nothing, "/Q{dump}Y{Enter}", "program 0");
  EXPECT_EQ(screen_row(parse_dump(quit.dumps.front()), 1), row_of("QUIT: Are you sure (Y/N)? "));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen_row(quit, row), row_of("")) << row;
  EXPECT_TRUE(parse_dump(quit.dumps.back()).cursor_shown);
}

TEST(Quit, AnAnswerWithACommaIsAskedAgain) {
  const console::HeadlessResult result = run_main_loop(nothing, "/QY,N{Enter}{dump}Y{Enter}", "program 0");
  const console::testing::Dump again = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(again, 1), row_of("QUIT: Are you sure (Y/N)? Y,N"));
  EXPECT_EQ(screen_row(again, 2), row_of("Redo from start"));
  // The rejected question and answer stay on row 1 and the message takes row 2, so the repeated
  // question, 26 characters long, lands on row 3. The Y typed there then ends the program.
  EXPECT_EQ(screen_text(again, 3, 1, 26), "QUIT: Are you sure (Y/N)? ");
}

TEST(Erase, YesEmptiesTheWorksheetWithoutTheTitle) {
  // Through the whole program: the title's prompt, then a value, a name, a width and a file name.
  const console::testing::TemporaryFolder folder;
  console::HeadlessOptions options;
  options.directory = folder.path().string();
  const console::HeadlessResult result =
      run_velta("{Enter}5{Enter}/NCB2{Enter}X{Enter}/W3{Enter}/FSNEW{Enter}/EN{Enter}{dump}/EY{Enter}",
                "script", options);
  // The typed NEW is added to the name already offered, NONAME.WKS, and the extension follows,
  // which gives the doubled name.
  EXPECT_TRUE(folder.has_file("NONAME.WKSNEW.WKS"));
  const console::testing::Dump kept = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(kept, 4, 7, 9), " 5 ");  // width 3: the value 5 in General
  // These checks read the program's own state, which still holds what the run left. An empty name
  // in slot 1 means an empty list, because the first empty name ends it.
  EXPECT_EQ(value_count, 0);
  EXPECT_EQ(formula_count, 0);
  EXPECT_TRUE(name_table[1].name.empty());
  EXPECT_EQ(column_widths[1], DEFAULT_COLUMN_WIDTH);
  EXPECT_EQ(current_file_name, "NONAME.WKS");
  EXPECT_EQ(screen_row(result, 1), ready_row());
  // The heading must be redrawn as well as the cells: A at column 12 is the middle of a column 10
  // wide that fills screen columns 7 to 16.
  EXPECT_EQ(screen_text(result, 3, 1, 13), "           A ");
  EXPECT_EQ(screen_text(result, 4, 7, 16), std::string(10, ' '));
  EXPECT_TRUE(attributes_are(result, 4, 7, 16, HIGHLIGHT));
}

TEST(ShellOut, RedrawsTheWorksheetAndHidesTheCursor) {
  const console::HeadlessResult result = run_main_loop([] { put_value(1, 1, "7"); }, "/M");
  EXPECT_EQ(screen_row(result, 1), ready_row());
  EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
  EXPECT_EQ(screen_text(result, 4, 7, 16), "    7.000 ");
  EXPECT_FALSE(parse_dump(result.dumps.back()).cursor_shown);
}

// F3: free text space, the share of value slots still free, free memory and the file name.
TEST(StatusScreen, ShowsMemoryCellsAndTheWorksheetName) {
  // The figures fit 1500 slots with the used share cut to a whole per cent: 400 used is 26.67, cut
  // to 26, leaving 74; 1499 used is 99.93, cut to 99, leaving 1.
  const struct {
    int values;
    const char* available;
  } cases[] = {{0, "100"}, {195, "87"}, {400, "74"}, {750, "50"}, {1499, "1"}};
  for (const auto& each : cases) {
    std::int32_t held = 0;
    const console::HeadlessResult result = run_main_loop(
        [&] {
          // Raising the count is enough for the percentage; no entries are stored.
          value_count = each.values;
          current_file_name = "BUDGET.WKS";
        },
        "{F3}{dump}x");
    // Read after the run, since the setup step changes the file name, and before the next case
    // sets up its own state.
    held = held_text_bytes();
    const console::testing::Dump shown = parse_dump(result.dumps.front());
    const std::string free_text = console::NumberText::print_form(static_cast<std::int32_t>(65536 - held));
    EXPECT_EQ(screen_row(shown, 1),
              row_of("Worksheet free memory: " + free_text + "(available " + each.available + "% cells)"))
        << each.values;
    const std::string row_2 = screen_row(shown, 2);
    EXPECT_EQ(row_2.substr(0, 23), "Computer free memory : ");
    // Columns 24 to 38 hold the free memory figure and are not compared. The file name part starts
    // at column 39 and is checked with its blanks over the remaining 42 columns.
    EXPECT_EQ(row_2.substr(38), row_of("Actual Worksheet: BUDGET.WKS").substr(0, 42));
    // The key clears rows 1 and 2 and writes the cell address again.
    EXPECT_EQ(screen_row(result, 1), ready_row());
    EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
  }
}

}  // namespace
}  // namespace velta
