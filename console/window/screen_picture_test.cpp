// The picture built from the screen model: backgrounds, glyphs in their colours, blinking, the cursor's
// scan lines scaled to the cell.
#include "console/window/screen_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace console::window {
namespace {

// Checks the picture code without opening a window: screens are filled in by hand, turned into
// vertices or lists of changed cells, and compared with expected numbers. The palette, cursor
// bands and blink phase are tested alone first, since the picture tests then lean on them for
// their colours and positions. Those tests find a rectangle by its place in the vertex vector, so
// they depend on backgrounds coming before glyphs and the cursor coming last. The last tests tie
// the partial redraw to the full one.
constexpr std::size_t CORNERS = 6;  // two triangles per rectangle
// 25 * 80 * 6 = 12000 vertices, blank cells included, so this is also the index of the first
// vertex after the backgrounds.
constexpr std::size_t BACKGROUNDS = static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLUMNS) * CORNERS;

TEST(TextPalette, HasTheTextScreensSixteenColours) {
  EXPECT_EQ(TextPalette[0], (Colour{0, 0, 0}));
  EXPECT_EQ(TextPalette[1], (Colour{0, 0, 0xAA}));
  EXPECT_EQ(TextPalette[6], (Colour{0xAA, 0x55, 0}));
  EXPECT_EQ(TextPalette[7], (Colour{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(TextPalette[8], (Colour{0x55, 0x55, 0x55}));
  EXPECT_EQ(TextPalette[14], (Colour{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(TextPalette[15], (Colour{0xFF, 0xFF, 0xFF}));
}

TEST(CursorBands, ScaleTheScanLinesToTheCell) {
  struct Case {
    int start, end, cell_height;
    std::vector<CursorBand> bands;
  };
  // The end line is inclusive, and scaling rounds down: 6 to 7 in a cell of 23 gives 6 * 23 / 8 =
  // 17 and (7 + 1) * 23 / 8 = 23. A negative start gives no band.
  const Case cases[] = {
      {6, 7, 16, {{12, 16}}},  // the colour adapter's underline, in a cell of 8 lines
      {3, 7, 16, {{6, 16}}},   // its lower half
      {6, 7, 23, {{17, 23}}},
      {0, 7, 23, {{0, 23}}},
      {11, 12, 14, {{11, 13}}},  // the monochrome adapter's underline, in a cell of 14 lines
      {6, 12, 28, {{12, 26}}},
      {13, 15, 32, {{26, 32}}},         // lines beyond 13 count in a cell of 16
      {7, 6, 16, {{14, 16}, {0, 14}}},  // start after end: two pieces
      {-1, 7, 16, {}},
  };
  for (const Case& c : cases) {
    const auto bands = cursor_bands(c.start, c.end, c.cell_height);
    // Stops here on a mismatch, since the loop below indexes the expected bands by the actual
    // count.
    ASSERT_EQ(bands.size(), c.bands.size()) << c.start << "-" << c.end;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].first_row, c.bands[i].first_row) << c.start << "-" << c.end;
      EXPECT_EQ(bands[i].end_row, c.bands[i].end_row) << c.start << "-" << c.end;
    }
  }
}

// With a half period of 448 ms, 400 falls in the first half (shown), 500 in the second (hidden)
// and 1000 in the third, from 896 to 1343 (shown again).
TEST(BlinkPhase, AlternatesAboutTwiceASecond) {
  EXPECT_TRUE(blink_phase_visible(0));
  EXPECT_TRUE(blink_phase_visible(400));
  EXPECT_FALSE(blink_phase_visible(500));
  EXPECT_TRUE(blink_phase_visible(1000));
}

class Picture : public ::testing::Test {
 protected:
  GlyphAtlas atlas_ = fontless_atlas();
  ScreenState screen_;
};

TEST_F(Picture, HasABackgroundForEveryCellAndTheCursor) {
  screen_.at(1, 1).attribute = 0x1E;
  const auto vertices = build_picture(screen_, atlas_, true);
  ASSERT_EQ(vertices.size(), BACKGROUNDS + CORNERS)
      << "blank cells add no glyph; the cursor is one rectangle";
  EXPECT_EQ(vertices[0].blue, 0xAA) << "the first cell's background is blue";
  EXPECT_EQ(vertices[CORNERS].blue, 0) << "the next one's is black";
  const auto& cursor = vertices.back();
  EXPECT_EQ((Colour{cursor.red, cursor.green, cursor.blue}), TextPalette[14])
      << "the cursor takes the foreground";
  // Bands are whole pixels, so this equality needs a cell height divisible by 4.
  EXPECT_FLOAT_EQ(vertices[BACKGROUNDS].y, 6.0f * static_cast<float>(atlas_.cell_height) / 8.0f)
      << "the cursor starts at line 6 of 8";
}

TEST_F(Picture, GlyphsAreDrawnInTheirForegroundUnlessHiddenByBlinkOrColour) {
  // Without the cursor, whatever follows the backgrounds is glyphs.
  screen_.cursor_visible = false;
  screen_.at(2, 3) = {'A', 0x0C};
  screen_.at(2, 4) = {'B', 0x9F};  // blinking
  // Foreground equals background, so no glyph is emitted and only two of the three letters count.
  screen_.at(2, 5) = {'C', 0x11};  // blue on blue
  const auto shown = build_picture(screen_, atlas_, true);
  ASSERT_EQ(shown.size(), BACKGROUNDS + 2 * CORNERS);
  const PictureVertex& corner = shown[BACKGROUNDS];
  EXPECT_EQ((Colour{corner.red, corner.green, corner.blue}), TextPalette[12]);
  EXPECT_FLOAT_EQ(corner.x, 2.0f * static_cast<float>(atlas_.cell_width));
  EXPECT_FLOAT_EQ(corner.y, 1.0f * static_cast<float>(atlas_.cell_height));
  EXPECT_FLOAT_EQ(corner.u, static_cast<float>(atlas_.slot_left('A')) / static_cast<float>(atlas_.width));
  EXPECT_EQ(build_picture(screen_, atlas_, false).size(), BACKGROUNDS + CORNERS)
      << "the blinking glyph hides";
  EXPECT_TRUE(has_blinking_cells(screen_));
  screen_.at(2, 4) = {' ', 0x9F};
  EXPECT_FALSE(has_blinking_cells(screen_)) << "a blinking blank shows no change";
}

}  // namespace
TEST(ChangedCells, OnlyWhatShowsCounts) {
  ScreenState before;
  before.cursor_visible = false;
  ScreenState after = before;
  after.cursor_row = 12;  // a hidden cursor moves: nothing shows
  EXPECT_TRUE(shows_same(before, after));
  EXPECT_TRUE(changed_cells(before, true, after, true).empty());
  after.at(2, 3) = {'A', 0x07};
  EXPECT_FALSE(shows_same(before, after));
  // Row 2, column 3 is index (2 - 1) * 80 + 3 - 1 = 82.
  EXPECT_EQ(changed_cells(before, true, after, true), (std::vector<int>{80 + 2}));
  // The cursor shown, then moved: the cell it left and the one it covers.
  before = after;
  before.cursor_visible = after.cursor_visible = true;
  before.cursor_row = after.cursor_row = 1;
  before.cursor_column = 5;
  after.cursor_column = 6;
  EXPECT_FALSE(shows_same(before, after));
  EXPECT_EQ(changed_cells(before, true, after, true), (std::vector<int>{4, 5}));
  // A blink phase changes only the blinking glyphs.
  after = before;
  after.at(25, 80) = {'B', 0x8F};
  // A blinking blank looks the same in both phases, so only its neighbour, the last cell (1999),
  // may be reported.
  after.at(25, 79) = {' ', 0x8F};
  before = after;
  EXPECT_EQ(changed_cells(before, true, after, false), (std::vector<int>{24 * 80 + 79}));
}

TEST(ChangedCells, AllCellsDrawnOneByOneMakeTheWholePicture) {
  const GlyphAtlas atlas = fontless_atlas();
  ScreenState screen;
  for (std::size_t index = 0; index < screen.cells.size(); ++index) {
    // Staying below 128 keeps the blink bit clear while covering each pairing of 8 backgrounds
    // with 16 foregrounds.
    screen.cells[index] = {static_cast<std::uint8_t>('A' + index % 26),
                           static_cast<TextAttribute>(index % 128)};
  }
  screen.cursor_row = 3;
  screen.cursor_column = 7;
  std::vector<int> all(screen.cells.size());
  for (std::size_t index = 0; index < all.size(); ++index) all[index] = static_cast<int>(index);
  // The two builders may emit rectangles in different orders, so vertices are compared as a
  // multiset, which still catches a missing or doubled one. Alpha is not compared.
  const auto rectangles = [](const std::vector<PictureVertex>& vertices) {
    std::multiset<std::tuple<float, float, float, float, int>> set;
    for (const PictureVertex& vertex : vertices) {
      set.insert(
          {vertex.x, vertex.y, vertex.u, vertex.v, vertex.red << 16 | vertex.green << 8 | vertex.blue});
    }
    return set;
  };
  const std::vector<PictureVertex> cells = build_cells(screen, atlas, true, all);
  EXPECT_EQ(rectangles(cells), rectangles(build_picture(screen, atlas, true)));
  // Index 166 is the cursor's cell; its attribute 166 % 128 = 0x26 has differing colours, so its
  // glyph shows and three rectangles of 6 vertices result.
  EXPECT_EQ(build_cells(screen, atlas, true, {2 * 80 + 6}).size(), 18u) << "background, glyph, cursor";
}

}  // namespace console::window
