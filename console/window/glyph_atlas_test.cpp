// The screen font's atlas: the options, the font file, the glyphs FreeType renders, and the line, block
// and shade characters drawn from the cell so that they meet their neighbours.
#include "console/window/glyph_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace console::window {
namespace {

// Checks the path from option text and font bytes to finished atlas pixels. Tests on the
// `RenderedAtlas` fixture look for a monospaced font on the machine and are skipped where there is
// none; the plain tests need no font and use `fontless_atlas`. Glyphs are judged by pixel counts
// and coverage sums, which leave room for different fonts. Line characters are judged by how many
// strokes touch each cell edge, with one table of cases run over both kinds of atlas.
struct OptionCase {
  const char* text;
  bool bold;
  bool monochrome;
};

TEST(FontOptions, AreReadFromACommaSeparatedList) {
  // Matching is on whole items after trimming and lower-casing, so " Bold " counts while
  // "boldface" and "mono" change nothing.
  const OptionCase cases[] = {
      {"", false, false},         {"monospace", false, false}, {"monospace,bold", true, false},
      {" Bold ", true, false},    {"monochrome", false, true}, {"bold,monochrome", true, true},
      {"boldface", false, false}, {"mono", false, false},
  };
  for (const OptionCase& c : cases) {
    const FontOptions options = parse_font_options(c.text);
    EXPECT_EQ(options.bold, c.bold) << '"' << c.text << '"';
    EXPECT_EQ(options.monochrome, c.monochrome) << '"' << c.text << '"';
  }
}

TEST(FontFile, IsReadWholeOrNotAtAll) {
  EXPECT_FALSE(read_font_file(""));
  EXPECT_FALSE(read_font_file("/no/such/folder/cour.ttf"));
  EXPECT_FALSE(read_font_file(std::filesystem::temp_directory_path().string())) << "a folder is no font file";
}

class RenderedAtlas : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the bodies can rely on
  // `bytes_` holding a whole font file.
  void SetUp() override {
    const std::string file = find_monospace_font();
    if (file.empty()) GTEST_SKIP() << "no monospaced font on this machine";
    auto read = read_font_file(file);
    ASSERT_TRUE(read) << file;
    bytes_ = std::move(*read);
  }
  GlyphAtlas render(const FontOptions& options, int pixel_height = 20) {
    auto atlas = render_atlas(bytes_, pixel_height, options);
    EXPECT_TRUE(atlas);
    // EXPECT_TRUE does not stop the test, so after a failed render the callers still get an atlas
    // whose cells they can index.
    return atlas ? *atlas : fontless_atlas();
  }
  std::vector<unsigned char> bytes_;
};

// Counts every pixel that is not background, however faint, so a grey edge weighs as much as a
// solid one.
int covered_pixels(const GlyphAtlas& atlas, std::uint8_t character) {
  int covered = 0;
  for (int y = 0; y < atlas.cell_height; ++y) {
    for (int x = 0; x < atlas.cell_width; ++x) covered += atlas.at(character, x, y) != 0;
  }
  return covered;
}

// Sums the values instead of counting pixels, so thickening shows even where it only darkens grey
// edges.
long total_coverage(const GlyphAtlas& atlas, std::uint8_t character) {
  long total = 0;
  for (int y = 0; y < atlas.cell_height; ++y) {
    for (int x = 0; x < atlas.cell_width; ++x) total += atlas.at(character, x, y);
  }
  return total;
}

TEST_F(RenderedAtlas, HasCellsOfTheFontsSizeAndItsGlyphs) {
  const GlyphAtlas atlas = render({});
  EXPECT_GE(atlas.cell_width, 8);
  EXPECT_LE(atlas.cell_width, 16);
  EXPECT_GE(atlas.cell_height, 20);
  EXPECT_LE(atlas.cell_height, 30);
  EXPECT_EQ(atlas.coverage.size(),
            static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height));
  EXPECT_GT(covered_pixels(atlas, 'A'), 10);
  EXPECT_GT(covered_pixels(atlas, 0xE1), 10) << "the sharp s, from the upper half of the code page";
  EXPECT_EQ(covered_pixels(atlas, ' '), 0);
  EXPECT_EQ(covered_pixels(atlas, 0), 0);
  EXPECT_EQ(covered_pixels(atlas, 219), atlas.cell_width * atlas.cell_height)
      << "the full block fills the cell";
  EXPECT_GT(render({}, 40).cell_height, atlas.cell_height);
}

TEST_F(RenderedAtlas, BoldThickensAndMonochromeLeavesNoGreyEdges) {
  const GlyphAtlas normal = render({});
  const GlyphAtlas bold = render({true, false});
  const GlyphAtlas monochrome = render({false, true});
  // The cell width is taken from the advance of 'M' before any glyph is thickened, which is why
  // both widths agree.
  EXPECT_EQ(bold.cell_width, normal.cell_width) << "bold glyphs keep the grid";
  EXPECT_GT(total_coverage(bold, 'l'), total_coverage(normal, 'l'));
  // Scans the whole picture; margins, lines, blocks and shades hold only 0 or 255, so grey can
  // come only from rendered glyphs.
  auto has_grey = [](const GlyphAtlas& atlas) {
    return std::any_of(atlas.coverage.begin(), atlas.coverage.end(),
                       [](std::uint8_t v) { return v != 0 && v != 255; });
  };
  EXPECT_TRUE(has_grey(normal));
  EXPECT_FALSE(has_grey(monochrome));
  EXPECT_GT(covered_pixels(monochrome, 'A'), 10);
}

TEST_F(RenderedAtlas, RefusesWhatItCannotRender) {
  EXPECT_FALSE(render_atlas({}, 20, {}));
  EXPECT_FALSE(render_atlas(std::vector<unsigned char>(1000, 'x'), 20, {})) << "not a font";
  // The bytes are a real font here, so the pixel height alone causes the refusal.
  EXPECT_FALSE(render_atlas(bytes_, 0, {}));
  EXPECT_FALSE(render_atlas(bytes_, -20, {}));
}

// Which edges of the cell a line character reaches, and with how many strokes.
struct Edges {
  int up, down, left, right;
  friend bool operator==(const Edges&, const Edges&) = default;
};

// GoogleTest prints both sides of a failed EXPECT_EQ through this operator.
std::ostream& operator<<(std::ostream& out, const Edges& e) {
  return out << "up " << e.up << " down " << e.down << " left " << e.left << " right " << e.right;
}

// Counts runs of covered pixels along row `fixed`, or along column `fixed` when `horizontal_edge`
// is false. In the 8 by 16 cell, character 205 has one-pixel strokes at rows 5 and 9, so column 0
// gives two runs and row 0 none.
int strokes_along(const GlyphAtlas& atlas, std::uint8_t character, bool horizontal_edge, int fixed) {
  const int length = horizontal_edge ? atlas.cell_width : atlas.cell_height;
  int strokes = 0;
  bool inside = false;
  for (int i = 0; i < length; ++i) {
    const bool covered =
        horizontal_edge ? atlas.at(character, i, fixed) != 0 : atlas.at(character, fixed, i) != 0;
    if (covered && !inside) ++strokes;
    inside = covered;
  }
  return strokes;
}

Edges edges_of(const GlyphAtlas& atlas, std::uint8_t character) {
  // The order must follow the fields of `Edges`: top row, bottom row, left column, right column.
  return {strokes_along(atlas, character, true, 0),
          strokes_along(atlas, character, true, atlas.cell_height - 1),
          strokes_along(atlas, character, false, 0),
          strokes_along(atlas, character, false, atlas.cell_width - 1)};
}

void expect_line_edges(const GlyphAtlas& atlas) {
  struct Case {
    std::uint8_t character;
    Edges edges;
  };
  const Case cases[] = {
      {196, {0, 0, 1, 1}},  // horizontal
      {179, {1, 1, 0, 0}},  // vertical
      {218, {0, 1, 0, 1}},  // down and right
      {191, {0, 1, 1, 0}},  // down and left
      {192, {1, 0, 0, 1}},  // up and right
      {217, {1, 0, 1, 0}},  // up and left
      {197, {1, 1, 1, 1}},  // vertical and horizontal
      {205, {0, 0, 2, 2}},  // double horizontal
      {201, {0, 2, 0, 2}},  // double down and right
      {188, {2, 0, 2, 0}},  // double up and left
      {206, {2, 2, 2, 2}},  // double vertical and horizontal
      {216, {1, 1, 2, 2}},  // vertical single and horizontal double
      {199, {2, 2, 0, 1}},  // vertical double and right single
      {209, {0, 1, 2, 2}},  // down single and horizontal double
      {183, {0, 2, 1, 0}},  // down double and left single
  };
  for (const Case& c : cases)
    EXPECT_EQ(edges_of(atlas, c.character), c.edges) << "character " << int{c.character};
}

TEST(LineCharacters, ReachTheEdgesTheirNamesSay) {
  expect_line_edges(fontless_atlas());
}

TEST_F(RenderedAtlas, LineCharactersComeFromTheCellInTheFontsCells) {
  // Bold adds one pixel to each stroke: in a cell 12 wide the thickness is 2 and a double vertical
  // line covers columns 1-2 and 9-10, still two runs.
  expect_line_edges(render({true, false}));
}

TEST(BlockCharacters, FillTheirPartOfTheCell) {
  const GlyphAtlas atlas = fontless_atlas();
  // 8 by 16 gives 128 pixels, so the halves are 64 and the shades 32, 64 and 96, all without
  // rounding.
  const int area = atlas.cell_width * atlas.cell_height;
  EXPECT_EQ(covered_pixels(atlas, 219), area);
  EXPECT_EQ(covered_pixels(atlas, 220), area / 2);
  EXPECT_EQ(covered_pixels(atlas, 223), area / 2);
  // Upper and lower halves cover equally many pixels; the corner pixel tells them apart, as it
  // does left from right.
  EXPECT_EQ(atlas.at(223, 0, 0), 255);
  EXPECT_EQ(atlas.at(220, 0, 0), 0);
  EXPECT_EQ(atlas.at(221, 0, 0), 255);
  EXPECT_EQ(atlas.at(222, 0, 0), 0);
  EXPECT_EQ(covered_pixels(atlas, 176), area / 4);
  EXPECT_EQ(covered_pixels(atlas, 177), area / 2);
  EXPECT_EQ(covered_pixels(atlas, 178), area * 3 / 4);
  EXPECT_EQ(covered_pixels(atlas, 'A'), 0) << "without a font only the cell's own characters show";
}

}  // namespace
}  // namespace console::window
