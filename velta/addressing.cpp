// Cell references and column letters. A reference is read without any test: the letters are every
// character up to the first digit, the row is the number of the rest; letters count by their codes,
// so small letters and other characters give odd columns rather than failures.
#include "velta/addressing.h"

#include "console/console.h"
#include "velta/state.h"

namespace velta {

namespace {

bool is_digit_character(char character) {
  return character >= '0' && character <= '9';
}

}  // namespace

CellAddress parse_cell_reference(const std::string& text) {
  console::set_place(line::PARSE_CELL_REFERENCE);
  std::size_t letters_end = text.empty() ? 0 : 1;
  while (letters_end < text.size() && !is_digit_character(text[letters_end])) ++letters_end;
  column_letters = text.substr(0, letters_end);
  const std::string row_digits = text.substr(letters_end);
  CellAddress address;
  console::set_place(line::PARSE_REFERENCE_COLUMN);
  address.column = letters_to_column();
  console::set_place(line::PARSE_REFERENCE_ROW);
  address.row = console::to_whole16(console::NumberText::parse(row_digits));
  return address;
}

std::int16_t letters_to_column() {
  console::set_place(line::LETTERS_TO_COLUMN);
  std::int16_t column = 0;
  double place_value = 1;  // 26 to the power of the letter's place from the right
  for (auto position = column_letters.rbegin(); position != column_letters.rend(); ++position) {
    if (*position == '$') continue;
    const int code = static_cast<unsigned char>(*position);
    console::set_place(line::LETTERS_TO_COLUMN_ADD);
    // The sum is kept as a 16-bit whole number after each letter.
    column = console::to_whole16(static_cast<double>(column) + (code - 64) * place_value);
    place_value *= 26;
  }
  return column;
}

const std::string& column_to_letters(std::int16_t column) {
  console::set_place(line::COLUMN_TO_LETTERS);
  column_letters.clear();
  int rest = column;
  if (rest > 702) {
    console::set_place(line::COLUMN_TO_LETTERS_THIRD);
    const int third = (rest - 27) / 676;
    column_letters += static_cast<char>(third + 64);
    rest -= 676 * third;
  }
  if (rest > 26) {
    console::set_place(line::COLUMN_TO_LETTERS_SECOND);
    const int second = (rest - 1) / 26;
    column_letters += static_cast<char>(second + 64);
    rest -= 26 * second;
  }
  console::set_place(line::COLUMN_TO_LETTERS_LAST);
  const int last = rest + 64;
  // A character code below 0 (a column below -64) is an illegal function call.
  if (last < 0 || last > 255) console::RunError::raise(console::run_error::ILLEGAL_FUNCTION_CALL);
  column_letters += static_cast<char>(static_cast<unsigned char>(last));
  return column_letters;
}

bool is_letter(std::string_view text) {
  return text >= std::string_view("A") && text <= std::string_view("Z");
}

bool is_digit(std::string_view text) {
  return text >= std::string_view("0") && text <= std::string_view("9");
}

}  // namespace velta
