// The picture built from the screen model: backgrounds, glyphs in their colours, blinking, the cursor's
// scan lines scaled to the cell.
#include "console/window/screen_picture.h"

#include <gtest/gtest.h>

namespace console::window {
namespace {

constexpr std::size_t CORNERS = 6;  // two triangles per rectangle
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
    ASSERT_EQ(bands.size(), c.bands.size()) << c.start << "-" << c.end;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].first_row, c.bands[i].first_row) << c.start << "-" << c.end;
      EXPECT_EQ(bands[i].end_row, c.bands[i].end_row) << c.start << "-" << c.end;
    }
  }
}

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
  EXPECT_FLOAT_EQ(vertices[BACKGROUNDS].y, 6.0f * static_cast<float>(atlas_.cell_height) / 8.0f)
      << "the cursor starts at line 6 of 8";
}

TEST_F(Picture, GlyphsAreDrawnInTheirForegroundUnlessHiddenByBlinkOrColour) {
  screen_.cursor_visible = false;
  screen_.at(2, 3) = {'A', 0x0C};
  screen_.at(2, 4) = {'B', 0x9F};  // blinking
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
}  // namespace console::window
