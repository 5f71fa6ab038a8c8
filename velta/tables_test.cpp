// The value, formula and name tables: the sorted insertion with its format rule, removal, the end
// marker, the two-step lookup with its blind spot in row 999, names, and the refusals of a full table
// and of cells after the end marker.
#include "velta/tables.h"

#include <gtest/gtest.h>

#include "velta/test_support.h"

namespace velta {
namespace {

using testing::put_formula;
using testing::put_value;
using testing::run_on_worksheet;

// The column comes first, as in the tables: {2, 1} is B1 and {1, 2} is A2.
struct Cell {
  int column;
  int row;
};

// Checks the table from slot 1 without gaps: cell i of the list must stand in slot i + 1, because
// slot 0 is not used. Slots beyond the marker are not looked at, so leftovers there do not fail
// the check.
void expect_value_slots(const std::vector<Cell>& cells) {
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const ValueEntry& entry = value_table[index + 1];
    EXPECT_EQ(entry.column, cells[index].column) << "slot " << index + 1;
    EXPECT_EQ(entry.row, cells[index].row) << "slot " << index + 1;
  }
  // The marker must follow the last entry directly; for an empty list that is slot 1, where
  // init_tables puts it. Its empty text has to travel with it when insertions and removals move
  // it.
  const ValueEntry& marker = value_table[cells.size() + 1];
  EXPECT_EQ(marker.column, TABLE_END_MARK);
  EXPECT_EQ(marker.row, TABLE_END_MARK);
  EXPECT_EQ(marker.text, "");
  EXPECT_EQ(value_count, static_cast<int>(cells.size()));
}

TEST(ValueTable, EntriesStayInCellOrderBeforeTheEndMarker) {
  run_on_worksheet([] {
    expect_value_slots({});
    put_value(1, 1, "1");
    put_value(2, 1, "2");
    // A2 sorts before B1 because the column decides first, so it takes slot 2 and pushes B1 to
    // slot 3 and the marker to slot 4.
    put_value(1, 2, "3");
    expect_value_slots({{1, 1}, {1, 2}, {2, 1}});
    EXPECT_EQ(value_table[2].text, "3");
  });
}

// store_value copies the later entries down one slot whole, then overwrites only column, row and
// text in the slot it freed. The format and decimals left there therefore belong to both the new
// entry and the one that moved on.
TEST(ValueTable, NewEntryTakesTheFormatOfTheSlotItLandsIn) {
  run_on_worksheet([] {
    put_value(2, 1, "7");
    value_table[1].format_code = format::DOLLAR;
    value_table[1].decimals = 2;
    put_value(1, 5, "5");  // lands in B1's old slot
    EXPECT_EQ(value_table[1].column, 1);
    EXPECT_EQ(value_table[1].format_code, format::DOLLAR);
    EXPECT_EQ(value_table[1].decimals, 2);
    EXPECT_EQ(value_table[2].format_code, format::DOLLAR);  // B1 moved with its format
    put_value(3, 1, "9");                                   // the end marker's slot: General with 3 decimals
    EXPECT_EQ(value_table[3].column, 3);
    EXPECT_EQ(value_table[3].format_code, format::GENERAL);
    EXPECT_EQ(value_table[3].decimals, 3);
    // Replacing a text keeps the format.
    value_table[3].format_code = format::COMMA;
    put_value(3, 1, "10");
    EXPECT_EQ(value_table[3].text, "10");
    EXPECT_EQ(value_table[3].format_code, format::COMMA);
    EXPECT_EQ(value_count, 3);
  });
}

TEST(ValueTable, RemovingTheOnlyEntryLeavesTheMarkerInSlotOne) {
  run_on_worksheet([] {
    put_value(1, 1, "1");
    // Filling the last slot by hand shows both ends of the removal: its contents are copied into
    // slot MAX_VALUES - 1, then only text, column and row are cleared in the last slot itself.
    value_table[MAX_VALUES] = ValueEntry{5, 5, "stale", 4, 1};
    int slot = 1;
    delete_value_entry(slot);
    // Slot 1 lowered to 0 lets a walk that adds 1 visit slot 1 again, which now holds whatever
    // followed the removed entry.
    EXPECT_EQ(slot, 0);
    expect_value_slots({});
    const ValueEntry& last = value_table[MAX_VALUES];
    EXPECT_EQ(last.column, 0);
    EXPECT_EQ(last.row, 0);
    EXPECT_EQ(last.text, "");
    EXPECT_EQ(last.format_code, 4);  // format and decimals stay
    EXPECT_EQ(last.decimals, 1);
  });
}

TEST(ValueTable, LookupScansToRowNineHundredNinetyNineThenSearchesByHalves) {
  run_on_worksheet([] {
    // The only entry in row 999 stands in slot 1, which the search never looks at.
    put_value(1, 999, "4");
    // The scan breaks at slot 1 before comparing the cell. The search then starts with low 1 and
    // high 2, rounds 1.5 to 2, finds the marker there and cannot narrow further, so it gives -1.
    EXPECT_EQ(find_value_entry(1, 999), -1);
    put_value(1, 1, "1");
    // A1 pushes the entry to slot 2. The scan still stops there, but the search begins with low 1
    // and high 3, and its first middle is 2.
    EXPECT_EQ(find_value_entry(1, 999), 2);
    // These eight entries take slots 3 to 10, behind the row 999 entry that stops the scan, so
    // only the search can reach them. For B9 the middles are 6, 8 (8.5 rounded to even) and 10.
    for (int row = 2; row <= 9; ++row) put_value(2, static_cast<std::int16_t>(row), std::to_string(row));
    EXPECT_EQ(find_value_entry(1, 1), 1);
    for (int row = 2; row <= 9; ++row) {
      const int slot = find_value_entry(2, static_cast<std::int16_t>(row));
      ASSERT_NE(slot, -1) << row;
      EXPECT_EQ(value_table[static_cast<std::size_t>(slot)].text, std::to_string(row));
    }
    // Both missing cells sort after B9: low climbs to 10 while high stays 11, and the next middle,
    // 10.5 rounded to 10, changes neither bound, which ends the search.
    EXPECT_EQ(find_value_entry(3, 1), -1);
    EXPECT_EQ(find_value_entry(2, 10), -1);
  });
}

TEST(ValueTable, LookupGivesTheEvaluatorTheNumber) {
  run_on_worksheet([] {
    put_value(1, 1, "5");
    put_value(1, 2, "\"Total");
    // Storing keeps the text as it is, so a number too large for a CellValue goes in without an
    // error; only a lookup that asks for the number fails.
    put_value(1, 3, "1E39");
    put_value(1, 999, "1E39");
    CellValue number = -1;
    EXPECT_EQ(find_value_entry(1, 1, &number), 1);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(find_value_entry(1, 2, &number), 2);
    EXPECT_EQ(number, 0);  // a label reads as 0
    // A value that no lookup here would give shows that a miss leaves the variable untouched; 0
    // could be mistaken for a label's number.
    number = -1;
    EXPECT_EQ(find_value_entry(1, 4, &number), -1);
    EXPECT_EQ(number, -1);
    // A text beyond a single's range fails at the statement that found it: the scan or the search.
    console::RunError error = testing::run_error_of([&] { find_value_entry(1, 3, &number); });
    EXPECT_EQ(error.number, 6);
    EXPECT_EQ(error.place, line::FIND_VALUE_SCAN_FOUND);
    // A999 is in slot 4, where the scan breaks, so the search finds it through middles 3 and 4 and
    // the error carries the other place.
    error = testing::run_error_of([&] { find_value_entry(1, 999, &number); });
    EXPECT_EQ(error.number, 6);
    EXPECT_EQ(error.place, line::FIND_VALUE_SEARCH_FOUND);
    // Drawing never asks for the number.
    EXPECT_EQ(find_value_entry(1, 3), 3);
  });
}

TEST(ValueTable, FullTableRefusesWithABeepAndKeepsItsMarker) {
  const console::HeadlessResult result = run_on_worksheet([] {
    for (int row = 1; row <= MAX_VALUES - 1; ++row) {
      ASSERT_TRUE(put_value(1, static_cast<std::int16_t>(row), "1"));
    }
    EXPECT_EQ(value_count, MAX_VALUES - 1);
    EXPECT_FALSE(put_value(2, 1, "2"));
    // Row 0 would sort into slot 1, so the refusal depends on the count and not on where the new
    // entry would land.
    EXPECT_FALSE(put_value(1, 0, "2"));
    // store_value tests for the same cell before it tests for a full table, so no slot is needed
    // and no beep sounds.
    EXPECT_TRUE(put_value(1, 7, "7"));  // a replacement still goes in
    EXPECT_EQ(value_count, MAX_VALUES - 1);
    EXPECT_EQ(value_table[MAX_VALUES].column, TABLE_END_MARK);
    EXPECT_EQ(value_table[MAX_VALUES].row, TABLE_END_MARK);
  });
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 2);
}

TEST(CellTables, CellsAfterTheEndMarkerAreRefusedAndReadEmpty) {
  const console::HeadlessResult result = run_on_worksheet([] {
    EXPECT_TRUE(is_usable_cell(998, 32767));
    EXPECT_TRUE(is_usable_cell(999, 998));
    // Only the upper end is limited; negative columns and row 0 pass.
    EXPECT_TRUE(is_usable_cell(-5, 0));
    EXPECT_FALSE(is_usable_cell(999, 999));
    EXPECT_FALSE(is_usable_cell(1000, 1));
    EXPECT_FALSE(put_value(999, 999, "1"));
    EXPECT_FALSE(put_value(1000, 1, "1"));
    EXPECT_FALSE(put_formula(999, 999, "1"));
    EXPECT_EQ(value_count, 0);
    EXPECT_EQ(formula_count, 0);
    // The end marker itself is no cell.
    EXPECT_EQ(find_value_entry(999, 999), -1);
    cursor_column = 999;
    cursor_row = 999;
    // The formula lookup compares every slot without a marker test, so here too is_usable_cell
    // alone keeps the marker in slot 1 from being returned.
    EXPECT_EQ(find_formula_entry(), -1);
    cursor_column = 1;
    cursor_row = 1;
    EXPECT_TRUE(put_value(999, 998, "1"));
    EXPECT_EQ(find_value_entry(999, 998), 1);
  });
  // One beep for each of the three refused stores; the lookups that give -1 are silent.
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 3);
}

TEST(FormulaTable, StoreReplacesOrInsertsAndLookupSeesEverySlot) {
  run_on_worksheet([] {
    put_formula(2, 1, "A1+1");
    put_formula(1, 1, "B1");
    put_formula(1, 1, "B1*2");
    EXPECT_EQ(formula_count, 2);
    EXPECT_EQ(formula_table[1].text, "B1*2");
    EXPECT_EQ(formula_table[2].text, "A1+1");
    EXPECT_EQ(formula_table[3].column, TABLE_END_MARK);
    // A stale entry after the marker is still found.
    formula_table[7] = FormulaEntry{4, 4, "OLD"};
    cursor_column = 4;
    cursor_row = 4;
    // The marker is in slot 3 and formula_count is 2, but find_formula_entry consults neither and
    // runs through to MAX_FORMULAS.
    EXPECT_EQ(find_formula_entry(), 7);
    cursor_column = 5;
    EXPECT_EQ(find_formula_entry(), -1);
  });
}

TEST(FormulaTable, DeletingACellsFormulaLeavesTheLastSlotAsItWas) {
  run_on_worksheet([] {
    put_value(1, 1, "3");
    put_value(2, 2, "4");
    put_formula(1, 1, "1+2");
    put_formula(2, 2, "2+2");
    formula_table[MAX_FORMULAS] = FormulaEntry{9, 9, "LAST"};
    cursor_column = 5;
    cursor_row = 6;
    // The argument is a slot of the value table, here A1's. The routine borrows the cursor to find
    // that cell's formula, which is why the cursor starts on a cell with no entry and must come
    // back to it.
    delete_cell_formula(1);
    EXPECT_EQ(cursor_column, 5);
    EXPECT_EQ(cursor_row, 6);
    EXPECT_EQ(formula_count, 1);
    EXPECT_EQ(formula_table[1].text, "2+2");
    EXPECT_EQ(formula_table[2].column, TABLE_END_MARK);
    // Removal copies each later slot up by one but does not clear the last, unlike
    // delete_value_entry, so the entry now stands twice.
    EXPECT_EQ(formula_table[MAX_FORMULAS - 1].text, "LAST");
    EXPECT_EQ(formula_table[MAX_FORMULAS].text, "LAST");
    delete_cell_formula(1);  // A1 has no formula any more
    EXPECT_EQ(formula_count, 1);
  });
}

TEST(FormulaTable, FullTableRefusesWithABeep) {
  const console::HeadlessResult result = run_on_worksheet([] {
    for (int row = 1; row <= MAX_FORMULAS - 1; ++row) {
      ASSERT_TRUE(put_formula(1, static_cast<std::int16_t>(row), "1"));
    }
    // This cell would go into slot 1 and push the marker out of the last slot; the row 3 store
    // below replaces a text and still succeeds.
    EXPECT_FALSE(put_formula(1, 0, "2"));
    EXPECT_TRUE(put_formula(1, 3, "3"));
    EXPECT_EQ(formula_count, MAX_FORMULAS - 1);
    EXPECT_EQ(formula_table[MAX_FORMULAS].column, TABLE_END_MARK);
  });
  EXPECT_EQ(console::testing::parse_dump(result.dumps.back()).beeps, 1);
}

TEST(NameTable, FindNamedCell) {
  run_on_worksheet([] {
    testing::add_name(1, "TAX", 2, 2);
    testing::add_name(2, "EMPTY", 3, 3);
    testing::add_name(3, "TAX", 4, 4);
    put_value(2, 2, "10");
    put_value(4, 4, "20");
    CellValue number = 0;
    EXPECT_EQ(find_named_cell("TAX", &number), find_value_entry(2, 2));
    EXPECT_EQ(number, 10);  // the first of two equal names
    EXPECT_EQ(last_name_slot, 1);
    // The name is found, so last_name_slot moves to 2 even though C3 has no value entry and the
    // result is -1.
    EXPECT_EQ(find_named_cell("EMPTY"), -1);
    EXPECT_EQ(last_name_slot, 2);
    EXPECT_EQ(find_named_cell("tax"), -1);  // case counts
    // The list ends at the first empty name.
    testing::add_name(5, "LATE", 4, 4);
    EXPECT_EQ(find_named_cell("LATE"), -1);
  });
}

}  // namespace
}  // namespace velta
