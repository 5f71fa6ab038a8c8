// Tests of text files by number: opening and its failures, line ends and items of both flavours,
// Ctrl+Z, the written forms, the output column, the devices and the printer.
#include "console/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

#include "console/internal/file_names.h"
#include "console/internal/open_files.h"
#include "console/internal/run_state.h"
#include "console/internal/test_support.h"
#include "console/printer.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "console/text_console.h"

namespace console {
namespace {

namespace fs = std::filesystem;

using testing::run_error_of;

// Each test runs in a fresh folder of its own, which is the run's current folder, with an
// environment of its own.
class TextFiles : public testing::FreshFolderTest {
 protected:
  void SetUp() override {
    FreshFolderTest::SetUp();
    start(Flavour::dos);
  }
  void TearDown() override {
    detail::close_all_files_quietly();
    detail::end_run();
    FreshFolderTest::TearDown();
  }
  void start(Flavour flavour, std::vector<std::pair<std::string, std::string>> environment = {}) {
    detail::close_all_files_quietly();
    detail::RunSetup setup;
    setup.flavour = flavour;
    setup.directory = folder_.string();
    setup.own_environment = true;
    setup.environment = std::move(environment);
    detail::begin_run(setup);
  }
  // Every line of the file, as read_line gives them until at_end.
  std::vector<std::string> lines_of(const std::string& bytes) {
    make_file("LINES.TXT", bytes);
    TextFile file(1);
    file.open_input("LINES.TXT");
    std::vector<std::string> lines;
    while (!file.at_end()) lines.push_back(file.read_line());
    file.close();
    return lines;
  }
};

using Lines = std::vector<std::string>;

TEST_F(TextFiles, AQuietCloseRaisesNothingAndFreesTheNumber) {
  // A device write that failed left its number open; the quiet close frees it for the next command.
  start(Flavour::dos, {{"CONSOLE_LPT1", "/dev/full"}});
  EXPECT_NE(testing::run_error_of([] {
              TextFile(3).open_output("LPT1");
              TextFile(3).print("lost");
            }),
            0);
  EXPECT_EQ(testing::run_error_of([] { TextFile(3).open_output("OUT.TXT"); }), run_error::FILE_ALREADY_OPEN);
  EXPECT_EQ(testing::run_error_of([] {
              TextFile(3).close_quietly();
              TextFile(3).open_output("OUT.TXT");
              TextFile(3).close();
            }),
            0);
  // A number that is not open, or that no file can have, is passed over.
  EXPECT_EQ(testing::run_error_of([] {
              TextFile(4).close_quietly();
              TextFile(0).close_quietly();
              TextFile(99).close_quietly();
            }),
            0);
}

TEST_F(TextFiles, LineEndsOfEachFlavour) {
  const std::string bytes = "a\rb\nc\r\nd\n\re\r\rf";
  // In DOS a CR ends the line and takes a following LF with it, while an LF without a CR before it
  // stays in the text, hence "b\nc" and "d\n". The two CRs after e are two line ends, with an
  // empty line between them.
  EXPECT_EQ(lines_of(bytes), (Lines{"a", "b\nc", "d\n", "e", "", "f"}));
  start(Flavour::windows);
  // In Windows an LF alone ends a line too. The LF CR after d counts as a single line end, since
  // no empty line appears between d and e, whereas CR CR still gives one.
  EXPECT_EQ(lines_of(bytes), (Lines{"a", "b", "c", "d", "e", "", "f"}));
}

TEST_F(TextFiles, CtrlZEndsTheFileAndTheLastLineNeedsNoEnd) {
  // The end mark stands in the middle of a line: "two" is still delivered, and what follows the
  // mark is not read.
  EXPECT_EQ(lines_of("one\r\ntwo\x1a\r\nthree\r\n"), (Lines{"one", "two"}));
  EXPECT_EQ(lines_of("one\r\nlast"), (Lines{"one", "last"}));
  EXPECT_EQ(lines_of("\x1a"
                     "ignored"),
            Lines{});
  EXPECT_EQ(lines_of(""), Lines{});
  // A line end closes a line and does not open another, so two of them give two empty lines, not
  // three.
  EXPECT_EQ(lines_of("\r\n\r\n"), (Lines{"", ""}));
}

TEST_F(TextFiles, ALineEndSplitAcrossTheReadBufferIsOneLineEnd) {
  // With 65535 characters before it, the CR is the last byte of the first 64 KiB and its LF the
  // first byte of the next. The added z in the second case moves the whole CR LF into the second
  // block.
  const std::string long_line(64 * 1024 - 1, 'x');
  EXPECT_EQ(lines_of(long_line + "\r\ny\r\n"), (Lines{long_line, "y"}));
  EXPECT_EQ(lines_of(long_line + "z\r\ny"), (Lines{long_line + "z", "y"}));
}

TEST_F(TextFiles, ReadingPastTheEndRaises62) {
  make_file("ONE.TXT", "only\r\n");
  TextFile file(3);
  file.open_input("ONE.TXT");
  EXPECT_EQ(file.read_line(), "only");
  EXPECT_TRUE(file.at_end());
  // A failed read leaves the file open: the reads after it raise 62 again, not the 52 of a number
  // that is not open.
  EXPECT_EQ(run_error_of([&] { file.read_line(); }), 62);
  EXPECT_EQ(run_error_of([&] { file.read_text_item(); }), 62);
  EXPECT_EQ(run_error_of([&] { file.read_number_item(); }), 62);
}

TEST_F(TextFiles, TextItems) {
  // Quotes protect a comma and even a line end, blanks around an item are dropped, and an empty
  // line is an empty item. After the closing quote of "q" no comma is needed: rest is simply the
  // next item.
  make_file("ITEMS.TXT", "  \"a,b\" , plain text  ,last\r\n\r\n\"open\r\nquote\",x\r\n\"q\"rest,y");
  TextFile file(1);
  file.open_input("items.txt");
  for (const std::string expected :
       {"a,b", "plain text", "last", "", "open\r\nquote", "x", "q", "rest", "y"}) {
    EXPECT_EQ(file.read_text_item(), expected);
  }
  EXPECT_TRUE(file.at_end());
}

TEST_F(TextFiles, NumberItemsEndAtCommaBlankOrLineEnd) {
  set_place(4711);
  // A blank ends a number as a comma does, so "7 8" gives two items. The text "G" reads as 0
  // instead of failing, and &H1F is hexadecimal, 16 + 15 = 31.
  make_file("NUMBERS.TXT", "1, 2.5 ,-3E2\r\n4\r\n\"G\",7 8\r\n&H1F\r\n");
  TextFile file(1);
  file.open_input("NUMBERS.TXT");
  for (const double expected : {1.0, 2.5, -300.0, 4.0, 0.0, 7.0, 8.0, 31.0}) {
    EXPECT_EQ(file.read_number_item(), expected);
  }
  EXPECT_TRUE(file.at_end());
  // The failure is caught by hand because run_error_of yields just the number, and here the place
  // set by set_place is what matters.
  try {
    file.read_number_item();
    ADD_FAILURE() << "no failure";
  } catch (const RunError& error) {
    EXPECT_EQ(error.place, 4711);
  }
}

TEST_F(TextFiles, InTheDosFlavourAnLfAloneStaysInAnItem) {
  make_file("LF.TXT", "a\nb,c\r\nd");
  TextFile file(1);
  file.open_input("LF.TXT");
  EXPECT_EQ(file.read_text_item(), "a\nb");
  EXPECT_EQ(file.read_text_item(), "c");
  EXPECT_EQ(file.read_text_item(), "d");
  // The restart also closes number 1, so the same handle can open the file again, now with the LF
  // as a separator.
  start(Flavour::windows);
  file.open_input("LF.TXT");
  EXPECT_EQ(file.read_text_item(), "a");
  EXPECT_EQ(file.read_text_item(), "b");
}

TEST_F(TextFiles, WrittenItemsReadBack) {
  TextFile file(1);
  file.open_output("MATRIX.SWD");
  file.write_items(
      {std::int32_t{99}, std::int32_t{26}, std::string("2"), std::string(" "), std::string("ON")});
  file.write_items({std::string("G"), std::string(""), 12.5f});
  file.write_items({-0.5, std::string("a, b")});
  file.close();
  // Numbers are written bare and without a zero before the point (-.5), texts in quotes, so that "
  // ", "" and "a, b" survive being read back as single items.
  EXPECT_EQ(read_bytes("MATRIX.SWD"), "99,26,\"2\",\" \",\"ON\"\r\n\"G\",\"\",12.5\r\n-.5,\"a, b\"\r\n");
  file.open_input("MATRIX.SWD");
  EXPECT_EQ(file.read_number_item(), 99);
  EXPECT_EQ(file.read_number_item(), 26);
  EXPECT_EQ(file.read_text_item(), "2");
  EXPECT_EQ(file.read_text_item(), " ");
  EXPECT_EQ(file.read_text_item(), "ON");
  EXPECT_EQ(file.read_text_item(), "G");
  EXPECT_EQ(file.read_text_item(), "");
  EXPECT_EQ(file.read_number_item(), 12.5);
  EXPECT_EQ(file.read_number_item(), -0.5);
  EXPECT_EQ(file.read_text_item(), "a, b");
  EXPECT_TRUE(file.at_end());
}

TEST_F(TextFiles, AnOutputFileHoldsOnlyWhatWasWrittenOverALongerOne) {
  make_file("FORMAT.$$$", std::string(5000, 'x') + "\r\n");
  TextFile file(4);
  for (const std::string text : {"  1234.50", "     0.05", "", "%1234567.00"}) {
    file.open_output("FORMAT.$$$");
    file.print(text);
    if (!text.empty()) file.new_line();
    file.close();
    EXPECT_EQ(read_bytes("FORMAT.$$$"), text.empty() ? "" : text + "\r\n");
  }
  // A file opened for output and closed by the error handler's close of every file holds what was
  // written before, and nothing of what it held.
  make_file("OUT.TXT", "old text that is longer");
  file.open_output("OUT.TXT");
  file.print("new");
  detail::close_all_files_quietly();
  EXPECT_EQ(read_bytes("OUT.TXT"), "new");
}

TEST_F(TextFiles, PrintPassesBytesAndTabCountsTheColumn) {
  TextFile file(2);
  file.open_output("OUT.TXT");
  // After "ab" the column is 3, so tab_to(5) writes two blanks and c lands in column 5. Going back
  // to 3 gives CR LF and two blanks; E then stands in column 3, the column is 4, and the next
  // tab_to(5) writes one blank.
  file.print("ab");
  file.tab_to(5);
  file.print("c");
  file.tab_to(3);  // already past column 3: a new line first
  // The literal is in two parts because E is a hexadecimal digit and would otherwise be read as
  // part of the \x escape.
  file.print(
      "\x1b"
      "E");
  file.tab_to(5);  // the escape byte does not count
  file.tab_to(0);  // below 1 counts as column 1: a new line, as the cursor is past it
  file.new_line();
  file.close();
  EXPECT_EQ(read_bytes("OUT.TXT"),
            "ab  c\r\n  \x1b"
            "E \r\n\r\n");
  file.open_output("OUT.TXT");
  EXPECT_EQ(run_error_of([&] { file.tab_to(256); }), 5);
}

TEST_F(TextFiles, OpeningFailures) {
  fs::create_directory(folder_ / "Folder");
  make_file("THERE.TXT", "x");
  // The actions can use temporary handles because a TextFile holds no more than its number and has
  // no destructor that closes; the open state belongs to the number.
  struct Case {
    std::string what;
    std::function<void()> action;
    int expected;
  } cases[] = {
      {"missing", [] { TextFile(1).open_input("MISSING.TXT"); }, 53},
      {"missing folder", [] { TextFile(1).open_input("NOPE\\MISSING.TXT"); }, 76},
      {"missing folder for output", [] { TextFile(1).open_output("NOPE\\NEW.TXT"); }, 76},
      {"folder for input", [] { TextFile(1).open_input("FOLDER"); }, 75},
      {"folder for output", [] { TextFile(1).open_output("folder"); }, 75},
      {"no name", [] { TextFile(1).open_output(".WKS"); }, 64},
      {"empty name", [] { TextFile(1).open_output(""); }, 64},
      {"other drive", [] { TextFile(1).open_input("A:THERE.TXT"); }, 68},
      {"printer for input", [] { TextFile(1).open_input("LPT1:"); }, 54},
      {"number 0", [] { TextFile(0).open_input("THERE.TXT"); }, 52},
      {"number 16", [] { TextFile(16).open_input("THERE.TXT"); }, 52},
      {"not open", [] { TextFile(4).read_line(); }, 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_error_of(c.action), c.expected) << c.what;
    // Frees number 1 should an action have opened its file after all, so that one wrong case does
    // not turn the following ones into 55.
    detail::close_all_files_quietly();
  }
}

TEST_F(TextFiles, ANumberInUseAndAFileOpenElsewhere) {
  make_file("THERE.TXT", "x\r\n");
  TextFile first(1);
  first.open_input("THERE.TXT");
  // 55 has two causes here: a number that is already open, whatever the name, and below, a file
  // that another number holds open, found regardless of the case of its name.
  EXPECT_EQ(run_error_of([&] { first.open_input("THERE.TXT"); }), 55);
  EXPECT_EQ(run_error_of([&] { first.open_output("OTHER.TXT"); }), 55);
  EXPECT_EQ(run_error_of([] { TextFile(2).open_output("there.txt"); }), 55);  // would empty what 1 reads
  TextFile second(2);
  second.open_input("THERE.TXT");  // two readers are fine
  EXPECT_EQ(second.read_line(), "x");
  TextFile::close_all();
  first.open_output("THERE.TXT");  // every number is free again
  first.close();
  first.close();  // closing a closed number is no failure
}

TEST_F(TextFiles, WrongModes) {
  TextFile output(1);
  output.open_output("OUT.TXT");
  EXPECT_EQ(run_error_of([&] { output.read_line(); }), 54);
  EXPECT_EQ(run_error_of([&] { output.at_end(); }), 54);
  EXPECT_EQ(run_error_of([&] { output.read_text_item(); }), 54);
  output.close();
  TextFile input(2);
  // The output above created OUT.TXT, though empty, so it can be opened for reading; the writes
  // then fail for the mode (54), not for a missing file.
  input.open_input("OUT.TXT");
  EXPECT_EQ(run_error_of([&] { input.print("x"); }), 54);
  EXPECT_EQ(run_error_of([&] { input.new_line(); }), 54);
  EXPECT_EQ(run_error_of([&] { input.write_items({1.0}); }), 54);
}

TEST_F(TextFiles, AReplacingOutputTakesThePlaceOfTheNamedFileOnlyOnCommit) {
  make_file("DATA.CLD", "old");
  // An unusual set of permissions, so that the check after the commit shows the new file taking
  // over those of the file it replaces.
  fs::permissions(folder_ / "DATA.CLD",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TextFile file(1);
  file.open_output_replacing("data.cld");
  file.print("new");
  file.new_line();
  EXPECT_EQ(read_bytes("DATA.CLD"), "old");
  file.commit_output();
  EXPECT_EQ(read_bytes("DATA.CLD"), "new\r\n");
  EXPECT_EQ(fs::status(folder_ / "DATA.CLD").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const std::vector<std::function<void()>> other_ways_of_closing = {
      [&] { file.close(); }, [] { TextFile::close_all(); }, [] { detail::close_all_files_quietly(); }};
  for (const auto& close_other_way : other_ways_of_closing) {
    file.open_output_replacing("DATA.CLD");
    file.print("lost");
    close_other_way();
    EXPECT_EQ(read_bytes("DATA.CLD"), "new\r\n");
  }
  // The named file need not exist beforehand; a commit with nothing written creates it empty.
  file.open_output_replacing("NEW.CLD");
  file.commit_output();
  EXPECT_EQ(read_bytes("NEW.CLD"), "");
  file.open_output_replacing("LPT1:");
  file.print("paper");
  file.commit_output();
  EXPECT_EQ(read_bytes("LPT1.PRN"), "paper");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
  // The order of a directory iterator is unspecified, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DATA.CLD", "LPT1.PRN", "NEW.CLD"}));  // nothing left behind

  EXPECT_EQ(run_error_of([&] { file.open_output_replacing("NOPE\\DATA.CLD"); }), 76);
  // The failed opening left number 1 closed, so there is nothing to commit.
  EXPECT_EQ(run_error_of([&] { file.commit_output(); }), 52);
}

// A file that nobody may write is read-only, to the superuser too: neither route of writing replaces
// it, both refuse it as a denied access. A symbolic link stays a link: the file it leads to (through a
// chain of links, or one that does not exist yet) takes the new content.
TEST_F(TextFiles, AReplacingOutputKeepsAReadOnlyFileAndFollowsLinks) {
  make_file("LOCKED.CLD", "old");
  fs::permissions(folder_ / "LOCKED.CLD", fs::perms::owner_read | fs::perms::group_read);
  TextFile file(1);
  EXPECT_EQ(run_error_of([&] { file.open_output("LOCKED.CLD"); }), 75);
  EXPECT_EQ(run_error_of([&] { file.open_output_replacing("LOCKED.CLD"); }), 75);
  EXPECT_EQ(read_bytes("LOCKED.CLD"), "old");

  make_file("FILES/TARGET.CLD", "old");
  fs::create_symlink("FILES/TARGET.CLD", folder_ / "HOP.CLD");
  fs::create_symlink("HOP.CLD", folder_ / "LINK.CLD");
  fs::create_symlink("FILES/LATER.CLD", folder_ / "AHEAD.CLD");
  for (const char* name : {"LINK.CLD", "AHEAD.CLD"}) {
    file.open_output_replacing(name);
    file.print(name);
    file.commit_output();
  }
  EXPECT_TRUE(fs::is_symlink(folder_ / "LINK.CLD"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "HOP.CLD"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "AHEAD.CLD"));
  EXPECT_EQ(read_bytes("FILES/TARGET.CLD"), "LINK.CLD");
  EXPECT_EQ(read_bytes("FILES/LATER.CLD"), "AHEAD.CLD");
  fs::create_symlink("LOOP.CLD", folder_ / "LOOP.CLD");
  EXPECT_EQ(run_error_of([&] { file.open_output_replacing("LOOP.CLD"); }), 76);
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"AHEAD.CLD", "FILES", "HOP.CLD", "LATER.CLD", "LINK.CLD",
                                             "LOCKED.CLD", "LOOP.CLD", "TARGET.CLD"}));
}

TEST_F(TextFiles, TheNullDeviceTakesEverythingAndHoldsNothing) {
  TextFile file(2);
  file.open_output("\\DEV\\NUL");
  file.print("     12.50");
  file.new_line();
  file.close();
  file.open_input("NUL");
  // Unlike a printer, which raises 54 when opened for input, the null device can be read and is at
  // its end at once.
  EXPECT_TRUE(file.at_end());
  EXPECT_EQ(run_error_of([&] { file.read_line(); }), 62);
  file.close();
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(TextFiles, PrinterDevicesAppendToTheirSinks) {
  const fs::path sink = folder_ / "printer.out";
  start(Flavour::dos, {{"CONSOLE_LPT2", sink.string()}});
  TextFile file(1);
  for (const std::string device : {"LPT2:", "lpt2"}) {
    file.open_output(device);
    file.print(
        "\x1b"
        "E"
        "row");
    file.new_line();
    file.close();
  }
  EXPECT_EQ(read_bytes("printer.out"),
            "\x1b"
            "Erow\r\n\x1b"
            "Erow\r\n");
  file.open_output("PRN");  // LPT1 without a setting: LPT1.PRN in the current folder
  file.print("one");
  file.close();
  // The device is recognised by its base name alone: the folder, which does not exist, and the
  // extension are ignored, and the text is appended to the same sink.
  file.open_output("C:\\ANY\\LPT1.TXT");
  file.print("two");
  file.close();
  EXPECT_EQ(read_bytes("LPT1.PRN"), "onetwo");
}

TEST_F(TextFiles, ADeviceWidthWrapsFilesOpenedLaterOnThatDevice) {
  TextFile early(1);
  early.open_output("LPT1:");
  Printer::set_device_width("LPT1:", 10);
  TextFile later(2);
  later.open_output("PRN");
  TextFile plain(3);
  plain.open_output("PLAIN.TXT");
  const std::string row(25, 'x');
  for (TextFile* file : {&early, &later, &plain}) {
    file->print(row);
    file->new_line();
    file->close();
  }
  // The 25 characters of early stay in one row because it was opened before the width was set.
  // Those of later break into 10, 10 and 5, although it was opened as PRN: both names mean the
  // same device.
  EXPECT_EQ(read_bytes("LPT1.PRN"), row + "\r\n" + "xxxxxxxxxx\r\nxxxxxxxxxx\r\nxxxxx\r\n");
  EXPECT_EQ(read_bytes("PLAIN.TXT"), row + "\r\n");
  EXPECT_EQ(run_error_of([] { Printer::set_device_width("LPT1:", 0); }), 5);
  EXPECT_EQ(run_error_of([] { Printer::set_device_width("LPT1:", 256); }), 5);
  EXPECT_EQ(run_error_of([] { Printer::set_device_width("DATA.TXT", 80); }), 64);
}

TEST_F(TextFiles, APipedPrinterGetsTheJobAndAFailingCommandIsADeviceFault) {
  // The command runs in the run's folder.
  start(Flavour::dos, {{"CONSOLE_LPT1", "|cat > piped.out"}, {"CONSOLE_LPT3", "|exit 3"}});
  TextFile file(1);
  file.open_output("LPT1:");
  file.print("page one\x0c");
  file.new_line();
  file.close();
  // The result is complete as soon as close returns, so close has to wait until the command has
  // finished.
  EXPECT_EQ(read_bytes("piped.out"), "page one\x0c\r\n");
  file.open_output("LPT3");
  // The write may already find the command gone; the close always learns how it ended.
  const int at_print = run_error_of([&] { file.print("lost"); });
  EXPECT_TRUE(at_print == 0 || at_print == 25) << at_print;
  EXPECT_EQ(run_error_of([&] { file.close(); }), 25);
  file.open_output("LPT3");  // the number is free again
}

// Whether the process that wrote its number into the file is gone (killed and reaped).
bool process_gone(const std::string& pid_text) {
  return !pid_text.empty() && ::kill(std::stoi(pid_text), 0) != 0 && errno == ESRCH;
}

// A printer command that takes no more bytes, or does not end once its job is closed, is a device that
// timed out: the print fails with 24 after the printer's wait, and the command is ended, its own
// children too. Nothing waits for ever.
TEST_F(TextFiles, APipedPrinterThatStopsTakingBytesOrNeverEndsTimesOut) {
  start(Flavour::dos, {{"CONSOLE_LPT1", "|echo $$ > stuck.pid; sleep 30"},
                       {"CONSOLE_LPT2", "|cat > /dev/null; echo $$ > idle.pid; sleep 30"}});
  const console::testing::PrinterWait short_wait(0.3);
  EXPECT_TRUE(testing::holds_within(20, [&] {
    TextFile file(1);
    file.open_output("LPT1");
    const int failure = run_error_of([&] {
      for (int i = 0; i < 100; ++i) file.print(std::string(10'000, 'x'));
    });
    file.close_quietly();
    file.open_output("LPT2");
    file.print("page");
    const int at_close = run_error_of([&] { file.close(); });
    return failure == 24 && at_close == 24 && process_gone(read_bytes("stuck.pid")) &&
           process_gone(read_bytes("idle.pid"));
  }));
}

// The run's time limit holds while a print waits for a printer command, which then goes with the run.
TEST_F(TextFiles, TheTimeLimitOfARunHoldsWhileAPrinterCommandWaits) {
  EXPECT_TRUE(testing::holds_within(20, [&] {
    HeadlessOptions options;
    options.timeout_seconds = 1;
    options.timeout_expected = true;
    options.directory = folder_.string();
    options.environment = {{"CONSOLE_LPT1", "|echo $$ > stuck.pid; sleep 30"}};
    const HeadlessResult result = run_headless(
        [] {
          TextFile file(1);
          file.open_output("LPT1");
          for (int i = 0; i < 10; ++i) file.print(std::string(10'000, 'x'));
          file.close();
        },
        Flavour::dos, options);
    return result.end == "timeout" && result.exit_status == EXIT_ENDED &&
           process_gone(read_bytes("stuck.pid"));
  }));
}

TEST_F(TextFiles, ThePrinterWrapsAtItsWidthAndEndsItsJobAtCloseAll) {
  Printer::print("\x0f");
  Printer::print(std::string(85, 'p'));
  Printer::new_line();
  Printer::set_width(3);
  Printer::print("abcd");
  Printer::new_line();
  TextFile::close_all();
  // The \x0f takes no column, so 80 of the 85 characters still fit in the first row. After
  // set_width(3), "abcd" breaks after abc.
  EXPECT_EQ(read_bytes("LPT1.PRN"), "\x0f" + std::string(80, 'p') + "\r\nppppp\r\nabc\r\nd\r\n");
  EXPECT_EQ(run_error_of([] { Printer::set_width(0); }), 5);
  detail::close_all_files_quietly();  // the end of a run: the width is 80 again
  Printer::print(std::string(81, 'q'));
  detail::close_all_files_quietly();
  const std::string first_job = "\x0f" + std::string(80, 'p') + "\r\nppppp\r\nabc\r\nd\r\n";
  // The second job is appended to the first. Its 81 characters break at 80, which shows that the
  // width of 3 is gone, and no line end is added at closing.
  EXPECT_EQ(read_bytes("LPT1.PRN"), first_job + std::string(80, 'q') + "\r\nq");
}

TEST_F(TextFiles, TheConsoleDeviceWritesAtTheCursor) {
  TextConsole::clear();
  TextFile file(1);
  file.open_output("CON");
  file.print("HELLO");
  file.tab_to(8);
  file.write_items({std::string("A"), std::int32_t{5}});
  file.close();
  std::string row;
  for (int column = 1; column <= 16; ++column)
    row += static_cast<char>(TextConsole::read_cell(1, column).character);
  // HELLO ends in column 5, tab_to(8) leaves 6 and 7 blank, and the item line takes 8 to 12. Its
  // CR LF moves the cursor to row 2 instead of showing as characters.
  EXPECT_EQ(row, "HELLO  \"A\",5    ");
  EXPECT_EQ(TextConsole::cursor_row(), 2);
}

// The keyboard opened as a file: each typed line is one line of it, and Ctrl+Z ends it, alone or after
// the text of a last line.
TEST_F(TextFiles, TheConsoleDeviceReadsTypedLinesUntilCtrlZ) {
  struct Case {
    const char* script;
    Lines lines;
  };
  const Case cases[] = {
      {"one{Enter}two{Enter}{Ctrl+Z}", {"one", "two"}},
      {"{Ctrl+Z}", {}},
      {"{Enter}{Ctrl+Z}", {""}},
      {"last{Ctrl+Z}", {"last"}},
  };
  for (const Case& test : cases) {
    Lines lines;
    int past_end = 0;
    HeadlessOptions options;
    options.script = test.script;
    options.directory = folder_.string();
    const HeadlessResult result = run_headless(
        [&] {
          TextFile file(1);
          file.open_input("CON");
          while (!file.at_end()) lines.push_back(file.read_line());
          past_end = run_error_of([&] { file.read_line(); });
          file.close();
        },
        Flavour::dos, options);
    EXPECT_EQ(result.end, "program 0") << test.script;
    EXPECT_EQ(lines, test.lines) << test.script;
    EXPECT_EQ(past_end, 62) << test.script;
  }
  // The Ctrl+Z shows where it was typed.
  HeadlessOptions options;
  options.script = "last{Ctrl+Z}";
  const HeadlessResult result = run_headless(
      [] {
        TextFile file(1);
        file.open_input("CON");
        file.read_line();
      },
      Flavour::dos, options);
  EXPECT_EQ(result.text_rows[0].substr(0, 7), "last^Z ");
  EXPECT_EQ(result.end, "program 0");
}

}  // namespace
}  // namespace console
