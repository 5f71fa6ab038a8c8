// ASCII letter case: a to z become A to Z, every other byte (code page 437's accented letters among
// them) stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace console {

constexpr char ascii_upper(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::string ascii_upper(std::string_view text);

}  // namespace console
