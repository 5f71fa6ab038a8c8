// The sixteen colours by name, for TextConsole::set_colors and set_foreground: 0 to 7 serve as
// foreground and background, 8 to 15 as foreground; BLINK added to a foreground makes it blink.
#pragma once

namespace console::color {

inline constexpr int BLACK = 0;
inline constexpr int BLUE = 1;
inline constexpr int GREEN = 2;
inline constexpr int CYAN = 3;
inline constexpr int RED = 4;
inline constexpr int MAGENTA = 5;
inline constexpr int BROWN = 6;
inline constexpr int LIGHT_GRAY = 7;
inline constexpr int DARK_GRAY = 8;
inline constexpr int LIGHT_BLUE = 9;
inline constexpr int LIGHT_GREEN = 10;
inline constexpr int LIGHT_CYAN = 11;
inline constexpr int LIGHT_RED = 12;
inline constexpr int LIGHT_MAGENTA = 13;
inline constexpr int YELLOW = 14;
inline constexpr int WHITE = 15;
inline constexpr int BLINK = 16;

}  // namespace console::color
