// The two builds side by side. One table of key scripts runs the whole program on the headless console
// in whichever build this test binary belongs to; each row names what the windows build and what the
// DOS build show (the same text where they agree): the grid of 100 or 56 and every bound that follows
// from it, the title row, the number route, the free-memory message, the shell, the fatal end, the
// reading of numbers and of file lines, and the numbers outside formulas that the DOS build refuses
// without ending. Then the DOS build's own cases: a full text space, the error handler's route for a
// refused number, and the shell's message as the command interpreter finds the screen.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "celora/build.h"
#include "celora/screen.h"
#include "celora/state.h"
#include "celora/test_support.h"
#include "console/console.h"
#include "console/run.h"

namespace celora {
namespace {

using testing::parse_dump;
using testing::screen_text;
using testing::TemporaryFolder;

const std::string BAR = "\xB3";  // the vertical bar of code page 437
const std::string SEPARATOR = "\x1C";
const std::string PRINTER_SETTINGS = "PRINT.TXT\r\n0\r\n";

std::string record(const std::string& place, const std::string& text, const std::string& value) {
  return place + text + SEPARATOR + value + "\r\n";
}

std::string go_to(int column, int row) {
  return "{F5}" + std::to_string(column) + "," + std::to_string(row) + "{Enter}";
}
std::string edit(const std::string& text) {
  return "{F2}" + text + "{Enter}";
}

std::string trimmed(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

// Every run of digits as one "#", for numbers that depend on what the program holds.
std::string digits_as_marks(const std::string& text) {
  std::string marked;
  for (const char character : text) {
    const bool digit = std::isdigit(static_cast<unsigned char>(character)) != 0;
    if (digit && !marked.empty() && marked.back() == '#') continue;
    marked += digit ? '#' : character;
  }
  return marked;
}

// The column header row for a window whose left column is `first`, as the build's grid numbers it.
std::string header_row(int first) {
  std::string row = "    ";
  for (int column = first; column < first + VISIBLE_COLUMNS; ++column) {
    row += column < MATRIX_SIZE ? BAR + "   " + std::to_string(column) + "   " : BAR + std::string(8, ' ');
  }
  return row + BAR + "   ";
}

// What a finished run leaves for a row of the table to look at.
struct Outcome {
  const console::HeadlessResult& result;
  const TemporaryFolder& folder;

  std::string row(int screen_row, int first = 1, int last = 80) const {
    return screen_text(result, screen_row, first, last);
  }
  // The screen at the script's first {dump} (a key wait), not at the end of the run.
  std::string dumped_row(int screen_row, int first = 1, int last = 80) const {
    return screen_text(parse_dump(result.dumps.front()), screen_row, first, last);
  }
  std::string status() const { return trimmed(row(23)); }
  // The colour byte of one place as two hexadecimal digits.
  std::string colours(int screen_row, int column) const {
    const char* digits = "0123456789ABCDEF";
    const console::TextAttribute attribute = testing::screen_attribute(result, screen_row, column);
    return {digits[attribute >> 4], digits[attribute & 0x0F]};
  }
  std::string file(const std::string& name) const {
    return folder.has_file(name) ? folder.read_file(name) : "(none)";
  }
};

using Observation = std::function<std::string(const Outcome&)>;

Observation field_of_cell_0_0() {
  return [](const Outcome& outcome) { return outcome.row(3, 6, 14); };
}
Observation status_row() {
  return [](const Outcome& outcome) { return outcome.status(); };
}
Observation file_named(const std::string& name) {
  return [name](const Outcome& outcome) { return outcome.file(name); };
}
Observation text_of_cell(int column, int row) {
  return [column, row](const Outcome&) {
    return inside_grid(column, row) ? cell_text[column][row] : std::string("(outside the grid)");
  };
}

struct Difference {
  const char* name;
  std::string script;
  Observation observe;
  std::string windows;  // what the windows build shows
  std::string dos;      // what the DOS build shows
  std::string settings = PRINTER_SETTINGS;
  std::vector<std::pair<std::string, std::string>> files = {};
  bool ends_fatally = false;  // the run ends in the fatal end (else when the script does)
};

// Names the row in a failure message.
void PrintTo(const Difference& difference, std::ostream* out) {
  *out << difference.name;
}

const std::string PRINTED_BLANK_CELL = "\r\n         \r\n\r\n";

// The printout of column 0 from row 0 to row 25: a label, 24 empty cells, a number.
std::string printout_of_label_above_a_number() {
  std::string printout = "\r\nA        \r\n";
  for (int row = 1; row < 25; ++row) printout += std::string(9, ' ') + "\r\n";
  return printout + "     2.00\r\n\r\n";
}
const std::string PRINTED_LABEL_ABOVE_A_NUMBER = printout_of_label_above_a_number();
const std::string END_CELL = go_to(55, 55) + edit("$END");

const std::vector<Difference> Differences = {
    // The grid and its bounds.
    {"title_row", "", [](const Outcome& o) { return o.row(1, 1, 30); }, "CELORA-64 BRAMBLEY LOFT WORKS ",
     "CELORA 4.5 BRAMBLEY LOFT WORKS"},
    // The save prompt left row 1 blank in 2 on 0: the longer title writes column 30 too, in 12 on 0, and
    // the file name stands at column 60 in both builds.
    {"title_row_and_file_name", "{F4}NAME{Enter}",
     [](const Outcome& o) { return o.row(1, 1, 72) + "|" + o.colours(1, 30) + "|" + o.colours(1, 60); },
     "CELORA-64 BRAMBLEY LOFT WORKS" + std::string(30, ' ') + "NAME.CLD     |02|0C",
     "CELORA 4.5 BRAMBLEY LOFT WORKS" + std::string(29, ' ') + "NAME.CLD     |0C|0C"},
    {"go_to_55_55", go_to(55, 55), status_row(), "C55:R55 (blank) [ 0 ]", "C55:R55 (blank) [ 0 ]"},
    {"go_to_56_0", go_to(56, 0), status_row(), "C56:R00 (blank) [ 0 ]", "C00:R00 (blank) [ 0 ]"},
    {"go_to_99_99", go_to(99, 99), status_row(), "C99:R99 (blank) [ 0 ]", "C00:R00 (blank) [ 0 ]"},
    {"right_in_column_55", go_to(55, 0) + "{Right}", status_row(), "C56:R00 (blank) [ 0 ]",
     "C55:R00 (blank) [ 0 ]"},
    {"down_in_row_55", go_to(0, 55) + "{Down}", status_row(), "C00:R56 (blank) [ 0 ]",
     "C00:R55 (blank) [ 0 ]"},
    {"headers_from_column_55", go_to(55, 0), [](const Outcome& o) { return o.row(2); }, header_row(55),
     header_row(55)},
    {"label_of_row_56", go_to(0, 50), [](const Outcome& o) { return o.row(9, 1, 5); }, " 56 " + BAR,
     "    " + BAR},
    // The go to clears the screen in the prompt's colours (2 on 0); a place beyond the grid keeps them.
    {"only_column_55_is_drawn", go_to(54, 0) + edit("=5") + "{Right}" + edit("=6") + go_to(55, 0),
     [](const Outcome& o) { return trimmed(o.row(3)) + "|" + o.colours(3, 15); },
     " 00 " + BAR + "     6.00|07", " 00 " + BAR + "     6.00|02"},
    {"insert_column_loses_the_last_one", go_to(55, 0) + edit("=5") + go_to(10, 0) + "{F6}c{F4}INS{Enter}",
     file_named("INS.CLD"), record("5600", "=5", " 5"), ""},
    {"delete_row_in_row_55_empties_it", go_to(0, 55) + edit("=7") + "{F7}r{F4}DEL{Enter}",
     file_named("DEL.CLD"), "", ""},
    {"print_block_ending_at_55_55", END_CELL + "{F12}55,55{Enter}", file_named("PRINT.TXT"),
     "\r\nEND      \r\n\r\n", "\r\nEND      \r\n\r\n"},
    {"print_corner_56_55", END_CELL + "{F12}56,55{Enter}", file_named("PRINT.TXT"),
     "\r\nEND      " + std::string(9, ' ') + "\r\n\r\n", "(none)"},
    // A file of either build loads in the other within the other's grid; the save writes the build's grid.
    {"save_writes_the_builds_grid",
     "{F3}WIDE{Enter}N{F4}COPY{Enter}",
     file_named("COPY.CLD"),
     record("5600", "=2", " 2") + record("5555", "=1", " 1") + record("0056", "=3", " 3"),
     record("5555", "=1", " 1"),
     PRINTER_SETTINGS,
     {{"WIDE.CLD", record("5555", "=1", " 1") + record("5600", "=2", " 2") + record("0056", "=3", " 3")}}},

    // Texts and commands.
    {"numbers_leave_no_scratch_file", edit("=1.5"), file_named("FORMAT.$$$"), "     1.50\r\n", "(none)"},
    // Only the printout formats a number here: the screen shows a label and blanks, the number cell lies
    // below the window.
    {"printed_numbers_leave_no_scratch_file",
     "{F3}BELOW{Enter}N{F12}0,25{Enter}",
     [](const Outcome& o) { return o.file("FORMAT.$$$") + "|" + o.file("PRINT.TXT"); },
     "     2.00\r\n|" + PRINTED_LABEL_ABOVE_A_NUMBER,
     "(none)|" + PRINTED_LABEL_ABOVE_A_NUMBER,
     PRINTER_SETTINGS,
     {{"BELOW.CLD", record("0000", "$A", " 0") + record("0025", "=2", " 2")}}},
    {"memory_message", "{F11}{dump}x",
     [](const Outcome& o) { return digits_as_marks(trimmed(o.dumped_row(23))); },
     "NOT IMPLEMENTED IN #/# BIT VERSION", "FREE MEMORY: #"},
    // The x after the shell is the windows build's key wait; in the DOS build it clears the clipboard.
    {"shell_key_wait", edit("=5") + "C{F8}x{Right}V", text_of_cell(1, 0), "=5", ""},
    {"fatal_end",
     "",
     [](const Outcome& o) { return o.result.end + "|" + trimmed(o.row(1)) + "|" + trimmed(o.row(25)); },
     "script|FATAL ERROR 75|Press any key to continue",
     "program 0|FATAL ERROR 75|",
     "",
     {{"CELORA45.INI/", ""}},
     true},

    // Reading numbers: type marks, the bare "&" of an octal number, whole numbers from reals.
    {"octal_without_its_letter", edit("=&17"), field_of_cell_0_0(), "     0.00", "    15.00"},
    {"hexadecimal", edit("=&H1F"), field_of_cell_0_0(), "    31.00", "    31.00"},
    {"double_exponent", edit("=1D2"), field_of_cell_0_0(), "   100.00", "   100.00"},
    {"whole_number_mark_rounds_half_to_even", edit("=2.5%"), field_of_cell_0_0(), "     2.50", "     2.00"},
    {"whole_number_mark_too_large", edit("=40000%"), field_of_cell_0_0(), " 40000.00", "ERROR    "},
    {"long_whole_number_mark", edit("=40000&"), field_of_cell_0_0(), " 40000.00", " 40000.00"},
    {"bar_of_a_value_beyond_16_bits", edit("*=1E30"), field_of_cell_0_0(), "*********", "*********"},
    {"beyond_the_single_range", edit("=1E39"), field_of_cell_0_0(), "ERROR    ", "ERROR    "},
    {"range_corner_with_a_mark_too_large", edit("+0,0:0,40000%"), field_of_cell_0_0(), "     0.00",
     "ERROR    "},
    {"reference_with_a_mark_too_large", edit("@#0,40000%+1"), field_of_cell_0_0(), "ERROR    ", "ERROR    "},

    // Real arithmetic in formulas: every failure is that formula's, and the program goes on.
    {"division_by_an_empty_cell", edit("@1/#01,00") + "{Down}", field_of_cell_0_0(), "ERROR    ",
     "ERROR    "},
    {"zero_by_zero", edit("@0/0") + "{Down}", field_of_cell_0_0(), "ERROR    ", "ERROR    "},
    {"remainder_by_zero", edit("@7%0") + "{Down}", field_of_cell_0_0(), "ERROR    ", "ERROR    "},
    {"product_beyond_the_double_range", edit("@1E+300*1E+300") + "{Down}", field_of_cell_0_0(), "ERROR    ",
     "ERROR    "},
    {"zero_to_a_negative_power", edit("@0^-1") + "{Down}", field_of_cell_0_0(), "ERROR    ", "ERROR    "},
    {"negative_base_to_a_fraction", edit("@(0-8)^(1/3)") + "{Down}", field_of_cell_0_0(), "ERROR    ",
     "ERROR    "},
    // The windows build carries an infinity or not-a-number on, and a power of 0 makes it 1 before the
    // result is narrowed; the DOS build fails at the operation itself.
    {"division_by_zero_carried_on", edit("@1/0^0") + "{Down}", field_of_cell_0_0(), "     1.00", "ERROR    "},
    {"zero_by_zero_carried_on", edit("@0/0^0") + "{Down}", field_of_cell_0_0(), "     1.00", "ERROR    "},
    {"remainder_by_zero_carried_on", edit("@7%0^0") + "{Down}", field_of_cell_0_0(), "     1.00",
     "ERROR    "},
    {"overflow_carried_on", edit("@1E+300*1E+300^0") + "{Down}", field_of_cell_0_0(), "     1.00",
     "ERROR    "},
    {"zero_to_a_negative_power_carried_on", edit("@0^-1^0") + "{Down}", field_of_cell_0_0(), "     1.00",
     "ERROR    "},
    // A reference beyond 16 bits: the windows build keeps the low bits (row 0), the DOS build fails the
    // formula.
    {"reference_beyond_16_bits", "{Right}" + edit("@#0,65536+1") + "{Down}",
     [](const Outcome& o) { return o.row(3, 15, 23); }, "     1.00", "ERROR    "},

    // Answers and values out of the 16-bit range outside a formula: the windows build keeps their low
    // 16 bits, the DOS build refuses them as it refuses an answer outside the grid.
    {"go_to_beyond_16_bits", "{F5}65541,3{Enter}", status_row(), "C05:R03 (blank) [ 0 ]",
     "C00:R00 (blank) [ 0 ]"},
    {"go_to_with_a_mark_too_large", "{F5}70000%,1{Enter}{Right}", status_row(), "C01:R00 (blank) [ 0 ]",
     "C01:R00 (blank) [ 0 ]"},
    {"go_to_beyond_the_double_range", "{F5}1E400,1{Enter}{Right}", status_row(), "C01:R00 (blank) [ 0 ]",
     "C01:R00 (blank) [ 0 ]"},
    {"refused_go_to_leaves_formulas_alone", edit("@1+1") + "{F5}70000,1{Enter}", status_row(),
     "C00:R00 @1+1 [ 2 ]", "C00:R00 @1+1 [ 2 ]"},
    {"print_corner_beyond_16_bits", "{F12}0,65536{Enter}", file_named("PRINT.TXT"), PRINTED_BLANK_CELL,
     "(none)"},
    {"print_corner_with_a_mark_too_large", "{F12}40000%,1{Enter}{Right}",
     [](const Outcome& o) { return o.file("PRINT.TXT") + "|" + o.status(); }, "(none)|C01:R00 (blank) [ 0 ]",
     "(none)|C01:R00 (blank) [ 0 ]"},
    // The last pair's type does not fit 16 bits: the DOS build keeps type 1 and its condensed-off code.
    {"printer_type_with_a_mark_too_large", "{F12}0,0{Enter}", file_named("PRINT.TXT"), PRINTED_BLANK_CELL,
     "\r\n         \r\n\x12\r\n", "PRN\r\n1\r\nPRINT.TXT\r\n40000%\r\n"},
    {"printer_type_beyond_16_bits", "{F12}0,0{Enter}", file_named("PRINT.TXT"), PRINTED_BLANK_CELL,
     "\r\n         \r\n\x12\r\n", "PRN\r\n1\r\nPRINT.TXT\r\n70000\r\n"},
    // A data-file value with a mark that does not fit: the DOS build refuses the damaged file, as it
    // refuses one beyond the single range, and keeps the grid.
    {"data_file_value_with_a_mark_too_large",
     go_to(2, 2) + edit("=2") + "{F3}BAD{Enter}N{dump}x",
     [](const Outcome& o) { return o.dumped_row(3, 1, 14) + "|" + cell_text[0][0] + "|" + cell_text[2][2]; },
     " 00 " + BAR + "     1.00|=1|",
     "FILE ERROR 13 ||=2",
     PRINTER_SETTINGS,
     {{"BAD.CLD", record("0000", "=1", " 40000%")}}},

    // Reading the lines of a file: the DOS build ends a line at CR only; Ctrl+Z ends the file in both.
    {"lines_ended_by_lf",
     "{F3}LF{Enter}N",
     text_of_cell(1, 1),
     "=2",
     "",
     PRINTER_SETTINGS,
     {{"LF.CLD", "0000=1" + SEPARATOR + " 1\n0101=2" + SEPARATOR + " 2\n"}}},
    {"lines_ended_by_cr",
     "{F3}CR{Enter}N",
     text_of_cell(1, 1),
     "=2",
     "=2",
     PRINTER_SETTINGS,
     {{"CR.CLD", "0000=1" + SEPARATOR + " 1\r0101=2" + SEPARATOR + " 2\r"}}},
    {"ctrl_z_ends_the_file",
     "{F3}CTRLZ{Enter}N",
     [](const Outcome&) { return cell_text[0][0] + "|" + cell_text[1][1]; },
     "=1|",
     "=1|",
     PRINTER_SETTINGS,
     {{"CTRLZ.CLD", record("0000", "=1", " 1") + "\x1A" + record("0101", "=2", " 2")}}},
};

class BuildDifference : public ::testing::TestWithParam<Difference> {
 protected:
  console::HeadlessResult run(const Difference& difference) {
    std::filesystem::create_directories(folder_.path() / "Fonts");
    folder_.write_file("Fonts/cour.ttf", "font");
    if (!difference.settings.empty()) folder_.write_file("CELORA45.INI", difference.settings);
    for (const auto& [name, bytes] : difference.files) {
      // A name ending in "/" is a folder standing where a file is looked for.
      if (name.back() == '/') {
        std::filesystem::create_directory(folder_.path() / name.substr(0, name.size() - 1));
      } else {
        folder_.write_file(name, bytes);
      }
    }
    console::HeadlessOptions options;
    options.script = difference.script;
    options.directory = folder_.path().string();
    options.environment = {{"SYSTEMROOT", folder_.path().string()}};
    return console::testing::run_expecting_end(start_up, build::FLAVOUR, options,
                                               difference.ends_fatally ? testing::FATAL_END : "script");
  }

  TemporaryFolder folder_;
};

TEST_P(BuildDifference, ShowsWhatTheBuildShows) {
  const Difference& difference = GetParam();
  const console::HeadlessResult result = run(difference);
  ASSERT_EQ(result.message, "");
  EXPECT_EQ(difference.observe(Outcome{result, folder_}),
            build::IS_DOS ? difference.dos : difference.windows);
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildDifference, ::testing::ValuesIn(Differences),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The DOS build's own cases -------------------------------------------------------------------------

class DosBuild : public testing::ConsoleTest {
 protected:
  void SetUp() override {
    if constexpr (!build::IS_DOS) GTEST_SKIP() << "a case of the DOS build";
    folder_.write_file("CELORA45.INI", PRINTER_SETTINGS);
  }
};

// The cell texts may outgrow the 64 KB text space: the free space shows 0 and every cell stays.
TEST_F(DosBuild, AFullTextSpaceShowsNoFreeMemoryAndKeepsEveryCell) {
  std::string cells;
  for (int row = 0; row < 40; ++row) {
    for (int column = 0; column < 40; ++column) {
      const std::string place =
          two_digit_text(static_cast<std::int16_t>(column)) + two_digit_text(static_cast<std::int16_t>(row));
      cells += record(place, "$" + std::string(50, 'A'), " 0");
    }
  }
  folder_.write_file("FULL.CLD", cells);
  console::HeadlessOptions options;
  options.script = "{F3}FULL{Enter}N{F11}{dump}x{F4}AGAIN{Enter}";
  const console::HeadlessResult result = run_program(options);
  EXPECT_EQ(trimmed(screen_text(parse_dump(result.dumps.front()), 23, 1, 80)), "FREE MEMORY: 0");
  EXPECT_EQ(cell_text[39][39], "$" + std::string(50, 'A'));
  EXPECT_EQ(folder_.read_file("AGAIN.CLD"), cells);
}

}  // namespace

// A refused number takes its own route in both builds: the step is skipped, the caller sees false, and
// the formula state stays as it was; other failures keep their routes.
TEST(RefusedNumber, IsTakenAsOutOfRangeAndLeavesTheFormulaState) {
  for (const int number : {6, 13}) {
    bool went_on = false;
    testing::run_in_console([&] {
      reset_program_state();
      formula_result = 3;
      EXPECT_FALSE(read_number_step([&] { console::RunError::raise(number); })) << number;
      EXPECT_FALSE(eval_error) << number;
      EXPECT_EQ(formula_result, 3) << number;
      EXPECT_FALSE(reading_number);
      EXPECT_TRUE(read_number_step([] {}));
      went_on = true;
    });
    EXPECT_TRUE(went_on) << number;
  }
  const console::HeadlessResult result = testing::run_in_console(
      [] {
        reset_program_state();
        read_number_step([] { console::RunError::raise(62); });
        ADD_FAILURE() << "a failure other than a refused number went on";
      },
      {}, testing::FATAL_END);
  EXPECT_EQ(screen_text(result, 1, 1, 15), "FATAL ERROR 62 ");
}

// --- The shell as the command interpreter finds the screen ---------------------------------------------

namespace {

// The time of day of a dump's clock ("YYYY-MM-DD HH:MM:SS.mmm") in seconds.
double seconds_of_day(const std::string& clock) {
  return std::stod(clock.substr(11, 2)) * 3600 + std::stod(clock.substr(14, 2)) * 60 +
         std::stod(clock.substr(17));
}

std::vector<std::string> screen_rows_now() {
  std::vector<std::string> rows;
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    std::string text;
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      text += static_cast<char>(console::TextConsole::read_cell(row, column).character);
    }
    rows.push_back(text);
  }
  return rows;
}

// F8: the DOS build hands the interpreter a cleared screen with "Type EXIT to return" at the top, and
// after it pauses and draws the grid before the next wait for a key; the windows build hands it the grid
// as it stood and waits for a key at once. The dump before F8 is taken where F8 arrives, so its clock is
// the clock of the shell; the dump after it is taken at the next wait.
TEST(Shell, FindsTheScreenTheBuildLeavesIt) {
  TemporaryFolder folder;
  folder.write_file("CELORA45.INI", PRINTER_SETTINGS);
  folder.write_file("Fonts/cour.ttf", "font");
  std::vector<std::string> rows_at_shell;
  // The colours of the message's first place and of the bottom right place when the interpreter starts.
  std::vector<console::TextAttribute> colours_at_shell;
  console::HeadlessOptions options;
  options.script = "{dump}{F8}{dump}";
  options.directory = folder.path().string();
  options.environment = {{"SYSTEMROOT", folder.path().string()}};
  options.at_shell = [&] {
    rows_at_shell = screen_rows_now();
    colours_at_shell = {
        console::TextConsole::read_cell(1, 1).attribute,
        console::TextConsole::read_cell(console::SCREEN_ROWS, console::SCREEN_COLUMNS).attribute};
  };
  const console::HeadlessResult result =
      console::testing::run_expecting_end(start_up, build::FLAVOUR, options, "script");
  ASSERT_EQ(result.dumps.size(), 3u);
  const testing::Dump at_f8 = parse_dump(result.dumps[0]);
  const testing::Dump at_next_wait = parse_dump(result.dumps[1]);
  std::vector<std::string> rows_at_next_wait;
  for (int row = 1; row <= console::SCREEN_ROWS; ++row)
    rows_at_next_wait.push_back(testing::screen_row(at_next_wait, row));

  ASSERT_EQ(rows_at_shell.size(), 25u);
  const std::string title(build::TITLE_ROW_TEXT);
  if constexpr (build::IS_DOS) {
    EXPECT_EQ(rows_at_shell[0], "Type EXIT to return" + std::string(61, ' '));
    // Cleared and written in the colours that the status row left: green on black.
    EXPECT_EQ(colours_at_shell, (std::vector<console::TextAttribute>{0x02, 0x02}));
    for (std::size_t row = 1; row < 25; ++row) {
      EXPECT_EQ(rows_at_shell[row], std::string(80, ' ')) << row + 1;
    }
    EXPECT_GE(seconds_of_day(at_next_wait.clock) - seconds_of_day(at_f8.clock), 0.1 - 1e-9);
    EXPECT_EQ(rows_at_next_wait[0].substr(0, title.size()), title);
  } else {
    EXPECT_EQ(rows_at_shell[0].substr(0, title.size()), title);
    EXPECT_EQ(at_next_wait.clock, at_f8.clock);
    EXPECT_EQ(rows_at_next_wait, rows_at_shell);
  }
}

}  // namespace
}  // namespace celora
