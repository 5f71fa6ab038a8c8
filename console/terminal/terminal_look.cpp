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

ScreenState terminal_view(const ScreenState& screen, ColourDepth depth) {
  ScreenState view = screen;
  // On a monochrome terminal the foreground decides whether a character is hidden: left as it is.
  if (depth == ColourDepth::none) return view;
  const auto is_blank = [](const ScreenCell& cell) {
    return cell.character == 0 || cell.character == ' ' || cell.character == 255;
  };
  const auto background_of = [](const ScreenCell& cell) { return cell.attribute & 0x70; };
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    // The foreground of the first character to the right across blanks of one background, by column.
    std::array<int, SCREEN_COLUMNS + 2> right{};
    right[SCREEN_COLUMNS + 1] = -1;
    for (int column = SCREEN_COLUMNS; column >= 1; --column) {
      const ScreenCell& cell = screen.at(row, column);
      const bool joins_right = column < SCREEN_COLUMNS && is_blank(screen.at(row, column + 1)) &&
                               background_of(screen.at(row, column + 1)) == background_of(cell);
      if (!is_blank(cell)) {
        right[static_cast<std::size_t>(column)] = cell.attribute & 0x0F;
      } else if (column < SCREEN_COLUMNS &&
                 background_of(screen.at(row, column + 1)) == background_of(cell) &&
                 (joins_right || !is_blank(screen.at(row, column + 1)))) {
        right[static_cast<std::size_t>(column)] = right[static_cast<std::size_t>(column + 1)];
      } else {
        right[static_cast<std::size_t>(column)] = -1;
      }
    }
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      ScreenCell& cell = view.at(row, column);
      if (!is_blank(cell)) continue;
      const int background = background_of(cell);
      int foreground = 0x07;
      if (column > 1 && background_of(view.at(row, column - 1)) == background) {
        foreground = view.at(row, column - 1).attribute & 0x0F;
      } else if (right[static_cast<std::size_t>(column)] >= 0) {
        foreground = right[static_cast<std::size_t>(column)];
      }
      cell.attribute = static_cast<TextAttribute>(background | foreground);
    }
  }
  return view;
}

CursorLook cursor_look(bool visible, int start_line, int end_line) {
  if (!visible || start_line > end_line) return CursorLook::hidden;
  return end_line - start_line + 1 <= 2 ? CursorLook::underline : CursorLook::block;
}

}  // namespace console::terminal
