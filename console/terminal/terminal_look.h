// How a screen cell's colours and the cursor are shown on a terminal: the PC's 16 colours as colour
// pairs (the 8 bright ones as bold where the terminal has only 8), blinking, the look of a monochrome
// terminal, and the cursor's scan lines as one of the shapes a terminal offers.
#pragma once

#include "console/types.h"

namespace console::terminal {

// What a terminal can show: 16 colours, 8 colours (the bright half by bold), or none.
enum class ColourDepth { sixteen, eight, none };

// The colour depth that a terminal of this many colours and colour pairs offers.
ColourDepth colour_depth(bool has_colours, int colours, int colour_pairs);

// Number of colour pairs the depth uses; pairs 0 to count - 1. Pair 0 stands for light grey on black.
int colour_pair_count(ColourDepth depth);

// The terminal's colour numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white,
// plus 8 for the bright ones) of one colour pair.
struct PairColours {
  int foreground;
  int background;
};
PairColours pair_colours(ColourDepth depth, int pair);

// How one cell is written.
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool blank =
      false;  // the character is not shown (same colour in front and behind on a monochrome terminal)
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
CellStyle cell_style(TextAttribute attribute, ColourDepth depth);

// Whether a cell on the terminal looks as another: equal, or both blanks (the characters 0, 32 and
// 255, which show only their background) on the same background, whatever their foregrounds and
// blinking. On a monochrome terminal, where the foreground decides whether a character is hidden,
// only equal cells look the same.
bool same_look(const ScreenCell& a, const ScreenCell& b, ColourDepth depth);

// The cursor as the terminal draws it.
enum class CursorLook { hidden, underline, block };

// A cursor of two scan lines or fewer is an underline, a taller one a block; a start line below the
// end line draws nothing.
CursorLook cursor_look(bool visible, int start_line, int end_line);

}  // namespace console::terminal
