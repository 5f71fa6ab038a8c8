// PRINT: the sheet's columns from a start column at their output places, as the screen shows the cells,
// the printer width's column count and the last column in use, the formulae listing, the questions with
// their refusals, and End after the cell just printed; outputs compared byte for byte.
#include "sumwise/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/end_key_test_support.h"
#include "sumwise/error_handler.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using console::testing::screen_text;

class PrintingTest : public testing::SumwiseTest {};

constexpr const char* OUTPUT = "OUT.PRN";

console::HeadlessOptions typing(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

std::string lines_of(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

void fill_sheet() {
  matrix_rows = 3;
  printer_device = OUTPUT;
  format_code[1][3] = "G";
  cell_value[1][3] = 1.5;
  format_code[1][4] = "!";
  cell_text[1][4] = "Hi";
  format_code[1][10] = "I";
  cell_value[1][10] = 7;
  format_code[1][11] = "I";  // beyond the eight columns from C
  cell_value[1][11] = 9;
  format_code[2][5] = "G";
  cell_value[2][5] = ERROR_VALUE;
  format_code[2][6] = "G";
  cell_value[2][6] = OVERFLOW_VALUE;
  format_code[2][7] = "%";
  cell_value[2][7] = 0.25;
  format_code[3][1] = "!";
  cell_text[3][1] = "Left of C";
}

TEST_F(PrintingTest, TheSheetFromAStartColumnFillsThePrinterWidth) {
  const console::HeadlessResult result = run(
      [] {
        fill_sheet();
        print_command();
      },
      typing("sc"));
  EXPECT_EQ(read_file(OUTPUT), lines_of({"", "    1.50 Hi" + std::string(52, ' ') + "       7",
                                         std::string(18, ' ') + "ERROR    >>>>>>>>   25.00%", ""}));
  EXPECT_EQ(screen_text(result, 1, 1, 35), "Printing 80  columns to OUT.PRN... ");
}

TEST_F(PrintingTest, AWidePrinterStopsAtTheLastColumnInUse) {
  run(
      [] {
        matrix_rows = 1;
        matrix_columns = 25;
        printer_device = OUTPUT;
        printer_width = 132;
        for (int column = 1; column <= 26; ++column) {
          format_code[1][column] = "I";
          cell_value[1][column] = static_cast<CellValue>(column);
        }
        print_command();
      },
      typing("SW"));
  // W to Y: three columns of the fourteen that 132 columns hold.
  EXPECT_EQ(read_file(OUTPUT), lines_of({"", "      23       24       25"}));
}

TEST_F(PrintingTest, ReturnTakesTheCurrentColumnAndANarrowPrinterOneColumn) {
  run(
      [] {
        fill_sheet();
        printer_width = 17;
        cursor_column = 4;
        print_command();
      },
      typing("S{Enter}"));
  EXPECT_EQ(read_file(OUTPUT), lines_of({"", "Hi", "", ""}));
}

TEST_F(PrintingTest, AStartColumnOutsideTheSheetAsksAgain) {
  const console::HeadlessResult result = run(
      [] {
        fill_sheet();
        matrix_columns = 5;
        last_column_letter = 'E';
        print_command();
      },
      typing("S{dump}f{dump}x"));
  EXPECT_FALSE(temporary_.has_file(OUTPUT));
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(0)), 1, 1, 24), "Starting column (A-E):  ");
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(1)), 1, 1, 31), "Print (F)ormulae, or (S)heet:  ");
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
}

TEST_F(PrintingTest, AnyOtherAnswerEndsWithoutOutput) {
  run(
      [] {
        fill_sheet();
        print_command();
      },
      typing("q"));
  EXPECT_FALSE(temporary_.has_file(OUTPUT));
}

TEST_F(PrintingTest, TheFormulaeListingHoldsEveryEquation) {
  const console::HeadlessResult result = run(
      [] {
        printer_device = OUTPUT;
        format_code[5][3] = "G";
        cell_text[5][3] = "A05+B05";
        format_code[5][4] = "G";
        cell_value[5][4] = 7;
        format_code[12][26] = "I";
        cell_text[12][26] = "Z11*2";
        format_code[1][1] = "!";
        cell_text[1][1] = "Label";
        print_command();
      },
      typing("f"));
  EXPECT_EQ(read_file(OUTPUT), lines_of({"", "C05:A05+B05", "Z12:Z11*2"}));
  EXPECT_EQ(screen_text(result, 1, 1, 38), "Printing sheet formulae to OUT.PRN... ");
}

TEST_F(PrintingTest, EndStopsThePrintingAfterTheCellJustPrinted) {
  {
    testing::EndKeyAtPoll keys(folder_.string(), 2, {"S", "C"});
    fill_sheet();
    print_command();
    EXPECT_TRUE(keys.end_taken());
  }
  EXPECT_EQ(read_file(OUTPUT), "\r\n    1.50 Hi");
  {
    testing::EndKeyAtPoll keys(folder_.string(), 1, {"F"});
    printer_device = OUTPUT;
    format_code[1][1] = "G";
    cell_text[1][1] = "1";
    format_code[1][2] = "G";
    cell_text[1][2] = "2";
    print_command();
    EXPECT_TRUE(keys.end_taken());
  }
  EXPECT_EQ(read_file(OUTPUT), "\r\nA01:1\r\n");
}

struct FailingPrintCase {
  FormatCode code;
  CellValue value;
  std::string message;  // row 1 after the printout fails
};

TEST_F(PrintingTest, AFailingWriteOfAFinishedTextOrTheOverflowMarkerNamesItsOwnLine) {
  // Every cell of the sheet shows eight characters (a date, or the overflow marker), so that the output
  // is made of them, one blank between cells and the line ends; the first write that the full disk
  // refuses is one of these cells.
  const std::vector<FailingPrintCase> cases = {
      {"D", 0, "ERROR  61  IN LINE NUMBER  7240   Press Return to continue"},
      {"G", OVERFLOW_VALUE, "ERROR  61  IN LINE NUMBER  7252   Press Return to continue"},
  };
  for (const FailingPrintCase& c : cases) {
    const console::HeadlessResult result = run(
        [&] {
          printer_device = OUTPUT;
          printer_width = 255;
          for (int row = 1; row <= MAX_ROWS; ++row) {
            for (int column = 1; column <= MAX_COLUMNS; ++column) {
              format_code[row][column] = c.code;
              cell_value[row][column] = c.value;
            }
          }
          console::install_error_handler(error_handler);
          const testing::FileSizeLimit limit(100);
          EXPECT_THROW(console::run_step(print_command), console::AbandonCommand);
        },
        typing("SA{dump}{Enter}"));
    EXPECT_EQ(testing::row_text(parse_dump(result.dumps.front()), 1), c.message) << c.code;
  }
}

}  // namespace
}  // namespace sumwise
