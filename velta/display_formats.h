// The Dollar, General, Percent and Comma formats: a value entry's number drawn through the picture that
// its format code, its decimals and the column width give.
#pragma once

#include <cstdint>
#include <string>

namespace velta {

// The picture of a format at a width and decimals (empty for a code that draws nothing).
std::string format_picture_for(std::int16_t format_code, std::int16_t decimals, int width);
// The number of value slot `slot` drawn by its format code in `width` characters, to the screen at the
// cursor or to the printer.
void draw_number(int slot, int width);

}  // namespace velta
