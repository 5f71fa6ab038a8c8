// Cell references and column letters: "AB12" to a column and a row and back, and the two character
// tests of formulas and references.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velta {

struct CellAddress {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

// The column and row of a reference text, without any test; column_letters = the letters (everything
// before the first digit, the first character whatever it is). A "$" is passed over.
CellAddress parse_cell_reference(const std::string& text);
// The column of column_letters (bijective base 26; a "$" is passed over).
std::int16_t letters_to_column();
// column_letters = the letters of the column; returns them.
const std::string& column_to_letters(std::int16_t column);
// "A" <= text <= "Z" and "0" <= text <= "9", compared as texts by character code.
bool is_letter(std::string_view text);
bool is_digit(std::string_view text);

}  // namespace velta
