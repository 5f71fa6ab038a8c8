// Fuzz target: the display formats on any number and number text: fractions read "-n/d" with a
// denominator found below 100,000, and every field is nine characters.
#include <cmath>
#include <cstdint>
#include <string>

#include "celora/display_formats.h"
#include "celora/fuzz/celora_fuzzing.h"
#include "console/console.h"

namespace {

using console::testing::finding;

void check_fraction(float x) {
  const std::string text = celora::fraction_text(x);
  const std::size_t slash = text.find('/');
  const std::size_t digits_from = !text.empty() && text.front() == '-' ? 1 : 0;
  if (slash == std::string::npos || slash == digits_from || slash + 1 >= text.size())
    finding("fraction text " + text);
  if (text.size() - slash - 1 > 5) finding("a denominator of six digits: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celora;
  fuzzing::empty_run_folder();
  console::testing::FuzzInput input(data, size);
  const auto single = input.raw<float>();
  const auto number = input.raw<double>();
  const std::string text = input.rest();
  fuzzing::run_as_program([&] {
    if (std::isfinite(single)) {
      // Numbers in exponent form have no plain fraction text; the search is for those shown as numbers.
      if (std::fabs(single) < 1e7f) check_fraction(single);
      if (fraction_field(single).size() != 9) finding("fraction field");
    }
    if (bar_field(number).size() != 9) finding("bar field");
    if (text_field(text, CELL_WIDTH).size() != 9) finding("text field");
    for (const char* picture : {PLAIN_PICTURE, INTEGER_PICTURE}) {
      try {
        const std::string shown = format_number(text, picture);
        if (shown.size() != 9) {
          std::string why = "\"" + text + "\" through ";
          why += picture;
          why += " gave \"" + shown + "\"";
          finding(why);
        }
      } catch (const console::RunError& error) {
        if (error.number != 6 && error.number != 13)
          finding("format_number raised " + std::to_string(error.number));
      }
    }
  });
  return 0;
}
