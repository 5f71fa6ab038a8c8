// Helpers for Velta's tests: the whole program run headless with a key script, test code run as the
// program on a freshly restarted worksheet, the main loop run over a worksheet that test code prepared,
// and cells put straight into the tables. Used by tests only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "velta/main_loop.h"
#include "velta/screen.h"
#include "velta/state.h"
#include "velta/tables.h"

namespace velta::testing {

using console::testing::screen_attribute;
using console::testing::screen_row;
using console::testing::screen_text;

// Colour bytes as the screen holds them.
inline constexpr console::TextAttribute NORMAL = 0x07;     // 7 on 0
inline constexpr console::TextAttribute HIGHLIGHT = 0x30;  // 0 on 3
inline constexpr console::TextAttribute BRIGHT = 0x0F;     // 15 on 0

// The whole program from its title screen; the script's first key answers the title's prompt. The
// run must end as given ("script" unless the program ends).
inline console::HeadlessResult run_velta(const std::string& script, std::string_view end = "script",
                                         console::HeadlessOptions options = {}) {
  options.script = script;
  return console::testing::run_expecting_end(start_up, console::Flavour::dos, options, end);
}

// The program from the restart on, with the error handler installed, but without the title screen.
inline void start_without_title() {
  reset_program_state();
  console::install_error_handler(error_handler);
  restart();
}

// Test code run as the program on an empty worksheet (restarted and drawn); it must run to its end.
inline console::HeadlessResult run_on_worksheet(const std::function<void()>& body,
                                                const console::HeadlessOptions& options = {}) {
  return console::testing::run_expecting_end(
      [&] {
        start_without_title();
        body();
      },
      console::Flavour::dos, options, console::testing::RETURNED);
}

// The main loop with the key script over a worksheet that `prepare` fills after the restart (the
// screen is drawn again before the loop starts). The run must end as given.
inline console::HeadlessResult run_main_loop(const std::function<void()>& prepare, const std::string& script,
                                             std::string_view end = "script",
                                             console::HeadlessOptions options = {}) {
  options.script = script;
  return console::testing::run_expecting_end(
      [&] {
        start_without_title();
        prepare();
        redraw();
        main_loop();
      },
      console::Flavour::dos, options, end);
}

// Stores a value text into a cell through the tables, the cursor put back afterwards.
inline bool put_value(std::int16_t column, std::int16_t row, const std::string& text) {
  const std::int16_t saved_column = cursor_column;
  const std::int16_t saved_row = cursor_row;
  cursor_column = column;
  cursor_row = row;
  value_text = text;
  const bool stored = store_value();
  cursor_column = saved_column;
  cursor_row = saved_row;
  return stored;
}

inline bool put_formula(std::int16_t column, std::int16_t row, const std::string& text) {
  const std::int16_t saved_column = cursor_column;
  const std::int16_t saved_row = cursor_row;
  cursor_column = column;
  cursor_row = row;
  const bool stored = store_formula(text);
  cursor_column = saved_column;
  cursor_row = saved_row;
  return stored;
}

// The value entry of a cell, or nullptr.
inline const ValueEntry* value_at(std::int16_t column, std::int16_t row) {
  const int slot = find_value_entry(column, row);
  return slot == -1 ? nullptr : &value_table[static_cast<std::size_t>(slot)];
}

inline void add_name(int slot, const std::string& name, std::int16_t column, std::int16_t row) {
  name_table[static_cast<std::size_t>(slot)] = NameEntry{name, column, row};
}

// The colour bytes of a stretch of a screen row all equal to `attribute`.
template <typename Screen>
bool attributes_are(const Screen& screen, int row, int first, int last, console::TextAttribute attribute) {
  for (int column = first; column <= last; ++column) {
    if (screen_attribute(screen, row, column) != attribute) return false;
  }
  return true;
}

// The RunError that an action raises (number and place), or {0, 0}.
inline console::RunError run_error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::RunError& error) {
    return error;
  }
  return {};
}

}  // namespace velta::testing
