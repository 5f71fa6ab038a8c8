// The data file: the whole program on the headless console saves and loads grids through its keys;
// saved files are compared byte for byte, loaded fixtures hold the odd lines a file may hold, and the
// failures of a named file leave the grid, the cursor and the previous file as they were.
#include "celora/data_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "celora/state.h"
#include "celora/test_support.h"
#include "console/console.h"
#include "console/testing/heap_meter.h"

namespace celora {
namespace {

using testing::FileSizeLimit;
using testing::parse_dump;
using testing::screen_text;

constexpr int LAST = MATRIX_SIZE - 1;
const std::string SEPARATOR = "\x1C";

std::string two_digits(int n) {
  return std::string(n < 10 ? "0" : "") + std::to_string(n);
}
// One line of a data file: the coordinates, the text, the separator, the value text and CR LF.
std::string record(const std::string& coordinates, const std::string& text, const std::string& value) {
  return coordinates + text + SEPARATOR + value + "\r\n";
}
std::string edit(int column, int row, const std::string& text) {
  return "{F5}" + std::to_string(column) + "," + std::to_string(row) + "{Enter}{F2}" + text + "{Enter}";
}

struct Cell {
  std::string text;
  CellValue value = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
  friend void PrintTo(const Cell& cell, std::ostream* out) {
    *out << '"' << cell.text << "\" " << cell.value;
  }
};

Cell cell(int column, int row) {
  return {cell_text[column][row], cell_value[column][row]};
}

std::vector<Cell> whole_grid() {
  std::vector<Cell> cells;
  for (int row = 0; row < MATRIX_SIZE; ++row) {
    for (int column = 0; column < MATRIX_SIZE; ++column) cells.push_back(cell(column, row));
  }
  return cells;
}

// The whole program in a folder of its own, with a settings file.
class DataFile : public testing::ConsoleTest {
 protected:
  DataFile() { folder_.write_file("CELORA45.INI", "LPT1:\r\n0\r\n"); }

  const console::HeadlessResult& run(const std::string& script) {
    console::HeadlessOptions options;
    options.script = script;
    result_ = run_program(options);
    return result_;
  }
  // The screen at the first {dump} of the script.
  testing::Dump first_dump() const { return parse_dump(result_.dumps.front()); }
  std::string title_file_name() const { return screen_text(result_, 1, 60, 79); }
  // Hidden files of the folder: the new file that a save writes beside the old one must not stay behind.
  int stray_files() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.path().filename().string().front() == '.') ++count;
    }
    return count;
  }

  console::HeadlessResult result_;
};

// --- Save -----------------------------------------------------------------------------------------

TEST_F(DataFile, SaveWritesOneRecordPerNonEmptyCellRowByRow) {
  run(edit(3, 12, "=15.5") + edit(0, 1, "=-0.5") + edit(2, 0, "=12345678") + edit(1, 0, "=1234567") +
      edit(0, 0, "$hello") + edit(LAST, LAST, "\\-") + "{Home}{F4}DATA{Enter}");
  EXPECT_EQ(folder_.read_file("DATA.CLD"),
            record("0000", "$HELLO", " 0") + record("0100", "=1234567", " 1234567") +
                record("0200", "=12345678", " 1.234568E+07") + record("0001", "=-0.5", "-.5") +
                record("0312", "=15.5", " 15.5") + record(two_digits(LAST) + two_digits(LAST), "\\-", " 0"));
  EXPECT_EQ(current_file_name, "DATA.CLD");
  EXPECT_EQ(title_file_name().substr(0, 8), "DATA.CLD");
}

TEST_F(DataFile, SaveOfAnEmptyGridWritesAnEmptyFile) {
  run("{F4}EMPTY{Enter}");
  ASSERT_TRUE(folder_.has_file("EMPTY.CLD"));
  EXPECT_EQ(folder_.read_file("EMPTY.CLD"), "");
  EXPECT_EQ(current_file_name, "EMPTY.CLD");
}

TEST_F(DataFile, SaveWithAnEmptyNameChangesNothing) {
  folder_.write_file("OLD.CLD", record("0000", "=1", " 1"));
  run("{F3}OLD{Enter}N{F4}{dump}{Enter}");
  EXPECT_EQ(screen_text(first_dump(), 1, 1, 16), "SAVE AS [.CLD]: ");
  EXPECT_EQ(testing::screen_attribute(first_dump(), 1, 1), 0x02);
  EXPECT_EQ(current_file_name, "OLD.CLD");
  EXPECT_EQ(folder_.read_file("OLD.CLD"), record("0000", "=1", " 1"));
  EXPECT_FALSE(folder_.has_file(".CLD"));
  EXPECT_EQ(stray_files(), 0);
}

TEST_F(DataFile, SaveReplacesAnExistingFileWithoutAQuestion) {
  folder_.write_file("DATA.CLD", record("0000", "=1", " 1") + record("0101", "=2", " 2"));
  run(edit(4, 4, "=9") + "{F4}data{Enter}");
  EXPECT_EQ(folder_.read_file("DATA.CLD"), record("0404", "=9", " 9"));
  EXPECT_EQ(stray_files(), 0);
}

TEST_F(DataFile, NameTypedWithItsExtensionGetsASecondOne) {
  run(edit(0, 0, "=1") + "{F4}DATA.CLD{Enter}");
  EXPECT_TRUE(folder_.has_file("DATA.CLD.CLD"));
  EXPECT_EQ(current_file_name, "DATA.CLD.CLD");
}

// --- Load -------------------------------------------------------------------------------------------

// A file holding the lines a damaged or foreign file may hold, each naming a different cell. The cells
// lie below the window, so that the redraw after the load does not evaluate them again.
const std::string OddLines = record("0321", "=15.5", " 15.5") +            // an ordinary record
                             record("0520", "$date", " 0") +               // loaded without a change of case
                             record("5720", "=7", " 7") +                  // outside the DOS build's grid
                             record("0122", "", " 3") +                    // an empty text
                             record("0223", "=1", "") +                    // nothing after the separator
                             record("0324", "=2", " 2.5xyz") +             // reading stops at the x
                             record("0627", "=1", "-1.5E+03") +            // exponent form
                             record(" 126", "=6", " 6") +                  // a blank in the column
                             "0425NOSEP\r\n" +                             // no separator: value of the line
                             "9\r\n" +                                     // shorter than four characters
                             record("-120", "=1", " 1") +                  // a negative column
                             record("0828", "=", "X" + SEPARATOR + " 8");  // a second separator

TEST_F(DataFile, LoadReadsEveryRuleOfALine) {
  folder_.write_file("ODD.CLD", OddLines);
  run("{F3}ODD{Enter}N");
  EXPECT_EQ(cell(3, 21), (Cell{"=15.5", 15.5f}));
  EXPECT_EQ(cell(5, 20), (Cell{"$date", 0}));
  EXPECT_EQ(cell(1, 22), (Cell{"", 3}));
  EXPECT_EQ(cell(2, 23), (Cell{"=1", 0}));
  EXPECT_EQ(cell(3, 24), (Cell{"=2", 2.5f}));
  EXPECT_EQ(cell(6, 27), (Cell{"=1", -1500}));
  EXPECT_EQ(cell(1, 26), (Cell{"=6", 6}));
  EXPECT_EQ(cell(4, 25), (Cell{"", 425}));
  EXPECT_EQ(cell(9, 0), (Cell{"", 9}));
  EXPECT_EQ(cell(8, 28), (Cell{"=", 0}));
  if (build::IS_DOS) {
    EXPECT_EQ(cell(55, 20), (Cell{}));
  } else {
    EXPECT_EQ(cell(57, 20), (Cell{"=7", 7}));
  }
  EXPECT_EQ(current_file_name, "ODD.CLD");
}

TEST_F(DataFile, EmptyLineEmptiesCellZeroZero) {
  folder_.write_file("EMPTYLN.CLD", record("0000", "=5", " 5") + "\r\n" + record("0101", "=1", " 1"));
  run("{F3}EMPTYLN{Enter}N");
  EXPECT_EQ(cell(0, 0), (Cell{"", 0}));
  EXPECT_EQ(cell(1, 1), (Cell{"=1", 1}));
}

// The windows build ends lines at LF too; the DOS build ends them at CR and keeps other LFs in the line.
TEST_F(DataFile, LoadEndsLinesAsTheBuildDoes) {
  folder_.write_file("LF.CLD", "0000=1" + SEPARATOR + " 1\n0101=2" + SEPARATOR + " 2\n");
  run("{F3}LF{Enter}N");
  EXPECT_EQ(cell(0, 0), (Cell{"=1", 1}));
  EXPECT_EQ(cell(1, 1), (build::IS_DOS ? Cell{} : Cell{"=2", 2}));
}

TEST_F(DataFile, LoadPutsCursorAndWindowAtTheCorner) {
  folder_.write_file("DATA.CLD", record("0000", "=1", " 1"));
  run("{F5}30,40{Enter}{F3}DATA{Enter}N");
  EXPECT_EQ(cursor_column, 0);
  EXPECT_EQ(cursor_row, 0);
  EXPECT_EQ(window_left, 0);
  EXPECT_EQ(window_top, 0);
  EXPECT_EQ(screen_text(result_, 23, 1, 16), "C00:R00 =1 [ 1 ]");
}

struct MergeCase {
  const char* name;
  const char* key;
  bool merges;
};

// Names the case in test names and failure messages.
void PrintTo(const MergeCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

const MergeCase MergeCases[] = {
    {"upper_y", "Y", true},      {"lower_y", "y", true},     {"n", "N", false},
    {"enter", "{Enter}", false}, {"escape", "{Esc}", false}, {"arrow", "{Up}", false},
};

class Merge : public DataFile, public ::testing::WithParamInterface<MergeCase> {};

// The file holds 0,0; the grid held 0,0 and 1,1.
TEST_P(Merge, KeepsOrReplacesTheGrid) {
  folder_.write_file("ONE.CLD", record("0000", "=5", " 5"));
  run(edit(0, 0, "=1") + edit(1, 1, "=2") + "{F3}ONE{Enter}" + GetParam().key);
  EXPECT_EQ(cell(0, 0), (Cell{"=5", 5}));
  EXPECT_EQ(cell(1, 1), (GetParam().merges ? Cell{"=2", 2} : Cell{}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Merge, ::testing::ValuesIn(MergeCases), console::testing::CaseName{});

TEST_F(DataFile, LoadShowsTheListingAndThePrompts) {
  folder_.write_file("FIRST.CLD", "");
  folder_.write_file("OTHER.TXT", "");
  run("{F3}{dump}FIRST{Enter}{dump}N");
  const testing::Dump listing = first_dump();
  EXPECT_EQ(screen_text(listing, 1, 1, 18), "LOAD FILE [.CLD]: ");
  EXPECT_EQ(screen_text(listing, 10, 1, 3), "C:\\");
  EXPECT_EQ(screen_text(listing, 11, 1, 12), "FIRST   .CLD");
  EXPECT_NE(testing::screen_row(listing, 12).find("Bytes free"), std::string::npos);
  EXPECT_EQ(testing::screen_row(listing, 11).find("OTHER"), std::string::npos);
  EXPECT_EQ(testing::screen_attribute(listing, 11, 1), 0x0E);
  const testing::Dump question = parse_dump(result_.dumps.at(1));
  EXPECT_EQ(screen_text(question, 2, 1, 18), "MERGE FILE ? (Y/N)");
}

TEST_F(DataFile, ListingWithoutDataFilesSaysNotFound) {
  run("{F3}{dump}{Enter}");
  const testing::Dump listing = first_dump();
  EXPECT_EQ(screen_text(listing, 10, 1, 3), "C:\\");
  EXPECT_EQ(screen_text(listing, 11, 1, 10), "NOT FOUND ");
  EXPECT_EQ(screen_text(listing, 1, 1, 18), "LOAD FILE [.CLD]: ");
}

TEST_F(DataFile, LoadWithAnEmptyNameChangesNothing) {
  run(edit(2, 2, "=3") + "{F3}{Enter}");
  EXPECT_EQ(cell(2, 2), (Cell{"=3", 3}));
  EXPECT_EQ(cursor_column, 2);
  EXPECT_EQ(current_file_name, "");
}

TEST_F(DataFile, NameTypedWithItsExtensionOpensTheDoubledName) {
  folder_.write_file("DATA.CLD.CLD", record("0000", "=1", " 1"));
  run("{F3}DATA.CLD{Enter}N");
  EXPECT_EQ(cell(0, 0), (Cell{"=1", 1}));
  EXPECT_EQ(current_file_name, "DATA.CLD.CLD");
}

// A missing file: "FILE NOT FOUND" on row 3 under the echoed answer and a key; the grid stays as it was
// even without a merge, the cursor goes to the corner and the typed name becomes the file name.
TEST_F(DataFile, MissingFileLeavesTheGrid) {
  run(edit(4, 4, "=4") + "{F3}NOPE{Enter}N{dump}x");
  EXPECT_EQ(screen_text(first_dump(), 2, 1, 20), "MERGE FILE ? (Y/N)N ");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 15), "FILE NOT FOUND ");
  EXPECT_EQ(testing::screen_attribute(first_dump(), 3, 1), 0x02);
  EXPECT_EQ(cell(4, 4), (Cell{"=4", 4}));
  EXPECT_EQ(cursor_column, 0);
  EXPECT_EQ(cursor_row, 0);
  EXPECT_EQ(current_file_name, "NOPE.CLD");
  EXPECT_EQ(title_file_name().substr(0, 8), "NOPE.CLD");
}

// The keyboard as the data file: each typed line is a record, Ctrl+Z ends the file and gives the grid
// back, and the keys after it are commands again.
TEST_F(DataFile, LoadingTheConsoleDeviceEndsAtCtrlZ) {
  run(edit(4, 4, "=4") + "{F3}CON{Enter}Y0321{Enter}0125 7{dump}{Ctrl+Z}{Right}");
  EXPECT_EQ(screen_text(first_dump(), 2, 1, 23), "MERGE FILE ? (Y/N)Y0321");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 7), "0125 7 ");
  // Below the window, so that the redraw after the load does not evaluate them again.
  EXPECT_EQ(cell(3, 21), (Cell{"", 321}));
  EXPECT_EQ(cell(1, 25), (Cell{"", 1257}));
  EXPECT_EQ(cell(4, 4), (Cell{"=4", 4}));
  EXPECT_EQ(current_file_name, "CON.CLD");
  EXPECT_EQ(cursor_column, 1);  // the Right key after the load moved the cursor
  EXPECT_EQ(cursor_row, 0);
}

// --- Round trips ------------------------------------------------------------------------------------

// Cells of every kind, saved in one session and loaded in the next: every text and value comes back.
TEST_F(DataFile, GridRoundTripsBetweenSessions) {
  run(edit(0, 0, "=2.5") + edit(1, 0, "@#00,00*2") + edit(2, 0, "$LABEL") + edit(3, 0, "\\=") +
      edit(0, 1, "/=0.75") + edit(1, 1, "+00,00:01,00") + edit(2, 1, "%=-123.456") + edit(3, 1, "X9") +
      edit(LAST, LAST, "=1E+20") + "{Home}{F4}ROUND{Enter}");
  const std::vector<Cell> saved = whole_grid();
  ASSERT_EQ(cell(1, 0), (Cell{"@#00,00*2", 5}));
  run("{F3}ROUND{Enter}N");
  EXPECT_EQ(whole_grid(), saved);
  EXPECT_EQ(current_file_name, "ROUND.CLD");
}

// Both builds write the same file for the same cells, and read each other's: a file of the other build
// with cells inside the smaller grid loads unchanged.
TEST_F(DataFile, FileOfEitherBuildLoads) {
  const std::string shared_file = record("0000", "=1", " 1") + record("5500", "$LAST COLUMN", " 0") +
                                  record("0055", "@#00,00+1", " 2") + record("5555", "=-3.25", "-3.25");
  folder_.write_file("SHARED.CLD", shared_file);
  run("{F3}SHARED{Enter}N{F4}AGAIN{Enter}");
  EXPECT_EQ(folder_.read_file("AGAIN.CLD"), shared_file);
  EXPECT_EQ(cell(55, 55), (Cell{"=-3.25", -3.25f}));
}

// --- Failures of a named file -------------------------------------------------------------------------

// A save whose file cannot take the old one's place: "FILE ERROR" and the number on row 3, a key, and
// the program goes on with grid, cursor and file name unchanged.
TEST_F(DataFile, SaveThatFailsShowsFileErrorAndGoesOn) {
  std::filesystem::create_directory(folder_.path() / "BUSY.CLD");
  run(edit(2, 3, "=7") + "{F5}30,40{Enter}{F4}BUSY{Enter}{dump}x{Right}");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 75 ");
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "BUSY.CLD"));
  EXPECT_EQ(cell(2, 3), (Cell{"=7", 7}));
  EXPECT_EQ(cursor_column, 31);  // the program went on: the Right key after the message moved the cursor
  EXPECT_EQ(cursor_row, 40);
  EXPECT_EQ(window_left, 30);
  EXPECT_EQ(window_top, 40);
  EXPECT_EQ(current_file_name, "");
  EXPECT_NE(result_.dumps.back().find("\nend script"), std::string::npos);
  EXPECT_EQ(stray_files(), 0);
}

// The disk fills while the cells are written: the previous file stays byte for byte, the new one is
// dropped, and the program goes on with the file name it had.
TEST_F(DataFile, SaveOnAFullDiskKeepsThePreviousFile) {
  const std::string previous = record("0000", "=1", " 1");
  folder_.write_file("DATA.CLD", previous);
  std::string script = "{F3}DATA{Enter}N";
  for (int row = 0; row < 20; ++row) script += edit(1, row, "$A LONG LABEL OF ROW " + std::to_string(row));
  {
    const FileSizeLimit limit(200);
    run(script + "{F4}NEW{Enter}{dump}x{F4}DATA{Enter}{dump}x{Right}");
  }
  ASSERT_EQ(result_.dumps.size(), 3u);
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 61 ");
  EXPECT_EQ(screen_text(parse_dump(result_.dumps[1]), 3, 1, 14), "FILE ERROR 61 ");
  EXPECT_FALSE(folder_.has_file("NEW.CLD"));
  EXPECT_EQ(folder_.read_file("DATA.CLD"), previous);
  EXPECT_EQ(stray_files(), 0);
  EXPECT_EQ(current_file_name, "DATA.CLD");
  EXPECT_EQ(cell(1, 19), (Cell{"$A LONG LABEL OF ROW 19", 0}));
  EXPECT_EQ(cursor_column, 2);
}

// A read-only data file is refused as a denied access and stays as it was; a data file that is a
// symbolic link stays a link, and the file it leads to is replaced.
TEST_F(DataFile, SaveKeepsAReadOnlyFileAndFollowsALink) {
  const std::string previous = record("0000", "=1", " 1");
  folder_.write_file("LOCKED.CLD", previous);
  std::filesystem::permissions(folder_.path() / "LOCKED.CLD", std::filesystem::perms::owner_read);
  folder_.write_file("KEPT/DATA.CLD", previous);
  std::filesystem::create_symlink("KEPT/DATA.CLD", folder_.path() / "LINK.CLD");
  run(edit(0, 0, "=2") + "{F4}LOCKED{Enter}{dump}x{F4}LINK{Enter}");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 75 ");
  EXPECT_EQ(folder_.read_file("LOCKED.CLD"), previous);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.path() / "LINK.CLD"));
  EXPECT_EQ(folder_.read_file("KEPT/DATA.CLD"), record("0000", "=2", " 2"));
  EXPECT_EQ(current_file_name, "LINK.CLD");
  EXPECT_EQ(stray_files(), 0);
}

// The host's file-size limit is a full disk: the signal that the host sends at the limit does not end
// the program, the save shows the file error of a full disk and leaves no file behind.
TEST_F(DataFile, SaveBeyondTheFileSizeLimitIsAFullDisk) {
  std::string script;
  for (int row = 0; row < 20; ++row) script += edit(1, row, "$A LONG LABEL OF ROW " + std::to_string(row));
  {
    const FileSizeLimit limit(200);
    std::signal(SIGXFSZ, SIG_DFL);  // as a program starts; the limit puts the handler back after
    run(script + "{F4}NEW{Enter}{dump}x{Right}");
  }
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 61 ");
  EXPECT_FALSE(folder_.has_file("NEW.CLD"));
  EXPECT_EQ(stray_files(), 0);
  EXPECT_EQ(current_file_name, "");
  EXPECT_EQ(cursor_column, 2);
}

// A name as long as the host allows (with ".CLD", 255 characters) saves and loads back: the new file
// written beside it keeps within the host's limits too.
TEST_F(DataFile, TheLongestNameSavesAndLoadsBack) {
  const std::string name(251, 'N');
  run(edit(0, 21, "=5") + "{F4}" + name + "{Enter}{F10}Y{F3}" + name + "{Enter}N");
  EXPECT_EQ(folder_.read_file(name + ".CLD"), record("0021", "=5", " 5"));
  EXPECT_EQ(cell(0, 21), (Cell{"=5", 5}));
  EXPECT_EQ(current_file_name, name + ".CLD");
  EXPECT_EQ(stray_files(), 0);
}

// The current folder removed while the program runs: the listing finds no data file in it, a load and
// a save are file errors like any other, and the program goes on with its grid.
TEST_F(DataFile, ARemovedCurrentFolderIsAFileError) {
  const std::filesystem::path started_in = std::filesystem::current_path();
  const std::filesystem::path removed = folder_.path() / "GONE";
  std::filesystem::create_directory(removed);
  std::filesystem::current_path(removed);
  console::HeadlessOptions options;
  options.script = edit(0, 21, "=1") + "{F4}DATA{Enter}{dump}x{F3}{dump}DATA{Enter}N{dump}x{Right}";
  options.directory = "";  // the process's own current folder
  const console::HeadlessResult result = testing::run_in_console(
      [&] {
        reset_program_state();
        fill_fraction_tolerance();
        std::filesystem::remove(removed);
        main_loop();
      },
      options, "script");
  std::filesystem::current_path(started_in);
  ASSERT_EQ(result.dumps.size(), 4u);
  EXPECT_EQ(screen_text(parse_dump(result.dumps[0]), 3, 1, 14), "FILE ERROR 76 ");
  const testing::Dump listing = parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_text(listing, 11, 1, 10), "NOT FOUND ");
  EXPECT_EQ(screen_text(listing, 10, 1, 2), "C:");
  EXPECT_EQ(screen_text(parse_dump(result.dumps[2]), 3, 1, 14), "FILE ERROR 76 ");
  EXPECT_EQ(cell(0, 21), (Cell{"=1", 1}));
  EXPECT_EQ(cursor_column, 1);  // the Right key after the message moved the cursor
}

// A file of many lines loads in memory bounded by the grid, not by the file: here 200,000 records of
// the same few cells, the last record of each cell winning.
TEST_F(DataFile, AHugeFileLoadsInTheMemoryOfTheGrid) {
  if (!console::testing::HeapMeter::available()) GTEST_SKIP() << "the heap is not counted in this build";
  std::string huge;
  for (int i = 0; i < 200'000; ++i)
    huge += record("00" + two_digits(21 + i % 5), "=" + std::to_string(i), " 1");
  folder_.write_file("HUGE.CLD", huge);
  const console::testing::HeapMeter meter;
  run("{F3}HUGE{Enter}N");
  EXPECT_LT(meter.peak_bytes(), 2'000'000u);  // the file alone has 2.4 MB
  EXPECT_EQ(cell(0, 21), (Cell{"=199995", 1}));
  EXPECT_EQ(cell(0, 25), (Cell{"=199999", 1}));
  EXPECT_EQ(current_file_name, "HUGE.CLD");
}

TEST_F(DataFile, SaveUnderABadNameShowsItsNumber) {
  folder_.write_file("KEEP.CLD", "");
  run("{F3}KEEP{Enter}N{F4}A*B{Enter}{dump}x");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 14), "FILE ERROR 64 ");
  EXPECT_EQ(current_file_name, "KEEP.CLD");
}

// A load that fails other than by a missing file leaves the grid and the file name.
TEST_F(DataFile, LoadThatFailsShowsFileErrorAndKeepsTheGrid) {
  std::filesystem::create_directory(folder_.path() / "FOLDER.CLD");
  run(edit(1, 1, "=1") + "{F3}FOLDER{Enter}N{dump}x");
  const std::string message = screen_text(first_dump(), 3, 1, 11);
  EXPECT_EQ(message, "FILE ERROR ");
  EXPECT_EQ(cell(1, 1), (Cell{"=1", 1}));
  EXPECT_EQ(current_file_name, "");
  EXPECT_EQ(cursor_column, 1);
}

// A value beyond the single-precision range is a damaged file: nothing of it is loaded.
TEST_F(DataFile, ValueBeyondTheSingleRangeLeavesTheGrid) {
  folder_.write_file("HUGE.CLD", record("0000", "=1", " 1") + record("0101", "=9", " 1E+300"));
  run(edit(2, 2, "=2") + "{F3}HUGE{Enter}N{dump}x");
  EXPECT_EQ(screen_text(first_dump(), 3, 1, 13), "FILE ERROR 6 ");
  EXPECT_EQ(cell(2, 2), (Cell{"=2", 2}));
  EXPECT_EQ(cell(0, 0), (Cell{}));
}

}  // namespace
}  // namespace celora
