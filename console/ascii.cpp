// ASCII letter case of a whole text.
#include "console/ascii.h"

namespace console {

std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  for (char& character : upper) character = ascii_upper(character);
  return upper;
}

}  // namespace console
