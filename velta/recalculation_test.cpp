// F9 end to end: every formula once in table order, old values read where a later formula has not run
// yet, a new value entry for a formula without one, the expression error that lets the walk go on,
// and a run-time failure that stops it halfway.
#include "velta/recalculation.h"

#include <gtest/gtest.h>

#include <string>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::put_formula;
using testing::put_value;
using testing::run_main_loop;
using testing::screen_text;
using testing::value_at;

std::string value_text_at(std::int16_t column, std::int16_t row) {
  const ValueEntry* entry = value_at(column, row);
  return entry == nullptr ? "<none>" : entry->text;
}

// A1 = B1 and B1 = A1+1: the table order is A1, then B1.
void crossed_formulas() {
  put_value(1, 1, "1");
  put_formula(1, 1, "B1");
  put_value(2, 1, "5");
  put_formula(2, 1, "A1+1");
}

TEST(Recalculation, EachFormulaOnceInTableOrder) {
  const console::HeadlessResult once = run_main_loop(crossed_formulas, "{F9}");
  EXPECT_EQ(value_text_at(1, 1), "5");  // B1's old value
  EXPECT_EQ(value_text_at(2, 1), "6");  // A1's new one
  EXPECT_EQ(screen_text(once, 4, 7, 26), "    5.000     6.000 ");
  EXPECT_EQ(screen_text(once, 1, 1, 44), std::string(44, ' '));  // the wait notice is gone
  EXPECT_EQ(screen_text(once, 1, 74, 78), "READY");
  run_main_loop(crossed_formulas, "{F9}{F9}");
  EXPECT_EQ(value_text_at(1, 1), "6");
  EXPECT_EQ(value_text_at(2, 1), "7");
}

TEST(Recalculation, AFormulaWithoutAValueEntryGetsOne) {
  run_main_loop(
      [] {
        put_value(1, 1, "2");
        put_formula(1, 5, "A1*4");  // no value entry yet
        put_formula(3, 1, "A5+1");
      },
      "{F9}");
  EXPECT_EQ(value_text_at(1, 5), "8");
  EXPECT_EQ(value_text_at(3, 1), "9");
  EXPECT_EQ(value_count, 3);
  EXPECT_EQ(value_table[2].column, 1);
  EXPECT_EQ(value_table[2].row, 5);
  EXPECT_EQ(cursor_column, 1);
  EXPECT_EQ(cursor_row, 1);
}

TEST(Recalculation, TheExpressionErrorStoresItsValueAndTheWalkGoesOn) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        put_formula(1, 1, "3+Z9");
        put_formula(2, 1, "10");
      },
      "{F9}{dump}k");
  EXPECT_EQ(screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, 17), "EXPRESSION ERROR!");
  EXPECT_EQ(value_text_at(1, 1), "3");
  EXPECT_EQ(value_text_at(2, 1), "10");
}

TEST(Recalculation, AFailureStopsTheWalkWithTheFormulasBeforeItDone) {
  const console::HeadlessResult result = run_main_loop(
      [] {
        put_value(1, 1, "0");
        put_formula(1, 1, "1+1");
        put_value(2, 1, "0");
        put_formula(2, 1, "1/0");
        put_value(3, 1, "0");
        put_formula(3, 1, "5");
      },
      "{F9}{dump}k");
  const std::string message = "ERROR 11 IN LINE 4770   PRESS ANY KEY TO CONTINUE";
  EXPECT_EQ(
      screen_text(console::testing::parse_dump(result.dumps[0]), 1, 1, static_cast<int>(message.size())),
      message);
  EXPECT_EQ(value_text_at(1, 1), "2");
  EXPECT_EQ(value_text_at(2, 1), "0");
  EXPECT_EQ(value_text_at(3, 1), "0");
}

TEST(Recalculation, TheMacroWordRecalcRunsIt) {
  run_main_loop(
      [] {
        crossed_formulas();
        put_value(5, 5, "\"{RECALC}");
        testing::add_name(1, "\\R", 5, 5);
      },
      "{Ctrl+R}");
  EXPECT_EQ(value_text_at(1, 1), "5");
  EXPECT_EQ(value_text_at(2, 1), "6");
}

}  // namespace
}  // namespace velta
