// Tests of typed names: resolution to host paths and devices, bad names, wildcard matching, the
// layout of listings, the host form of names and the output column of devices.
#include "console/internal/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/internal/run_state.h"
#include "console/internal/test_support.h"

namespace console::detail {
namespace {

namespace fs = std::filesystem;

using testing::run_error_of;

// Each test runs in a fresh folder of its own, which is the run's current folder.
class FileNames : public testing::FreshFolderTest {
 protected:
  // The base class goes first because folder_ is read here for the run's directory. resolve_name
  // and resolve_pattern start from the current folder of the run, so the run must have begun
  // before a test calls them.
  void SetUp() override {
    FreshFolderTest::SetUp();
    RunSetup setup;
    setup.directory = folder_.string();
    setup.own_environment = true;
    begin_run(setup);
  }
  // The reverse of SetUp: the run ends before the base class cleans up the folder it worked in.
  void TearDown() override {
    end_run();
    FreshFolderTest::TearDown();
  }
};

// Covers the three steps of match_part: the exact name, then the smallest host name that differs
// in case only, then the part as typed. A folder that does not exist is no error here: NoFolder
// cannot be searched, so both parts stay as typed.
TEST_F(FileNames, PartsMatchExactlyElseInEitherCaseAndNewNamesKeepTheirCase) {
  make_file("DATA.CLD");
  make_file("Mixed.txt");
  make_file("MIXED.TXT");
  make_file("Sub/Deeper/File.wks");
  struct Case {
    std::string typed;
    fs::path expected;
  } cases[] = {
      {"DATA.CLD", "DATA.CLD"},
      {"data.cld", "DATA.CLD"},
      {"Mixed.txt", "Mixed.txt"},
      {"MIXED.TXT", "MIXED.TXT"},
      {"mixed.TXT", "MIXED.TXT"},  // the first in byte order of those that differ in case only
      {"sub\\deeper\\FILE.WKS", "Sub/Deeper/File.wks"},
      {"SUB/DEEPER/file.wks", "Sub/Deeper/File.wks"},
      {"sub\\NewFile.Wks", "Sub/NewFile.Wks"},
      {"NoFolder\\New.txt", "NoFolder/New.txt"},
      {".\\sub\\..\\DATA.CLD", "Sub/../DATA.CLD"},
  };
  for (const Case& c : cases) {
    const ResolvedName resolved = resolve_name(c.typed);
    EXPECT_EQ(resolved.device, Device::none) << c.typed;
    // Both sides are normalized because resolve_folder keeps ".." as a part: ".\sub\..\DATA.CLD"
    // comes back with "Sub/.." still in it. Normalizing works on the text alone and does not touch
    // the disk.
    EXPECT_EQ(resolved.path.lexically_normal(), (folder_ / c.expected).lexically_normal()) << c.typed;
  }
}

TEST_F(FileNames, DriveCStandsForTheRoot) {
  make_file("Sub/a.txt");
  std::string typed = "C:";
  // relative_path() drops the leading "/", so each part can be joined with a backslash after "C:".
  for (const fs::path& part : folder_.relative_path()) typed += "\\" + part.string();
  EXPECT_EQ(resolve_name(typed + "\\sub\\A.TXT").path, folder_ / "Sub/a.txt");
  EXPECT_EQ(resolve_name("c:A.TXT").path, folder_ / "A.TXT");  // C: without a separator: this folder
  EXPECT_EQ(resolve_name("/etc/passwd").path, fs::path("/etc/passwd"));
}

// Device names are compared whole, after a final colon and everything from the first dot are cut
// off; so NUL.WKS is a device and NULL is not. The colon of "LPT1:" is not taken for a drive,
// since a drive needs it as the second character. The folder "any" need not exist, because the
// device is found before folders are resolved.
TEST_F(FileNames, DevicesInAnyFolderWithOrWithoutColonOrExtension) {
  struct Case {
    std::string typed;
    Device expected;
  } cases[] = {
      {"NUL", Device::null},       {"nul:", Device::null},      {"\\DEV\\NUL", Device::null},
      {"NUL.WKS", Device::null},   {"LPT1:", Device::printer1}, {"C:\\any\\lpt1.txt", Device::printer1},
      {"PRN", Device::printer1},   {"PRN:", Device::printer1},  {"LPT2", Device::printer2},
      {"lpt3:", Device::printer3}, {"CON", Device::console},    {"con.dat", Device::console},
      {"NULL", Device::none},      {"LPT4", Device::none},      {"CONSOLE", Device::none},
      {"PRNX.TXT", Device::none},  {"LPT", Device::none},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_name(c.typed).device, c.expected) << c.typed;
}

// The names fail at different checks: "", "C:" and "C:\" hold no part, "SUB\" ends in a separator,
// ".WKS", "    .WKS" and "." have nothing but blanks before the dot, and the others hold a
// forbidden character or a wildcard. In "SUB*\A" it is the folder part that is refused.
TEST_F(FileNames, NamesThatCannotNameAFile) {
  const std::string bad_names[] = {"",     "C:",  "C:\\",  "SUB\\", ".WKS",  "    .WKS", "A*.TXT", "A?.TXT",
                                   "FOO:", "A|B", "\"A\"", "A<B",   "A\x01", "SUB*\\A",  "."};
  for (const std::string& name : bad_names) {
    EXPECT_EQ(run_error_of([&] { resolve_name(name); }), 64) << name;
  }
  EXPECT_EQ(run_error_of([] { resolve_name("D:\\DATA.CLD"); }), 68);
  EXPECT_EQ(run_error_of([] { resolve_pattern("A:*.*"); }), 68);
}

// A run whose names stay in its folder (random keys): a name with a folder part, even one that leads back
// into the folder, is refused as a bad name; plain names, "C:" without a separator and devices still work.
TEST_F(FileNames, NamesThatStayInTheFolderHaveNoFolderPart) {
  // SetUp has already begun a run without the restriction, so that one ends before another begins.
  // TearDown ends the second.
  end_run();
  RunSetup setup;
  setup.directory = folder_.string();
  setup.own_environment = true;
  setup.names_stay_in_folder = true;
  begin_run(setup);
  // The folder exists, so the refusal of "Sub/a.txt" below comes from the rule and not from a
  // missing folder.
  make_file("Sub/a.txt");
  EXPECT_EQ(resolve_name("DATA.CLD").path, folder_ / "DATA.CLD");
  EXPECT_EQ(resolve_name("c:A.TXT").path, folder_ / "A.TXT");
  // Devices are recognized before resolve_folder applies the rule, so a folder part does no harm
  // here.
  EXPECT_EQ(resolve_name("\\DEV\\NUL").device, Device::null);
  for (const std::string name : {"/etc/passwd", "..\\DATA.CLD", "../DATA.CLD", "Sub/a.txt", ".\\DATA.CLD",
                                 "C:\\DATA.CLD", "\\DATA.CLD"}) {
    EXPECT_EQ(run_error_of([&] { resolve_name(name); }), 64) << name;
  }
  EXPECT_EQ(resolve_pattern("*.WKS").folder, fs::path(folder_));
  // "C:\" leaves no parts but does start at the root, which is enough for a refusal.
  for (const std::string pattern : {"/*.*", "..\\*.*", "Sub\\*.TXT", "C:\\"}) {
    EXPECT_EQ(run_error_of([&] { resolve_pattern(pattern); }), 64) << pattern;
  }
}

// Both pattern and name are split at the last dot: "A.B.CLD" has the base "A.B" and matches
// "*.CLD". "*" has an empty extension pattern, so it refuses "A.B", while "*.*" accepts "TEST"
// because "*" also matches an empty extension.
TEST(FileNamePatterns, MatchNameAndExtensionApartInEitherCase) {
  struct Case {
    std::string pattern;
    std::string name;
    bool matches;
  } cases[] = {
      {"*.CLD", "DATA.CLD", true},   {"*.CLD", "data.cld", true}, {"*.CLD", "DATA.CLD.BAK", false},
      {"*.CLD", "A.B.CLD", true},    {"*.CLD", "CLD", false},     {"*.*", "TEST", true},
      {"*.*", "A.B", true},          {"*", "TEST", true},         {"*", "A.B", false},
      {"TEST", "TEST.WKS", false},   {"TEST", "test", true},      {"?.WKS", "A.WKS", true},
      {"??.WKS", "A.WKS", true},     {"?.WKS", "AB.WKS", false},  {"DA*.CLD", "DATA.CLD", true},
      {"D*X.CLD", "DATA.CLD", true},  // what follows "*" in its part is not looked at
      {"*.W?S", "A.WKS", true},      {"*.W?", "A.W", true},       {"*.WKS", "A.WK", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matches_pattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

TEST_F(FileNames, MatchingEntriesAreSortedAndLeaveOutDotNames) {
  make_file("b.wks");
  make_file("A.WKS");
  make_file("C.WKS");
  make_file(".hidden.wks");
  make_file("other.txt");
  fs::create_directory(folder_ / "Dir.WKS");
  std::vector<std::string> names;
  std::vector<bool> folders;
  for (const DirectoryEntry& entry : matching_entries(resolve_pattern("*.WKS"))) {
    names.push_back(entry.name);
    folders.push_back(entry.is_folder);
  }
  // Plain byte order would put "b.wks" last, since small letters come after capitals.
  EXPECT_EQ(names, (std::vector<std::string>{"A.WKS", "b.wks", "C.WKS", "Dir.WKS"}));
  EXPECT_EQ(folders, (std::vector<bool>{false, false, false, true}));
  // resolve_pattern accepts the missing folder; the error comes from matching_entries when it
  // opens it. A folder without a match, as in the next check, gives an empty list instead.
  EXPECT_EQ(run_error_of([] { matching_entries(resolve_pattern("NOPE\\*.*")); }), 76);
  EXPECT_TRUE(matching_entries(resolve_pattern("*.CLD")).empty());
}

// The closing "/" of the last case leaves an empty final part when the path is walked, and that
// part is skipped.
TEST(FileListing, FoldersInDosForm) {
  EXPECT_EQ(dos_folder_text("/"), "C:\\");
  EXPECT_EQ(dos_folder_text("/work/Data"), "C:\\work\\Data");
  EXPECT_EQ(dos_folder_text("/work/data/"), "C:\\work\\data");
}

// Four fields take 72 columns and a fifth would need 90, so X.CLD starts the second row.
// NOTES.TEXT has a four-letter extension and is shown as it stands, without padding before the
// dot. The names are all in capitals, so the rows are the same whether or not is_dos() holds.
TEST(FileListing, FieldsOfEighteenFourToARow) {
  const std::vector<DirectoryEntry> entries = {
      {"DATA.CLD", false, {}},   {"B.CLD", false, {}}, {"SUB", true, {}},
      {"README", false, {}},     {"X.CLD", false, {}}, {"A-LONG-NAME.CLD", false, {}},
      {"NOTES.TEXT", false, {}}, {"LIB.D", true, {}},
  };
  const std::vector<std::string> expected = {
      "DATA    .CLD      B       .CLD      SUB         <DIR> README",
      "X       .CLD      A-LONG-NAME.CLD   NOTES.TEXT        LIB     .D  <DIR>",
  };
  EXPECT_EQ(listing_rows(entries), expected);
  // The long name has 24 characters: 24 / 18 + 1 = 2 fields, or 36 columns, which leaves 12 blanks
  // before the next entry.
  const std::vector<DirectoryEntry> long_one = {{std::string(20, 'N') + ".TXT", false, {}},
                                                {"A.B", false, {}}};
  EXPECT_EQ(listing_rows(long_one),
            (std::vector<std::string>{std::string(20, 'N') + ".TXT" + std::string(12, ' ') + "A       .B"}));
}

TEST(FileListing, FreeBytesLineAndCap) {
  EXPECT_EQ(free_bytes_line(123456), " 123456 Bytes free");
  // The real figure depends on the machine, so only its range can be checked.
  const std::int64_t bytes = free_bytes("/");
  EXPECT_GE(bytes, 0);
  EXPECT_LE(bytes, 2'147'483'647);
}

TEST(HostNames, CodePageBytesBecomeUtf8AndBack) {
  EXPECT_EQ(host_name_of("\x8E"
                         "PFEL.WKS"),
            "\xC3\x84PFEL.WKS");  // code page 437 A umlaut
  EXPECT_EQ(program_name_of("\xC3\x84PFEL.WKS"),
            "\x8E"
            "PFEL.WKS");
  EXPECT_EQ(program_name_of("\xE2\x82\xAC.TXT"), "?.TXT");  // the euro sign has no code page 437 form
  // The literal is split because "B" would otherwise be read as another digit of the \xFF escape.
  // 0xFF cannot begin a UTF-8 character, so it alone becomes "?" and reading resumes at "B".
  EXPECT_EQ(program_name_of("A\xFF"
                            "B"),
            "A?B");  // not UTF-8
  EXPECT_EQ(host_name_of("PLAIN.TXT"), "PLAIN.TXT");
}

TEST(DeviceColumn, WidthBreaksBeforeThePassingByteAndControlBytesDoNotCount) {
  OutputColumn unlimited;
  // Width 0 turns wrapping off, but the column is still counted.
  EXPECT_EQ(unlimited.feed(std::string(300, 'x')), std::string(300, 'x'));
  EXPECT_EQ(unlimited.column, 300);

  OutputColumn narrow{0, 5};
  EXPECT_EQ(narrow.feed("abcdefg"), "abcde\r\nfg");
  EXPECT_EQ(narrow.column, 2);
  // Only "E" counts, which moves the column from 2 to 3.
  EXPECT_EQ(narrow.feed("\x1b"
                        "E\x0f"),
            "\x1b"
            "E\x0f");
  EXPECT_EQ(narrow.column, 3);
  EXPECT_EQ(narrow.feed("de"), "de");  // exactly the width: no break until a byte passes it
  EXPECT_EQ(narrow.end_line(), "\r\n");
  EXPECT_EQ(narrow.column, 0);
  // The CR sets the column back from 2 to 0, so "cdefg" fills the five columns and the break comes
  // before "h".
  EXPECT_EQ(narrow.feed("ab\rcdefgh"), "ab\rcdefg\r\nh");
}

}  // namespace
}  // namespace console::detail
