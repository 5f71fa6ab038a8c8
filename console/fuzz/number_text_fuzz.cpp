// Fuzz target: NumberText reading any text in both flavours, and the number texts of what it read: the
// text of a normal single, read back and written again, is stable from the second time on (the data files
// rely on it), and the printed and written forms are that text with a blank after it and without the
// leading blank.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "console/internal/run_state.h"
#include "console/number_text.h"
#include "console/real_math.h"
#include "console/run_error.h"
#include "console/testing/fuzzing.h"

namespace {

using console::NumberText;
using console::testing::finding;

// The number read, or nothing when the flavour refuses it as it may (DOS: beyond the double range, a
// whole-number type mark that the number does not fit).
template <typename Read>
bool read_as_allowed(Read read, double& value) {
  try {
    value = static_cast<double>(read());
    return true;
  } catch (const console::RunError& error) {
    if (!console::is_dos() || (error.number != 6 && error.number != 13))
      finding("parse raised " + std::to_string(error.number));
    return false;
  }
}

// A single's text has at most seven digits, which do not always lead back to the same single (the text
// 1E+28 of the single just above 10^28 reads back as the single just below it); the text of what it
// read back does, from then on: reading and writing again changes nothing more (data files rely on it).
// Below the smallest normal single the numbers have too few significant bits for seven digits.
void check_single_text(float single) {
  if (single != 0 && std::fabs(single) < std::numeric_limits<float>::min()) return;
  const std::string text = NumberText::to_text(single);
  const auto read_back = [](const std::string& written) {
    double back = 0;
    if (!read_as_allowed([&] { return NumberText::parse(written); }, back))
      finding("its own text refused: " + written);
    return NumberText::to_text(console::to_single(back));
  };
  const std::string once = read_back(text);
  const std::string twice = read_back(once);
  if (twice != once) finding("the text " + text + " reads back as " + once + ", then as " + twice);
  if (NumberText::print_form(single) != text + " ") finding("print form of " + text);
  const std::string written = NumberText::write_form(single);
  if (written != (text.front() == ' ' ? text.substr(1) : text)) finding("write form of " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::testing::FuzzInput input(data, size);
  const std::uint8_t choice = input.byte();
  console::detail::set_flavour(choice % 2 == 0 ? console::Flavour::windows : console::Flavour::dos);
  const std::string text = input.rest();
  double value = 0;
  const bool read = read_as_allowed([&] { return NumberText::parse(text); }, value);
  double extended = 0;
  read_as_allowed([&] { return NumberText::parse_extended(text); }, extended);
  if (read && std::isfinite(value)) {
    NumberText::to_text(value);
    NumberText::write_form(value);
    if (std::fabs(value) <= std::numeric_limits<float>::max()) check_single_text(static_cast<float>(value));
  }
  // The input's own bits as a single, when it is a number.
  console::testing::FuzzInput bits(data, size);
  bits.byte();
  const auto single = bits.raw<float>();
  if (std::isfinite(single)) check_single_text(single);
  return 0;
}
