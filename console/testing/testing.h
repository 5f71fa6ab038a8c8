// The test kit that every program's tests use: a temporary folder for a run's files, the dump read
// back, the screen's rows in code page 437, and a headless run that fails the test unless the run
// ended as the test says it must, so that no expectation inside a run can be skipped by an early end.
//
//   console::testing::TemporaryFolder folder;
//   console::HeadlessOptions options;
//   options.script = "{F2}=42{Enter}{dump}";
//   options.directory = folder.path().string();
//   const console::HeadlessResult result =
//       console::testing::run_expecting_end(program_entry, console::Flavour::dos, options, "script");
//   EXPECT_EQ(console::testing::screen_text(result, 3, 1, 9), "    42.00");
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/run.h"
#include "console/types.h"

namespace console::testing {

// A new empty folder below the system's temporary folder for the lifetime of the object; it goes with
// everything in it (also what a test made unreadable) when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes to a file of the folder (a relative path; the folders on its way are made).
  void write_file(const std::filesystem::path& name, const std::string& bytes) const;
  // The whole file; empty when it cannot be read.
  std::string read_file(const std::filesystem::path& name) const;
  bool has_file(const std::filesystem::path& name) const;

 private:
  std::filesystem::path path_;
};

// Shortens, for the lifetime of the object, how long a print waits for a printer command that takes no
// bytes or does not end before it fails as a device timeout.
class PrinterWait {
 public:
  explicit PrinterWait(double seconds);
  ~PrinterWait();
  PrinterWait(const PrinterWait&) = delete;
  PrinterWait& operator=(const PrinterWait&) = delete;

 private:
  double saved_;
};

// One dump of a headless run, read back.
struct Dump {
  std::string end;    // "script", "program 0", "failure 62 12690", "timeout", "running" (a {dump})
  std::string clock;  // "YYYY-MM-DD HH:MM:SS.mmm"
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_shown = false;
  int beeps = -1;  // -1: no "beeps" line
  int cursor_start_line = -1;
  int cursor_end_line = -1;
  std::vector<std::string> text_rows;                      // 25 rows of 80 characters, as Unicode (UTF-8)
  std::vector<std::vector<TextAttribute>> attribute_rows;  // 25 rows of 80 colour bytes
};

// Reads one dump (the text from "screen" on, as a run appends it). Missing lines leave their defaults.
Dump parse_dump(const std::string& dump);

// Every dump of a text in which dumps follow one another (a CONSOLE_SCREEN file).
std::vector<Dump> parse_dumps(const std::string& dumps);

// A dump's text row (Unicode as UTF-8) back in code page 437, one byte per screen column; a character
// that code page 437 lacks reads '?'.
std::string cp437_text(std::string_view unicode_text);

// The screen of a HeadlessResult (its last dump) or of a Dump, as a user sees it. Rows and columns
// count from 1.
template <typename Screen>
std::string screen_row(const Screen& screen, int row) {
  return cp437_text(screen.text_rows.at(static_cast<std::size_t>(row - 1)));
}

// The characters from column `first` to column `last` of a screen row, in code page 437.
template <typename Screen>
std::string screen_text(const Screen& screen, int row, int first, int last) {
  return screen_row(screen, row)
      .substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

template <typename Screen>
TextAttribute screen_attribute(const Screen& screen, int row, int column) {
  return screen.attribute_rows.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
}

// The name of a parameterised case for INSTANTIATE_TEST_SUITE_P: the case's own `name` field.
//
//   INSTANTIATE_TEST_SUITE_P(Answers, QuitAnswer, ::testing::ValuesIn(QuitAnswers),
//   console::testing::CaseName{});
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

// The end that says the entry ran to its last statement and returned (its dump reads "program 0"):
// test code run as the program that must not be cut short by an early end.
inline constexpr std::string_view RETURNED = "returned";

// Runs the entry headless and fails the test (without stopping it) unless the run ended as given: the
// dump's end ("script", "program 0", "failure 53 0", "timeout") or RETURNED. "program 0" and "script"
// also fail a run whose entry returned, which a whole program never does. The failure names the end
// seen and the screen's rows, so that the route the program took can be read.
HeadlessResult run_expecting_end(const ProgramEntry& entry, Flavour flavour, const HeadlessOptions& options,
                                 std::string_view end);

}  // namespace console::testing
