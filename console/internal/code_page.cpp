// The 256 glyphs of code page 437 as Unicode characters, and the reverse lookup.
#include "console/internal/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace console {

namespace {

// The screen glyph of each byte. Bytes 1 to 31 and 127 are the picture characters that a text screen
// shows for control codes.
constexpr std::array<char32_t, 256> Cp437Glyphs = {
    // 0x00
    U' ',
    U'\u263A',
    U'\u263B',
    U'\u2665',
    U'\u2666',
    U'\u2663',
    U'\u2660',
    U'\u2022',
    U'\u25D8',
    U'\u25CB',
    U'\u25D9',
    U'\u2642',
    U'\u2640',
    U'\u266A',
    U'\u266B',
    U'\u263C',
    // 0x10
    U'\u25BA',
    U'\u25C4',
    U'\u2195',
    U'\u203C',
    U'\u00B6',
    U'\u00A7',
    U'\u25AC',
    U'\u21A8',
    U'\u2191',
    U'\u2193',
    U'\u2192',
    U'\u2190',
    U'\u221F',
    U'\u2194',
    U'\u25B2',
    U'\u25BC',
    // 0x20 to 0x7E are ASCII
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'\u2302',
    // 0x80
    U'\u00C7',
    U'\u00FC',
    U'\u00E9',
    U'\u00E2',
    U'\u00E4',
    U'\u00E0',
    U'\u00E5',
    U'\u00E7',
    U'\u00EA',
    U'\u00EB',
    U'\u00E8',
    U'\u00EF',
    U'\u00EE',
    U'\u00EC',
    U'\u00C4',
    U'\u00C5',
    // 0x90
    U'\u00C9',
    U'\u00E6',
    U'\u00C6',
    U'\u00F4',
    U'\u00F6',
    U'\u00F2',
    U'\u00FB',
    U'\u00F9',
    U'\u00FF',
    U'\u00D6',
    U'\u00DC',
    U'\u00A2',
    U'\u00A3',
    U'\u00A5',
    U'\u20A7',
    U'\u0192',
    // 0xA0
    U'\u00E1',
    U'\u00ED',
    U'\u00F3',
    U'\u00FA',
    U'\u00F1',
    U'\u00D1',
    U'\u00AA',
    U'\u00BA',
    U'\u00BF',
    U'\u2310',
    U'\u00AC',
    U'\u00BD',
    U'\u00BC',
    U'\u00A1',
    U'\u00AB',
    U'\u00BB',
    // 0xB0
    U'\u2591',
    U'\u2592',
    U'\u2593',
    U'\u2502',
    U'\u2524',
    U'\u2561',
    U'\u2562',
    U'\u2556',
    U'\u2555',
    U'\u2563',
    U'\u2551',
    U'\u2557',
    U'\u255D',
    U'\u255C',
    U'\u255B',
    U'\u2510',
    // 0xC0
    U'\u2514',
    U'\u2534',
    U'\u252C',
    U'\u251C',
    U'\u2500',
    U'\u253C',
    U'\u255E',
    U'\u255F',
    U'\u255A',
    U'\u2554',
    U'\u2569',
    U'\u2566',
    U'\u2560',
    U'\u2550',
    U'\u256C',
    U'\u2567',
    // 0xD0
    U'\u2568',
    U'\u2564',
    U'\u2565',
    U'\u2559',
    U'\u2558',
    U'\u2552',
    U'\u2553',
    U'\u256B',
    U'\u256A',
    U'\u2518',
    U'\u250C',
    U'\u2588',
    U'\u2584',
    U'\u258C',
    U'\u2590',
    U'\u2580',
    // 0xE0
    U'\u03B1',
    U'\u00DF',
    U'\u0393',
    U'\u03C0',
    U'\u03A3',
    U'\u03C3',
    U'\u00B5',
    U'\u03C4',
    U'\u03A6',
    U'\u0398',
    U'\u03A9',
    U'\u03B4',
    U'\u221E',
    U'\u03C6',
    U'\u03B5',
    U'\u2229',
    // 0xF0
    U'\u2261',
    U'\u00B1',
    U'\u2265',
    U'\u2264',
    U'\u2320',
    U'\u2321',
    U'\u00F7',
    U'\u2248',
    U'\u00B0',
    U'\u2219',
    U'\u00B7',
    U'\u221A',
    U'\u207F',
    U'\u00B2',
    U'\u25A0',
    U'\u00A0',
};

// Pairs of (Unicode, byte) for every byte from 1 to 255 whose glyph is not the plain ASCII character,
// sorted by the Unicode value for a binary search.
using ReverseEntry = std::pair<char32_t, std::uint8_t>;

// Each of the 256 bytes gets an entry, the ASCII ones included, so the array has no unused slots
// that could match a lookup. Once byte 0 is taken out of the way below, no two entries share a
// character, and a search has at most one answer.
std::array<ReverseEntry, 256> build_reverse_table() {
  std::array<ReverseEntry, 256> table{};
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    table[static_cast<std::size_t>(byte)] = {Cp437Glyphs[static_cast<std::size_t>(byte)],
                                             static_cast<std::uint8_t>(byte)};
  }
  // Byte 0 shares the blank's glyph; the blank (0x20) must win the lookup of U+0020.
  table[0] = {U'\0', 0};
  // Pairs compare by character first and byte second, which is the order that the binary search in
  // unicode_to_cp437 relies on.
  std::sort(table.begin(), table.end());
  return table;
}

const std::array<ReverseEntry, 256>& reverse_table() {
  // Built on the first call and kept for the rest of the program, so the sort runs once and the
  // returned reference stays valid. The language makes this initialization happen once even when
  // several threads call together.
  static const std::array<ReverseEntry, 256> table = build_reverse_table();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
  // An 8-bit index cannot leave the 256 entries, so no range check is needed.
  return Cp437Glyphs[byte];
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t character) {
  // Control characters typed or written as such keep their byte: a tab, a line end or an escape is the
  // same byte in both sets.
  if (character < 0x20 || character == 0x7F) return static_cast<std::uint8_t>(character);
  // The search sees only characters from 0x20 up, without 0x7F. U+00E9, for example, finds byte
  // 0x82.
  const auto& table = reverse_table();
  // The 0 in the search key is a filler: the comparison looks at the character alone.
  const auto found =
      std::lower_bound(table.begin(), table.end(), ReverseEntry{character, 0},
                       [](const ReverseEntry& a, const ReverseEntry& b) { return a.first < b.first; });
  // The search stops at the first entry that is not smaller, which need not be equal. U+20AC stops
  // at U+2190 and fails the comparison; U+1F600 is above the largest glyph and stops at the end,
  // which must be tested before the entry is read.
  if (found != table.end() && found->first == character) return found->second;
  return std::nullopt;
}

// The size of the value picks a form of one to four bytes. The first byte carries the length in
// its top bits and the highest bits of the value; each later byte carries six bits under the mark
// 0x80.
std::string utf8_encode(char32_t character) {
  std::string out;
  const auto value = static_cast<std::uint32_t>(character);
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    // U+2500 gives 0xE2, then 0x80 | 0x14 = 0x94, then 0x80 for the six low bits, which are zero.
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    // U+1F600 has nothing above bit 17, so the first byte is a bare 0xF0; 0x9F, 0x98 and 0x80
    // follow.
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
  return out;
}

// Reads the length and the top bits from the first byte, then adds six bits from each byte that
// follows. A failure does not say how far to skip; program_name_of writes "?" and moves on by one
// byte, so a byte that broke a sequence is tried again as a first byte.
std::optional<Utf8Character> utf8_decode(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return Utf8Character{lead, 1};
  // Each mask keeps the length mark and the zero bit that ends it, so a byte can fit only one of
  // the three tests. The bits left over begin the code point.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot begin a character.
    return std::nullopt;
  }
  // The check at the top guarantees that `at` is below the size, so this subtraction cannot wrap
  // below zero.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // For 0xC3 0xA9 the first byte leaves 3; 3 << 6 is 0xC0, and 0x29 from the second byte makes
    // 0xE9.
    code = (code << 6) | (next & 0x3F);
  }
  return Utf8Character{code, length};
}

}  // namespace console
