// Rendering the screen font into its atlas with FreeType (the face read from memory), drawing the line,
// block and shade characters from the cell, and finding a monospaced face through fontconfig.
#include "console/window/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/internal/code_page.h"

namespace console::window {

namespace {

constexpr int MIN_PIXEL_HEIGHT = 1;
constexpr int MAX_PIXEL_HEIGHT = 256;
constexpr int FONTLESS_CELL_WIDTH = 8;
constexpr int FONTLESS_CELL_HEIGHT = 16;

// A cell of the atlas being drawn into.
class CellCanvas {
 public:
  CellCanvas(GlyphAtlas& atlas, std::uint8_t character)
      : atlas_(atlas), left_(atlas.slot_left(character)), top_(atlas.slot_top(character)) {}

  int width() const { return atlas_.cell_width; }
  int height() const { return atlas_.cell_height; }

  void set(int x, int y, std::uint8_t coverage) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;  // glyphs larger than the cell are cut
    atlas_.coverage[static_cast<std::size_t>(top_ + y) * static_cast<std::size_t>(atlas_.width) +
                    static_cast<std::size_t>(left_ + x)] = coverage;
  }
  // Fills the pixels x0 <= x < x1, y0 <= y < y1.
  void fill(int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, height()); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, width()); ++x) set(x, y, 255);
    }
  }

 private:
  GlyphAtlas& atlas_;
  int left_;
  int top_;
};

// The line characters 179 to 218: the kind of line (0 none, 1 single, 2 double) that leaves the cell's
// centre upwards, downwards, to the left and to the right.
struct LineArms {
  int up, down, left, right;
};

constexpr std::uint8_t FIRST_LINE_CHARACTER = 179;
constexpr std::array<LineArms, 40> LineCharacters{{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
    {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
    {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
}};

// Where a line of one arm ends towards the centre, on the axis along that arm. `centre` is the position
// of a single crossing line, `near` and `far` those of a double crossing line's two strokes as seen from
// the arm's own edge. `side` is the kind of the crossing arm on the stroke's side (for a double arm),
// `other_side` the kind on the other side, `opposite` the kind of the arm that continues straight on.
struct ArmEnds {
  int centre, near, far;
};

int single_stroke_end(const ArmEnds& ends, int opposite, int crossing_a, int crossing_b) {
  if (opposite != 0) return ends.centre;
  if (crossing_a == 2 || crossing_b == 2) return (crossing_a != 0 && crossing_b != 0) ? ends.near : ends.far;
  return ends.centre;
}

int double_stroke_end(const ArmEnds& ends, int opposite, int side, int other_side) {
  if (side != 0) return side == 2 ? ends.near : ends.centre;
  if (opposite == 2) return ends.centre;
  return other_side == 2 ? ends.far : ends.centre;
}

void draw_line_character(CellCanvas& canvas, const LineArms& arms, bool bold) {
  const int w = canvas.width();
  const int h = canvas.height();
  const int thickness = std::max(1, w / 10) + (bold ? 1 : 0);
  const int spread = thickness + std::max(1, thickness);  // a double line's strokes at centre +- spread
  const int cx = (w - thickness) / 2;
  const int cy = (h - thickness) / 2;
  const ArmEnds from_top{cy, cy - spread, cy + spread};
  const ArmEnds from_bottom{cy, cy + spread, cy - spread};
  const ArmEnds from_left{cx, cx - spread, cx + spread};
  const ArmEnds from_right{cx, cx + spread, cx - spread};

  // A vertical stroke at x from the top edge down to (and over) a crossing stroke at `end`.
  auto down_to = [&](int x, int end) { canvas.fill(x, 0, x + thickness, end + thickness); };
  auto up_to = [&](int x, int end) { canvas.fill(x, end, x + thickness, h); };
  auto right_to = [&](int y, int end) { canvas.fill(0, y, end + thickness, y + thickness); };
  auto left_to = [&](int y, int end) { canvas.fill(end, y, w, y + thickness); };

  if (arms.up == 1) down_to(cx, single_stroke_end(from_top, arms.down, arms.left, arms.right));
  if (arms.up == 2) {
    down_to(cx - spread, double_stroke_end(from_top, arms.down, arms.left, arms.right));
    down_to(cx + spread, double_stroke_end(from_top, arms.down, arms.right, arms.left));
  }
  if (arms.down == 1) up_to(cx, single_stroke_end(from_bottom, arms.up, arms.left, arms.right));
  if (arms.down == 2) {
    up_to(cx - spread, double_stroke_end(from_bottom, arms.up, arms.left, arms.right));
    up_to(cx + spread, double_stroke_end(from_bottom, arms.up, arms.right, arms.left));
  }
  if (arms.left == 1) right_to(cy, single_stroke_end(from_left, arms.right, arms.up, arms.down));
  if (arms.left == 2) {
    right_to(cy - spread, double_stroke_end(from_left, arms.right, arms.up, arms.down));
    right_to(cy + spread, double_stroke_end(from_left, arms.right, arms.down, arms.up));
  }
  if (arms.right == 1) left_to(cy, single_stroke_end(from_right, arms.left, arms.up, arms.down));
  if (arms.right == 2) {
    left_to(cy - spread, double_stroke_end(from_right, arms.left, arms.up, arms.down));
    left_to(cy + spread, double_stroke_end(from_right, arms.left, arms.down, arms.up));
  }
}

// Draws the characters that must fill or join across cells; false for the other characters.
bool draw_from_cell(CellCanvas& canvas, std::uint8_t character, bool bold) {
  const int w = canvas.width();
  const int h = canvas.height();
  switch (character) {
    case 176:  // light shade: one pixel in four
    case 177:  // medium shade: every other pixel
    case 178:  // dark shade: three pixels in four
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const bool even_x = x % 2 == 0;
          const bool even_y = y % 2 == 0;
          const bool on = character == 176   ? (even_x && even_y)
                          : character == 177 ? (even_x == even_y)
                                             : (even_x || even_y);
          if (on) canvas.set(x, y, 255);
        }
      }
      return true;
    case 219:
      canvas.fill(0, 0, w, h);
      return true;
    case 220:
      canvas.fill(0, h / 2, w, h);
      return true;
    case 221:
      canvas.fill(0, 0, w / 2, h);
      return true;
    case 222:
      canvas.fill(w / 2, 0, w, h);
      return true;
    case 223:
      canvas.fill(0, 0, w, h / 2);
      return true;
    default:
      if (character >= FIRST_LINE_CHARACTER && character < FIRST_LINE_CHARACTER + LineCharacters.size()) {
        draw_line_character(canvas, LineCharacters[character - FIRST_LINE_CHARACTER], bold);
        return true;
      }
      return false;
  }
}

GlyphAtlas empty_atlas(int cell_width, int cell_height) {
  GlyphAtlas atlas;
  atlas.cell_width = cell_width;
  atlas.cell_height = cell_height;
  atlas.width = GlyphAtlas::GLYPHS_PER_ROW * (cell_width + 2 * GlyphAtlas::MARGIN);
  atlas.height = GlyphAtlas::GLYPHS_PER_ROW * (cell_height + 2 * GlyphAtlas::MARGIN);
  atlas.coverage.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height), 0);
  return atlas;
}

// Whole pixels up from a 26.6 fixed-point value.
int ceil_pixels(FT_Pos value) {
  return static_cast<int>((value + 63) / 64);
}

// Copies a rendered glyph into its cell, its origin at `pen_x` on the baseline `baseline`.
void copy_bitmap(CellCanvas& canvas, const FT_GlyphSlot slot, int pen_x, int baseline) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int left = pen_x + slot->bitmap_left;
  const int top = baseline - slot->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      std::uint8_t value = 0;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        value = (line[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        value = line[column];
      }
      if (value != 0) canvas.set(left + static_cast<int>(column), top + static_cast<int>(row), value);
    }
  }
}

// FreeType's library and face, released on every way out.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::vector<unsigned char>& bytes) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
      face_ = nullptr;
    }
  }
  ~FreeTypeFace() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

std::string lower_trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  std::string result = text.substr(first, last - first + 1);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// The file of a font pattern when the face is scalable and, if asked, monospaced.
std::string usable_file(FcPattern* font, bool need_monospace) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return {};
  if (need_monospace) {
    int spacing = FC_PROPORTIONAL;
    if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch || spacing < FC_MONO) return {};
  }
  std::string path(reinterpret_cast<const char*>(file));
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string{};
}

// The pattern of a family name, with the configuration's substitutions applied.
FcPattern* family_pattern(FcConfig* config, const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (pattern == nullptr) return nullptr;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

}  // namespace

FontOptions parse_font_options(const std::string& options) {
  FontOptions result;
  std::istringstream list(options);
  std::string item;
  while (std::getline(list, item, ',')) {
    const std::string option = lower_trimmed(item);
    if (option == "bold") result.bold = true;
    if (option == "monochrome") result.monochrome = true;
  }
  return result;
}

int GlyphAtlas::slot_left(std::uint8_t character) const {
  return (character % GLYPHS_PER_ROW) * (cell_width + 2 * MARGIN) + MARGIN;
}

int GlyphAtlas::slot_top(std::uint8_t character) const {
  return (character / GLYPHS_PER_ROW) * (cell_height + 2 * MARGIN) + MARGIN;
}

std::uint8_t GlyphAtlas::at(std::uint8_t character, int x, int y) const {
  return coverage[static_cast<std::size_t>(slot_top(character) + y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(slot_left(character) + x)];
}

std::optional<GlyphAtlas> render_atlas(const std::vector<unsigned char>& font_file, int pixel_height,
                                       const FontOptions& options) {
  if (font_file.empty() || pixel_height < MIN_PIXEL_HEIGHT || pixel_height > MAX_PIXEL_HEIGHT) {
    return std::nullopt;
  }
  FreeTypeFace holder(font_file);
  const FT_Face face = holder.get();
  if (face == nullptr || !FT_IS_SCALABLE(face)) return std::nullopt;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_height)) != 0) return std::nullopt;

  const FT_Int32 load_flags = options.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  const FT_Render_Mode render_mode = options.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;

  // The cell: the face's ascent and descent high, one advance of the regular glyphs wide (thickened
  // glyphs keep the regular grid).
  const int baseline = ceil_pixels(face->size->metrics.ascender);
  const int cell_height = std::max(1, baseline + ceil_pixels(-face->size->metrics.descender));
  int cell_width = 0;
  if (FT_Load_Char(face, 'M', load_flags) == 0)
    cell_width = static_cast<int>((face->glyph->advance.x + 32) / 64);
  if (cell_width <= 0) cell_width = ceil_pixels(face->size->metrics.max_advance);
  if (cell_width <= 0) return std::nullopt;

  GlyphAtlas atlas = empty_atlas(cell_width, cell_height);
  for (int byte = 0; byte < 256; ++byte) {
    const auto character = static_cast<std::uint8_t>(byte);
    CellCanvas canvas(atlas, character);
    if (draw_from_cell(canvas, character, options.bold)) continue;
    const FT_UInt glyph_index = FT_Get_Char_Index(face, cp437_to_unicode(character));
    if (glyph_index == 0) continue;  // the face has no such glyph: the cell stays blank
    if (FT_Load_Glyph(face, glyph_index, load_flags) != 0) continue;
    const int advance = static_cast<int>((face->glyph->advance.x + 32) / 64);
    if (options.bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, render_mode) != 0) continue;
    copy_bitmap(canvas, face->glyph, (cell_width - advance) / 2, baseline);
  }
  return atlas;
}

GlyphAtlas fontless_atlas() {
  GlyphAtlas atlas = empty_atlas(FONTLESS_CELL_WIDTH, FONTLESS_CELL_HEIGHT);
  for (int byte = 0; byte < 256; ++byte) {
    CellCanvas canvas(atlas, static_cast<std::uint8_t>(byte));
    draw_from_cell(canvas, static_cast<std::uint8_t>(byte), false);
  }
  return atlas;
}

std::optional<std::vector<unsigned char>> read_font_file(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

std::string find_monospace_font() {
  // A configuration of its own, released afterwards: the lookup happens once or twice in a run, and
  // nothing of the library stays behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  std::string found;
  if (FcPattern* pattern = family_pattern(config, "Courier New")) {
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      found = usable_file(match, true);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  if (found.empty()) {
    if (FcPattern* pattern = family_pattern(config, "monospace")) {
      FcResult result = FcResultNoMatch;
      if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont && found.empty(); ++i) found = usable_file(fonts->fonts[i], true);
        FcFontSetDestroy(fonts);
      }
      FcPatternDestroy(pattern);
    }
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace console::window
