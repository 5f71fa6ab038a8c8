// The nine characters of a cell's field: a label, a bar graph, an improper fraction, a real number or a
// number through its picture, and the overflow marker for a number that does not fit; also the number
// and fraction texts that printing shares with the screen.
#pragma once

#include <string>

#include "console/console.h"

namespace celora {

inline constexpr const char* OVERFLOW_MARKER = ">>>>>>>>>";
inline constexpr const char* PLAIN_PICTURE = "######.##";
inline constexpr const char* INTEGER_PICTURE = "#########";
// The windows build's scratch file in the current folder, which holds the last number formatted.
inline constexpr const char* SCRATCH_FILE_NAME = "FORMAT.$$$";

// Prints the field of the cell just evaluated (display_text, display_is_number, display_format,
// display_picture) at the cursor in the current colours: exactly CELL_WIDTH characters.
void draw_cell();
// The field that draw_cell prints.
std::string cell_field();

// The improper fraction of x: an optional "-", the numerator digits, "/", the denominator digits.
std::string fraction_text(console::CellValue x);
// The text of the number that `text` holds through the picture, or the overflow marker when it does not
// fit; the number is read with a 64-bit significand so that the picture's rounding follows its decimals.
std::string format_number(const std::string& text, const std::string& picture);

// Bar graph field: up to nine "*" for the whole part of the value (none below 0, nine from 9 on).
std::string bar_field(double value);
// Fraction field: the fraction right-aligned, or the overflow marker from nine characters on.
std::string fraction_field(console::CellValue value);
// The text cut or padded with blanks to the width (a string field of a picture).
std::string text_field(const std::string& text, int width);

}  // namespace celora
