// The PC's colours and cursor shapes in terminal terms.
#include "console/terminal/terminal_look.h"

#include <array>

namespace console::terminal {

namespace {

// The PC orders its colours blue, green, red in bits 0 to 2; terminals order them red, green, blue.
constexpr std::array<int, 8> TerminalColourOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int LIGHT_GREY_ON_BLACK = 7;  // the index of foreground 7 on background 0

int colours_per_background(ColourDepth depth) {
  return depth == ColourDepth::sixteen ? 16 : 8;
}

// Pair 0 is the terminal's starting pair; it is made light grey on black, so that the index of that
// colour and pair 0 trade places and 8 by 8 colours fit into 64 pairs.
int swap_with_pair_zero(int index) {
  if (index == LIGHT_GREY_ON_BLACK) return 0;
  if (index == 0) return LIGHT_GREY_ON_BLACK;
  return index;
}

int terminal_colour(int pc_colour) {
  return TerminalColourOfPc[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

}  // namespace

ColourDepth colour_depth(bool has_colours, int colours, int colour_pairs) {
  if (!has_colours) return ColourDepth::none;
  if (colours >= 16 && colour_pairs >= colour_pair_count(ColourDepth::sixteen)) return ColourDepth::sixteen;
  if (colours >= 8 && colour_pairs >= colour_pair_count(ColourDepth::eight)) return ColourDepth::eight;
  return ColourDepth::none;
}

int colour_pair_count(ColourDepth depth) {
  if (depth == ColourDepth::none) return 0;
  return colours_per_background(depth) * 8;
}

PairColours pair_colours(ColourDepth depth, int pair) {
  const int per_background = colours_per_background(depth);
  const int index = swap_with_pair_zero(pair);
  const int pc_foreground = index % per_background;
  const int pc_background = index / per_background;
  return PairColours{terminal_colour(pc_foreground), terminal_colour(pc_background)};
}

CellStyle cell_style(TextAttribute attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::sixteen:
      style.pair = swap_with_pair_zero(background * 16 + foreground);
      break;
    case ColourDepth::eight:
      style.pair = swap_with_pair_zero(background * 8 + (foreground & 7));
      style.bold = (foreground & 8) != 0;
      break;
    case ColourDepth::none:
      style.bold = (foreground & 8) != 0;
      style.reverse = background != 0;
      style.blank = foreground == background;
      break;
  }
  return style;
}

bool same_look(const ScreenCell& a, const ScreenCell& b, ColourDepth depth) {
  if (a == b) return true;
  if (depth == ColourDepth::none) return false;
  const auto is_blank = [](const ScreenCell& cell) {
    return cell.character == 0 || cell.character == ' ' || cell.character == 255;
  };
  return is_blank(a) && a.character == b.character && (a.attribute & 0x70) == (b.attribute & 0x70);
}

CursorLook cursor_look(bool visible, int start_line, int end_line) {
  if (!visible || start_line > end_line) return CursorLook::hidden;
  return end_line - start_line + 1 <= 2 ? CursorLook::underline : CursorLook::block;
}

}  // namespace console::terminal
