// The one place where the two builds of Celora differ: the windows build (grid of 100 by 100, a window
// with a title and a TrueType font, numbers formatted through a scratch file) and the DOS build, chosen
// by the compile definition CELORA_DOS_BUILD (grid of 56 by 56, its own title row, numbers formatted
// through a record of the null device, the free-memory message, the shell message, no key wait after a
// fatal error, the DOS platform's arithmetic).
#pragma once

#include <string_view>

#include "console/console.h"

namespace celora::build {

#ifdef CELORA_DOS_BUILD
inline constexpr bool IS_DOS = true;
#else
inline constexpr bool IS_DOS = false;
#endif

// The platform flavour the program is written for: number reading, line ends, arithmetic failures and
// the fatal end (the windows flavour waits for a key after "Press any key to continue") follow it.
inline constexpr console::Flavour FLAVOUR = IS_DOS ? console::Flavour::dos : console::Flavour::windows;

// Columns and rows of the grid.
inline constexpr int GRID_SIZE = IS_DOS ? 56 : 100;

// The program's name on row 1 (columns 1 to 29, or 1 to 30 in the DOS build).
inline constexpr std::string_view TITLE_ROW_TEXT =
    IS_DOS ? "CELORA 4.5 BRAMBLEY LOFT WORKS" : "CELORA-64 BRAMBLEY LOFT WORKS";

// The windows build runs in a window: it sets the window's title and loads its screen font at start.
inline constexpr bool HAS_WINDOW = !IS_DOS;
inline constexpr std::string_view WINDOW_TITLE = "CELORA 45 for Veyl";
inline constexpr std::string_view FONT_FOLDER_VARIABLE = "SYSTEMROOT";
inline constexpr std::string_view FONT_FILE_IN_FOLDER = "\\Fonts\\cour.ttf";
inline constexpr int FONT_PIXEL_HEIGHT = 20;
inline constexpr std::string_view FONT_OPTIONS = "monospace,bold";

// How a number's picture text is obtained: written to and read back from the scratch file "FORMAT.$$$"
// in the current folder, or printed into and read back from a 24-byte record of the null device.
enum class NumberRoute { scratch_file, null_record };
inline constexpr NumberRoute NUMBER_ROUTE = IS_DOS ? NumberRoute::null_record : NumberRoute::scratch_file;

// F11: the DOS build shows the free text space; the windows build has nothing to show.
inline constexpr bool SHOWS_FREE_MEMORY = IS_DOS;
// F8: the DOS build clears the screen and shows "Type EXIT to return" before the interpreter, and has no
// key wait after it; the windows build waits for a key after the interpreter.
inline constexpr bool SHELL_SHOWS_EXIT_MESSAGE = IS_DOS;
inline constexpr bool SHELL_WAITS_FOR_KEY = !IS_DOS;

}  // namespace celora::build
