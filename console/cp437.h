// The code page 437 characters that the programs draw with by name: the single-line box, the double
// vertical line, and the block and shade characters.
#pragma once

namespace console::cp437 {

inline constexpr char BOX_TOP_LEFT = '\xDA';
inline constexpr char BOX_TOP_RIGHT = '\xBF';
inline constexpr char BOX_BOTTOM_LEFT = '\xC0';
inline constexpr char BOX_BOTTOM_RIGHT = '\xD9';
inline constexpr char BOX_HORIZONTAL = '\xC4';
inline constexpr char BOX_VERTICAL = '\xB3';
inline constexpr char DOUBLE_VERTICAL = '\xBA';
inline constexpr char FULL_BLOCK = '\xDB';
inline constexpr char LOWER_HALF_BLOCK = '\xDC';
inline constexpr char LEFT_HALF_BLOCK = '\xDD';
inline constexpr char MEDIUM_SHADE = '\xB1';

}  // namespace console::cp437
