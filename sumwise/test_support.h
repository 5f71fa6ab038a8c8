// Helpers for Sumwise's tests: a run of test code or of the whole program on the headless console in a
// folder of its own, with the program state at its starting values, and the screen of a run (or the live
// screen inside one) read back in code page 437 as the program wrote it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "sumwise/main_loop.h"
#include "sumwise/state.h"

namespace sumwise::testing {

using console::testing::FileSizeLimit;

// The screen: rows of 80 code page 437 bytes and their colour bytes.
struct Screen {
  std::vector<std::string> rows;
  std::vector<std::vector<console::TextAttribute>> attributes;

  // Columns first to last (1-based) of a row.
  std::string text(int row, int first = 1, int last = console::SCREEN_COLUMNS) const {
    return rows.at(static_cast<std::size_t>(row - 1))
        .substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  }
  console::TextAttribute attribute(int row, int column) const {
    return attributes.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
  }
};

// The screen of a run's last dump, or of one dump read back.
template <typename Dumped>
Screen screen_of(const Dumped& dumped) {
  Screen screen;
  for (const std::string& row : dumped.text_rows) screen.rows.push_back(console::testing::cp437_text(row));
  screen.attributes = dumped.attribute_rows;
  return screen;
}

// The live screen, read inside a run.
inline Screen live_screen() {
  Screen screen;
  for (int row = 1; row <= console::SCREEN_ROWS; ++row) {
    std::string text;
    std::vector<console::TextAttribute> attributes;
    for (int column = 1; column <= console::SCREEN_COLUMNS; ++column) {
      const console::ScreenCell cell = console::TextConsole::read_cell(row, column);
      text += static_cast<char>(cell.character);
      attributes.push_back(cell.attribute);
    }
    screen.rows.push_back(text);
    screen.attributes.push_back(attributes);
  }
  return screen;
}

// The number n of the dump line "beeps n".
inline int beeps_in(const std::string& dump) {
  return console::testing::parse_dump(dump).beeps;
}

// Each test runs in a fresh folder of its own, where the program reads and writes its files.
class SumwiseTest : public ::testing::Test {
 protected:
  // Test code run as the program (DOS flavour) with every state item at its starting value. The body
  // must run to its end: a failure or an end of the run on the way fails the test.
  console::HeadlessResult run(const std::function<void()>& body, console::HeadlessOptions options = {}) {
    if (options.directory.empty()) options.directory = folder_.string();
    return console::testing::run_expecting_end(
        [&] {
          reset_program_state();
          body();
        },
        console::Flavour::dos, options, console::testing::RETURNED);
  }

  // The whole program from its entry with the key script; the run must end as `end` says: "script" when
  // the program waits for a key after the script's last one, "program 0" after QUIT, "failure N P".
  console::HeadlessResult run_program(const std::string& script, std::string_view end = "script",
                                      console::HeadlessOptions options = {}) {
    if (options.directory.empty()) options.directory = folder_.string();
    options.script = script;
    return console::testing::run_expecting_end(program_entry, console::Flavour::dos, options, end);
  }

  void write_file(const std::string& name, const std::string& bytes) const {
    temporary_.write_file(name, bytes);
  }
  std::string read_file(const std::string& name) const { return temporary_.read_file(name); }

  console::testing::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

}  // namespace sumwise::testing
