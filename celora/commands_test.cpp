// The command keys end to end: the whole program runs on the headless console in a folder of its own
// with a settings file, a key script types the commands, and the screen (and, where the screen cannot
// show it, the grid) is compared with what each command does. The grid size is that of the build.
#include "celora/commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "celora/build.h"
#include "celora/state.h"
#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"

namespace {

namespace fs = std::filesystem;
using celora::MATRIX_SIZE;

// The grid is square, so this one index is both the last column and the last row; MATRIX_SIZE
// itself is the first index outside.
constexpr int LAST = MATRIX_SIZE - 1;
// Counted from 1 as on the screen. The row vectors taken from a dump count from 0, so tests read
// this row there as rows[STATUS_ROW - 1].
constexpr int STATUS_ROW = 23;

std::string number(int value) {
  return std::to_string(value);
}

// Script pieces.
std::string go_to(int column, int row) {
  // Column before row, the order the prompt asks for: go_to(5, 17) types 5,17. An accepted answer
  // also puts that cell at the window's top left corner, which several tests use to move the
  // window away from 0,0.
  return "{F5}" + number(column) + "," + number(row) + "{Enter}";
}
// Edits the cell under the cursor. The field opens with the cell's present text and the editing
// position at its start, so the helper is for empty cells; on a filled one the typed text would
// mix with the old.
std::string enter_cell(const std::string& text) {
  return "{F2}" + text + "{Enter}";
}

// The 25 text rows of a dump (as Unicode text).
std::vector<std::string> dump_rows(const std::string& dump) {
  return console::testing::parse_dump(dump).text_rows;
}

// The 25 rows of colour bytes of a dump.
std::vector<std::vector<console::TextAttribute>> dump_attribute_rows(const std::string& dump) {
  return console::testing::parse_dump(dump).attribute_rows;
}

std::string trimmed(const std::string& text) {
  // On an all-blank text the search gives npos, which has to be caught before last + 1 is taken as
  // a length. Leading blanks stay.
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    temporary_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n");
    // The windows build loads its screen font from the system folder at start.
    temporary_.write_file("Fonts/cour.ttf", "font");
  }

  // The whole program with the script; the test fails unless the run ends as `end` says.
  const console::HeadlessResult& run(const std::string& script, std::string_view end = "script") {
    console::HeadlessOptions options;
    options.script = script;
    options.directory = folder_.string();
    options.environment = {{"SYSTEMROOT", folder_.string()}};
    result_ = console::testing::run_expecting_end(celora::start_up, celora::build::FLAVOUR, options, end);
    return result_;
  }

  std::string row(int screen_row) const { return result_.text_rows[screen_row - 1]; }
  std::string status() const { return trimmed(row(STATUS_ROW)); }
  console::TextAttribute attribute(int screen_row, int column) const {
    return result_.attribute_rows[screen_row - 1][column - 1];
  }
  std::string how_it_ended() const { return result_.end; }
  std::string clock() const { return console::testing::parse_dump(result_.dumps.back()).clock; }
  // The clipboard mark at row 1, column 79.
  std::string mark() const { return row(1).substr(78, 1); }

  console::testing::TemporaryFolder temporary_;
  const fs::path& folder_ = temporary_.path();
  console::HeadlessResult result_;
};

// --- Dispatch ---------------------------------------------------------------------------------------

struct NoCommandCase {
  const char* name;
  // A release is the press code plus console::scan::RELEASE.
  int scan_code;
  int cursor_column;
  int cursor_row;
};

// Names the case in test names and failure messages.
void PrintTo(const NoCommandCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// Codes that run nothing: the state stays, and no console operation is reached.
const NoCommandCase NoCommandCases[] = {
    {"left_at_column_0", console::scan::LEFT, 0, 5},
    {"up_at_row_0", console::scan::UP, 5, 0},
    {"right_at_the_last_column", console::scan::RIGHT, LAST, 5},
    {"down_at_the_last_row", console::scan::DOWN, 5, LAST},
    {"left_released", console::scan::LEFT + console::scan::RELEASE, 5, 5},
    {"f2_released", 60 + console::scan::RELEASE, 5, 5},
    {"enter", console::scan::ENTER, 5, 5},
    {"letter_a", 30, 5, 5},
    {"no_key_yet", 0, 5, 5},
};

// Calls dispatch_key directly, without a headless run around it, so it needs neither the folder
// nor the script of Commands.
class NoCommand : public ::testing::TestWithParam<NoCommandCase> {};

TEST_P(NoCommand, RunsNothing) {
  const NoCommandCase& key = GetParam();
  // The globals outlive the test before this one; the reset puts the window at 0,0, which the
  // checks below rely on.
  celora::reset_program_state();
  celora::cursor_column = static_cast<std::int16_t>(key.cursor_column);
  celora::cursor_row = static_cast<std::int16_t>(key.cursor_row);
  EXPECT_FALSE(celora::dispatch_key(key.scan_code));
  EXPECT_EQ(celora::cursor_column, key.cursor_column);
  EXPECT_EQ(celora::cursor_row, key.cursor_row);
  EXPECT_EQ(celora::window_left, 0);
  EXPECT_EQ(celora::window_top, 0);
}

// The case name becomes part of the test name, where GoogleTest allows just letters, digits and
// underscores and wants no duplicates. That holds for the name column of every table here.
INSTANTIATE_TEST_SUITE_P(Codes, NoCommand, ::testing::ValuesIn(NoCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Cursor and window ----------------------------------------------------------------------------

TEST_F(Commands, CursorKeysMoveOneCell) {
  // Three steps right and one left end in column 2; two down, one up and one down end in row 2.
  run("{Right}{Right}{Right}{Down}{Down}{Left}{Up}{Down}");
  EXPECT_EQ(status(), "C02:R02 (blank) [ 0 ]");
  // The window's top grid row stands on screen row 3, so grid row 2 is on row 5. Fields are 9
  // columns apart, which puts column 24 in the field of grid column 2.
  EXPECT_EQ(attribute(4 + 1, 6 + 9 * 2), 0x3E);  // the cursor cell's field in 14 on 3
}

TEST_F(Commands, CursorKeyAtTheEdgeCausesNoPauseAndNoRedraw) {
  run("");
  // Copied, because the second run replaces the result it comes from. A pause or redraw after one
  // of the edge keys would move the clock on.
  const std::string clock_at_start = clock();
  run("{Left}{Up}{Left}");
  EXPECT_EQ(clock(), clock_at_start);
  EXPECT_EQ(status(), "C00:R00 (blank) [ 0 ]");
}

TEST_F(Commands, HeldRightStopsAtTheLastColumn) {
  // Go to also sets window_left to LAST - 9. The number after hold is not a count of steps: nine
  // are needed to reach LAST. The window shows eight columns, so it has to follow by two, to LAST
  // - 7.
  run(go_to(LAST - 9, 0) + "{hold 5 Right}");
  EXPECT_EQ(celora::cursor_column, LAST);
  EXPECT_EQ(status(), "C" + number(LAST) + ":R00 (blank) [ 0 ]");
  // The window followed one column per redraw until the cursor was inside it again.
  EXPECT_EQ(celora::window_left, LAST - 7);
}

TEST_F(Commands, HeldDownRepeatsAndTheWindowFollows) {
  run("{hold 3 Down}");
  // The exact number of repeats is left open; it must merely be enough to push the cursor out of
  // the first window.
  EXPECT_GT(celora::cursor_row, 20);
  // Twenty grid rows are visible, so a cursor that moved the window down stands on the last of
  // them, 19 below the top.
  EXPECT_EQ(celora::window_top, celora::cursor_row - 19);
}

TEST_F(Commands, HomeMovesCursorAndWindowToTheCorner) {
  // Go to moves the window to 20,30 first, so that Home has both the cursor and the window to
  // bring back.
  run(go_to(20, 30) + "{Right}{Home}");
  EXPECT_EQ(status(), "C00:R00 (blank) [ 0 ]");
  EXPECT_EQ(celora::window_left, 0);
  EXPECT_EQ(celora::window_top, 0);
}

// --- Clipboard --------------------------------------------------------------------------------------

TEST_F(Commands, CopyWritesTheMark) {
  run(enter_cell("=5") + "C");
  EXPECT_EQ(mark(), "*");
  EXPECT_EQ(attribute(1, 79), 0x0C);
  EXPECT_EQ(celora::clipboard_text, "=5");
  EXPECT_EQ(celora::clipboard_value, 5.0f);
}

TEST_F(Commands, PasteKeepsTheReferencesOfAFormula) {
  // The copy at 5,5 still reads cell 0,0 and gives 4 * 2 = 8. Had the reference moved along by two
  // columns and two rows, it would read the empty cell 2,2 and give 0.
  run(go_to(0, 0) + enter_cell("=4") + go_to(3, 3) + enter_cell("@#00,00*2") + "C" + go_to(5, 5) + "V");
  EXPECT_EQ(celora::cell_text[5][5], "@#00,00*2");
  EXPECT_EQ(status(), "C05:R05 @#00,00*2 [ 8 ]");
}

TEST_F(Commands, ClearClipboardBlanksTheMarkAndPasteThenEmptiesTheCell) {
  // The =6 has to be there before the paste: it shows that pasting an emptied clipboard overwrites
  // the cell instead of leaving it alone.
  run(enter_cell("=5") + "C{Right}" + enter_cell("=6") + "XV");
  EXPECT_EQ(mark(), " ");
  EXPECT_EQ(attribute(1, 79), 0x0C);
  EXPECT_EQ(celora::cell_text[1][0], "");
  EXPECT_EQ(celora::cell_value[1][0], 0.0f);
  EXPECT_EQ(status(), "C01:R00 (blank) [ 0 ]");
}

TEST_F(Commands, TheMarkGoesWithTheNextScreenClearButTheClipboardStays) {
  // Home clears the screen and takes the mark with it; the paste then shows that the clipboard's
  // contents do not depend on the mark.
  run(enter_cell("=5") + "C{Home}{Right}V");
  EXPECT_EQ(mark(), " ");
  EXPECT_EQ(celora::cell_text[1][0], "=5");
}

// --- Edit -------------------------------------------------------------------------------------------

TEST_F(Commands, EditStoresTheTextUpperCased) {
  run(enter_cell("sum(00,00:01,01)"));
  EXPECT_EQ(celora::cell_text[0][0], "SUM(00,00:01,01)");
}

TEST_F(Commands, SpaceEditsAndIsNotTypedIntoTheField) {
  run("{Space}=7{Enter}");
  EXPECT_EQ(status(), "C00:R00 =7 [ 7 ]");
}

TEST_F(Commands, EditShowsTheCellAndTheFieldOnRow23) {
  // The first edit stores $ABC. The second opens with that text, and the d added at its end is
  // still lower case in the dump, because capitals are made when the text is stored.
  run(go_to(5, 17) + enter_cell("$abc") + "{F2}{End}d{dump}{Enter}");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  // The label and its two blanks take 9 columns and the field text 5, so 66 blanks fill the row up
  // to 80.
  EXPECT_EQ(rows[STATUS_ROW - 1], "C05:R17  $ABCd" + std::string(66, ' '));
  EXPECT_EQ(celora::cell_text[5][17], "$ABCD");
}

TEST_F(Commands, EditWritesTheLabelInGreenAndTheFieldInLightGreen) {
  run("{F2}ab{dump}{Enter}");
  const auto attributes = dump_attribute_rows(result_.dumps.front());
  ASSERT_EQ(attributes.size(), 25u);
  const std::vector<console::TextAttribute>& row_23 = attributes[STATUS_ROW - 1];
  for (int column = 1; column <= 9; ++column) EXPECT_EQ(row_23[column - 1], 0x02) << column;
  for (int column = 10; column <= 70; ++column) EXPECT_EQ(row_23[column - 1], 0x0A) << column;
}

TEST_F(Commands, EditLeftBlankKeepsTheOldText) {
  // Two deletions from the start of the field remove both characters of =5. Leaving the field
  // blank is thus no way to empty a cell.
  run(enter_cell("=5") + "{F2}{Del}{Del}{Enter}");
  EXPECT_EQ(status(), "C00:R00 =5 [ 5 ]");
}

// A command key that ends editing was the editor's key: it runs nothing afterwards, so the edit is the
// only command (one pause) and the grid is back with the cell's status.
struct EndingKeyCase {
  const char* name;
  const char* key;
};

// Names the case in test names and failure messages.
void PrintTo(const EndingKeyCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const EndingKeyCase EndingKeys[] = {
    {"down", "{Down}"}, {"esc", "{Esc}"}, {"f9", "{F9}"},          {"f10", "{F10}"},
    {"f1", "{F1}"},     {"f5", "{F5}"},   {"f6", "{F6}"},          {"f11", "{F11}"},
    {"f12", "{F12}"},   {"f3", "{F3}"},   {"page_down", "{PgDn}"},
};

// Commands is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class KeyEndingTheEditor : public Commands, public ::testing::WithParamInterface<EndingKeyCase> {};

TEST_P(KeyEndingTheEditor, RunsNoCommandAfterwards) {
  run(std::string("{F2}=3") + GetParam().key);
  EXPECT_EQ(how_it_ended(), "script");
  EXPECT_EQ(status(), "C00:R00 =3 [ 3 ]");
  // The .100 is the one pause of the edit; a command run by the ending key would add its own and
  // move the clock further.
  EXPECT_EQ(clock(), "2000-01-01 12:00:00.100");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyEndingTheEditor, ::testing::ValuesIn(EndingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// The field cannot take 70 characters from the keyboard, so the text is put into the cell directly
// and a small function runs in place of the whole program.
TEST(EditCommand, CutsALongerTextToTheFieldAndStoresItUpperCased) {
  const std::string long_text = "$" + std::string(69, 'a');  // 70 characters, as a loaded file may hold
  console::HeadlessOptions options;
  options.script = "{Enter}";
  console::run_headless(
      [&] {
        // The reset must come first, as it would wipe the text set after it. The edit command then
        // reads its {Enter} from the script.
        celora::reset_program_state();
        celora::cell_text[0][0] = long_text;
        celora::dispatch_key(60);  // F2
      },
      celora::build::FLAVOUR, options);
  // 61 characters remain: the $ and 60 letters.
  EXPECT_EQ(celora::cell_text[0][0], "$" + std::string(60, 'A'));
}

TEST_F(Commands, LettersTypedIntoTheEditorRunNoCommand) {
  // Run as commands, x would clear the clipboard and its mark, and c would copy another cell over
  // =5.
  run(enter_cell("=5") + "C{Right}" + enter_cell("xcv"));
  EXPECT_EQ(mark(), "*");
  EXPECT_EQ(celora::clipboard_text, "=5");
  EXPECT_EQ(celora::cell_text[1][0], "XCV");
}

TEST_F(Commands, LettersTypedAtTheGoToPromptRunNoCommand) {
  // An answer without numbers counts as 0,0, so {Right} leads to cell 1,0. The go to clears the
  // screen and the mark, so the paste has to show that the x left the clipboard alone.
  run(enter_cell("=5") + "C{F5}x,v{Enter}{Right}V");
  EXPECT_EQ(celora::cell_text[1][0], "=5");
}

// --- Row 23 ---------------------------------------------------------------------------------------

// A number entry whose status row fills all 80 columns, the last one with "]".
std::string entry_filling_the_status_row() {
  // The entry has 1 + 46 + 8 = 55 characters. With the 8 of "C00:R00 " before it and the 17 of " [
  // 1.234568E+07 ]" after it, the status row is exactly 80 long. The entry also fits the
  // 61-character edit field uncut.
  return "=" + std::string(46, '0') + "12345678";
}

struct PromptCase {
  const char* name;
  const char* script;        // {dump} while the prompt waits
  std::string text;          // what row 23 starts with
  std::size_t green_length;  // how many of its characters stand in 2 on 0
};

// Names the case in test names and failure messages.
void PrintTo(const PromptCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// For the DOS build just the fixed part is compared, since the amount after it varies with the
// cell texts. The constant must stand before PromptCases, whose initialiser copies it.
const std::string MEMORY_MESSAGE =
    celora::build::IS_DOS ? "FREE MEMORY: " : "NOT IMPLEMENTED IN 32/64 BIT VERSION";

// {dump} comes before the answer, because the answer takes the prompt away again.
const std::vector<PromptCase> PromptCases = {
    {"quit", "{F9}{dump}n", "QUIT: ARE YOU SURE ? (Y/N)", 26},
    {"clear_all", "{F10}{dump}n", "CLEAR ALL: ARE YOU SURE ? (Y/N)", 31},
    {"go_to", "{F5}{dump}{Enter}", "GO TO CELL [C,R]: ", 18},
    {"insert", "{F6}{dump}n", "INSERT: ROW OR COLUMN", 21},
    {"delete", "{F7}{dump}n", "DELETE: ROW OR COLUMN", 21},
    {"memory", "{F11}{dump}n", MEMORY_MESSAGE, MEMORY_MESSAGE.size()},
    // The label, then the field from column 10 in 10 on 0.
    {"edit", "{F2}{dump}{Enter}", "C00:R00  " + entry_filling_the_status_row(), 9},
};

class PromptRow : public Commands, public ::testing::WithParamInterface<PromptCase> {};

// Each prompt clears columns 1 to 79 of row 23 (column 80 keeps what the status row left there) and
// writes its text in 2 on 0.
TEST_P(PromptRow, ClearsSeventyNineColumnsAndWritesInGreen) {
  const PromptCase& prompt = GetParam();
  run(enter_cell(entry_filling_the_status_row()));
  ASSERT_EQ(row(STATUS_ROW), "C00:R00 " + entry_filling_the_status_row() + " [ 1.234568E+07 ]");

  run(enter_cell(entry_filling_the_status_row()) + prompt.script);
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  const auto attributes = dump_attribute_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  ASSERT_EQ(attributes.size(), 25u);
  const std::string& text = rows[STATUS_ROW - 1];
  const std::vector<console::TextAttribute>& colours = attributes[STATUS_ROW - 1];
  EXPECT_EQ(text.substr(0, prompt.text.size()), prompt.text);
  for (std::size_t column = 1; column <= prompt.green_length; ++column) {
    EXPECT_EQ(colours.at(column - 1), 0x02) << "column " << column;
  }
  EXPECT_EQ(text.substr(70, 9), std::string(9, ' '));
  EXPECT_EQ(text.substr(79), "]");
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptRow, ::testing::ValuesIn(PromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Quit -------------------------------------------------------------------------------------------

struct AnswerCase {
  const char* name;
  const char* answer;
  bool confirms;
};

// Names the case in test names and failure messages.
void PrintTo(const AnswerCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const AnswerCase QuitAnswers[] = {
    {"lower_y", "y", true},
    {"upper_y", "Y", true},
    {"lower_n", "n", false},
    {"enter", "{Enter}", false},
    {"esc", "{Esc}", false},
    {"extended_key", "{F9}", false},
    {"space", "{Space}", false},
    {"other_letter", "j", false},
    // Extended keys whose second character is the code of Y or y.
    {"extended_code_of_upper_y", "{ext 89}", false},
    {"extended_code_of_lower_y", "{ext 121}", false},
};

class QuitAnswer : public Commands, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuitAnswer, EndsOnlyOnY) {
  const AnswerCase& answer = GetParam();
  run(enter_cell("=5") + "{F9}" + answer.answer, answer.confirms ? "program 0" : "script");
  if (answer.confirms) {
    EXPECT_EQ(how_it_ended(), "program 0");
    for (int screen_row = 1; screen_row <= 25; ++screen_row) {
      EXPECT_EQ(row(screen_row), std::string(80, ' '));
      for (int column = 1; column <= 80; ++column) ASSERT_EQ(attribute(screen_row, column), 0x07);
    }
  } else {
    EXPECT_EQ(how_it_ended(), "script");
    EXPECT_EQ(status(), "C00:R00 =5 [ 5 ]");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitAnswer, ::testing::ValuesIn(QuitAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, EscAsksToQuitToo) {
  run("{Esc}{dump}y", "program 0");
  EXPECT_EQ(how_it_ended(), "program 0");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(trimmed(rows[STATUS_ROW - 1]), "QUIT: ARE YOU SURE ? (Y/N)");
}

// --- Clear all --------------------------------------------------------------------------------------

TEST_F(Commands, ClearAllEmptiesTheGridAndKeepsTheClipboard) {
  // The cell at LAST,LAST shows that the clearing reaches the far corner. The go to 3,4 moves
  // cursor and window away from 0,0, so that their return is a real change.
  run(enter_cell("=5") + "C" + go_to(LAST, LAST) + enter_cell("=9") + go_to(3, 4) + "{F10}{dump}y");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(trimmed(rows[STATUS_ROW - 1]), "CLEAR ALL: ARE YOU SURE ? (Y/N)");
  EXPECT_EQ(celora::cell_text[0][0], "");
  EXPECT_EQ(celora::cell_value[0][0], 0.0f);
  EXPECT_EQ(celora::cell_text[LAST][LAST], "");
  EXPECT_EQ(status(), "C00:R00 (blank) [ 0 ]");
  EXPECT_EQ(celora::window_left, 0);
  EXPECT_EQ(celora::window_top, 0);
  EXPECT_EQ(row(1).substr(59, 12), std::string(12, ' '));
  EXPECT_EQ(mark(), " ");
  EXPECT_EQ(celora::clipboard_text, "=5");
}

TEST_F(Commands, ClearAllRefusedChangesNothing) {
  // {Right} leaves the corner first; otherwise a cursor wrongly sent to 0,0 would go unnoticed.
  run(enter_cell("=5") + "{Right}{F10}n");
  EXPECT_EQ(celora::cell_text[0][0], "=5");
  EXPECT_EQ(status(), "C01:R00 (blank) [ 0 ]");
}

// --- Go to ------------------------------------------------------------------------------------------

struct GoToCase {
  const char* name;
  std::string answer;
  // When false, the cell was refused and the column and row below are not looked at.
  bool moves;
  int column;
  int row;
};

// Names the case in test names and failure messages.
void PrintTo(const GoToCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 65541 is 65536 + 5, so its low 16
// bits are 5, the column expected in the windows build.
const std::vector<GoToCase> GoToCases = {
    {"column_and_row", "5,7", true, 5, 7},
    {"halves_round_to_even", "2.5,3.5", true, 2, 4},
    {"blanks_are_passed_over", " 1 2 , 3", true, 12, 3},
    {"no_column_is_0", ",5", true, 0, 5},
    {"no_numbers_are_0_0", "A,B", true, 0, 0},
    {"the_last_cell", number(LAST) + "," + number(LAST), true, LAST, LAST},
    {"no_comma", "57", false, 0, 0},
    {"column_past_the_grid", number(MATRIX_SIZE) + ",5", false, 0, 0},
    {"row_past_the_grid", "5," + number(MATRIX_SIZE), false, 0, 0},
    {"negative_column", "-1,5", false, 0, 0},
    {"empty_answer", "", false, 0, 0},
    // Too large for a whole number: the windows build keeps the low 16 bits, the DOS build's conversion
    // fails and the coordinate counts as outside the grid.
    {"coordinate_beyond_16_bits", "65541,3", !celora::build::IS_DOS, 5, 3},
};

class GoTo : public Commands, public ::testing::WithParamInterface<GoToCase> {};

TEST_P(GoTo, MovesCursorAndWindowOnlyToACellOfTheGrid) {
  const GoToCase& go = GetParam();
  // Starts from cursor 1,1 with the window still at 0,0, so a refused answer differs from a go to
  // 0,0 in the cursor and from a go to 1,1 in the window.
  run("{Right}{Down}{F5}" + go.answer + "{Enter}");
  const int column = go.moves ? go.column : 1;
  const int row = go.moves ? go.row : 1;
  EXPECT_EQ(celora::cursor_column, column);
  EXPECT_EQ(celora::cursor_row, row);
  EXPECT_EQ(celora::window_left, go.moves ? column : 0);
  EXPECT_EQ(celora::window_top, go.moves ? row : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, GoTo, ::testing::ValuesIn(GoToCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, GoToPromptsOnRow23AndPutsTheCellAtTheWindowsCorner) {
  // The C puts a mark on the screen, whose absence at the end shows the clearing. The dump sits in
  // the middle of the answer to catch the typed part behind the prompt.
  run("C{F5}5,{dump}7{Enter}");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(trimmed(rows[STATUS_ROW - 1]), "GO TO CELL [C,R]: 5,");
  EXPECT_EQ(status(), "C05:R07 (blank) [ 0 ]");
  EXPECT_EQ(row(3).substr(0, 4), " 07 ");
  EXPECT_EQ(mark(), " ");  // the screen was cleared
}

TEST_F(Commands, GoToTheLastCellShowsPlacesBeyondTheGrid) {
  run(go_to(LAST, LAST));
  EXPECT_EQ(status(), "C" + number(LAST) + ":R" + number(LAST) + " (blank) [ 0 ]");
  EXPECT_EQ(celora::window_left, LAST);
  EXPECT_EQ(celora::window_top, LAST);
  EXPECT_EQ(row(4).substr(0, 4), "    ");  // the label of a row beyond the grid
}

TEST_F(Commands, GoToRefusedLeavesTheScreenUncleared) {
  // MATRIX_SIZE is the first column outside the grid. The mark serves as the witness: any clearing
  // of the screen would remove it.
  run(enter_cell("=5") + "C{F5}" + number(MATRIX_SIZE) + ",0{Enter}");
  EXPECT_EQ(mark(), "*");
  EXPECT_EQ(status(), "C00:R00 =5 [ 5 ]");
}

// --- Memory -----------------------------------------------------------------------------------------

TEST_F(Commands, MemoryShowsItsMessageAndWaitsForAKey) {
  run(enter_cell("=5") + "C{F11}{dump}x");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  const std::string message = trimmed(rows[STATUS_ROW - 1]);
  if constexpr (celora::build::IS_DOS) {
    EXPECT_EQ(message.substr(0, 13), "FREE MEMORY: ");
    // 13 is the length of "FREE MEMORY: "; stol throws when no number follows, which also fails
    // the test.
    EXPECT_GT(std::stol(message.substr(13)), 60000);
  } else {
    EXPECT_EQ(message, "NOT IMPLEMENTED IN 32/64 BIT VERSION");
  }
  // The x was the key the message waited for, not the clear-clipboard command.
  EXPECT_EQ(mark(), "*");
  EXPECT_EQ(celora::clipboard_text, "=5");
}

TEST_F(Commands, FreeMemoryShrinksWithTheCellTexts) {
  // GTEST_SKIP returns from the test body, so nothing below runs in the windows build.
  if constexpr (!celora::build::IS_DOS) GTEST_SKIP() << "only the DOS build shows free memory";
  const auto free_memory = [this](const std::string& script) {
    run(script + "{F11}{dump}x");
    const std::vector<std::string> rows = dump_rows(result_.dumps.front());
    // ASSERT cannot be used in a lambda that returns a value, so at() guards the index here: it
    // throws when the dump has too few rows.
    return std::stol(trimmed(rows.at(STATUS_ROW - 1)).substr(13));
  };
  const long before = free_memory("");
  const std::string long_label = "$" + std::string(50, 'A');
  const long after = free_memory(enter_cell(long_label) + "{Right}" + enter_cell(long_label));
  // Two labels of 51 characters, the $ and 50 letters, take 102 bytes: one for each character.
  EXPECT_EQ(before - after, 102);
}

// --- Insert and delete --------------------------------------------------------------------------------

// Cells =1, =2, =3 in columns 0 to 2 of row 0, and =20, =30 in rows 1 and 2 of column 0.
std::string three_by_three() {
  // Expects the cursor at 0,0 on an empty spot and leaves it at column 0, row 2; the tests add
  // {Home} before they move to the cell they work on.
  return enter_cell("=1") + "{Right}" + enter_cell("=2") + "{Right}" + enter_cell("=3") + "{Home}{Down}" +
         enter_cell("=20") + "{Down}" + enter_cell("=30");
}

TEST_F(Commands, InsertColumnShiftsRightAndEmptiesTheCursorColumn) {
  // The cursor is in column 1, so =1 on its left stays, =2 and =3 move to columns 2 and 3, and
  // column 1 becomes empty.
  run(three_by_three() + "{Home}{Right}{F6}{dump}c");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(trimmed(rows[STATUS_ROW - 1]), "INSERT: ROW OR COLUMN");
  EXPECT_EQ(celora::cell_text[0][0], "=1");
  EXPECT_EQ(celora::cell_text[1][0], "");
  EXPECT_EQ(celora::cell_text[2][0], "=2");
  EXPECT_EQ(celora::cell_text[3][0], "=3");
  EXPECT_EQ(celora::cell_text[0][1], "=20");
  EXPECT_EQ(status(), "C01:R00 (blank) [ 0 ]");
}

TEST_F(Commands, InsertRowShiftsDownAndMovesTheValues) {
  // The capital R here and the small c above show that either case is accepted. Row 0 lies above
  // the cursor and stays, in column 1 as well.
  run(three_by_three() + "{Home}{Down}{F6}R");
  EXPECT_EQ(celora::cell_text[0][1], "");
  EXPECT_EQ(celora::cell_text[0][2], "=20");
  EXPECT_EQ(celora::cell_text[0][3], "=30");
  EXPECT_EQ(celora::cell_text[1][0], "=2");
  EXPECT_EQ(celora::cell_value[0][3], 30.0f);
}

TEST_F(Commands, InsertLosesTheLastColumn) {
  // The insert happens at LAST - 1: =8 moves into the last column and the =9 that stood there
  // falls off the grid.
  run(go_to(LAST, 0) + enter_cell("=9") + "{Left}" + enter_cell("=8") + "{F6}c");
  EXPECT_EQ(celora::cell_text[LAST - 1][0], "");
  EXPECT_EQ(celora::cell_text[LAST][0], "=8");
}

TEST_F(Commands, InsertAtTheLastColumnOnlyEmptiesIt) {
  // No column lies to the right, so there is nothing to shift and just the emptying remains, of
  // the value as well as the text.
  run(go_to(LAST, 0) + enter_cell("=9") + "{F6}c");
  EXPECT_EQ(celora::cell_text[LAST][0], "");
  EXPECT_EQ(celora::cell_value[LAST][0], 0.0f);
}

// Answers to insert (F6) and delete (F7) that are neither C nor R. Ins and F9 are extended keys whose
// second character is the code of R and of C.
struct RefusedShiftCase {
  const char* name;
  const char* script;
};

// Names the case in test names and failure messages.
void PrintTo(const RefusedShiftCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const RefusedShiftCase RefusedShifts[] = {
    {"insert_enter", "{F6}{Enter}"},
    {"insert_x_then_delete_v", "{F6}x{F7}v"},
    {"insert_ins", "{F6}{Ins}"},
    {"insert_f9", "{F6}{F9}"},
    {"delete_ins", "{F7}{Ins}"},
    {"delete_f9", "{F7}{F9}"},
    {"delete_extended_code_of_lower_c", "{F7}{ext 99}"},
};

class RefusedShift : public Commands, public ::testing::WithParamInterface<RefusedShiftCase> {};

TEST_P(RefusedShift, ChangesNothingAndLeavesTheScreen) {
  // The copy comes after {Home}, since Home clears the screen and would take the mark away before
  // the refused answers are tried.
  run(three_by_three() + "{Home}C" + GetParam().script);
  EXPECT_EQ(how_it_ended(), "script");
  EXPECT_EQ(celora::cell_text[0][0], "=1");
  EXPECT_EQ(celora::cell_text[1][0], "=2");
  EXPECT_EQ(celora::cell_text[0][1], "=20");
  EXPECT_EQ(mark(), "*");  // the screen was not cleared, and no answer ran a command afterwards
  EXPECT_EQ(status(), "C00:R00 =1 [ 1 ]");
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedShift, ::testing::ValuesIn(RefusedShifts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, DeleteColumnShiftsLeftAndEmptiesTheLastColumn) {
  // With column 1 deleted, =3 moves from column 2 to 1 and the =9 from LAST to LAST - 1, which
  // shows that the shift runs to the end of the grid.
  run(go_to(LAST, 0) + enter_cell("=9") + "{Home}" + three_by_three() + "{Home}{Right}{F7}{dump}c");
  const std::vector<std::string> rows = dump_rows(result_.dumps.front());
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(trimmed(rows[STATUS_ROW - 1]), "DELETE: ROW OR COLUMN");
  EXPECT_EQ(celora::cell_text[0][0], "=1");
  EXPECT_EQ(celora::cell_text[1][0], "=3");
  EXPECT_EQ(celora::cell_text[2][0], "");
  EXPECT_EQ(celora::cell_text[LAST - 1][0], "=9");
  EXPECT_EQ(celora::cell_text[LAST][0], "");
  EXPECT_EQ(status(), "C01:R00 =3 [ 3 ]");
}

TEST_F(Commands, DeleteRowShiftsUp) {
  run(three_by_three() + "{Home}{Down}{F7}r");
  EXPECT_EQ(celora::cell_text[0][0], "=1");
  EXPECT_EQ(celora::cell_text[0][1], "=30");
  EXPECT_EQ(celora::cell_text[0][2], "");
  EXPECT_EQ(celora::cell_value[0][1], 30.0f);
}

TEST_F(Commands, DeleteRowInTheLastRowEmptiesIt) {
  // No row lies below to move up, so the deleted row simply ends up empty and the cursor stays
  // where it was.
  run(go_to(0, LAST) + enter_cell("=9") + "{F7}r");
  EXPECT_EQ(celora::cell_text[0][LAST], "");
  EXPECT_EQ(status(), "C00:R" + number(LAST) + " (blank) [ 0 ]");
}

TEST_F(Commands, InsertAndDeleteKeepFormulaReferences) {
  // The insert at column 0 moves =4 to column 1 and the formula to column 2. Its reference still
  // says 00,00, the newly emptied cell, so the redraw changes its value from 8 to 0.
  run(enter_cell("=4") + "{Right}" + enter_cell("@#00,00*2") + "{Home}{F6}c");
  EXPECT_EQ(celora::cell_text[2][0], "@#00,00*2");
  EXPECT_EQ(status(), "C00:R00 (blank) [ 0 ]");
  EXPECT_EQ(celora::cell_value[2][0], 0.0f);  // cell 0,0 is empty now, and cell 2,0 was drawn again
}

// --- Shell ------------------------------------------------------------------------------------------

TEST_F(Commands, ShellWaitsForAKeyOnlyInTheWindowsBuild) {
  // The x after the shell is the key wait's in the windows build; in the DOS build it clears the
  // clipboard, so the paste empties the cell.
  run(enter_cell("=5") + "C{F8}x{Right}V");
  // The mark is gone in both builds, so it cannot tell them apart; the paste does, by showing
  // whether the clipboard still held =5.
  EXPECT_EQ(mark(), " ");
  EXPECT_EQ(celora::cell_text[1][0], celora::build::IS_DOS ? "" : "=5");
}

}  // namespace
