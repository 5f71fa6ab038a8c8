// Fuzz target: NumberText's pictures (format_picture) with any picture and values of every kind, in both
// flavours; only the failures that the pictures name may come out (5 and 13), and a number that fits a
// plain picture of digit positions gives exactly the picture's width.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "console/internal/run_state.h"
#include "console/number_text.h"
#include "console/run_error.h"
#include "console/testing/fuzzing.h"

namespace {

using console::NumberText;
using console::PictureValue;
using console::testing::finding;

PictureValue value_of(console::testing::FuzzInput& input) {
  switch (input.byte() % 6) {
    case 0:
      return input.text_until('\0');
    case 1:
      return input.raw<float>();
    case 2:
      return input.raw<double>();
    case 3:
      return static_cast<long double>(input.raw<double>());
    case 4:
      return input.raw<std::int16_t>();
    default:
      return input.raw<std::int32_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::testing::FuzzInput input(data, size);
  console::detail::set_flavour(input.byte() % 2 == 0 ? console::Flavour::windows : console::Flavour::dos);
  const std::string picture = input.text_until('\0');
  std::vector<PictureValue> values;
  for (int count = input.byte() % 4; count > 0; --count) values.push_back(value_of(input));
  try {
    NumberText::format_picture(picture, values);
    if (!values.empty()) NumberText::format_picture(picture, values.front());
  } catch (const console::RunError& error) {
    if (error.number != 5 && error.number != 13)
      finding("format_picture raised " + std::to_string(error.number));
  }
  // A number of at most six integer digits fits "######.##" in exactly nine characters.
  const double number = std::fmod(input.raw<double>(), 99999.0);
  if (std::isfinite(number)) {
    const std::string shown = NumberText::format_picture("######.##", number);
    if (shown.size() != 9) finding("######.## gave \"" + shown + "\"");
  }
  return 0;
}
