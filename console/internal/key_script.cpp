// Reading a key script: UTF-8 characters mapped to code page 437 keys, and the names in braces.
#include "console/internal/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/internal/code_page.h"
#include "console/internal/keyboard_model.h"
#include "console/keyboard.h"

namespace console::detail {

namespace {

// The longest wait or hold a script may ask for, in virtual seconds (a year).
constexpr double LONGEST_SCRIPT_WAIT = 366.0 * 86400.0;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of 128 and up have where char is signed.
std::string lower(std::string_view text) {
  std::string result(text);
  for (char& character : result)
    character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return result;
}

// The count-and-character constructor keeps byte 0 as a code of length one; built from a C string
// it would come out empty.
ScriptKey character_key(std::uint8_t character) {
  return {KeyCode(1, static_cast<char>(character)), scan_code_of_character(character)};
}

ScriptKey extended(int code) {
  return {extended_key(code), scan_code_of_extended(code)};
}

// The extended code of Alt with a letter is the letter key's make code.
int letter_scan_code(char letter) {
  return scan_code_of_character(static_cast<std::uint8_t>(letter));
}

// Exactly one of the two numbers is set in a row, and key_of_name tests the character first, so -1
// there selects the extended code.
struct NamedKey {
  std::string_view name;  // lower case
  int character;          // the byte typed, or -1
  int extended_code;      // the extended code, or -1
};

// Names are compared with lowered input, so a capital in a row would make it unreachable. The
// array size must equal the number of rows: a spare row would hold an empty name and character 0,
// and {} would then type byte 0 instead of raising.
constexpr std::array<NamedKey, 33> NamedKeys = {{
    {"enter", 13, -1},
    {"esc", 27, -1},
    {"tab", 9, -1},
    {"bs", 8, -1},
    {"space", ' ', -1},
    {"f1", -1, 59},
    {"f2", -1, 60},
    {"f3", -1, 61},
    {"f4", -1, 62},
    {"f5", -1, 63},
    {"f6", -1, 64},
    {"f7", -1, 65},
    {"f8", -1, 66},
    {"f9", -1, 67},
    {"f10", -1, 68},
    {"f11", -1, ext::F11},
    {"f12", -1, ext::F12},
    {"up", -1, ext::UP},
    {"down", -1, ext::DOWN},
    {"left", -1, ext::LEFT},
    {"right", -1, ext::RIGHT},
    {"home", -1, ext::HOME},
    {"end", -1, ext::END},
    {"pgup", -1, ext::PAGE_UP},
    {"pgdn", -1, ext::PAGE_DOWN},
    {"ins", -1, ext::INSERT},
    {"del", -1, ext::DELETE},
    {"ctrl+left", -1, ext::CTRL_LEFT},
    {"ctrl+right", -1, ext::CTRL_RIGHT},
    {"ctrl+home", -1, ext::CTRL_HOME},
    {"ctrl+end", -1, ext::CTRL_END},
    {"ctrl+pgup", -1, ext::CTRL_PAGE_UP},
    {"ctrl+pgdn", -1, ext::CTRL_PAGE_DOWN},
}};

std::optional<int> parse_byte(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, so "65x" fails although from_chars reads 65 from it.
  // Empty text and numbers too large for an int come back as an error.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > 255)
    return std::nullopt;
  return value;
}

std::optional<double> parse_seconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Letting through digits and dots alone keeps out what strtod would otherwise accept: signs,
  // leading blanks, exponents, hexadecimal, "inf" and "nan".
  for (const char character : text) {
    if (!std::isdigit(static_cast<unsigned char>(character)) && character != '.') return std::nullopt;
  }
  // strtod needs a terminated string, which a view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The end check catches misplaced dots: "1.2.3" stops after 1.2, and "." converts nothing. A
  // very long row of digits overflows to infinity and is refused as well.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 ||
      value > LONGEST_SCRIPT_WAIT) {
    return std::nullopt;
  }
  return value;
}

// One UTF-8 character from the text at `position`, which moves past it; nothing for a malformed one.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& position) {
  // On malformed input the position stays where it was.
  const std::optional<Utf8Character> decoded = utf8_decode(text, position);
  if (!decoded) return std::nullopt;
  position += decoded->length;
  return decoded->code;
}

ScriptKey key_of_character(char32_t character) {
  const std::optional<std::uint8_t> byte = unicode_to_cp437(character);
  if (!byte) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(character));
    throw KeyScriptError(std::string("no key of the screen's character set types U+") + hex);
  }
  return character_key(*byte);
}

// The key of `{hold S KEY}`: a name as in braces, or a single character.
ScriptKey hold_key(std::string_view text) {
  std::size_t position = 0;
  if (!text.empty()) {
    const std::optional<char32_t> character = next_utf8(text, position);
    // The character must fill the whole text, so "x" is held as typed while "Right" goes on to the
    // names. Empty text also goes there and raises.
    if (character && position == text.size()) return key_of_character(*character);
  }
  return key_of_name(text);
}

ScriptItem directive_or_key(std::string_view content) {
  const std::string name = lower(content);
  if (name == "dump") return {ScriptItem::Kind::dump, {}, 0};
  if (name.rfind("wait ", 0) == 0) {
    // The view points into the local string, which outlives the call. A bare {wait} lacks the
    // blank, misses this branch and is refused as an unknown key name.
    const std::optional<double> seconds = parse_seconds(std::string_view(name).substr(5));
    if (!seconds) throw KeyScriptError("{wait S} needs seconds, not {" + std::string(content) + "}");
    return {ScriptItem::Kind::wait, {}, *seconds};
  }
  if (name.rfind("hold ", 0) == 0) {
    // The rest comes from the text as written, not from its lowered copy, so that {hold 1 X} holds
    // a capital X.
    const std::string_view rest = content.substr(5);
    const std::size_t blank = rest.find(' ');
    const std::optional<double> seconds =
        blank == std::string_view::npos ? std::nullopt : parse_seconds(rest.substr(0, blank));
    // A missing blank ends here too, so below this check the blank is a valid position. For "0.25
    // Right" it is 4, and the key's text starts at 5.
    if (!seconds)
      throw KeyScriptError("{hold S KEY} needs seconds and a key, not {" + std::string(content) + "}");
    return {ScriptItem::Kind::hold, hold_key(rest.substr(blank + 1)), *seconds};
  }
  return {ScriptItem::Kind::key, key_of_name(content), 0};
}

// The functions that read one key or directive do not know the line, so parse_key_script catches
// their errors and adds it here.
KeyScriptError at_line(int line, const KeyScriptError& error) {
  return KeyScriptError("line " + std::to_string(line) + ": " + error.what());
}

}  // namespace

ScriptKey key_of_name(std::string_view name) {
  const std::string key = lower(name);
  for (const NamedKey& named : NamedKeys) {
    if (named.name != key) continue;
    if (named.character >= 0) return character_key(static_cast<std::uint8_t>(named.character));
    return extended(named.extended_code);
  }
  if (key == "shift+tab") return extended(ext::SHIFT_TAB);
  // The exact length limits this to a single letter; longer names such as ctrl+left were found in
  // the table above.
  if (key.size() == 6 && (key.rfind("ctrl+", 0) == 0) && key[5] >= 'a' && key[5] <= 'z') {
    const auto control = static_cast<std::uint8_t>(key[5] - 'a' + 1);
    // The make code is looked up by the letter, not by the control character. Ctrl+M types 13, the
    // same byte as Enter, and a lookup of 13 would give Enter's key, 28, instead of M's, 50.
    return {KeyCode(1, static_cast<char>(control)), letter_scan_code(key[5])};
  }
  if (key.size() == 5 && (key.rfind("alt+", 0) == 0) && key[4] >= 'a' && key[4] <= 'z') {
    const int scan_code = letter_scan_code(key[4]);
    return {extended_key(scan_code), scan_code};
  }
  if (key.rfind("code ", 0) == 0) {
    if (const std::optional<int> byte = parse_byte(std::string_view(key).substr(5))) {
      return character_key(static_cast<std::uint8_t>(*byte));
    }
    throw KeyScriptError("{code N} needs a byte 0 to 255, not {" + std::string(name) + "}");
  }
  if (key.rfind("ext ", 0) == 0) {
    if (const std::optional<int> code = parse_byte(std::string_view(key).substr(4))) return extended(*code);
    throw KeyScriptError("{ext N} needs a code 0 to 255, not {" + std::string(name) + "}");
  }
  throw KeyScriptError("no key is named {" + std::string(name) + "}");
}

std::vector<ScriptItem> parse_key_script(std::string_view text) {
  std::vector<ScriptItem> items;
  int line = 1;
  std::size_t position = 0;
  while (position < text.size()) {
    const char character = text[position];
    if (character == '\n') {
      ++line;
      ++position;
      continue;
    }
    if (character == '\r') {
      ++position;
      continue;
    }
    if (character == '{') {
      // This test must come before the search for a closing brace: "{{}" is an opening brace
      // followed by a closing one, not a name.
      if (position + 1 < text.size() && text[position + 1] == '{') {
        items.push_back({ScriptItem::Kind::key, character_key('{'), 0});
        position += 2;
        continue;
      }
      // The first closing brace ends the item, so neither a comment nor a key name in braces can
      // contain one.
      const std::size_t close = text.find('}', position + 1);
      if (close == std::string_view::npos) {
        throw KeyScriptError("line " + std::to_string(line) +
                             ": a \"{\" without its \"}\" (type \"{{\" for \"{\")");
      }
      const std::string_view content = text.substr(position + 1, close - position - 1);
      // Line ends inside the braces are counted before anything is skipped or read, which keeps
      // later line numbers right after a comment of several lines. An error in the braces is
      // reported at the line where they open.
      const int start_line = line;
      for (const char inside : content) {
        if (inside == '\n') ++line;
      }
      position = close + 1;
      if (!content.empty() && content[0] == '#') continue;  // a comment
      try {
        items.push_back(directive_or_key(content));
      } catch (const KeyScriptError& error) {
        throw at_line(start_line, error);
      }
      continue;
    }
    const std::optional<char32_t> decoded = next_utf8(text, position);
    // Malformed text ends the reading at once; there is no attempt to find the next good
    // character.
    if (!decoded) throw KeyScriptError("line " + std::to_string(line) + ": the text is not UTF-8");
    try {
      items.push_back({ScriptItem::Kind::key, key_of_character(*decoded), 0});
    } catch (const KeyScriptError& error) {
      throw at_line(line, error);
    }
  }
  return items;
}

}  // namespace console::detail
