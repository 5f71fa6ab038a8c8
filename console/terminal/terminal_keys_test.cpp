// The PC meaning of terminal keys: extended codes with modifiers, characters with their scan codes,
// Alt with a character, and the fallback sequences.
#include "console/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace console::terminal {
namespace {

// Checks the translation of keys and characters into PC key events, mostly by tables of expected
// codes and scan codes. Named keys, characters and characters typed with Alt each go through their
// own function, and the result is compared field by field. The fallback sequences are first
// gathered into a map that exposes conflicting meanings, then looked up there by their text. The
// numbered function keys are tested at the edges of their groups of twelve. The tests share no
// state, so their order does not matter.
struct NamedCase {
  NamedKey key;
  int modifiers;
  KeyCode code;
  int scan_code;
};

TEST(TerminalKeys, NamedKeysGiveThePcCodesWithEveryModifier) {
  // The function key rows sit where the numbering breaks: plain F10 is 68 but F11 is 133, and F11
  // and F12 also stand apart under Shift, Ctrl and Alt. The rows with two modifiers pin down which
  // one wins.
  const NamedCase cases[] = {
      {NamedKey::f1, 0, extended_key(59), 59},
      {NamedKey::f10, 0, extended_key(68), 68},
      {NamedKey::f11, 0, extended_key(133), 87},
      {NamedKey::f12, 0, extended_key(134), 88},
      {NamedKey::f1, SHIFT, extended_key(84), 59},
      {NamedKey::f10, CTRL, extended_key(103), 68},
      {NamedKey::f2, ALT, extended_key(105), 60},
      {NamedKey::f11, SHIFT, extended_key(135), 87},
      {NamedKey::f12, CTRL, extended_key(138), 88},
      {NamedKey::f12, ALT | CTRL, extended_key(140), 88},  // Alt wins
      {NamedKey::home, 0, extended_key(71), 71},
      {NamedKey::up, 0, extended_key(72), 72},
      {NamedKey::page_up, 0, extended_key(73), 73},
      {NamedKey::left, 0, extended_key(75), 75},
      {NamedKey::right, 0, extended_key(77), 77},
      {NamedKey::end, 0, extended_key(79), 79},
      {NamedKey::down, 0, extended_key(80), 80},
      {NamedKey::page_down, 0, extended_key(81), 81},
      {NamedKey::insert, 0, extended_key(82), 82},
      {NamedKey::delete_key, 0, extended_key(83), 83},
      {NamedKey::left, SHIFT, extended_key(75), 75},  // Shift leaves the cursor keys as they are
      {NamedKey::left, CTRL, extended_key(115), 75},
      {NamedKey::right, CTRL, extended_key(116), 77},
      {NamedKey::end, CTRL, extended_key(117), 79},
      {NamedKey::page_down, CTRL, extended_key(118), 81},
      {NamedKey::home, CTRL, extended_key(119), 71},
      {NamedKey::page_up, CTRL, extended_key(132), 73},
      {NamedKey::home, CTRL | SHIFT, extended_key(119), 71},
      {NamedKey::up, ALT, extended_key(152), 72},
      {NamedKey::tab, 0, "\t", 15},
      {NamedKey::tab, SHIFT, extended_key(15), 15},
      {NamedKey::enter, 0, "\r", 28},
      {NamedKey::enter, CTRL, "\n", 28},
      {NamedKey::backspace, 0, "\b", 14},
      {NamedKey::backspace, CTRL, "\x7F", 14},
      {NamedKey::escape, 0, "\x1B", 1},
  };
  for (const NamedCase& test : cases) {
    // All rows fail on the same lines, so the trace tells which one it was. The key shows as its
    // position in NamedKey, counted from 0.
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(test.key) << " modifiers "
                                    << test.modifiers);
    const std::optional<KeyEvent> event = named_key_event(test.key, test.modifiers);
    // Has to stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code, test.code);
    EXPECT_EQ(event->scan_code, test.scan_code);
    // Both flags are set for characters and extended codes alike, so they are checked for the
    // whole table and not listed in it.
    EXPECT_TRUE(event->press);
    EXPECT_TRUE(event->release_follows);
  }
}

// Shared by the tests for plain characters and for characters with Alt; `code` is the character's
// own byte in most rows of the first and an extended code in the second.
struct CharacterCase {
  char32_t character;
  KeyCode code;
  int scan_code;
};

TEST(TerminalKeys, CharactersCarryTheScanCodeOfTheirKey) {
  // Pairs such as `1` and `!` share a key and so a scan code while their codes differ. The row for
  // `\n` expects 28, the Enter key, and not the key of the letter J.
  const CharacterCase cases[] = {
      {U'a', "a", 30},
      {U'A', "A", 30},
      {U'z', "z", 44},
      {U'1', "1", 2},
      {U'!', "!", 2},
      {U'0', "0", 11},
      {U')', ")", 11},
      {U' ', " ", 57},
      {U'/', "/", 53},
      {U'?', "?", 53},
      {U'~', "~", 41},
      {U'\\', "\\", 43},
      {U'\x01', "\x01", 30},  // Ctrl+A
      {U'\x03', "\x03", 46},  // Ctrl+C is a key, not an interrupt
      {U'\x1A', "\x1A", 44},  // Ctrl+Z
      {U'\x08', "\b", 14},
      {U'\x7F', "\b", 14},  // both forms of Backspace
      {U'\t', "\t", 15},
      {U'\r', "\r", 28},
      {U'\n', "\n", 28},
      {U'\x1B', "\x1B", 1},
      {U'\x1C', "\x1C", 43},
      {U'\x1D', "\x1D", 27},
      {U'\0', extended_key(3), 3},  // Ctrl+2
      {U'\u00E9', "\x82", 0},       // a letter of the code page that the US layout lacks
      {U'\u2592', "\xB1", 0},
  };
  for (const CharacterCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "character " << static_cast<unsigned>(test.character));
    const std::optional<KeyEvent> event = character_key_event(test.character);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code, test.code);
    EXPECT_EQ(event->scan_code, test.scan_code);
  }
  // Has no byte in code page 437, so there is no event at all, unlike U+00E9 above, which gets one
  // with scan code 0.
  EXPECT_FALSE(character_key_event(U'\u4E00')) << "outside the code page";
}

TEST(TerminalKeys, AltWithACharacterGivesItsExtendedCode) {
  // For letters, `[`, Enter and Backspace the extended code equals the scan code. The digits and
  // `-` and `=` differ: `1` is on key 2 but gives 120, and `=` is on key 13 and gives 131.
  const CharacterCase cases[] = {
      {U'a', extended_key(30), 30},  {U'A', extended_key(30), 30},    {U'q', extended_key(16), 16},
      {U'm', extended_key(50), 50},  {U'1', extended_key(120), 2},    {U'0', extended_key(129), 11},
      {U'-', extended_key(130), 12}, {U'=', extended_key(131), 13},   {U'[', extended_key(26), 26},
      {U'\r', extended_key(28), 28}, {U'\x7F', extended_key(14), 14},
  };
  for (const CharacterCase& test : cases) {
    SCOPED_TRACE(testing::Message() << "character " << static_cast<unsigned>(test.character));
    const std::optional<KeyEvent> event = alt_key_event(test.character);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->code, test.code);
    EXPECT_EQ(event->scan_code, test.scan_code);
  }
  // These leave the Esc standing alone, followed by the key itself.
  for (const char32_t character : {U'\x1B', U' ', U'\x01', U'\u00E9'}) {
    // Esc, the space and Ctrl+A fail the lower bound of alt_key_event, U+00E9 the upper one.
    EXPECT_FALSE(alt_key_event(character)) << static_cast<unsigned>(character);
  }
}

TEST(TerminalKeys, FallbackSequencesAreUnambiguousAndCoverTheModifiedKeys) {
  // From the text of a sequence to its key and modifiers; the expected sequences below are looked
  // up here too.
  std::map<std::string, std::pair<NamedKey, int>> meaning;
  for (const KeySequence& sequence : fallback_sequences()) {
    ASSERT_FALSE(sequence.text.empty());
    EXPECT_EQ(sequence.text[0], '\x1B');
    // emplace leaves an existing entry alone and points `place` at it. A text may thus occur
    // twice, but only with the same key and modifiers; otherwise a terminal's input could mean two
    // things.
    const auto [place, added] =
        meaning.emplace(sequence.text, std::make_pair(sequence.key, sequence.modifiers));
    EXPECT_TRUE(added || place->second == std::make_pair(sequence.key, sequence.modifiers)) << sequence.text;
  }
  // What xterm and tmux send, and what the Linux console sends for F1.
  const std::pair<std::string, std::pair<NamedKey, int>> expected[] = {
      {"\x1BOP", {NamedKey::f1, 0}},
      {"\x1B[[A", {NamedKey::f1, 0}},
      {"\x1B[15~", {NamedKey::f5, 0}},
      {"\x1B[24~", {NamedKey::f12, 0}},
      {"\x1B[1;5D", {NamedKey::left, CTRL}},
      {"\x1B[1;5C", {NamedKey::right, CTRL}},
      {"\x1B[1;5H", {NamedKey::home, CTRL}},
      {"\x1B[1;5F", {NamedKey::end, CTRL}},
      {"\x1B[5;5~", {NamedKey::page_up, CTRL}},
      {"\x1B[6;5~", {NamedKey::page_down, CTRL}},
      {"\x1B[1;2P", {NamedKey::f1, SHIFT}},
      {"\x1B[24;3~", {NamedKey::f12, ALT}},
      {"\x1B[1~", {NamedKey::home, 0}},
      {"\x1B[4~", {NamedKey::end, 0}},
      {"\x1B[Z", {NamedKey::tab, SHIFT}},
  };
  for (const auto& [text, key] : expected) {
    // Must come before meaning[text], which would insert a missing text with the value {f1, 0} and
    // let a lost F1 sequence pass. The message leaves out the Esc so that it prints as plain text.
    ASSERT_TRUE(meaning.count(text)) << text.substr(1);
    EXPECT_EQ(meaning[text], key) << text.substr(1);
  }
}

TEST(TerminalKeys, HighFunctionKeyNumbersAreModifiedFunctionKeys) {
  // 1, 13, 25, 37 and 49 each open a group, while 12 and 60 close one; an error of one in the
  // division would move them to a neighbouring group.
  const std::pair<int, FunctionKeyName> cases[] = {
      {1, {NamedKey::f1, 0}},     {12, {NamedKey::f12, 0}},           {13, {NamedKey::f1, SHIFT}},
      {25, {NamedKey::f1, CTRL}}, {37, {NamedKey::f1, CTRL | SHIFT}}, {49, {NamedKey::f1, ALT}},
      {60, {NamedKey::f12, ALT}},
  };
  for (const auto& [number, name] : cases) {
    const auto found = terminal_function_key(number);
    // Stops before `found` is dereferenced for a number that gave nothing.
    ASSERT_TRUE(found) << number;
    EXPECT_EQ(found->key, name.key) << number;
    EXPECT_EQ(found->modifiers, name.modifiers) << number;
  }
  EXPECT_FALSE(terminal_function_key(0));
  // Six groups of twelve end at 72, so 73 is the first number past them.
  EXPECT_FALSE(terminal_function_key(73));
}

}  // namespace
}  // namespace console::terminal
