// The listing of worksheet files and the picker grid end to end, through the File menu's Load and
// Delete: the names as the DOS listing shows them, the grid's places and edges, the empty pick, the
// message when there is no worksheet file, and a listing that leaves every file of the user's folder
// as it was.
#include "velta/file_picker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "velta/test_support.h"
#include "velta/worksheet_file.h"

namespace velta {
namespace {

using console::testing::parse_dump;
using console::testing::TemporaryFolder;
using testing::attributes_are;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::run_main_loop;
using testing::screen_row;
using testing::screen_text;

std::string row_of(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

std::string widths_lines() {
  std::string lines;
  for (int column = 1; column <= SAVED_WIDTHS; ++column) lines += " 10 \r\n";
  return lines;
}

// A worksheet file with one value in A1.
std::string worksheet_with_a1(const std::string& text) {
  return " 999 , 999 \r\n\r\n 1 , 1 \r\n" + text +
         "\r\n 2 , 3 \r\n 999 , 999 \r\n\r\n 2 , 3 \r\n 0 , 0 \r\n\r\n" + widths_lines();
}

std::set<std::string> files_in(const TemporaryFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

console::HeadlessOptions in_folder(const TemporaryFolder& folder) {
  console::HeadlessOptions options;
  options.directory = folder.path().string();
  return options;
}

void nothing() {}

TEST(FilePicker, LoadListsTheWorksheetFilesUpperCasedAndLoadsThePick) {
  TemporaryFolder folder;
  folder.write_file("ZETA.WKS", worksheet_with_a1("5"));
  folder.write_file("budget.wks", worksheet_with_a1("\"Budget"));
  folder.write_file("NOTE.TXT", "not a worksheet");
  folder.write_file("TEST", "the user's own file");
  folder.write_file("VELTA000.$$$", "another file of the user's");
  folder.write_file("SCR00000.$$$", "a third file of the user's");
  const std::set<std::string> before = files_in(folder);

  const console::HeadlessResult result =
      run_main_loop(nothing, "/FL{dump}{Right}{Enter}", "script", in_folder(folder));
  const console::testing::Dump picker = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(picker, 1), row_of("Select the file you want to load:"));
  EXPECT_EQ(screen_row(picker, 4), row_of("BUDGET     ZETA"));
  EXPECT_TRUE(attributes_are(picker, 4, 1, 6, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(picker, 4, 7, 80, NORMAL));
  for (int row = 5; row <= 18; ++row) EXPECT_EQ(screen_row(picker, row), row_of("")) << row;

  EXPECT_EQ(current_file_name, "ZETA.WKS");
  EXPECT_EQ(value_count, 1);
  EXPECT_EQ(screen_text(result, 4, 7, 16), "    5.000 ");
  EXPECT_EQ(screen_row(result, 1), row_of(std::string(73, ' ') + "READY"));
  // The listing went through a scratch file of its own: no file of the folder was touched or left.
  EXPECT_EQ(files_in(folder), before);
  EXPECT_EQ(folder.read_file("TEST"), "the user's own file");
  EXPECT_EQ(folder.read_file("VELTA000.$$$"), "another file of the user's");
  EXPECT_EQ(folder.read_file("SCR00000.$$$"), "a third file of the user's");
}

TEST(FilePicker, ALowerCaseFileLoadsByItsListedName) {
  TemporaryFolder folder;
  folder.write_file("budget.wks", worksheet_with_a1("\"Budget"));
  run_main_loop(nothing, "/FL{Enter}", "script", in_folder(folder));
  EXPECT_EQ(current_file_name, "BUDGET.WKS");
  EXPECT_EQ(value_table[1].text, "\"Budget");
}

TEST(FilePicker, TwelveFilesFillARowAndAHalfAndThePickerStopsAtItsEdges) {
  TemporaryFolder folder;
  for (char letter = 'A'; letter <= 'L'; ++letter) {
    folder.write_file(std::string(1, letter) + ".WKS", worksheet_with_a1(std::string(1, letter)));
  }
  const console::HeadlessResult result = run_main_loop(
      nothing, "/FL{Up}{Left}{dump}{Down}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{dump}{Enter}",
      "script", in_folder(folder));
  const console::testing::Dump start = parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_row(start, 4),
            row_of("A          B          C          D          E          F          G"));
  EXPECT_EQ(screen_row(start, 5), row_of("H          I          J          K          L"));
  EXPECT_EQ(testing::screen_attribute(start, 4, 1), HIGHLIGHT);
  EXPECT_TRUE(attributes_are(start, 4, 2, 80, NORMAL));
  // Down and seven times Right: the last column of row 2, an empty place (8 blanks) at column 67.
  const console::testing::Dump last = parse_dump(result.dumps[1]);
  EXPECT_TRUE(attributes_are(last, 5, 67, 74, HIGHLIGHT));
  EXPECT_TRUE(attributes_are(last, 5, 1, 66, NORMAL));
  // Enter on the empty place: a beep, nothing read, the name is the 8 blanks.
  EXPECT_EQ(parse_dump(result.dumps.back()).beeps, 1);
  EXPECT_EQ(current_file_name, "        ");
  EXPECT_EQ(value_count, 0);
}

TEST(FilePicker, NoWorksheetFileShowsAMessageForFiveSeconds) {
  TemporaryFolder folder;
  folder.write_file("NOTE.TXT", "x");
  // Four seconds on the message still shows; after six the worksheet is back.
  const console::HeadlessResult result =
      run_main_loop(nothing, "/FL{wait 4}{dump}{wait 2}", "script", in_folder(folder));
  const console::testing::Dump waiting = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(waiting, 1), row_of("Select the file you want to load:"));
  EXPECT_EQ(screen_row(waiting, 6), row_of("No worksheet files..."));
  EXPECT_EQ(current_file_name, "NONAME.WKS");
  EXPECT_EQ(screen_row(result, 1), row_of(std::string(73, ' ') + "READY"));
  EXPECT_EQ(screen_text(result, 3, 12, 12), "A");
  EXPECT_EQ(files_in(folder), std::set<std::string>{"NOTE.TXT"});
  // Delete the same; a key ends the wait early.
  const console::HeadlessResult early = run_main_loop(nothing, "/FD{dump}x", "script", in_folder(folder));
  const console::testing::Dump message = parse_dump(early.dumps.front());
  EXPECT_EQ(screen_row(message, 1), row_of("Select the file you want to delete:"));
  EXPECT_EQ(screen_row(message, 6), row_of("No worksheet files..."));
  EXPECT_EQ(parse_dump(early.dumps.back()).clock, "2000-01-01 12:00:00.000");
  EXPECT_EQ(screen_text(early, 3, 12, 12), "A");
}

TEST(FilePicker, DeleteRemovesExactlyThePickedFile) {
  TemporaryFolder folder;
  folder.write_file("ONE.WKS", worksheet_with_a1("1"));
  folder.write_file("TWO.WKS", worksheet_with_a1("2"));
  folder.write_file("TWO.WKS.BAK", "a backup");
  const console::HeadlessResult result =
      run_main_loop(nothing, "/FD{dump}{Right}{Enter}", "script", in_folder(folder));
  const console::testing::Dump picker = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(picker, 1), row_of("Select the file you want to delete:"));
  EXPECT_EQ(screen_row(picker, 4), row_of("ONE        TWO"));
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"ONE.WKS", "TWO.WKS.BAK"}));
  EXPECT_EQ(current_file_name, "TWO.WKS");
  EXPECT_EQ(screen_text(result, 3, 12, 12), "A");
}

// An empty place names no file: the name is ".WKS", which is reported as not found (53 at the delete),
// and nothing is deleted, not even a file of that very name.
TEST(FilePicker, DeleteWithAnEmptyPickDeletesNothing) {
  TemporaryFolder folder;
  folder.write_file("ONE.WKS", worksheet_with_a1("1"));
  folder.write_file(".WKS", worksheet_with_a1("2"));
  const std::set<std::string> before = files_in(folder);
  const console::HeadlessResult result =
      run_main_loop(nothing, "/FD{Down}{Enter}{dump}x", "script", in_folder(folder));
  EXPECT_EQ(files_in(folder), before);
  const console::testing::Dump failed = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(failed, 1), row_of("ERROR 53 IN LINE 25770   PRESS ANY KEY TO CONTINUE"));
  EXPECT_EQ(failed.beeps, 0);
  EXPECT_EQ(current_file_name, ".WKS");
  EXPECT_EQ(screen_row(result, 1), row_of(std::string(73, ' ') + "READY"));
}

// Files and folders named as the listing's scratch files are named, in either letter case, stay as they
// were through Load and Delete, and the listing leaves no file behind.
TEST(FilePicker, TheListingPassesOverFilesNamedLikeItsScratchFile) {
  TemporaryFolder folder;
  folder.write_file("ONE.WKS", worksheet_with_a1("1"));
  for (int number = 0; number < 40; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, number % 2 == 0 ? "SCR%05d.$$$" : "scr%05d.$$$", number);
    folder.write_file(name, "the user's " + std::string(name));
  }
  std::filesystem::create_directory(folder.path() / "SCR00040.$$$");
  const std::set<std::string> before = files_in(folder);
  run_main_loop(nothing, "/FL{Enter}/FL{Enter}/FD{Right}{Enter}", "script", in_folder(folder));
  EXPECT_EQ(value_count, 1);
  EXPECT_EQ(files_in(folder), before);
  for (int number = 0; number < 40; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, number % 2 == 0 ? "SCR%05d.$$$" : "scr%05d.$$$", number);
    EXPECT_EQ(folder.read_file(name), "the user's " + std::string(name));
  }
}

// While it lives, nothing can be created in the folder (for every user, the superuser too, where the
// file system allows it); false when the folder could not be made so.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::permissions(folder_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    set_immutable(true);
    const std::filesystem::path probe = folder_ / "PROBE.TMP";
    const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    unwritable_ = descriptor < 0;
    if (descriptor >= 0) {
      ::close(descriptor);
      std::filesystem::remove(probe);
    }
  }
  ~UnwritableFolder() {
    set_immutable(false);
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool unwritable() const { return unwritable_; }

 private:
  void set_immutable(bool on) const {
    const int descriptor = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    int flags = 0;
    if (::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    }
    ::close(descriptor);
  }

  std::filesystem::path folder_;
  bool unwritable_ = false;
};

// In a folder where no file can be created the command interpreter cannot write its listing, so the
// listing file is missing: 53 where it is opened.
TEST(FilePicker, AFolderWhereTheListingCannotBeWrittenReportsItMissing) {
  TemporaryFolder folder;
  folder.write_file("ONE.WKS", worksheet_with_a1("1"));
  const UnwritableFolder locked(folder.path());
  if (!locked.unwritable()) GTEST_SKIP() << "the folder cannot be made unwritable here";
  for (const char* command : {"/FL", "/FD"}) {
    const console::HeadlessResult result =
        run_main_loop(nothing, std::string(command) + "{dump}x", "script", in_folder(folder));
    EXPECT_EQ(screen_row(parse_dump(result.dumps.front()), 1),
              row_of("ERROR 53 IN LINE 27250   PRESS ANY KEY TO CONTINUE"))
        << command;
    EXPECT_EQ(screen_row(result, 1), row_of(std::string(73, ' ') + "READY")) << command;
    EXPECT_EQ(value_count, 0) << command;
  }
  EXPECT_EQ(files_in(folder), std::set<std::string>{"ONE.WKS"});
}

}  // namespace
}  // namespace velta
