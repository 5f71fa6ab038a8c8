// Code page 437 and Unicode: the glyphs of a few bytes, the round trip of every byte, and characters
// that the code page does not have.
#include "console/internal/code_page.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(CodePage, KnownGlyphs) {
  EXPECT_EQ(cp437_to_unicode(0), U' ');  // byte 0 shows as a blank
  EXPECT_EQ(cp437_to_unicode('A'), U'A');
  EXPECT_EQ(cp437_to_unicode(1), U'\u263A');
  EXPECT_EQ(cp437_to_unicode(29), U'\u2194');
  EXPECT_EQ(cp437_to_unicode(127), U'\u2302');
  EXPECT_EQ(cp437_to_unicode(0xB3), U'\u2502');
  EXPECT_EQ(cp437_to_unicode(0xC4), U'\u2500');
  EXPECT_EQ(cp437_to_unicode(0xDB), U'\u2588');
  EXPECT_EQ(cp437_to_unicode(0xE1), U'\u00DF');
  EXPECT_EQ(cp437_to_unicode(0xFA), U'\u00B7');
  EXPECT_EQ(cp437_to_unicode(0xFF), U'\u00A0');
}

TEST(CodePage, EveryByteComesBack) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(CodePage, ControlCharactersKeepTheirBytesAndOthersHaveNone) {
  EXPECT_EQ(unicode_to_cp437(U'\r'), 13);
  EXPECT_EQ(unicode_to_cp437(U'\0'), 0);
  EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
  EXPECT_FALSE(unicode_to_cp437(U'\u20AC').has_value());
  EXPECT_FALSE(unicode_to_cp437(U'\U0001F600').has_value());
}

TEST(CodePage, Utf8) {
  EXPECT_EQ(utf8_encode(U'A'), "A");
  EXPECT_EQ(utf8_encode(U'\u00E9'), "\xc3\xa9");
  EXPECT_EQ(utf8_encode(U'\u2500'), "\xe2\x94\x80");
  EXPECT_EQ(utf8_encode(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace console
