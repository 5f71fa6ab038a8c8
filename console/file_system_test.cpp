// Tests of the directory listing in the print window, the deletion by pattern and the command
// interpreter's one-line commands.
#include "console/file_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "console/ascii.h"
#include "console/command_shell.h"
#include "console/internal/file_names.h"
#include "console/internal/open_files.h"
#include "console/internal/run_state.h"
#include "console/internal/test_support.h"
#include "console/system.h"
#include "console/text_console.h"
#include "console/text_file.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// A backend that shows nothing and counts the times the user's shell was asked for.
class ShellCountingBackend final : public Backend {
 public:
  void show(const ScreenState&) override {}
  std::vector<KeyEvent> take_input(int, const ScreenState&) override { return {}; }
  double now() override { return 0; }
  void pass_time(double) override {}
  void beep() override {}
  // Tests read the count to tell which way CommandShell::run went: 0 after lines for the built-in
  // interpreter, 1 after an empty line.
  void run_shell() override { ++shells; }
  bool load_font(const std::string&, int, const std::string&) override { return false; }
  void finish(const std::string&) override {}
  int shells = 0;
};

using testing::run_error_of;

// Each test runs in a fresh folder of its own, which is the run's current folder.
class Folder : public testing::FreshFolderTest {
 protected:
  // The base class goes first because folder_ becomes the run's directory. The run is given a
  // pointer to backend_, a member of the fixture, so it has to end before the fixture does.
  void SetUp() override {
    FreshFolderTest::SetUp();
    detail::RunSetup setup;
    setup.directory = folder_.string();
    setup.own_environment = true;
    setup.backend = &backend_;
    detail::begin_run(setup);
  }
  // Undoes SetUp in reverse. Files are closed first, since some tests open file 1 without closing
  // it themselves, and the run ends before the base class tears down its folder.
  void TearDown() override {
    detail::close_all_files_quietly();
    detail::end_run();
    FreshFolderTest::TearDown();
  }
  // A screen row without its trailing blanks.
  static std::string screen_row(int row) {
    std::string text;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      text += static_cast<char>(TextConsole::read_cell(row, column).character);
    }
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased and the result is "". For "E       .CLD" the last character is at index 11 and
    // erasing starts at 12.
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::string folder_line() const { return detail::dos_folder_text(folder_); }

  ShellCountingBackend backend_;
};

TEST_F(Folder, ListingShowsTheFolderTheNamesInColumnsAndTheFreeBytes) {
  // Made out of order and in mixed case, so that the expected rows show the sorting; NOTE.TXT must
  // be left out by the pattern.
  for (const char* name : {"E.CLD", "b.cld", "A.CLD", "D.CLD", "C.CLD", "NOTE.TXT"}) make_file(name);
  TextConsole::set_print_window(10, 24);
  TextConsole::clear();
  FileSystem::list_files("*.CLD");
  EXPECT_EQ(screen_row(10), folder_line());
  // The DOS file system lists every name in upper case.
  EXPECT_EQ(screen_row(11), "A       .CLD      B       .CLD      C       .CLD      D       .CLD");
  // A field takes 18 columns, so four fill 72 of the 80 and a fifth would need 90; the fifth name
  // starts a new row.
  EXPECT_EQ(screen_row(12), "E       .CLD");
  const std::string free_line = screen_row(13);
  EXPECT_EQ(free_line, detail::free_bytes_line(detail::free_bytes(folder_)));
  // The line above builds its expected text with the same function that the listing uses, so the
  // wording is checked here on its own: " Bytes free" is 11 characters.
  EXPECT_EQ(free_line.substr(free_line.size() - 11), " Bytes free");
  EXPECT_EQ(TextConsole::cursor_row(), 14);
  EXPECT_EQ(TextConsole::cursor_column(), 1);
}

TEST_F(Folder, TheWindowsListingKeepsTheHostsLetterCase) {
  make_file("b.cld");
  testing::FlavourScope windows(Flavour::windows);
  TextConsole::clear();
  FileSystem::list_files("*.CLD");
  EXPECT_EQ(screen_row(2), "b       .cld");
}

TEST_F(Folder, AListingOfAnotherFolderStillShowsTheCurrentFolder) {
  make_file("Data/SHEET.SWD");
  TextConsole::clear();
  // The typed "data" reaches the host folder "Data" because a part without an exact match takes an
  // entry that differs only in letter case.
  FileSystem::list_files("data\\*.SWD");
  EXPECT_EQ(screen_row(1), folder_line());
  EXPECT_EQ(screen_row(2), "SHEET   .SWD");
}

TEST_F(Folder, NoMatchRaises53AfterTheFolderLine) {
  make_file("NOTE.TXT");
  TextConsole::clear();
  EXPECT_EQ(run_error_of([] { FileSystem::list_files("*.CLD"); }), 53);
  EXPECT_EQ(screen_row(1), folder_line());
  EXPECT_EQ(screen_row(2), "");
  // The cursor on row 2 shows that only the folder line was printed: the failure is raised before
  // any row or the free bytes line.
  EXPECT_EQ(TextConsole::cursor_row(), 2);
  // A missing folder in the pattern keeps its own number, 76, because list_files turns it into 53
  // only when the current folder itself is gone.
  EXPECT_EQ(run_error_of([] { FileSystem::list_files("NOPE\\*.SWD"); }), 76);
}

TEST_F(Folder, DeleteByPatternDeletesMatchingFilesOnly) {
  for (const char* name : {"A.WKS", "b.wks", "KEEP.TXT"}) make_file(name);
  fs::create_directory(folder_ / "DIR.WKS");
  FileSystem::delete_files("*.WKS");
  EXPECT_FALSE(fs::exists(folder_ / "A.WKS"));
  EXPECT_FALSE(fs::exists(folder_ / "b.wks"));
  EXPECT_TRUE(fs::exists(folder_ / "KEEP.TXT"));
  EXPECT_TRUE(fs::exists(folder_ / "DIR.WKS"));
  // DIR.WKS still matches, but delete_files drops folders before it counts, so nothing is left to
  // delete.
  EXPECT_EQ(run_error_of([] { FileSystem::delete_files("*.WKS"); }), 53);
}

TEST_F(Folder, DeleteByNameDeletesTheFileThatOpeningWouldChoose) {
  make_file("TEST");
  make_file("test");
  make_file("TEST.WKS");
  // Both TEST and test match in either letter case; the entry whose path is exactly the typed one
  // wins, so TEST stays.
  FileSystem::delete_files("test");
  EXPECT_TRUE(fs::exists(folder_ / "TEST"));
  EXPECT_FALSE(fs::exists(folder_ / "test"));
  // No entry is named exactly "Test", and TEST is the only match left. TEST.WKS is no candidate,
  // since a pattern without a "." matches only names without an extension.
  FileSystem::delete_files("Test");
  EXPECT_FALSE(fs::exists(folder_ / "TEST"));
  EXPECT_TRUE(fs::exists(folder_ / "TEST.WKS"));
  EXPECT_EQ(run_error_of([] { FileSystem::delete_files("TEST"); }), 53);
  EXPECT_EQ(run_error_of([] { FileSystem::delete_files(".WKS"); }), 53);  // an empty pick in Velta
}

TEST_F(Folder, AScratchFileIsNewAndNamedLikeNoOther) {
  // Names that the counter gives next are taken in either letter case; neither is opened or emptied.
  const std::string first = FileSystem::create_scratch_file("TMP");
  // An ASSERT, because the lines below cut the name at fixed positions: the digits at 3 to 7 and
  // the extension from 8.
  ASSERT_EQ(first.size(), std::string("SCR00000.TMP").size());
  EXPECT_EQ(first.substr(0, 3), "SCR");
  EXPECT_EQ(first.substr(8), ".TMP");
  EXPECT_TRUE(fs::exists(folder_ / first));
  EXPECT_EQ(fs::file_size(folder_ / first), 0u);

  // The counter lasts as long as the process, so the next names are worked out from the first.
  // After SCR00004.TMP the test takes scr00005.tmp and SCR00006.TMP, and the second call has to
  // pass over both. The remainder follows the counter's wrap from 99999 to 0.
  const int number = std::stoi(first.substr(3, 5));
  char next[16];
  std::snprintf(next, sizeof next, "scr%05d.tmp", (number + 1) % 100000);
  make_file(next, "keep");
  char after[16];
  std::snprintf(after, sizeof after, "SCR%05d.TMP", (number + 2) % 100000);
  make_file(after, "keep too");

  const std::string second = FileSystem::create_scratch_file("TMPX");
  EXPECT_NE(second, first);
  // Compared in upper case because next is in lower case: a plain comparison would hold even if
  // the two names clashed.
  EXPECT_NE(ascii_upper(second), ascii_upper(next));
  EXPECT_NE(second, after);
  EXPECT_EQ(second.substr(8), ".TMP");
  EXPECT_EQ(fs::file_size(folder_ / next), 4u);
  EXPECT_EQ(fs::file_size(folder_ / after), 8u);
  EXPECT_TRUE(fs::exists(folder_ / second));
}

TEST_F(Folder, AnOpenFileIsNotDeleted) {
  make_file("OPEN.WKS");
  TextFile file(1);
  file.open_input("OPEN.WKS");
  EXPECT_EQ(run_error_of([] { FileSystem::delete_files("open.wks"); }), 55);
  EXPECT_TRUE(fs::exists(folder_ / "OPEN.WKS"));
}

TEST_F(Folder, BareDirectoryIntoAFileSortedWithCrLf) {
  for (const char* name : {"ZETA.WKS", "alpha.wks", "Beta.WKS", "NOTE.TXT"}) make_file(name);
  testing::FlavourScope windows(Flavour::windows);
  CommandShell::run("DIR /B *.WKS > TEST");
  // Sorted without regard to case; by byte value alpha.wks would come last.
  EXPECT_EQ(read_bytes("TEST"), "alpha.wks\r\nBeta.WKS\r\nZETA.WKS\r\n");
  // Without blanks the line still splits into "dir" and "/b" at the slash, ">>" appends, and
  // "test" finds the existing TEST.
  CommandShell::run("dir/b note.*>>test");
  EXPECT_EQ(read_bytes("TEST"), "alpha.wks\r\nBeta.WKS\r\nZETA.WKS\r\nNOTE.TXT\r\n");
  fs::create_directory(folder_ / "Sub");
  make_file("Sub/IN.WKS");
  // SUB has no wildcards and names a folder, so the search becomes SUB\*.* and lists what is in
  // it.
  CommandShell::run("DIR /B SUB > LIST");
  EXPECT_EQ(read_bytes("LIST"), "IN.WKS\r\n");
  EXPECT_EQ(backend_.shells, 0);
}

// The DOS file system shows every name in upper case: a user's lower-case file is listed upper-cased,
// on the screen and into a file alike, and the listed name opens it.
TEST_F(Folder, BareDirectoryListsUpperCaseNamesInDos) {
  for (const char* name : {"budget.wks", "Plan.Wks", "ZETA.WKS", "note.txt"}) make_file(name, "data");
  CommandShell::run("DIR /B *.WKS > LIST");
  EXPECT_EQ(read_bytes("LIST"), "BUDGET.WKS\r\nPLAN.WKS\r\nZETA.WKS\r\n");
  TextConsole::clear();
  CommandShell::run("DIR /B *.TXT");
  EXPECT_EQ(screen_row(1), "NOTE.TXT");
  TextFile file(1);
  file.open_input("BUDGET.WKS");
  EXPECT_EQ(file.read_line(), "data");
  file.close();
  // Opening by the listed name reached the user's file under its own host name and made no second
  // one.
  EXPECT_TRUE(fs::exists(folder_ / "budget.wks"));
  EXPECT_FALSE(fs::exists(folder_ / "BUDGET.WKS"));
}

TEST_F(Folder, BareDirectoryWithoutMatchesStillCreatesTheFile) {
  // The old contents show that ">" empties an existing file even when there are no lines to write.
  make_file("TEST", "old contents");
  TextConsole::clear();
  CommandShell::run("DIR /B *.WKS > TEST");
  EXPECT_EQ(read_bytes("TEST"), "");
  EXPECT_EQ(screen_row(1), "");  // nothing on the screen
  TextFile file(1);
  file.open_input("TEST");
  EXPECT_TRUE(file.at_end());
}

TEST_F(Folder, BareDirectoryWithoutRedirectionWritesToTheScreen) {
  make_file("ONE.WKS");
  make_file("TWO.WKS");
  TextConsole::clear();
  CommandShell::run("DIR /B *.WKS");
  EXPECT_EQ(screen_row(1), "ONE.WKS");
  EXPECT_EQ(screen_row(2), "TWO.WKS");
}

TEST_F(Folder, LinesTheInterpreterCannotRunGiveAMessage) {
  make_file("ONE.WKS");
  // Each line is refused for a reason of its own: an unknown command, DIR without /B, an unknown
  // switch, a pipe, a redirection without a name, and a second pattern.
  const std::string lines[] = {"FORMAT C:",           "DIR *.WKS", "DIR /W *.WKS",
                               "DIR /B *.WKS | SORT", "DIR /B >",  "DIR /B A B"};
  for (const std::string& line : lines) {
    TextConsole::clear();
    CommandShell::run(line);
    EXPECT_EQ(screen_row(1), "Bad command or file name") << line;
  }
  TextConsole::clear();
  // The command itself is good here; the drive D: fails only when the target is resolved, which
  // gives the other message.
  CommandShell::run("DIR /B *.WKS > D:\\TEST");
  EXPECT_EQ(screen_row(1), "File creation error");
  EXPECT_EQ(backend_.shells, 0);
  // The line with the pipe is refused before anything runs, so SORT is not taken for a file name.
  EXPECT_FALSE(fs::exists(folder_ / "SORT"));
}

TEST_F(Folder, AnEmptyLineRunsTheUsersShell) {
  CommandShell::run("");
  EXPECT_EQ(backend_.shells, 1);
}

}  // namespace
}  // namespace console
