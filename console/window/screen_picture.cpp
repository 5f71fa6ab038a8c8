// Building the triangles of the text screen's picture from the screen model and the glyph atlas.
#include "console/window/screen_picture.h"

#include <algorithm>

namespace console::window {

// Turns a screen state into a flat list of vertices, six per rectangle, that all sample the one
// glyph atlas. A full picture comes from build_picture. For a partial one, changed_cells compares
// two states and their blink phases, and its indices go to build_cells, which repaints just those
// cells. Both builders append through PictureBuilder in drawing order, background before glyph
// before cursor, so the list has to be drawn in sequence with later triangles covering earlier
// ones.
const std::array<Colour, 16> TextPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr std::uint8_t FULL_BLOCK = 219;
constexpr TextAttribute BLINK_BIT = 0x80;

Colour foreground_of(TextAttribute attribute) {
  return TextPalette[attribute & 0x0F];
}
// Three bits only, since the top bit means blinking: 0x9E gives background 1 (blue), foreground 14
// (yellow) and a blinking glyph.
Colour background_of(TextAttribute attribute) {
  return TextPalette[(attribute >> 4) & 0x07];
}

// A character that shows nothing but its background.
bool is_blank(std::uint8_t character) {
  return character == 0 || character == ' ' || character == 255;
}

// Keeps references to the atlas and the vertex list, so both must outlive it. Solid areas and
// glyphs share one texture, which lets them be mixed freely in a single list.
class PictureBuilder {
 public:
  PictureBuilder(const GlyphAtlas& atlas, std::vector<PictureVertex>& vertices)
      : atlas_(atlas), vertices_(vertices) {
    // Plain rectangles sample the middle of the full block's glyph, which is covered everywhere.
    solid_u_ =
        (static_cast<float>(atlas.slot_left(FULL_BLOCK)) + static_cast<float>(atlas.cell_width) / 2.0f) /
        static_cast<float>(atlas.width);
    solid_v_ =
        (static_cast<float>(atlas.slot_top(FULL_BLOCK)) + static_cast<float>(atlas.cell_height) / 2.0f) /
        static_cast<float>(atlas.height);
  }

  void solid(int x0, int y0, int x1, int y1, Colour colour) {
    rectangle(x0, y0, x1, y1, solid_u_, solid_v_, solid_u_, solid_v_, colour);
  }

  // The texture rectangle is the slot without its margin. With 8 by 16 cells the atlas is 160 by
  // 288, and character 65 (column 1, row 4) starts at 11, 73, so u runs from 11/160 to 19/160 and
  // v from 73/288 to 89/288.
  void glyph(int x0, int y0, std::uint8_t character, Colour colour) {
    const float width = static_cast<float>(atlas_.width);
    const float height = static_cast<float>(atlas_.height);
    const int left = atlas_.slot_left(character);
    const int top = atlas_.slot_top(character);
    rectangle(x0, y0, x0 + atlas_.cell_width, y0 + atlas_.cell_height, static_cast<float>(left) / width,
              static_cast<float>(top) / height, static_cast<float>(left + atlas_.cell_width) / width,
              static_cast<float>(top + atlas_.cell_height) / height, colour);
  }

 private:
  void rectangle(int x0, int y0, int x1, int y1, float u0, float v0, float u1, float v1, Colour colour) {
    const auto corner = [&](int x, int y, float u, float v) {
      vertices_.push_back(PictureVertex{static_cast<float>(x), static_cast<float>(y), u, v, colour.red,
                                        colour.green, colour.blue, 255});
    };
    // Two triangles share the diagonal from top left to bottom right and wind the same way. The
    // reserve sizes in the builders count on these six vertices.
    corner(x0, y0, u0, v0);
    corner(x1, y0, u1, v0);
    corner(x1, y1, u1, v1);
    corner(x0, y0, u0, v0);
    corner(x1, y1, u1, v1);
    corner(x0, y1, u0, v1);
  }

  const GlyphAtlas& atlas_;
  std::vector<PictureVertex>& vertices_;
  float solid_u_ = 0;
  float solid_v_ = 0;
};

}  // namespace

std::vector<CursorBand> cursor_bands(int start_line, int end_line, int cell_height) {
  const int cell_lines = end_line < 8 ? 8 : end_line < 14 ? 14 : 16;
  // Clamping keeps bands inside the cell when a line number is beyond its last line; the division
  // rounds down.
  const auto row_of = [&](int line) { return std::clamp(line, 0, cell_lines) * cell_height / cell_lines; };
  if (start_line < 0 || end_line < 0) return {};
  if (start_line <= end_line) return {{row_of(start_line), row_of(end_line + 1)}};
  // A start below the end wraps round into two bands: start 6, end 1 in a 16-pixel cell gives rows
  // 12 to 16 and 0 to 4.
  return {{row_of(start_line), cell_height}, {0, row_of(end_line + 1)}};
}

bool blink_phase_visible(std::int64_t milliseconds) {
  return (milliseconds / BLINK_HALF_PERIOD_MS) % 2 == 0;
}

bool has_blinking_cells(const ScreenState& screen) {
  return std::any_of(screen.cells.begin(), screen.cells.end(), [](const ScreenCell& cell) {
    return (cell.attribute & BLINK_BIT) != 0 && !is_blank(cell.character);
  });
}

std::vector<PictureVertex> build_picture(const ScreenState& screen, const GlyphAtlas& atlas,
                                         bool blink_visible) {
  std::vector<PictureVertex> vertices;
  // At most two rectangles per cell, background and glyph, plus two cursor bands, so the list does
  // not reallocate while it grows.
  vertices.reserve(static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLUMNS) * 12 + 12);
  PictureBuilder builder(atlas, vertices);
  const int w = atlas.cell_width;
  const int h = atlas.cell_height;

  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      const int x = (column - 1) * w;
      const int y = (row - 1) * h;
      builder.solid(x, y, x + w, y + h, background_of(cell.attribute));
    }
  }
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const ScreenCell& cell = screen.at(row, column);
      if (is_blank(cell.character)) continue;
      if ((cell.attribute & BLINK_BIT) != 0 && !blink_visible) continue;
      // Such a glyph could not be seen, so its six vertices are saved.
      if (foreground_of(cell.attribute) == background_of(cell.attribute)) continue;
      builder.glyph((column - 1) * w, (row - 1) * h, cell.character, foreground_of(cell.attribute));
    }
  }
  // Tested before the cell under the cursor is looked up, as the position may lie outside the
  // screen.
  const bool cursor_on_screen = screen.cursor_row >= 1 && screen.cursor_row <= SCREEN_ROWS &&
                                screen.cursor_column >= 1 && screen.cursor_column <= SCREEN_COLUMNS;
  if (screen.cursor_visible && cursor_on_screen) {
    const Colour colour = foreground_of(screen.at(screen.cursor_row, screen.cursor_column).attribute);
    const int x = (screen.cursor_column - 1) * w;
    const int y = (screen.cursor_row - 1) * h;
    for (const CursorBand& band : cursor_bands(screen.cursor_start_line, screen.cursor_end_line, h)) {
      if (band.end_row > band.first_row)
        builder.solid(x, y + band.first_row, x + w, y + band.end_row, colour);
    }
  }
  return vertices;
}

namespace {

bool cursor_shown(const ScreenState& screen) {
  return screen.cursor_visible && screen.cursor_row >= 1 && screen.cursor_row <= SCREEN_ROWS &&
         screen.cursor_column >= 1 && screen.cursor_column <= SCREEN_COLUMNS;
}

// Zero-based, row by row, the numbering that build_cells undoes with / and %. Meaningful only
// while cursor_shown holds.
int cursor_index(const ScreenState& screen) {
  return (screen.cursor_row - 1) * SCREEN_COLUMNS + (screen.cursor_column - 1);
}

bool blinking_glyph(const ScreenCell& cell) {
  return (cell.attribute & BLINK_BIT) != 0 && !is_blank(cell.character);
}

}  // namespace

bool shows_same(const ScreenState& a, const ScreenState& b) {
  if (a.cells != b.cells || cursor_shown(a) != cursor_shown(b)) return false;
  // Both cursors are hidden here, so differences in their position or shape do not matter.
  if (!cursor_shown(a)) return true;
  return a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column &&
         a.cursor_start_line == b.cursor_start_line && a.cursor_end_line == b.cursor_end_line;
}

// Lists the cells to repaint, each once: changed cells in ascending order, then any cursor cells
// not already among them. It reads both states at the same index, so `before` must have at least
// as many cells as `after`.
std::vector<int> changed_cells(const ScreenState& before, bool blink_before, const ScreenState& after,
                               bool blink_after) {
  std::vector<int> cells;
  const bool phase_changed = blink_before != blink_after;
  for (std::size_t index = 0; index < after.cells.size(); ++index) {
    const ScreenCell& cell = after.cells[index];
    // Testing the new cell for blinking is enough, because a cell that has just stopped blinking
    // already differs from its old self.
    if (cell != before.cells[index] || (phase_changed && blinking_glyph(cell))) {
      cells.push_back(static_cast<int>(index));
    }
  }
  const bool cursor_same = cursor_shown(before) == cursor_shown(after) &&
                           (!cursor_shown(after) || (cursor_index(before) == cursor_index(after) &&
                                                     before.cursor_start_line == after.cursor_start_line &&
                                                     before.cursor_end_line == after.cursor_end_line));
  if (!cursor_same) {
    // The old position is repainted to erase the cursor and the new one to draw it. If only the
    // shape changed, both are the same cell and the search below drops the second.
    for (const ScreenState* screen : {&before, &after}) {
      if (!cursor_shown(*screen)) continue;
      const int index = cursor_index(*screen);
      if (std::find(cells.begin(), cells.end(), index) == cells.end()) cells.push_back(index);
    }
  }
  return cells;
}

// Each background fills its whole cell, so the result can be drawn over the previous picture.
// Indices are not checked and must lie within the screen.
std::vector<PictureVertex> build_cells(const ScreenState& screen, const GlyphAtlas& atlas, bool blink_visible,
                                       const std::vector<int>& cells) {
  std::vector<PictureVertex> vertices;
  vertices.reserve(cells.size() * 12 + 12);
  PictureBuilder builder(atlas, vertices);
  const int w = atlas.cell_width;
  const int h = atlas.cell_height;
  const bool cursor_on = cursor_shown(screen);
  for (const int index : cells) {
    const ScreenCell& cell = screen.cells[static_cast<std::size_t>(index)];
    const int x = (index % SCREEN_COLUMNS) * w;
    const int y = (index / SCREEN_COLUMNS) * h;
    builder.solid(x, y, x + w, y + h, background_of(cell.attribute));
    const bool glyph_shows = !is_blank(cell.character) &&
                             ((cell.attribute & BLINK_BIT) == 0 || blink_visible) &&
                             foreground_of(cell.attribute) != background_of(cell.attribute);
    if (glyph_shows) builder.glyph(x, y, cell.character, foreground_of(cell.attribute));
    // The cursor is drawn only if its cell is in the list; a repainted cell under it would
    // otherwise lose it.
    if (cursor_on && index == cursor_index(screen)) {
      const Colour colour = foreground_of(cell.attribute);
      for (const CursorBand& band : cursor_bands(screen.cursor_start_line, screen.cursor_end_line, h)) {
        if (band.end_row > band.first_row)
          builder.solid(x, y + band.first_row, x + w, y + band.end_row, colour);
      }
    }
  }
  return vertices;
}

}  // namespace console::window
