// The screen font of the window: the 256 characters of code page 437 rendered once into one coverage
// picture (the atlas) in cells of the font's size; the box-drawing, block and shade characters are drawn
// from the cell itself so that they join across cells. Also where the font file comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace console::window {

struct FontOptions {
  bool bold = false;        // "bold": each glyph thickened
  bool monochrome = false;  // "monochrome": glyphs without grey edges
};

// Reads a comma-separated option list such as "monospace,bold"; options it does not know change nothing
// ("monospace" among them: the screen is a fixed grid of cells in any case).
FontOptions parse_font_options(const std::string& options);

// One glyph per code page 437 byte, 16 to a row, each in a slot of the cell's size with a one-pixel
// empty margin around it so that a scaled picture never samples a neighbour.
struct GlyphAtlas {
  static constexpr int GLYPHS_PER_ROW = 16;
  static constexpr int MARGIN = 1;

  int cell_width = 0;
  int cell_height = 0;
  int width = 0;  // of the whole picture
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height values: 0 background, 255 foreground

  int slot_left(std::uint8_t character) const;
  int slot_top(std::uint8_t character) const;
  // The coverage of the glyph of a character at a pixel of its cell.
  std::uint8_t at(std::uint8_t character, int x, int y) const;
};

// The atlas of a TrueType (or other scalable) font held in memory, at the given pixel size. Empty when
// the bytes are not a font that can be rendered at that size.
std::optional<GlyphAtlas> render_atlas(const std::vector<unsigned char>& font_file, int pixel_height,
                                       const FontOptions& options);

// An atlas without a font: cells of 8 by 16 pixels in which only the characters drawn from the cell
// itself (lines, blocks, shades) show. The window uses it when no font file can be found at all.
GlyphAtlas fontless_atlas();

// The whole file, or empty when it cannot be read.
std::optional<std::vector<unsigned char>> read_font_file(const std::string& path);

// The file of the face that the font configuration gives for the usual monospaced screen face (its metric
// twin), else for any monospaced face; empty when it has none.
std::string find_monospace_font();

}  // namespace console::window
