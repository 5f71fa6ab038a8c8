// The picture of the text screen in the window, as the renderer draws it: one coloured rectangle per cell
// for its background, one textured rectangle per visible glyph, and the cursor. Built from a copy of the
// screen model and the glyph atlas, in pixels of an 80 by 25 grid of the atlas's cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/internal/backend.h"
#include "console/window/glyph_atlas.h"

namespace console::window {

struct Colour {
  std::uint8_t red, green, blue;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The 16 colours of the text screen, by colour number.
extern const std::array<Colour, 16> TextPalette;

// One corner of a triangle: position in grid pixels, place in the atlas (0 to 1), colour.
struct PictureVertex {
  float x, y;
  float u, v;
  std::uint8_t red, green, blue, alpha;
};

// The scan lines of a cell that the cursor covers: first_row <= y < end_row in pixels of a cell of
// `cell_height`. The start and end lines count in a cell of 8 lines when the end is below 8 (the colour
// adapter's shapes), of 14 lines up to 13 (the monochrome ones), of 16 lines beyond. A start after the end
// gives two pieces, as on the adapters: from the start to the bottom and from the top to the end.
struct CursorBand {
  int first_row, end_row;
};
std::vector<CursorBand> cursor_bands(int start_line, int end_line, int cell_height);

// Whether a blinking cell's glyph is shown, by the time in milliseconds.
bool blink_phase_visible(std::int64_t milliseconds);
// Whether any cell of the screen blinks (with a glyph that shows).
bool has_blinking_cells(const ScreenState& screen);

// The triangles of the whole picture: backgrounds first, then glyphs, then the cursor. Blinking glyphs
// are left out while `blink_visible` is false.
std::vector<PictureVertex> build_picture(const ScreenState& screen, const GlyphAtlas& atlas,
                                         bool blink_visible);

}  // namespace console::window
