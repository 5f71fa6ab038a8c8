// Helpers for the end-to-end tests of the special commands: key-script pieces that fill cells and move the
// cursor the way a user does, and the screen of a run read back by cell and by row.
#pragma once

#include <string>

#include "console/console.h"
#include "console/testing/testing.h"
#include "sumwise/state.h"

namespace sumwise::testing {

// Any key passes the splash screen of the start-up.
inline const std::string START = "{Space}";

inline std::string go_to(const std::string& cell) {
  return ">" + cell + "{Enter}";
}
inline std::string value_at(const std::string& cell, const std::string& value) {
  return go_to(cell) + "+" + value + "{Enter}";
}
inline std::string label_at(const std::string& cell, const std::string& text) {
  return go_to(cell) + "'" + text + "{Enter}";
}
inline std::string equation_at(const std::string& cell, const std::string& equation) {
  return go_to(cell) + "/E" + equation + "{Enter}";
}

// Without its trailing blanks.
inline std::string trimmed(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

// A screen row in code page 437 without its trailing blanks.
template <typename Screen>
std::string row_text(const Screen& screen, int row) {
  return trimmed(console::testing::screen_row(screen, row));
}

// The screen place of a cell of the window while it is not scrolled: row r + 2, columns 9c - 5 on.
inline int screen_row_of(int row) {
  return row + 2;
}
inline int screen_column_of(int column) {
  return 9 * column - 5;
}

// The 8 characters a number uses of its cell's place (a label takes the ninth too).
template <typename Screen>
std::string cell_field(const Screen& screen, int row, int column, int width = 8) {
  return console::testing::screen_text(screen, screen_row_of(row), screen_column_of(column),
                                       screen_column_of(column) + width - 1);
}

template <typename Screen>
console::TextAttribute cell_attribute(const Screen& screen, int row, int column) {
  return console::testing::screen_attribute(screen, screen_row_of(row), screen_column_of(column));
}

// The bars with the default colours: the computed-cell bar, normal text and the cursor bar.
inline constexpr console::TextAttribute COMPUTED_BAR = 0x1F;
inline constexpr console::TextAttribute NORMAL = 0x17;
inline constexpr console::TextAttribute CURSOR_BAR = 0x71;

}  // namespace sumwise::testing
