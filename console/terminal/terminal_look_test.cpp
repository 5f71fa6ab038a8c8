// Colours and cursor shapes in terminal terms: every colour byte reaches its own pair with the right
// colours, the bright half becomes bold on 8 colours, and the cursor's scan lines pick a shape.
#include "console/terminal/terminal_look.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace console::terminal {
namespace {

// The terminal's number of each PC colour 0 to 7 (blue, green, cyan, red, magenta, brown, grey).
constexpr int TERMINAL_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Walks all 128 attributes without blink and goes both ways: cell_style picks a pair and
// pair_colours must turn that pair back into the same colours.
TEST(TerminalLook, SixteenColoursGiveEachColourPairItsOwnPair) {
  std::set<int> pairs;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // The background fills bits 4 to 6 and the foreground bits 0 to 3, so the blink bit stays 0.
      const auto attribute = static_cast<TextAttribute>(background << 4 | foreground);
      const CellStyle style = cell_style(attribute, ColourDepth::sixteen);
      ASSERT_GE(style.pair, 0);
      ASSERT_LT(style.pair, colour_pair_count(ColourDepth::sixteen));
      pairs.insert(style.pair);
      EXPECT_FALSE(style.bold);
      EXPECT_FALSE(style.blank);
      const PairColours colours = pair_colours(ColourDepth::sixteen, style.pair);
      // The bright bit passes through unchanged: foreground 9 is 1 with the bright bit and becomes
      // 4 + 8 = 12.
      EXPECT_EQ(colours.foreground, TERMINAL_OF_PC[foreground & 7] + (foreground & 8)) << int{attribute};
      EXPECT_EQ(colours.background, TERMINAL_OF_PC[background]) << int{attribute};
    }
  }
  // 128 different values, all within 0 to 127, mean that no pair is shared or left over.
  EXPECT_EQ(pairs.size(), 128u);
  // Attribute 0x07 has index 7, which trades places with pair 0.
  EXPECT_EQ(cell_style(0x07, ColourDepth::sixteen).pair, 0) << "the starting pair is light grey on black";
}

TEST(TerminalLook, EightColoursShowTheBrightHalfInBoldAndFitSixtyFourPairs) {
  EXPECT_EQ(colour_pair_count(ColourDepth::eight), 64);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attribute = static_cast<TextAttribute>(background << 4 | foreground);
      const CellStyle style = cell_style(attribute, ColourDepth::eight);
      ASSERT_LT(style.pair, 64);
      // Foregrounds 8 apart share a pair and differ in bold: 0x17 and 0x1F both have index 1 * 8 +
      // 7 = 15.
      EXPECT_EQ(style.bold, foreground >= 8) << int{attribute};
      const PairColours colours = pair_colours(ColourDepth::eight, style.pair);
      EXPECT_EQ(colours.foreground, TERMINAL_OF_PC[foreground & 7]) << int{attribute};
      EXPECT_EQ(colours.background, TERMINAL_OF_PC[background]) << int{attribute};
    }
  }
}

TEST(TerminalLook, BlinkIsTheTopBitAtEveryDepth) {
  for (const ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight, ColourDepth::none}) {
    EXPECT_TRUE(cell_style(0x8F, depth).blink);
    EXPECT_FALSE(cell_style(0x0F, depth).blink);
    // The two attributes differ in the top bit alone, which must not leak into the background.
    EXPECT_EQ(cell_style(0x9E, depth).pair, cell_style(0x1E, depth).pair);
  }
}

TEST(TerminalLook, MonochromeUsesReverseBoldAndBlanks) {
  // The style fields are pair, bold, blink, reverse, blank. The pair stays 0, any background other
  // than 0 gives reverse, and equal colours give blank.
  const std::pair<TextAttribute, CellStyle> cases[] = {
      {0x07, {0, false, false, false, false}}, {0x0F, {0, true, false, false, false}},
      {0x70, {0, false, false, true, false}},  {0x00, {0, false, false, false, true}},
      {0x87, {0, false, true, false, false}},
  };
  for (const auto& [attribute, style] : cases) {
    EXPECT_EQ(cell_style(attribute, ColourDepth::none), style) << int{attribute};
  }
}

TEST(TerminalLook, ColourDepthFollowsColoursAndPairs) {
  EXPECT_EQ(colour_depth(true, 256, 65536), ColourDepth::sixteen);
  EXPECT_EQ(colour_depth(true, 16, 256), ColourDepth::sixteen);
  EXPECT_EQ(colour_depth(true, 8, 64), ColourDepth::eight);
  // Plenty of colours, but 64 pairs are fewer than the 128 that sixteen colours need, so the depth
  // drops to eight.
  EXPECT_EQ(colour_depth(true, 256, 64), ColourDepth::eight);
  EXPECT_EQ(colour_depth(true, 8, 32), ColourDepth::none);
  EXPECT_EQ(colour_depth(false, 0, 0), ColourDepth::none);
}

// The height is end - start + 1: 6 to 7 is two lines, 3 to 7 is five. The last row has its start
// past its end and hides the cursor.
TEST(TerminalLook, CursorShapeFollowsItsScanLines) {
  EXPECT_EQ(cursor_look(true, 6, 7), CursorLook::underline);    // the colour screen's cursor
  EXPECT_EQ(cursor_look(true, 11, 12), CursorLook::underline);  // the monochrome one
  EXPECT_EQ(cursor_look(true, 3, 7), CursorLook::block);        // the lower half
  EXPECT_EQ(cursor_look(true, 0, 7), CursorLook::block);
  EXPECT_EQ(cursor_look(true, 7, 7), CursorLook::underline);
  EXPECT_EQ(cursor_look(false, 6, 7), CursorLook::hidden);
  EXPECT_EQ(cursor_look(true, 8, 7), CursorLook::hidden);
}

TEST(TerminalLook, BlanksLookTheSameInAnyForegroundOnTheirBackground) {
  for (const ColourDepth depth : {ColourDepth::sixteen, ColourDepth::eight}) {
    EXPECT_TRUE(same_look({' ', 0x02}, {' ', 0x07}, depth));
    EXPECT_TRUE(same_look({0, 0x1E}, {0, 0x91}, depth)) << "blinking does not show on a blank";
    EXPECT_FALSE(same_look({' ', 0x02}, {' ', 0x12}, depth)) << "another background";
    EXPECT_FALSE(same_look({' ', 0x07}, {255, 0x07}, depth)) << "another character";
    EXPECT_FALSE(same_look({'x', 0x02}, {'x', 0x07}, depth));
  }
  EXPECT_FALSE(same_look({' ', 0x02}, {' ', 0x07}, ColourDepth::none));
  EXPECT_TRUE(same_look({'x', 0x07}, {'x', 0x07}, ColourDepth::none));
}

}  // namespace
}  // namespace console::terminal
