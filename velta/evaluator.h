// The expression evaluator: numbers, cell references, names, @SUM and @AVE, parentheses and the six
// operators, strictly from left to right; the range walk shared with the Range command; and the split
// of a typed range into its two corner texts.
#pragma once

#include <cstdint>

#include "velta/state.h"

namespace velta {

// The value of the formula in edit_text (which gains one blank at its end). The expression error shows
// its message, waits for a key and gives the value reached so far.
CellValue evaluate_formula();

// The operations of the range walk.
enum class RangeOperation { set_entry_format = 1, delete_cell = 2, add_to_sum = 3, add_to_sum_and_count = 4 };

// What a range walk works with: the format and decimals to set (set_entry_format), the sum and count
// it gives back (add_to_sum, add_to_sum_and_count).
struct RangeWalk {
  double format_code = 0;
  double decimals = 0;
  CellValue sum = 0;
  std::int16_t count = 0;
};

// Applies the operation to every value entry of the rectangle, column by column.
void walk_range(std::int16_t first_column, std::int16_t first_row, std::int16_t last_column,
                std::int16_t last_row, RangeOperation operation, RangeWalk& walk);

// first_corner_text and last_corner_text from edit_text (both the whole text when it has no comma).
void split_range_text();

}  // namespace velta
