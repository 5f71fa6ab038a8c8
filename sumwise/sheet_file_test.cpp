// The sheet file as small fixtures compared byte for byte: the header and the cell lines SAVE writes,
// the names the dialogue makes, round trips (texts with double quotes among them), LOAD's size message and
// the cells it leaves alone, headers beyond the limits or below 1, short files, a save that fails part-way,
// the listing with "NO FILE", the CSV export and YEARBOOK.
#include "sumwise/sheet_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumwise/command_test_support.h"
#include "sumwise/error_handler.h"
#include "sumwise/options.h"
#include "sumwise/test_support.h"

namespace sumwise {
namespace {

using console::testing::parse_dump;
using console::testing::screen_text;

// The suite adds nothing to the base fixture, whose run, read_file, write_file and folder_ the
// tests use. A command is called straight from a lambda given to run, so its state can be set
// before the call and checked right after it.
class SheetFileTest : public testing::SumwiseTest {};

// The line end expected in written files. SheetTextLines::next_line accepts the same pair, since
// it passes over an LF right after the CR.
constexpr std::string_view CRLF = "\r\n";

// Options that carry only the keys to be typed. A "{dump}" in the script records the screen at
// that moment; the tests read these records from result.dumps in script order.
console::HeadlessOptions typing(const std::string& script) {
  console::HeadlessOptions options;
  options.script = script;
  return options;
}

// The lines joined, each with CR LF.
std::string file_of(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its CR LF too, because write_line ends every line of a saved sheet with
  // new_line.
  for (const std::string& line : lines) bytes += line + std::string(CRLF);
  return bytes;
}

// The sheet in use made rows by columns, as a loaded header would make it.
void use_size(int rows, int columns) {
  matrix_rows = static_cast<std::int16_t>(rows);
  matrix_columns = static_cast<std::int16_t>(columns);
  // apply_matrix_size lowers the size to the limits, so a test that changes row_limit must do that
  // before calling this. The cells themselves are not cleared.
  apply_matrix_size();
}

// Runs the command with the program's error handler installed, as the main loop does: true when it ran
// to its end, false when the handler abandoned it.
bool run_command(void (*command)()) {
  console::install_error_handler(error_handler);
  try {
    // A failure that an inner run_step settles, such as the "NO FILE" of the listing, does not
    // count here: the command goes on and can still return true. Only AbandonCommand, passing
    // through this outer step, gives false.
    console::run_step(command);
    return true;
  } catch (const console::AbandonCommand&) {
    return false;
  }
}

TEST_F(SheetFileTest, ANewSheetIsSavedWithEveryCellOfTheSizeInUse) {
  // The lone Enter is an empty answer. save_command ignores the false that ask_file_name returns
  // for it and saves under the default name, while load_command would stop there.
  run([] { save_command(); }, typing("{Enter}"));
  std::vector<std::string> lines = {"99,26,\"2\",\" \",\"ON\""};
  // One line per cell, blank cells included: 99 * 26 = 2574 lines after the header. The loader
  // counts lines to know which cell it is at, so none may be left out.
  for (int i = 0; i < 99 * 26; ++i) lines.push_back("\"\",\"\",0");
  EXPECT_EQ(read_file("MATRIX.SWD"), file_of(lines));
}

TEST_F(SheetFileTest, CellLinesHoldCodeTextAndValue) {
  const console::HeadlessResult result = run(
      [] {
        // A size of 2 by 3 gives the header and six cell lines. They are expected with rows outer,
        // A1 B1 C1 A2 B2 C2, which is not the order in which the cells are set below.
        use_size(2, 3);
        global_format = "4";
        window_mode = "B";
        bold_option = "OFF";
        format_code[1][1] = "G";
        cell_value[1][1] = 12.5;
        format_code[1][2] = "!";
        cell_text[1][2] = "Sales";
        format_code[2][1] = "I";
        cell_text[2][1] = "A01+B01";
        cell_value[2][1] = 12.5;
        format_code[2][3] = "%";
        // The two special values are ordinary numbers in the file: ERROR_VALUE is written as
        // -1.7E+38 and OVERFLOW_VALUE as 1.7E+38.
        cell_value[2][3] = ERROR_VALUE;
        format_code[1][3] = "Q";
        cell_value[1][3] = OVERFLOW_VALUE;
        // A cell outside the size in use is not written.
        format_code[3][1] = "G";
        cell_value[3][1] = 9;
        save_command();
        EXPECT_EQ(current_file_name, "data.SWD");  // as typed
      },
      typing("data{Enter}"));
  EXPECT_EQ(read_file("data.SWD"), file_of({
                                       "2,3,\"4\",\"B\",\"OFF\"",
                                       "\"G\",\"\",12.5",
                                       "\"!\",\"Sales\",0",
                                       "\"Q\",\"\",1.7E+38",
                                       "\"I\",\"A01+B01\",12.5",
                                       "\"\",\"\",0",
                                       "\"%\",\"\",-1.7E+38",
                                   }));
  // The message is 23 characters long, so the 24th column checks that nothing is left behind it.
  EXPECT_EQ(screen_text(result, 1, 1, 24), "Saving data to data.SWD ");
}

// One answer typed at the dialogue, and the name that both the file and current_file_name must
// have afterwards.
struct NameCase {
  std::string answer;
  std::string saved_as;
};

TEST_F(SheetFileTest, TheDialogueAddsTheExtensionToANameWithoutAPoint) {
  // A point anywhere in the answer stops the extension, so DATA.TXT is kept as it is. The empty
  // answer falls back to the current name, which already has its extension and does not get a
  // second one.
  const std::vector<NameCase> cases = {{"DATA", "DATA.SWD"}, {"DATA.TXT", "DATA.TXT"}, {"", "MATRIX.SWD"}};
  for (const NameCase& c : cases) {
    // Each run must start again from MATRIX.SWD: the prompt is compared with that name in every
    // case, although the case before may have left another one.
    const console::HeadlessResult result = run(
        [&] {
          use_size(1, 1);
          save_command();
          EXPECT_EQ(current_file_name, c.saved_as);
        },
        typing(c.answer + "{dump}{Enter}"));
    EXPECT_EQ(read_file(c.saved_as), file_of({"1,1,\"2\",\" \",\"ON\"", "\"\",\"\",0"})) << c.answer;
    // The prompt shows the current name as the default.
    const console::testing::Dump asked = parse_dump(result.dumps.front());
    // The width is 13 for the bracketed name and its blank, 42 for the question and 1 for the
    // blank behind the answer: 56 plus the length of the answer.
    EXPECT_EQ(screen_text(asked, 1, 1, 56 + static_cast<int>(c.answer.size())),
              "[MATRIX.SWD] Enter filespec for spreadsheet data file: " + c.answer + " ");
  }
}

TEST_F(SheetFileTest, SheetsRoundTripWithTextsThatHoldQuotesAndCommas) {
  // Texts that would break a reader that splits at commas or trims blanks. A lone double quote is
  // written as four of them, and the text made of quotes and commas looks like item separators
  // unless doubled quotes are read as one.
  const std::vector<std::string> texts = {"He said \"hi\", ok", "\"", "\"\"", "a,b", " lead", "trail ",
                                          "\",\",\"",           ""};
  run(
      [&] {
        use_size(3, static_cast<int>(texts.size()));
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const int column = static_cast<int>(i) + 1;
          format_code[1][column] = "!";
          cell_text[1][column] = texts[i];
          format_code[2][column] = "G";
          cell_text[2][column] = texts[i];
          cell_value[2][column] = static_cast<CellValue>(column) / 4;  // values of at most 7 digits
          // The same texts serve as format codes, since the loader takes a code as any text and
          // does not check it.
          format_code[3][column] = texts[i];
          cell_value[3][column] = -static_cast<CellValue>(column);
        }
        save_command();
        const auto saved_codes = format_code;
        const auto saved_texts = cell_text;
        const auto saved_values = cell_value;
        // The sheet is emptied and set to full size after the copies are taken, so the equal cells
        // and the size of 3 by 8 can only come from the file.
        clear_matrix();
        use_size(99, 26);
        load_command();
        EXPECT_TRUE(format_code == saved_codes);
        EXPECT_TRUE(cell_text == saved_texts);
        EXPECT_TRUE(cell_value == saved_values);
        EXPECT_EQ(matrix_rows, 3);
        EXPECT_EQ(matrix_columns, static_cast<int>(texts.size()));
      },
      typing("{Enter}MATRIX{Enter}"));
  EXPECT_NE(read_file("MATRIX.SWD").find("\"!\",\"He said \"\"hi\"\", ok\",0\r\n"), std::string::npos);
}

TEST_F(SheetFileTest, LoadingSetsTheSizeAndLeavesTheCellsOutsideIt) {
  std::vector<std::string> lines = {"10,5,\"I\",\"\",\"ON\""};
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 5; ++column) {
      // The value names its own cell, row * 100 + column: row 3, column 2 holds 302 and row 10,
      // column 5 holds 1005. A cell stored in the wrong place shows at once.
      lines.push_back("\"G\",\"\"," + std::to_string(row * 100 + column));
    }
  }
  write_file("SMALL.SWD", file_of(lines));
  const console::HeadlessResult result = run(
      [] {
        // These two cells lie just outside the 10 by 5 sheet, one row below it and one column to
        // its right, where read_sheet writes nothing.
        format_code[11][1] = "!";
        cell_text[11][1] = "Kept";
        format_code[1][6] = "G";
        cell_value[1][6] = 7;
        // The cursor and the window are moved away first, so that the reset done by read_data_file
        // after reading can be seen.
        cursor_row = 30;
        cursor_column = 9;
        window_row_offset = 20;
        window_column_offset = 5;
        load_command();
        EXPECT_EQ(matrix_rows, 10);
        EXPECT_EQ(matrix_columns, 5);
        EXPECT_EQ(last_column_letter, 'E');
        EXPECT_EQ(global_format, "I");
        EXPECT_EQ(window_mode, " ");  // an empty text means no fixed titles
        EXPECT_EQ(cell_value[10][5], 1005.0F);
        EXPECT_EQ(cell_value[3][2], 302.0F);
        EXPECT_EQ(cell_text[11][1], "Kept");
        EXPECT_EQ(cell_value[1][6], 7.0F);
        EXPECT_EQ(cursor_row, 1);
        EXPECT_EQ(cursor_column, 1);
        EXPECT_EQ(window_row_offset, 0);
        EXPECT_EQ(window_column_offset, 0);
        // The name keeps the letters as typed, with the extension in capitals, though the file was
        // written as SMALL.SWD. Opening it therefore has to ignore case.
        EXPECT_EQ(current_file_name, "small.SWD");
      },
      typing("small{dump}{Enter}{dump}"));
  // The listing of the folder's sheet files below the prompt, then the size message with its beep.
  const console::testing::Dump asked = parse_dump(result.dumps.front());
  // The listing is printed in a window that starts at row 12, so the folder is on that row and the
  // first file on row 13.
  EXPECT_EQ(screen_text(asked, 12, 1, 3), "C:\\");
  EXPECT_NE(console::testing::screen_row(asked, 13).find("SMALL   .SWD"), std::string::npos);
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
}

TEST_F(SheetFileTest, TheSizeMessageAndTheLoadedScreen) {
  // Cell lines run along the rows: A1 is 1.5, B1 is Name, A2 is blank and B2 is the equation with
  // its value 3.
  write_file("SMALL.SWD", file_of({"2,2,\"2\",\" \",\"ON\"", "\"G\",\"\",1.5", "\"!\",\"Name\",0",
                                   "\"\",\"\",0", "\"G\",\"A01*2\",3"}));
  console::HeadlessOptions options;
  options.script = "SMALL{Enter}";
  const console::HeadlessResult result = run([] { load_command(); }, options);
  const testing::Screen screen = testing::screen_of(result);
  // The window shows the loaded cells; the redraw has cleared row 1.
  EXPECT_EQ(screen.text(1), std::string(80, ' '));
  // Row n of the sheet stands on screen row n + 2 here. Screen row 5 would be the third row, which
  // a sheet of two rows does not show.
  EXPECT_EQ(screen.text(5, 1, 3), "   ");  // two rows in use
  EXPECT_EQ(screen.text(3, 4, 20), "    1.50 Name    ");
  EXPECT_EQ(screen.text(4, 13, 20), "    3.00");
}

// load_command returns after a redraw when the answer is empty, before the file is opened. The
// size of 99 rows and the cursor at row 4 stay, although a file of the default name exists.
TEST_F(SheetFileTest, AnEmptyAnswerAtLoadReadsNothing) {
  write_file("MATRIX.SWD", file_of({"1,1,\"2\",\" \",\"ON\"", "\"G\",\"\",5"}));
  run(
      [] {
        cursor_row = 4;
        load_command();
        EXPECT_EQ(format_code[1][1], "");
        EXPECT_EQ(matrix_rows, 99);
        EXPECT_EQ(cursor_row, 4);
      },
      typing("{Enter}"));
}

TEST_F(SheetFileTest, AHeaderBeyondTheLimitsKeepsEveryCellInItsOwnPlace) {
  // The file holds 120 * 30 = 3600 cell lines, of which 40 * 26 are kept. Each row still uses up
  // 30 lines: A2 is the 31st cell line, and a loader that read only 26 per row would shift every
  // later row.
  std::vector<std::string> lines = {"120,30,\"2\",\" \",\"ON\""};
  for (int row = 1; row <= 120; ++row) {
    for (int column = 1; column <= 30; ++column) {
      lines.push_back("\"G\",\"\"," + std::to_string(row * 100 + column));
    }
  }
  // A line after the cells is not read.
  lines.push_back("not a cell");
  write_file("BIG.SWD", file_of(lines));
  run(
      [] {
        // The limit is set before the size, because apply_matrix_size takes it into account both
        // here and when the header of 120 rows is loaded.
        row_limit = 40;
        use_size(99, 26);
        load_command();
        EXPECT_EQ(matrix_rows, 40);
        EXPECT_EQ(matrix_columns, 26);
        for (int row = 1; row <= MAX_ROWS; ++row) {
          for (int column = 1; column <= MAX_COLUMNS; ++column) {
            const CellValue expected = row <= 40 ? static_cast<CellValue>(row * 100 + column) : 0;
            // ASSERT leaves the lambda at the first wrong cell; a shift would otherwise report
            // nearly the whole matrix.
            ASSERT_EQ(cell_value[row][column], expected) << row << "," << column;
          }
        }
        EXPECT_EQ(format_code[41][1], "");
      },
      typing("BIG{Enter}"));
}

TEST_F(SheetFileTest, AHeaderSizeBelowOneReadsNoCells) {
  // The loops run over the sizes in the file, not the corrected ones. "0,5" gives a sheet of 1 by
  // 5 and "4,0" one of 4 by 1, yet the cell line is read for none of the three headers and A1
  // keeps its 8.
  for (const std::string header : {"0,5", "-3,-2", "4,0"}) {
    write_file("ODD.SWD", file_of({header + ",\"2\",\" \",\"ON\"", "\"G\",\"\",5"}));
    run(
        [&] {
          cell_value[1][1] = 8;
          load_command();
          EXPECT_GE(matrix_rows, 1) << header;
          EXPECT_GE(matrix_columns, 1) << header;
          EXPECT_EQ(cell_value[1][1], 8.0F) << header;
          EXPECT_EQ(format_code[1][1], "") << header;
        },
        typing("ODD{Enter}"));
  }
}

TEST_F(SheetFileTest, MalformedLinesStayTheLinesOfTheirOwnCells) {
  // The header shows unquoted items: blanks around them are dropped and the sixth item is ignored,
  // since only five are asked for.
  write_file("ODD.SWD", file_of({
                            " 2 , 2 ,2, B ,ON,extra",
                            "\"G\",\"unclosed,0",  // a quote that never closes ends with its line
                            "",                    // an empty line is a blank cell
                            "G,A01 ,  4.5 ,\"surplus\"",
                            "\"G\"x,\"\",3",  // text after a closing quote is the next item
                        }));
  run(
      [] {
        // B1 is filled beforehand to show that the empty line really overwrites it with a blank
        // cell.
        format_code[1][2] = "I";
        load_command();
        EXPECT_EQ(global_format, "2");
        EXPECT_EQ(window_mode, "B");
        EXPECT_EQ(bold_option, "ON");
        EXPECT_EQ(format_code[1][1], "G");
        EXPECT_EQ(cell_text[1][1], "unclosed,0");
        EXPECT_EQ(cell_value[1][1], 0.0F);
        EXPECT_EQ(format_code[1][2], "");
        EXPECT_EQ(cell_text[2][1], "A01");
        EXPECT_EQ(cell_value[2][1], 4.5F);
        EXPECT_EQ(format_code[2][2], "G");
        EXPECT_EQ(cell_text[2][2], "x");
        // In the last line x takes the place of the text, so the number is read from the pair of
        // quotes that follows and gives 0. The 3 is a surplus item and is passed over.
        EXPECT_EQ(cell_value[2][2], 0.0F);
      },
      typing("ODD{Enter}"));
}

TEST_F(SheetFileTest, AShortFileKeepsTheCellsReadSoFar) {
  // The header asks for four cells and two lines follow. The read for A2 fails with error 62,
  // after the header and the cells of row 1 have taken effect.
  write_file("SHORT.SWD", file_of({"2,2,\"5\",\" \",\"ON\"", "\"G\",\"\",1", "\"G\",\"\",2"}));
  const console::HeadlessResult result = run(
      [] {
        format_code[2][1] = "!";
        cell_text[2][1] = "Old";
        cursor_row = 7;
        EXPECT_FALSE(run_command(load_command));
        EXPECT_EQ(matrix_rows, 2);
        EXPECT_EQ(global_format, "5");
        EXPECT_EQ(cell_value[1][2], 2.0F);
        EXPECT_EQ(cell_text[2][1], "Old");
        // The cursor is reset only after read_sheet has returned, so a load that fails part-way
        // leaves it where it was.
        EXPECT_EQ(cursor_row, 7);
      },
      typing("SHORT{Enter}{dump}{Enter}"));
  const console::testing::Dump shown = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(shown, 1, 1, 63),
            "ERROR  62  IN LINE NUMBER  5540   Press Return to continue" + std::string(5, ' '));
}

TEST_F(SheetFileTest, AMissingFileIsReportedAndBecomesTheCurrentName) {
  const console::HeadlessResult result = run(
      [] {
        format_code[1][1] = "G";
        cell_value[1][1] = 3;
        EXPECT_FALSE(run_command(load_command));
        // ask_file_name stores the name before any file is opened, so it stays the current one
        // after the failure. The cell below is untouched because the open fails before the header
        // is read.
        EXPECT_EQ(current_file_name, "GONE.SWD");
        EXPECT_EQ(cell_value[1][1], 3.0F);
      },
      typing("{dump}GONE{Enter}{dump}x{Enter}"));
  // No sheet file in the folder: "NO FILE" in the listing, and the prompt follows.
  const console::testing::Dump asked = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(asked, 13, 1, 8), "NO FILE ");
  EXPECT_EQ(screen_text(asked, 1, 1, 13), "[MATRIX.SWD] ");
  const console::testing::Dump shown = parse_dump(result.dumps.at(1));
  EXPECT_EQ(screen_text(shown, 1, 1, 42), "FILE NOT FOUND.  Press Return to continue ");
}

TEST_F(SheetFileTest, ASaveThatFailsPartWayLeavesThePreviousFile) {
  const std::string previous = file_of({"1,1,\"2\",\" \",\"ON\"", "\"G\",\"\",5"});
  write_file("MATRIX.SWD", previous);
  run(
      [] {
        // A new sheet needs 20 bytes for the header and 9 for each of its 2574 blank cells, 23186
        // in all, so the limit of 4096 is reached long before commit_output.
        const testing::FileSizeLimit limit(4096);
        EXPECT_FALSE(run_command(save_command));
      },
      typing("{Enter}{Enter}"));
  EXPECT_EQ(read_file("MATRIX.SWD"), previous);
  // One entry in the folder means that the unfinished new file is gone as well, not merely that
  // the old one survived.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(SheetFileTest, TheLoaderTakesAnyTextWithoutACrash) {
  // Every byte in every item place of a small sheet: the loader keeps to the matrix whatever it reads.
  // In the shapes of sheet text below, "@" stands for the byte.
  const std::vector<std::string> shapes = {
      "@", "@,1", "1,@,\"@\"", "2,2,\"@\"\r\"@\",@,@\r@", "99999,2\r@\r@", "3,@\r\"@\r@@@"};
  run([&] {
    for (int code = 0; code < 256; ++code) {
      for (const std::string& shape : shapes) {
        std::string text;
        // The byte can change the shape itself: a CR adds a line, a Ctrl+Z cuts off the rest, and
        // a quote or a comma moves the item borders.
        for (const char place : shape) text += place == '@' ? static_cast<char>(code) : place;
        SheetTextLines lines(text);
        try {
          // A RunError is an accepted end. With a letter for the byte, for example, the shape that
          // starts with "2,2" has two cell lines for four cells and runs out at the third.
          read_sheet(lines);
        } catch (const console::RunError&) {
        }
        // Checked after a failed read too: the header is applied as a whole and lowered to the
        // limits before the first cell line is read, so the size must be valid either way.
        ASSERT_GE(matrix_rows, 1);
        ASSERT_LE(matrix_rows, MAX_ROWS);
        ASSERT_GE(matrix_columns, 1);
        ASSERT_LE(matrix_columns, MAX_COLUMNS);
        // Back to full size, so that the next text does not start from the size this one left.
        use_size(99, 26);
      }
    }
  });
}

TEST_F(SheetFileTest, TextLinesEndAtCarriageReturnsAndCtrlZ) {
  run([] {
    // The literal is split after the Ctrl+Z because a hexadecimal escape takes every hex digit
    // that follows it, and the f would become part of the byte. The f is there to show that text
    // behind the mark is not given out.
    SheetTextLines lines(
        "a\r\nb\nc\rd\r\re\x1A"
        "f\r");
    // The LF inside "b\nc" does not end a line, as it has no CR before it. Two CRs in a row give
    // an empty line, and "e" counts as a line although no CR ends it.
    for (const char* line : {"a", "b\nc", "d", "", "e"}) EXPECT_EQ(lines.next_line(), line);
    try {
      lines.next_line();
      ADD_FAILURE() << "no failure";
    } catch (const console::RunError& error) {
      EXPECT_EQ(error.number, 62);
    }
  });
}

TEST_F(SheetFileTest, TheExportHasOneLinePerRowAndAnItemPerColumn) {
  const console::HeadlessResult result = run(
      [] {
        use_size(2, 3);
        format_code[1][1] = "G";
        cell_value[1][1] = 12.5;
        format_code[1][3] = "!";
        cell_text[1][3] = "Total";
        format_code[2][1] = "I";
        cell_value[2][1] = -3;
        format_code[2][2] = "!";
        cell_text[2][2] = "a,\"b\"";
        format_code[2][3] = "%";
        cell_value[2][3] = 0.25;
        export_csv_command();
      },
      typing("{dump}x"));
  // A cell without a code leaves just its comma, and the comma also follows the last item of a
  // row. An equation is exported as its value: A2 holds -3. Numbers are in print form, with a
  // blank behind them and one in place of a plus sign.
  EXPECT_EQ(read_file("MATRIX.CSV"), file_of({" 12.5 ,,\"Total\",", "-3 ,\"a,\"b\"\", .25 ,"}));
  EXPECT_EQ(read_file("MATRIX.CSV").find(" 12.5 ,,\"Total\","), 0U);
  const console::testing::Dump shown = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(shown, 1, 1, 47), "MATRIX.CSV created. Press a key to continue... ");
  // The "Writing" message ends with a new line, yet the closing message must be on row 1 and leave
  // row 2 blank.
  EXPECT_EQ(screen_text(shown, 2, 1, 20), std::string(20, ' '));
}

TEST_F(SheetFileTest, TheExportNeverOverwritesTheSheetFile) {
  const std::string sheet = file_of({"1,1,\"2\",\" \",\"ON\"", "\"G\",\"\",5"});
  write_file("DATA.CSV", sheet);
  const console::HeadlessResult result = run(
      [] {
        // The ending is compared in capitals, so "csv" is caught like "CSV" and error 58 is raised
        // before any file is opened.
        current_file_name = "DATA.csv";
        EXPECT_FALSE(run_command(export_csv_command));
        // Two characters are fewer than the three of the extension. The length check must come
        // first, as subtracting 3 from an unsigned length of 2 would wrap round to a huge
        // position.
        current_file_name = "AB";
        EXPECT_FALSE(run_command(export_csv_command));
      },
      typing("{dump}{Enter}{dump}{Enter}"));
  EXPECT_EQ(read_file("DATA.CSV"), sheet);
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(0)), 1, 1, 58),
            "ERROR  58  IN LINE NUMBER  8105   Press Return to continue");
  EXPECT_EQ(screen_text(parse_dump(result.dumps.at(1)), 1, 1, 57),
            "ERROR  5  IN LINE NUMBER  8105   Press Return to continue");
}

TEST_F(SheetFileTest, YearbookListsTheSheetFilesOfAFolder) {
  write_file("ONE.SWD", "x");
  write_file("TWO.TXT", "x");
  // An empty path is allowed and leaves the bare pattern, which lists the current folder. The x
  // answers wait_for_key after the dump.
  const console::HeadlessResult result = run([] { yearbook_command(); }, typing("{Enter}{dump}x"));
  const console::testing::Dump listed = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(listed, 1, 1, 3), "C:\\");
  EXPECT_NE(console::testing::screen_row(listed, 2).find("ONE     .SWD"), std::string::npos);
  EXPECT_EQ(console::testing::screen_row(listed, 2).find("TWO"), std::string::npos);
  EXPECT_EQ(screen_text(listed, 25, 1, 28), " Press any key to continue  ");
  // The prompt is 27 characters long and printed with foreground and background exchanged. Columns
  // 1 and 27 are its first and last, so its outer blanks must be coloured too.
  EXPECT_EQ(console::testing::screen_attribute(listed, 25, 1), 0x71);
  EXPECT_EQ(console::testing::screen_attribute(listed, 25, 27), 0x71);
}

TEST_F(SheetFileTest, YearbookWithoutAFinalBackslashOnlyBeeps) {
  // The script needs no key after Enter: without the final backslash the command returns before it
  // clears the screen or waits, which is also why the typed path is still shown.
  const console::HeadlessResult result = run([] { yearbook_command(); }, typing("C:\\DATA{Enter}"));
  EXPECT_EQ(testing::beeps_in(result.dumps.back()), 1);
  EXPECT_EQ(screen_text(result, 1, 1, 19), "Pathname : C:\\DATA ");
}

TEST_F(SheetFileTest, YearbookOfAFolderWithoutSheetFilesShowsNoFile) {
  const console::HeadlessResult result = run(
      [] {
        // The handler is installed directly because the command is expected to run to its end: the
        // failed listing is settled inside its own run_step, and the key prompt still follows.
        console::install_error_handler(error_handler);
        yearbook_command();
      },
      typing("{Enter}{dump}x"));
  const console::testing::Dump listed = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_text(listed, 2, 1, 8), "NO FILE ");
  EXPECT_EQ(screen_text(listed, 25, 1, 27), " Press any key to continue ");
}

}  // namespace
}  // namespace sumwise

namespace sumwise {
namespace {

using console::testing::parse_dump;
using testing::cell_field;
using testing::row_text;
using testing::START;
using testing::value_at;

// These tests run the whole program from a key script, so commands are reached through their slash
// keys and results are read from the screen and the files.
class SheetFileRunTest : public testing::SumwiseTest {};

// A complete file for a sheet with just A1 in use. The value goes in as given, so the caller
// passes it in the form of a number item.
std::string one_cell_sheet(const std::string& value) {
  return "1,1,\"2\",\" \",\"ON\"\r\n\"G\",\"\"," + value + "\r\n";
}

TEST_F(SheetFileRunTest, SavedSheetsComeBackAfterNew) {
  const console::HeadlessResult result = run_program(
      START + value_at("B2", "12.5") + testing::label_at("A1", "Sales") + testing::equation_at("C2", "b2*2") +
      "/SBUDGET{Enter}/NY" + START + "/L{dump}BUDGET{Enter}");
  EXPECT_EQ(current_file_name, "BUDGET.SWD");
  EXPECT_EQ(cell_field(result, 2, 2), "   12.50");
  EXPECT_EQ(cell_field(result, 1, 1, 9), "Sales    ");
  EXPECT_EQ(cell_field(result, 2, 3), "   25.00");
  // Loading puts the cursor back on A1, whose contents are therefore the ones shown on row 1.
  EXPECT_EQ(row_text(result, 1), "A01=Sales");
  // After NEW the default name is back in the dialogue.
  EXPECT_EQ(console::testing::screen_text(parse_dump(result.dumps.front()), 1, 1, 13), "[MATRIX.SWD] ");
}

TEST_F(SheetFileRunTest, TheCommandLineNamesTheFileLoadedOnceAtStart) {
  write_file("BUDGET.SWD", one_cell_sheet("4"));
  write_file("BUDGET.DAT", one_cell_sheet("5"));
  for (const auto& [argument, shown] :
       {std::pair{"BUDGET", "    4.00"}, std::pair{"BUDGET.DAT", "    5.00"}}) {
    console::HeadlessOptions options;
    options.arguments = {argument};
    const console::HeadlessResult result = run_program(START, "script", options);
    EXPECT_EQ(cell_field(result, 1, 1), shown) << argument;
    EXPECT_EQ(console::testing::screen_text(result, 4, 1, 3), "   ") << argument;  // one row in use
  }
  console::HeadlessOptions options;
  options.arguments = {"BUDGET"};
  // After NEW the named file must not be loaded a second time. A1 is blank and screen row 24
  // carries row number 22, so the one-row sheet has given way to a larger one.
  const console::HeadlessResult renewed = run_program(START + "/NY" + START, "script", options);
  EXPECT_EQ(cell_field(renewed, 1, 1), "        ");
  EXPECT_EQ(console::testing::screen_text(renewed, 24, 1, 2), "22");
}

TEST_F(SheetFileRunTest, AMissingCommandLineFileIsReportedAndTheSheetIsEmpty) {
  console::HeadlessOptions options;
  options.arguments = {"GONE"};
  const console::HeadlessResult result = run_program(START + "{dump}x{Enter}", "script", options);
  EXPECT_EQ(row_text(parse_dump(result.dumps.front()), 1), "FILE NOT FOUND.  Press Return to continue");
  EXPECT_EQ(row_text(result, 1), "A01=(blank)");
  // The name is kept although the load failed, just as it is after LOAD in the dialogue.
  EXPECT_EQ(current_file_name, "GONE.SWD");
}

TEST_F(SheetFileRunTest, ExportYearbookAndPrintFromTheCommandPrompt) {
  // This file is there only to be listed by YEARBOOK; it is not loaded, so A1 still shows 2.00 at
  // the end.
  write_file("OLD.SWD", one_cell_sheet("1"));
  const console::HeadlessResult result =
      run_program(START + value_at("A1", "2") + "/V{dump}x" + "/Y{Enter}{dump}x" +
                  "/OX{Enter}{Enter}{Enter}" + "OUT.PRN{Enter}{Enter}{Enter}{Enter}" + "/PSA" + "/X");
  // A1 is " 2 " and its comma is followed by those of the blank cells, so ten characters take in
  // the value and the first seven commas of the row.
  EXPECT_EQ(read_file("MATRIX.CSV").substr(0, 10), " 2 ,,,,,,,");
  EXPECT_EQ(row_text(parse_dump(result.dumps.at(0)), 1), "MATRIX.CSV created. Press a key to continue...");
  const std::string listing = console::testing::screen_row(parse_dump(result.dumps.at(1)), 2);
  EXPECT_NE(listing.find("OLD     .SWD"), std::string::npos);
  EXPECT_EQ(read_file("OUT.PRN").substr(0, 14), "\r\n    2.00\r\n\r\n");
  // The shell comes back to the sheet.
  EXPECT_EQ(cell_field(result, 1, 1), "    2.00");
}

}  // namespace
}  // namespace sumwise
