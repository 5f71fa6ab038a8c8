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

// Half a blink period: blinking text shows for this long, then hides for as long.
inline constexpr std::int64_t BLINK_HALF_PERIOD_MS = 448;

// Whether a blinking cell's glyph is shown, by the time in milliseconds.
bool blink_phase_visible(std::int64_t milliseconds);
// Whether any cell of the screen blinks (with a glyph that shows).
bool has_blinking_cells(const ScreenState& screen);

// The triangles of the whole picture: backgrounds first, then glyphs, then the cursor. Blinking glyphs
// are left out while `blink_visible` is false.
std::vector<PictureVertex> build_picture(const ScreenState& screen, const GlyphAtlas& atlas,
                                         bool blink_visible);

// Whether two screens look the same in the window: the same cells, and the cursor hidden in both or
// shown in the same place and shape. Where a hidden cursor stands does not show.
bool shows_same(const ScreenState& a, const ScreenState& b);

// The cells, as indices (row - 1) * 80 + column - 1, whose picture differs between the screen `before`
// drawn in one blink phase and the screen `after` in another: a changed character or colour, a blinking
// glyph when the phase changed, and the cells the cursor left or now covers.
std::vector<int> changed_cells(const ScreenState& before, bool blink_before, const ScreenState& after,
                               bool blink_after);

// The triangles of the given cells alone, each cell complete: its background, its glyph, and the
// cursor when it stands there. For all cells the picture is that of build_picture.
std::vector<PictureVertex> build_cells(const ScreenState& screen, const GlyphAtlas& atlas, bool blink_visible,
                                       const std::vector<int>& cells);

}  // namespace console::window
