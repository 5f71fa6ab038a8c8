// Helpers for Celora's tests: a folder of its own for each test (the scratch file and the settings file
// live in the current folder), a run of test code on the headless console in the build's flavour that
// checks how the run ended, and a cell's evaluation read back; the screen and dumps are read with the
// console's test kit.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "celora/cell_language.h"
#include "celora/display_formats.h"
#include "celora/state.h"
#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"

namespace celora::testing {

using console::testing::Dump;
using console::testing::FileSizeLimit;
using console::testing::parse_dump;
using console::testing::RETURNED;
using console::testing::screen_attribute;
using console::testing::screen_row;
using console::testing::screen_text;
using console::testing::TemporaryFolder;

// How a run ends once the program took its fatal end with no key left in the script: the DOS build
// ends at once, the window build waits for a key on the bottom row and the script runs out.
inline constexpr std::string_view FATAL_END = build::IS_DOS ? "program 0" : "script";

// Runs the body as the program on the headless console, in the build's flavour; the test fails unless
// the run ends as `end` says (RETURNED: the body ran to its last statement).
inline console::HeadlessResult run_in_console(const std::function<void()>& body,
                                              const console::HeadlessOptions& options = {},
                                              std::string_view end = RETURNED) {
  return console::testing::run_expecting_end(body, build::FLAVOUR, options, end);
}

// Test code run as the program in a folder of its own, with the program's error handler; the grid
// starts empty and the fraction tolerances are filled as start-up fills them. Each run fails the test
// unless it ended as the test says: test code must run to its end (RETURNED), the whole program ends
// when its script does ("script") unless the test names another end.
class ConsoleTest : public ::testing::Test {
 protected:
  console::HeadlessResult run(const std::function<void()>& body, console::HeadlessOptions options = {},
                              std::string_view end = RETURNED) {
    if (options.directory.empty()) options.directory = folder_.path().string();
    return run_in_console(
        [&] {
          reset_program_state();
          fill_fraction_tolerance();
          body();
        },
        options, end);
  }
  // The whole program from start-up, in the test's folder.
  console::HeadlessResult run_program(console::HeadlessOptions options = {},
                                      std::string_view end = "script") {
    if (options.directory.empty()) options.directory = folder_.path().string();
    return run_in_console([] { start_up(); }, options, end);
  }

  TemporaryFolder folder_;
};

// Everything a cell's evaluation leaves, and the field it is drawn in.
struct EvaluatedCell {
  std::string text;
  bool is_number = false;
  std::optional<FormatCode> format;
  std::string picture;
  CellValue value = 0;
  std::string field;
};

// Puts the raw text into the cell, evaluates it as a redraw does and returns what it leaves.
inline EvaluatedCell evaluate_entry(const std::string& raw_text, int column = 0, int row = 0) {
  cell_text[column][row] = raw_text;
  evaluate_cell(column, row);
  return {display_text,    display_is_number,       display_format,
          display_picture, cell_value[column][row], cell_field()};
}

inline void set_cell(int column, int row, const std::string& text, CellValue value) {
  cell_text[column][row] = text;
  cell_value[column][row] = value;
}

}  // namespace celora::testing
