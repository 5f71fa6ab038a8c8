// Code page 437, the screen's character set, its mapping to and from Unicode, and UTF-8. Every byte has a
// glyph: 0 is shown as a blank, 1 to 31 and 127 as the screen's picture characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode character that shows the code page 437 byte on a screen (byte 0 gives U+0020).
char32_t cp437_to_unicode(std::uint8_t byte);

// The code page 437 byte for a Unicode character, when the code page has one. Characters 1 to 127 map
// to themselves except for those shown as pictures in the screen's table; U+0000 gives 0.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// The UTF-8 form of one Unicode character.
std::string utf8_encode(char32_t character);

// One character of a UTF-8 text: its code point and the bytes it takes.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};

// The UTF-8 character that starts at byte `at` of the text; nothing when the bytes there are not one
// (a stray continuation byte, a sequence cut short or broken by another lead byte).
std::optional<Utf8Character> utf8_decode(std::string_view text, std::size_t at);

}  // namespace console
