// The cell language: what a raw entry means ([FormatCode] header content), the function forms SUM(,
// AVG(, MAX( and MIN(, the four range functions over a rectangle, labels with the date and time, repeat
// cells and invalid entries, and the value and display state that each kind of entry leaves.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "celora/state.h"

namespace celora {

// The starting minimum and maximum of MIN and MAX: 1.7E+38 and -1.7E+38 in single precision.
inline constexpr CellValue RANGE_MIN_SEED = std::bit_cast<CellValue>(std::uint32_t{0x7EFFC99E});
inline constexpr CellValue RANGE_MAX_SEED = std::bit_cast<CellValue>(std::uint32_t{0xFEFFC99E});

// Evaluates the visible cell (column, row): stores its value and sets display_text, display_is_number,
// display_format and display_picture for draw_cell. Its raw text is left as it was.
void evaluate_cell(int column, int row);

// SUM( AVG( MAX( MIN( at character 1 or 2 become the headers + & > <, each dropping the text's last
// character (the closing parenthesis).
std::string rewrite_function_form(std::string text);

// The range function of a working text whose header is "+", "&", ">" or "<": its single-precision
// result, or nothing when the cell fails.
std::optional<CellValue> evaluate_range_function(const std::string& working_text);

// The number picture of a cell: "#########" for the integer format, "######.##" otherwise.
const char* number_picture(std::optional<FormatCode> format);

// What a label shows for the text after its "$": the date (MM-DD-YY) for exactly DATE, the time for
// exactly TIME, else the text itself.
std::string label_text(const std::string& rest);

// What a repeat cell shows for its working text ("\" first): nine copies of the character after the
// "\"; nine blanks when nothing follows it.
std::string repeat_text(const std::string& working_text);

}  // namespace celora
