// The light-bar selector on the main menu's bar: the bar and its highlight on row 1, both arrows around
// the bar and back, and the keys that choose, close or are passed over.
#include "velta/selector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/run.h"
#include "console/testing/testing.h"
#include "velta/state.h"

namespace velta {
namespace {

using console::testing::screen_attribute;
using console::testing::screen_text;

constexpr const char* MAIN_BAR = "File Erase Copy Width Range Insert Delete Print Name MSDos Quit ";
constexpr console::TextAttribute NORMAL = 0x07;
constexpr console::TextAttribute HIGHLIGHT = 0x30;

// The main bar's items as the columns they stand on.
const std::vector<std::pair<int, int>> ITEM_COLUMNS = {{1, 4},   {6, 10},  {12, 15}, {17, 21},
                                                       {23, 27}, {29, 34}, {36, 41}, {43, 47},
                                                       {49, 52}, {54, 58}, {60, 63}};

// The selector on the main bar, opened by "/", with the key script; the letter it leaves.
std::string chosen_by(const std::string& script, console::HeadlessResult* result = nullptr) {
  std::string chosen = "(not returned)";
  console::HeadlessOptions options;
  options.script = script;
  const console::HeadlessResult run = console::testing::run_expecting_end(
      [&] {
        reset_program_state();
        current_key = "/";
        menu_text = MAIN_BAR;
        show_menu_bar();
        chosen = current_key;
      },
      console::Flavour::dos, options, console::testing::RETURNED);
  if (result != nullptr) *result = run;
  return chosen;
}

// The columns of row 1 (within the bar) drawn highlighted.
template <typename Screen>
std::pair<int, int> highlighted_columns(const Screen& screen) {
  int first = 0;
  int last = 0;
  for (int column = 1; column <= 64; ++column) {
    if (screen_attribute(screen, 1, column) != HIGHLIGHT) continue;
    if (first == 0) first = column;
    last = column;
  }
  return {first, last};
}

TEST(Selector, ShowsTheBarWithMenuAndTheFirstItemHighlighted) {
  console::HeadlessResult result;
  EXPECT_EQ(chosen_by("{dump}{Enter}", &result), "F");
  ASSERT_EQ(result.dumps.size(), 2U);
  const console::testing::Dump shown = console::testing::parse_dump(result.dumps.front());
  EXPECT_EQ(console::testing::screen_row(shown, 1),
            std::string(MAIN_BAR) + std::string(9, ' ') + "MENU" + std::string(3, ' '));
  EXPECT_EQ(highlighted_columns(shown), (std::pair<int, int>{1, 4}));
  for (int column = 5; column <= 73; ++column)
    EXPECT_EQ(screen_attribute(shown, 1, column), NORMAL) << column;
  for (int column = 74; column <= 77; ++column) EXPECT_EQ(screen_attribute(shown, 1, column), HIGHLIGHT);
}

// Right walks the items to Quit and wraps to File; Left walks them back and wraps to Quit.
TEST(Selector, ArrowsWalkTheItemsAndWrapAround) {
  for (const bool rightwards : {true, false}) {
    std::string script;
    for (std::size_t step = 1; step <= ITEM_COLUMNS.size(); ++step)
      script += rightwards ? "{Right}{dump}" : "{Left}{dump}";
    console::HeadlessResult result;
    chosen_by(script + "{Enter}", &result);
    ASSERT_EQ(result.dumps.size(), ITEM_COLUMNS.size() + 1);
    for (std::size_t step = 1; step <= ITEM_COLUMNS.size(); ++step) {
      const std::size_t count = ITEM_COLUMNS.size();
      const std::size_t item = rightwards ? step % count : (count - step % count) % count;
      const console::testing::Dump shown = console::testing::parse_dump(result.dumps[step - 1]);
      EXPECT_EQ(highlighted_columns(shown), ITEM_COLUMNS[item]) << (rightwards ? "Right " : "Left ") << step;
      EXPECT_EQ(screen_text(shown, 1, 1, 64), MAIN_BAR);
    }
  }
}

TEST(Selector, KeysThatChooseCloseOrArePassedOver) {
  const struct {
    const char* script;
    const char* chosen;
  } cases[] = {
      {"{Enter}", "F"},
      {"{Right}{Right}{Right}{Right}{Enter}", "R"},  // Enter on Range
      {"{Left}{Enter}", "Q"},                        // Left from File is Quit
      {"{Left}{Right}{Enter}", "F"},                 // Right from Quit is File
      {"P", "P"},
      {"S", "S"},  // inside MSDos: closes the menu with a letter that is no item's initial
      {"A", "A"},  // the small a inside Erase
      {"G", "G"},  // inside Range
      {"{Esc}", "/"},
      {"{Right}{Esc}", "/"},
      {"xqZ{F1}{Up}{Home}{Space}1{Right}{Enter}", "E"},  // small letters, letters not in the bar, other keys
  };
  for (const auto& each : cases) {
    console::HeadlessResult result;
    EXPECT_EQ(chosen_by(each.script, &result), each.chosen) << each.script;
    EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 0) << each.script;
  }
}

TEST(Selector, MenuChoiceIsThePlaceOfTheLetter) {
  reset_program_state();
  const struct {
    const char* key;
    int choice;
  } cases[] = {{"F", 1}, {"Q", 2}, {"P", 11}, {"/", 0}, {"S", 0}, {"", 0}, {"f", 0}};
  for (const auto& each : cases) {
    current_key = each.key;
    EXPECT_EQ(menu_choice(MENU_LETTERS), each.choice) << each.key;
  }
}

}  // namespace
}  // namespace velta
