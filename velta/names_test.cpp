// The order of the name list: the insertion rule of define_name, the shifts of insert_name_at and
// remove_name_at, and a full list.
#include "velta/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "velta/state.h"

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
  for (int slot = 1; slot <= MAX_NAMES; ++slot) name_table[static_cast<std::size_t>(slot)].name = std::string(1, 'Z');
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

}  // namespace
}  // namespace velta
