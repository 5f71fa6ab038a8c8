// The order of the name list: the insertion rule of define_name, the shifts of insert_name_at and
// remove_name_at, and a full list; the Name menu's commands end to end, with the picker and a macro.
#include "velta/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "velta/state.h"
#include "velta/test_support.h"

namespace velta {
namespace {

// The names of the list, from slot 1 up to the first empty name.
std::vector<std::string> listed_names() {
  std::vector<std::string> names;
  for (int slot = 1; slot <= MAX_NAMES && !name_table[static_cast<std::size_t>(slot)].name.empty(); ++slot) {
    names.push_back(name_table[static_cast<std::size_t>(slot)].name);
  }
  return names;
}

const NameEntry& slot_entry(int slot) {
  return name_table[static_cast<std::size_t>(slot)];
}

class Names : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void define_all(const std::vector<std::string>& names) {
    std::int16_t row = 1;
    for (const std::string& name : names) define_name(name, 1, row++);
  }
};

TEST_F(Names, EachNameGoesAfterTheFirstSmallerOneElseToTheFront) {
  const struct {
    std::vector<std::string> defined;
    std::vector<std::string> listed;
  } cases[] = {
      {{"B", "A", "C"}, {"A", "C", "B"}},
      {{"A", "B", "C"}, {"A", "C", "B"}},
      {{"C", "B", "A"}, {"A", "B", "C"}},
      {{"TOTAL", "TAX", "\\A"}, {"TAX", "\\A", "TOTAL"}},
      // A shorter text sorts before a longer one that begins with it; bytes compare unsigned.
      {{"AB", "A", "ABC"}, {"A", "ABC", "AB"}},
      {{"\x82", "z"}, {"z", "\x82"}},
      // Case counts: small letters sort after capitals, and the names stay as typed.
      {{"b", "B"}, {"B", "b"}},
  };
  for (const auto& each : cases) {
    reset_program_state();
    define_all(each.defined);
    EXPECT_EQ(listed_names(), each.listed) << each.defined.front();
  }
}

TEST_F(Names, AnExistingNameInSlotOneTakesTheNewCell) {
  define_name("A", 1, 1);
  define_name("B", 2, 2);  // list A, B
  define_name("A", 3, 7);
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(slot_entry(1).column, 3);
  EXPECT_EQ(slot_entry(1).row, 7);
}

TEST_F(Names, AnExistingNameBehindASmallerOneGetsASecondEntryInFront) {
  define_name("A", 1, 1);
  define_name("B", 2, 2);  // list A, B
  define_name("B", 5, 5);  // A is smaller and comes first: a new B goes after it
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "B", "B"}));
  EXPECT_EQ(slot_entry(2).column, 5);
  EXPECT_EQ(slot_entry(3).column, 2);
}

TEST_F(Names, ANewFrontNamePushesTheTenthOut) {
  define_all({"B", "C", "D", "E", "F", "G", "H", "I", "J", "K"});
  ASSERT_EQ(listed_names().size(), 10U);
  const std::string tenth = slot_entry(10).name;
  define_name("A", 9, 9);
  const std::vector<std::string> names = listed_names();
  ASSERT_EQ(names.size(), 10U);
  EXPECT_EQ(names.front(), "A");
  EXPECT_EQ(std::count(names.begin(), names.end(), tenth), 0) << tenth;
}

TEST_F(Names, ANameWhosePlaceIsPastTheLastSlotIsNotStored) {
  // Nine names that sort above B, then one below it in the last slot: B's place is slot 11.
  for (int slot = 1; slot <= MAX_NAMES; ++slot)
    name_table[static_cast<std::size_t>(slot)].name = std::string(1, 'Z');
  name_table[10].name = "A";
  define_name("B", 4, 4);
  for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(slot_entry(slot).name, "Z");
  EXPECT_EQ(slot_entry(10).name, "A");
}

TEST_F(Names, InsertAndRemoveShiftTheSlots) {
  define_all({"A", "C", "B"});  // list A, B, C
  ASSERT_EQ(listed_names(), (std::vector<std::string>{"A", "B", "C"}));
  insert_name_at(2, "X", 24, 3);
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "X", "B", "C"}));
  remove_name_at(1);
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"X", "B", "C"}));
  EXPECT_EQ(slot_entry(1).column, 24);
  remove_name_at(3);
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"X", "B"}));
  EXPECT_TRUE(slot_entry(MAX_NAMES).name.empty());
  EXPECT_EQ(slot_entry(MAX_NAMES).column, 0);
  EXPECT_EQ(slot_entry(MAX_NAMES).row, 0);
}

TEST_F(Names, RemovingFromAFullListEmptiesTheLastSlot) {
  define_all({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
  remove_name_at(MAX_NAMES);
  EXPECT_EQ(listed_names().size(), 9U);
  EXPECT_TRUE(slot_entry(MAX_NAMES).name.empty());
}

// --- The Name menu through the main loop -------------------------------------------------------------

using console::testing::parse_dump;
using testing::add_name;
using testing::run_main_loop;
using testing::screen_row;
using testing::screen_text;

std::string row_of(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

void three_names() {
  add_name(1, "A", 1, 1);
  add_name(2, "B", 2, 2);
  add_name(3, "C", 3, 3);
}

TEST(NameMenu, CreateAsksForTheCellThenTheName) {
  const console::HeadlessResult result = run_main_loop([] {}, "/NC{dump}B7{Enter}{dump}TAX{Enter}");
  ASSERT_EQ(result.dumps.size(), 3U);
  const console::testing::Dump cell = parse_dump(result.dumps[0]);
  EXPECT_EQ(screen_row(cell, 1), row_of(""));
  EXPECT_EQ(screen_row(cell, 2), row_of("What cell do you want to name ? "));
  const console::testing::Dump name = parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_row(name, 1), row_of(""));
  EXPECT_EQ(screen_row(name, 2), row_of("What do you want to name it ? "));
  EXPECT_EQ(listed_names(), std::vector<std::string>{"TAX"});
  EXPECT_EQ(slot_entry(1).column, 2);
  EXPECT_EQ(slot_entry(1).row, 7);
  // The address row takes the letters of the reference read last, with the cursor's row.
  EXPECT_EQ(screen_row(result, 2), row_of("B 1:"));
}

// Without names, Delete and Modify show a message and the Name menu again; Esc there keeps the letter,
// so the message comes back; Create or Quit leaves.
TEST(NameMenu, NoNameToDeleteOrModify) {
  for (const char* letter : {"D", "M"}) {
    const console::HeadlessResult result =
        run_main_loop([] {}, std::string("/N") + letter + "{dump}x{dump}{Esc}{dump}xQ");
    ASSERT_EQ(result.dumps.size(), 4U);
    const std::string message = row_of("No name to delete/modify !");
    EXPECT_EQ(screen_row(parse_dump(result.dumps[0]), 1), message) << letter;
    EXPECT_EQ(screen_row(parse_dump(result.dumps[0]), 2), row_of("")) << letter;
    EXPECT_EQ(screen_text(parse_dump(result.dumps[1]), 1, 1, 26), "Create Delete Modify Quit ") << letter;
    EXPECT_EQ(screen_row(parse_dump(result.dumps[2]), 1), message) << letter;
    EXPECT_EQ(screen_text(result, 1, 74, 78), "READY") << letter;
  }
}

TEST(NameMenu, DeleteShowsTheNamesInThePickerAndRemovesThePickedOne) {
  const console::HeadlessResult result = run_main_loop(three_names, "/ND{dump}{Right}{Enter}");
  const console::testing::Dump picker = parse_dump(result.dumps.front());
  EXPECT_EQ(screen_row(picker, 1), row_of("Pick the name you want to delete : "));
  EXPECT_EQ(screen_row(picker, 4), row_of("A          B          C"));
  EXPECT_EQ(testing::screen_attribute(picker, 4, 1), testing::HIGHLIGHT);
  EXPECT_TRUE(testing::attributes_are(picker, 4, 2, 80, testing::NORMAL));
  for (int row = 5; row <= 18; ++row) EXPECT_EQ(screen_row(picker, row), row_of("")) << row;
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(screen_text(result, 3, 12, 12), "A");  // the worksheet again
  EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
}

TEST(NameMenu, DeletePickerStopsAtItsEdgesAndABlankPlaceRemovesNothing) {
  run_main_loop(three_names, "/ND{Up}{Left}{Enter}");
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"B", "C"}));
  run_main_loop(three_names, "/ND{Down}{Enter}");
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "B", "C"}));
  run_main_loop(three_names, "/ND{Right}{Right}{Right}{Enter}");
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(NameMenu, ModifyOffersTheReferenceAndTakesTheNewOne) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        add_name(1, "TAX", 2, 12);
        add_name(2, "ZED", 1, 1);
      },
      "/NM{dump}{Enter}{dump}{BS}{BS}{BS}AB30{Enter}");
  EXPECT_EQ(screen_row(parse_dump(result.dumps[0]), 1), row_of("Pick the name you want to modify : "));
  const console::testing::Dump question = parse_dump(result.dumps[1]);
  EXPECT_EQ(screen_row(question, 1), row_of("B12"));
  EXPECT_EQ(screen_row(question, 2), row_of("Change the reference for name :TAX"));
  EXPECT_EQ(slot_entry(1).column, 28);
  EXPECT_EQ(slot_entry(1).row, 30);
  EXPECT_EQ(slot_entry(2).column, 1);
  EXPECT_EQ(screen_row(result, 2), row_of("A 1:"));
}

// A macro's keys reach the menus and the editor: "/", N and C, then the answers.
TEST(NameMenu, AMacroDrivesTheMenus) {
  run_main_loop(
      [] {
        testing::put_value(1, 20, "\"/NCB2{CR}X{CR}");
        add_name(1, "\\A", 1, 20);
      },
      "{Ctrl+A}");
  EXPECT_EQ(listed_names(), (std::vector<std::string>{"X", "\\A"}));
  EXPECT_EQ(slot_entry(1).column, 2);
  EXPECT_EQ(slot_entry(1).row, 2);
}

}  // namespace
}  // namespace velta
