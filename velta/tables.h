// The value, formula and name tables: lookup, insertion and removal, the end markers. The store and
// formula operations work on the cursor cell; a caller that works on another cell sets the cursor to
// it for the call and puts it back afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "velta/state.h"

namespace velta {

// True for a cell that sorts before the end marker: columns up to 998 with any row, column 999 with
// rows below 999. No other cell is stored or found.
bool is_usable_cell(std::int16_t column, std::int16_t row);

// The slot of the cell's value entry, or -1: a scan from slot 1 that stops at the first entry in row
// 999, then a search by halves. Given `number`, a found entry also gives its number for the evaluator:
// the value text read as a number and narrowed to a CellValue (a text beyond that range raises 6 at the
// statement that found it); a label reads as 0. `*number` is left alone when the cell is not found.
int find_value_entry(std::int16_t column, std::int16_t row, CellValue* number = nullptr);
// The slot of the cursor cell's formula entry among all MAX_FORMULAS slots, or -1.
int find_formula_entry();
// The slot of the value entry of the cell that the name stands for, or -1 (name not in the list, or its
// cell empty); last_name_slot = the name's slot when the name is found. `number` as find_value_entry.
int find_named_cell(const std::string& name, CellValue* number = nullptr);

// The cursor cell's formula text replaced, or a new entry inserted at its place. A full table, or a cell
// that is not usable, is refused with a beep (false).
bool store_formula(const std::string& text);
// The same for the cursor cell's value text, the text taken from value_text. A replaced entry keeps its
// format; a new one takes the format of the slot it lands in.
bool store_value();

// Removes the value entry of the slot; the later ones move up and `slot` is lowered by 1, so that a
// walk that adds 1 goes on with the entry that moved into the slot.
void delete_value_entry(int& slot);
// Removes the formula entry of the cell of value slot `slot`, if it has one.
void delete_cell_formula(int slot);

// The end markers into slot 1 of both tables, jump_text = "A1", then the redraw.
void init_tables();

}  // namespace velta
