// Reading key scripts: characters and their code page 437 bytes, the key names, the directives, and
// the errors that name their line.
#include "console/internal/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"

namespace console::detail {
namespace {

using Kind = ScriptItem::Kind;

TEST(KeyScript, NamedKeysGiveTheirCodesAndScanCodes) {
  struct Case {
    const char* name;
    KeyCode code;
    int scan_code;
  };
  // The expected codes are written as numbers rather than taken from the ext constants, so a
  // changed constant shows up here. Byte 200 expects make code 0 because no key types it, and byte
  // 0 expects 3, the key of 2, which gives it with Ctrl.
  const std::vector<Case> cases = {
      {"Enter", "\r", 28},
      {"Esc", "\x1b", 1},
      {"Tab", "\t", 15},
      {"BS", "\b", 14},
      {"Space", " ", 57},
      {"F1", extended_key(59), 59},
      {"F10", extended_key(68), 68},
      {"F11", extended_key(133), 87},
      {"F12", extended_key(134), 88},
      {"Up", extended_key(72), 72},
      {"Down", extended_key(80), 80},
      {"Left", extended_key(75), 75},
      {"Right", extended_key(77), 77},
      {"Home", extended_key(71), 71},
      {"End", extended_key(79), 79},
      {"PgUp", extended_key(73), 73},
      {"PgDn", extended_key(81), 81},
      {"Ins", extended_key(82), 82},
      {"Del", extended_key(83), 83},
      {"Ctrl+Left", extended_key(115), 75},
      {"Ctrl+Right", extended_key(116), 77},
      {"Ctrl+Home", extended_key(119), 71},
      {"Ctrl+End", extended_key(117), 79},
      {"Ctrl+PgUp", extended_key(132), 73},
      {"Ctrl+PgDn", extended_key(118), 81},
      {"Ctrl+A", "\x01", 30},
      {"Ctrl+Z", "\x1a", 44},
      {"Alt+A", extended_key(30), 30},
      {"Alt+M", extended_key(50), 50},
      {"Alt+Z", extended_key(44), 44},
      {"Shift+Tab", extended_key(15), 15},
      {"code 65", "A", 30},
      {"code 0", std::string(1, '\0'), 3},
      {"code 200", std::string(1, static_cast<char>(200)), 0},
      {"ext 59", extended_key(59), 59},
      {"ext 133", extended_key(133), 87},
      {"enter", "\r", 28},  // letter case does not matter
  };
  // The name goes into each message, since all the cases share the same two checks.
  for (const Case& test : cases) {
    const ScriptKey key = key_of_name(test.name);
    EXPECT_EQ(key.code, test.code) << test.name;
    EXPECT_EQ(key.scan_code, test.scan_code) << test.name;
  }
}

TEST(KeyScript, CharactersBracesAndLineEnds) {
  // Six items: a, the doubled brace, the lone closing brace, Enter, the wait and B. The carriage
  // return and both line feeds add none.
  const std::vector<ScriptItem> items = parse_key_script("a{{}\r\n{Enter}\n{wait 1.5}B");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].key.code, "a");
  EXPECT_EQ(items[0].key.scan_code, 30);
  EXPECT_EQ(items[1].key.code, "{");
  EXPECT_EQ(items[2].key.code, "}");  // a lone "}" is a key as typed
  EXPECT_EQ(items[3].key.code, "\r");
  EXPECT_EQ(items[4].kind, Kind::wait);
  EXPECT_DOUBLE_EQ(items[4].seconds, 1.5);
  EXPECT_EQ(items[5].key.code, "B");
  EXPECT_EQ(items[5].key.scan_code, 48);
}

TEST(KeyScript, CommentsDumpsAndHolds) {
  // The comment leaves no item, so the dump comes first. The two holds cover a key name and a
  // single character. The last two characters take two and three bytes in UTF-8, yet each must
  // give one key of one byte.
  const std::vector<ScriptItem> items = parse_key_script("{# comment}{dump}{hold 0.25 Right}{hold 2 x}é─");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].kind, Kind::dump);
  EXPECT_EQ(items[1].kind, Kind::hold);
  EXPECT_DOUBLE_EQ(items[1].seconds, 0.25);
  EXPECT_EQ(items[1].key.code, extended_key(ext::RIGHT));
  EXPECT_EQ(items[2].kind, Kind::hold);
  EXPECT_EQ(items[2].key.code, "x");
  EXPECT_EQ(items[3].key.code, std::string(1, static_cast<char>(0x82)));  // é in code page 437
  EXPECT_EQ(items[4].key.code, std::string(1, static_cast<char>(0xC4)));  // ─
}

TEST(KeyScript, ErrorsNameTheLine) {
  // The second text is how the message must begin. In the third script two empty lines precede the
  // directive, so the count must reach 3. {hold 1} has no blank after its seconds, and {} fails as
  // an empty key name.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"ab\n{Nope}", "line 2"},   {"{Enter", "line 1"},    {"\n\n{wait x}", "line 3"},
      {"{wait -1}", "line 1"},    {"{hold 1}", "line 1"},  {"{hold 1 Nope}", "line 1"},
      {"{code 256}", "line 1"},   {"{ext 300}", "line 1"}, {"{}", "line 1"},
      {"\xe2\x82\xac", "line 1"},  // the euro sign has no code page 437 byte
      {"\xff", "line 1"},          // not UTF-8
  };
  for (const auto& [script, line] : cases) {
    try {
      parse_key_script(script);
      // Reached when the script is read without an error; without this line such a case would pass
      // unnoticed.
      ADD_FAILURE() << script << " was read";
    } catch (const KeyScriptError& error) {
      // rfind from position 0 can match at the start alone, so 0 means that the message begins
      // with the line.
      EXPECT_EQ(std::string(error.what()).rfind(line, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace console::detail
