// Printing: the nine characters of each kind of cell on paper, a whole printout compared byte for byte
// on a file and on a printer sink, the answers that print nothing, and the failures of the device,
// which show "FILE ERROR" and let the program go on.
#include "celora/printing.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <ostream>
#include <string>

#include "celora/state.h"
#include "celora/test_support.h"
#include "console/console.h"

namespace celora {
namespace {

using testing::ConsoleTest;
using testing::FileSizeLimit;
using testing::parse_dump;
using testing::screen_text;

struct FieldCase {
  const char* name;
  std::string text;
  CellValue value;
  std::string field;
};

// Names the case in test names and failure messages.
void PrintTo(const FieldCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const FieldCase FieldCases[] = {
    {"plain_number", "=1234.5", 1234.5f, "  1234.50"},
    {"negative_number", "=-0.5", -0.5f, "    -0.50"},
    {"integer_rounds_half_up", "%=7.6", 7.6f, "        8"},
    {"bar", "*=3.7", 3.7f, "***      "},
    {"bar_of_a_negative_value", "*=-2", -2, "         "},
    {"bar_from_ten_on", "*=250", 250, "*********"},
    {"fraction", "/=2.5", 2.5f, "      5/2"},
    {"fraction_too_wide", "/=1234567.5", 1234567.5f, ">>>>>>>>>"},
    {"number_too_wide", "=12345678", 12345678, ">>>>>>>>>"},
    {"stored_value_of_a_formula", "@#00,00*2", 8, "     8.00"},
    {"range_in_function_form", "SUM(00,00:00,05)", 7, "     7.00"},
    {"label_cut_to_nine", "$HELLO WORLD", 0, "HELLO WOR"},
    {"label_padded", "$AB", 0, "AB       "},
    {"label_after_a_bar_code", "*$LABEL", 0, "LABEL    "},
    {"date", "$DATE", 0, "03-07-01 "},
    {"time", "$TIME", 0, "09:05:30 "},
    {"repeat", "\\-", 0, "---------"},
    {"repeat_of_nothing", "\\", 0, "         "},
    {"real_code_prints_blanks", "!=3.14", 3.14f, "         "},
    {"invalid_header", "X5", 0, "         "},
    {"empty_cell", "", 0, "         "},
};

class PrintedField : public ConsoleTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(PrintedField, IsNineCharacters) {
  const FieldCase& field = GetParam();
  console::HeadlessOptions options;
  options.clock = "2001-03-07 09:05:30";
  run(
      [&] {
        testing::set_cell(2, 3, field.text, field.value);
        console::TextFile printer(PRINTER_FILE_NUMBER);
        printer.open_output("FIELD.PRN");
        print_cell(2, 3);
        printer.close();
      },
      options);
  EXPECT_EQ(folder_.read_file("FIELD.PRN"), field.field);
}

INSTANTIATE_TEST_SUITE_P(Cells, PrintedField, ::testing::ValuesIn(FieldCases), console::testing::CaseName{});

// The whole program prints through its keys, to the device of its settings file.
class Printing : public ConsoleTest {
 protected:
  const console::HeadlessResult& run(const std::string& settings, const std::string& script,
                                     const std::string& printer_sink = "") {
    if (!settings.empty()) folder_.write_file("CELORA45.INI", settings);
    console::HeadlessOptions options;
    options.script = script;
    if (!printer_sink.empty()) options.environment = {{"CONSOLE_LPT1", printer_sink}};
    result_ = run_program(options);
    return result_;
  }
  testing::Dump first_dump() const { return parse_dump(result_.dumps.front()); }

  console::HeadlessResult result_;
};

std::string edit(int column, int row, const std::string& text) {
  return "{F5}" + std::to_string(column) + "," + std::to_string(row) + "{Enter}{F2}" + text + "{Enter}";
}

// A block of 3 columns by 3 rows from 2,3 to 4,5: the opening line, three rows of 27 characters and the
// condensed-off line of the PCL codes, to the printer sink that PRN reaches.
TEST_F(Printing, BlockGoesToThePrinterByteForByte) {
  const std::string sink = (folder_.path() / "printer.out").string();
  run("LPT1:\r\n1\r\nPRN\r\n2\r\n",
      edit(2, 3, "=1.5") + edit(3, 3, "$NAME") + edit(4, 4, "\\*") + edit(3, 5, "%=41.5") + edit(5, 3, "=9") +
          edit(2, 6, "=9") + "{F5}2,3{Enter}{F12}4,5{Enter}",
      sink);
  const std::string blank_field(9, ' ');
  EXPECT_EQ(folder_.read_file("printer.out"), std::string("\r\n") +                                   //
                                                  "     1.50" + "NAME     " + blank_field + "\r\n" +  //
                                                  blank_field + blank_field + "*********" + "\r\n" +  //
                                                  blank_field + "       42" + blank_field + "\r\n" +  //
                                                  "\x1B&k0S\r\n");
  // The DOS build formats the printed numbers in memory, as it does on screen.
  if (build::IS_DOS) {
    EXPECT_FALSE(folder_.has_file("FORMAT.$$$"));
  }
}

// Printing to a file named in the settings, with the ESC/P codes: only condensed off is sent.
TEST_F(Printing, FileNamedInTheSettingsTakesThePrintout) {
  run("PRINT.TXT\r\n1\r\n", edit(0, 0, "=1") + "{Home}{F12}0,0{Enter}");
  EXPECT_EQ(folder_.read_file("PRINT.TXT"), "\r\n     1.00\r\n\x12\r\n");
}

// Printer type 0 sends no code: the last line is a line end alone.
TEST_F(Printing, TypeWithoutCodesEndsWithAnEmptyLine) {
  run("PRINT.TXT\r\n0\r\n", "{F12}1,0{Enter}");
  EXPECT_EQ(folder_.read_file("PRINT.TXT"), "\r\n                  \r\n\r\n");
}

// The last cell of the grid may be the corner.
TEST_F(Printing, BlockMayEndAtTheLastCell) {
  const int last = MATRIX_SIZE - 1;
  run("PRINT.TXT\r\n0\r\n",
      edit(last, last, "$END") + "{F12}" + std::to_string(last) + "," + std::to_string(last) + "{Enter}");
  EXPECT_EQ(folder_.read_file("PRINT.TXT"), "\r\nEND      \r\n\r\n");
}

struct RefusedCase {
  const char* name;
  std::string answer;
};

// Names the case in test names and failure messages.
void PrintTo(const RefusedCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

// With the cursor at 2,3: nothing is printed and the device is not opened.
const RefusedCase RefusedCases[] = {
    {"no_comma", "4 5"},
    {"left_of_the_cursor", "1,5"},
    {"above_the_cursor", "4,2"},
    {"column_beyond_the_grid", std::to_string(MATRIX_SIZE) + ",5"},
    {"row_beyond_the_grid", "4," + std::to_string(MATRIX_SIZE)},
    {"empty_answer", ""},
};

class RefusedAnswer : public Printing, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAnswer, PrintsNothing) {
  run("PRINT.TXT\r\n0\r\n", "{F5}2,3{Enter}{F12}" + GetParam().answer + "{Enter}{Right}");
  EXPECT_FALSE(folder_.has_file("PRINT.TXT"));
  EXPECT_EQ(cursor_column, 3);  // the program went on
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusedAnswer, ::testing::ValuesIn(RefusedCases),
                         console::testing::CaseName{});

// A corner beyond 16 bits: the windows build keeps its low 16 bits (65536 is 0), the DOS build's
// conversion fails and the corner counts as outside the grid.
TEST_F(Printing, CornerBeyondSixteenBits) {
  run("PRINT.TXT\r\n0\r\n", "{F12}0,65536{Enter}{Right}");
  if (build::IS_DOS) {
    EXPECT_FALSE(folder_.has_file("PRINT.TXT"));
  } else {
    EXPECT_EQ(folder_.read_file("PRINT.TXT"), "\r\n         \r\n\r\n");
  }
  EXPECT_EQ(cursor_column, 1);
}

TEST_F(Printing, PromptIsOnRow23) {
  run("PRINT.TXT\r\n0\r\n", "{F12}{dump}{Enter}");
  EXPECT_EQ(screen_text(first_dump(), 23, 1, 24), "LOWER RIGHT CELL [C,R]: ");
  EXPECT_EQ(testing::screen_attribute(first_dump(), 23, 1), 0x02);
}

// Without a settings file the device name is empty: the print fails, and the program goes on.
TEST_F(Printing, EmptyDeviceShowsFileError) {
  run("", "x" + edit(1, 1, "=1") + "{F12}1,1{Enter}{dump}x{Right}");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 64 ");
  EXPECT_EQ(cursor_column, 2);
  EXPECT_EQ(current_file_name, ".CLD");
}

// The disk fills during the printout: what was written before stays written, "FILE ERROR" and the
// number follow, and the program goes on.
TEST_F(Printing, FullDiskStopsThePrintout) {
  std::string printout = "\r\n";
  for (int row = 0; row < 20; ++row) printout += std::string(std::size_t{8} * 9, ' ') + "\r\n";
  {
    const FileSizeLimit limit(100);
    run("PRINT.TXT\r\n0\r\n", "{F12}7,19{Enter}{dump}x{Right}");
  }
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 61 ");
  const std::string written = folder_.read_file("PRINT.TXT");
  EXPECT_FALSE(written.empty());
  EXPECT_LT(written.size(), printout.size());
  EXPECT_EQ(written, printout.substr(0, written.size()));
  EXPECT_EQ(cursor_column, 1);
}

// A printer sink whose command fails: the bytes already sent stay sent, "FILE ERROR" and the device's
// number follow, and the program goes on with grid and cursor unchanged.
TEST_F(Printing, FailingPrinterSinkShowsFileError) {
  run("LPT1:\r\n0\r\n", edit(0, 0, "=1") + "{Home}{F12}0,0{Enter}{dump}x{Right}", "|false");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 25 ");
  EXPECT_EQ(cell_text[0][0], "=1");
  EXPECT_EQ(cursor_column, 1);
}

// A printer command that takes no bytes and does not end: the print waits no longer than the printer
// does, shows the device's time-out and the program goes on.
TEST_F(Printing, StuckPrinterSinkTimesOutAndTheProgramGoesOn) {
  const console::testing::PrinterWait short_wait(0.2);
  run("LPT1:\r\n0\r\n", edit(0, 0, "=1") + "{Home}{F12}0,0{Enter}{dump}x{Right}", "|sleep 30");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 24 ");
  EXPECT_EQ(cursor_column, 1);
}

}  // namespace
}  // namespace celora
