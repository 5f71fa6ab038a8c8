// The pictures of the four display formats by width and decimals.
#include "velta/display_formats.h"

#include <gtest/gtest.h>

#include "velta/state.h"

namespace velta {
namespace {

// Apart from dollar, each picture here is exactly as long as its column is wide and ends in a
// blank, so the whole-number places are what remains: general at width 8 has 8 - 3 - 2 = 3, and
// percent has one fewer for its sign. Dollar is one character shorter than the column.
TEST(DisplayFormats, PicturesAtTheDefaultDecimals) {
  const struct {
    int width;
    const char* dollar;
    const char* general;
    const char* percent;
    const char* comma;
  } cases[] = {
      {8, "$###.##", "###.### ", "##.###% ", "###.### "},
      {9, "$,###.##", "####.### ", "###.###% ", " ###.### "},
      {10, "$#,###.##", "#####.### ", "####.###% ", "#,###.### "},
      {11, "$##,###.##", "######.### ", "#####.###% ", "##,###.### "},
      {12, "$###,###.##", "#######.### ", "######.###% ", "###,###.### "},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(format_picture_for(format::DOLLAR, DEFAULT_DECIMALS, each.width), each.dollar) << each.width;
    EXPECT_EQ(format_picture_for(format::GENERAL, DEFAULT_DECIMALS, each.width), each.general) << each.width;
    EXPECT_EQ(format_picture_for(format::PERCENT, DEFAULT_DECIMALS, each.width), each.percent) << each.width;
    // Where a grouping comma would come first, as at width 9, this format has a blank, while
    // dollar keeps the comma: "$,###.##".
    EXPECT_EQ(format_picture_for(format::COMMA, DEFAULT_DECIMALS, each.width), each.comma) << each.width;
  }
}

TEST(DisplayFormats, DecimalsAndWideColumns) {
  // Dollar takes no decimals and is at most 19 characters; the others keep their whole base picture.
  EXPECT_EQ(format_picture_for(format::DOLLAR, 0, 30), "$###,###,###,###.##");
  // General stops at 13 whole-number places, so width 30 gives only 15 characters; the point stays
  // even with no decimals.
  EXPECT_EQ(format_picture_for(format::GENERAL, 0, 30), "#############. ");
  EXPECT_EQ(format_picture_for(format::GENERAL, 1, 4), "#.# ");
  EXPECT_EQ(format_picture_for(format::PERCENT, 5, 30), "#############.#####% ");
  EXPECT_EQ(format_picture_for(format::COMMA, 2, 30), "###,###,###,###.## ");
  EXPECT_EQ(format_picture_for(format::COMMA, 0, 3), "#. ");
  // Pictures that cannot be built.
  EXPECT_EQ(format_picture_for(format::DOLLAR, 3, 1), "");
  EXPECT_EQ(format_picture_for(format::GENERAL, -1, 10), "");
  EXPECT_EQ(format_picture_for(format::GENERAL, 3, -1), "");
  // Codes 0 and 5 select none of the four formats and give an empty picture, not an error.
  EXPECT_EQ(format_picture_for(0, 3, 10), "");
  EXPECT_EQ(format_picture_for(5, 3, 10), "");
}

}  // namespace
}  // namespace velta
