// The number text of a real or whole number (with its printed and written forms) and the reading of a
// number from the start of a text, in either platform flavour.
#include "console/number_text.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/real_math.h"
#include "console/types.h"

namespace console {

namespace {

// --- Number text -------------------------------------------------------------------------------------

// The text of a real kept to `digits` significant digits: fixed form while the number has at most
// `digits` integer digits and its last digit kept lies no further right than that many decimal places,
// exponent form with `exponent_letter` otherwise.
std::string real_text(double value, int digits, char exponent_letter) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value > 0 ? " INF" : "-INF";
  if (value == 0) return " 0";  // negative zero included

  const std::string sign = value < 0 ? "-" : " ";
  // The exact binary value correctly rounded (ties to even, as the C library's printf rounds them):
  // "d.ddddde+XX".
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, digits - 1);
  const std::string scientific(buffer, written.ptr);
  const std::size_t exponent_at = scientific.find('e');
  std::string kept = scientific.substr(0, 1) + scientific.substr(2, exponent_at - 2);
  const int power = std::atoi(scientific.c_str() + exponent_at + 1);  // the first digit's power of ten
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();

  const int kept_count = static_cast<int>(kept.size());
  const int integer_digits = power + 1;                // may be zero or negative
  const int last_place = kept_count - integer_digits;  // decimal place of the last digit kept
  if (integer_digits <= digits && last_place <= digits) {
    if (integer_digits <= 0) return sign + "." + std::string(-integer_digits, '0') + kept;
    if (kept_count <= integer_digits) return sign + kept + std::string(integer_digits - kept_count, '0');
    return sign + kept.substr(0, integer_digits) + "." + kept.substr(integer_digits);
  }

  std::string text = sign + kept.substr(0, 1);
  if (kept_count > 1) text += "." + kept.substr(1);
  text += exponent_letter;
  text += power < 0 ? '-' : '+';
  const std::string exponent_digits = std::to_string(std::abs(power));
  if (exponent_digits.size() < 2) text += '0';
  return text + exponent_digits;
}

std::string without_leading_blank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// --- Reading a number --------------------------------------------------------------------------------

// Larger exponent digits than this cannot change the outcome (every such number is beyond the range or
// rounds to 0); capping them keeps the exponent from overflowing.
constexpr int EXPONENT_CAP = 100000;

template <typename Real>
struct ReadNumber {
  Real value = 0;
  bool found = false;    // a number was there (at least one digit)
  bool too_big = false;  // beyond the range of Real
};

// The largest power of ten that a long double holds exactly (5^27 fits its 64-bit significand), and the
// most decimal digits whose whole number it holds exactly.
constexpr int EXACT_POWERS_OF_TEN = 27;
constexpr int EXACT_DIGITS = 19;

// 10^0 to 10^27, each exact in a long double (and, up to 10^22, in a double).
constexpr std::array<long double, EXACT_POWERS_OF_TEN + 1> POWERS_OF_TEN = [] {
  std::array<long double, EXACT_POWERS_OF_TEN + 1> powers{};
  long double power = 1;
  for (long double& place : powers) {
    place = power;
    power *= 10;
  }
  return powers;
}();

// 10 to the magnitude of `power`, which lies within the exact powers of Real.
template <typename Real>
Real power_of_ten(int power) {
  return static_cast<Real>(POWERS_OF_TEN[static_cast<std::size_t>(power < 0 ? -power : power)]);
}

// The whole number of the text's digits (`digits`: the digits and at most one point) and the power of ten
// that scales it to the text's value; false beyond EXACT_DIGITS significant digits.
bool whole_and_power(const std::string& digits, int exponent, std::uint64_t& whole, int& power) {
  whole = 0;
  power = exponent;
  int significant = 0;
  bool point = false;
  for (const char c : digits) {
    if (c == '.') {
      point = true;
      continue;
    }
    if (significant == 0 && c == '0') {
      if (point) --power;
      continue;
    }
    if (++significant > EXACT_DIGITS) return false;
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (point) --power;
  }
  return true;
}

// A decimal text of at most 19 significant digits read with a 64-bit significand: the whole number of
// its digits and the power of ten are both exact, so one multiplication or division rounds the value
// once, exactly as a correctly rounded conversion does. False when the text needs the long route (more
// digits, or a power of ten beyond the exact ones).
bool exact_product(const std::string& digits, int exponent, long double& value) {
  std::uint64_t whole = 0;
  int power = 0;
  if (!whole_and_power(digits, exponent, whole, power)) return false;
  if (power > EXACT_POWERS_OF_TEN || power < -EXACT_POWERS_OF_TEN) return false;
  const auto scale = power_of_ten<long double>(power);
  const auto exact_whole = static_cast<long double>(whole);
  value = power < 0 ? exact_whole / scale : exact_whole * scale;
  return true;
}
// The double reading's short route: a whole number of its digits up to 2^53 and a power of ten up to
// 10^22 are both exact doubles, so one multiplication or division rounds the value once, exactly as
// the correctly rounded conversion does. False when the text needs the long route.
constexpr int EXACT_DOUBLE_POWERS_OF_TEN = 22;
constexpr std::uint64_t EXACT_DOUBLE_WHOLE = std::uint64_t{1} << 53;

bool exact_product(const std::string& digits, int exponent, double& value) {
  std::uint64_t whole = 0;
  int power = 0;
  if (!whole_and_power(digits, exponent, whole, power)) return false;
  if (whole > EXACT_DOUBLE_WHOLE) return false;
  if (power > EXACT_DOUBLE_POWERS_OF_TEN || power < -EXACT_DOUBLE_POWERS_OF_TEN) return false;
  const auto scale = power_of_ten<double>(power);
  const auto exact_whole = static_cast<double>(whole);
  value = power < 0 ? exact_whole / scale : exact_whole * scale;
  return true;
}

// Reads the number at the start of the text, blanks being ignored wherever they stand.
template <typename Real>
class NumberReader {
 public:
  explicit NumberReader(const std::string& text) : text_(text), dos_(is_dos()) {}

  Real read() {
    skip_blanks();
    bool negative = false;
    if (at('+') || at('-')) {
      negative = text_[pos_] == '-';
      advance();
    }
    ReadNumber<Real> number = at('&') ? read_prefixed() : read_decimal();
    if (!number.found) return 0;
    if (number.too_big) number.value = std::numeric_limits<Real>::infinity();
    if (dos_ && (number.too_big || number.value > DBL_MAX)) RunError::raise(run_error::OVERFLOW);
    Real value = negative ? -number.value : number.value;
    if (dos_) value = apply_type_mark(value);
    return value == 0 ? Real{0} : value;  // no negative zero
  }

 private:
  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool at_either(char upper) const { return at(upper) || at(static_cast<char>(upper - 'A' + 'a')); }
  char current() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void advance() {
    ++pos_;
    skip_blanks();
  }

  static int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
  }

  // "&H" hexadecimal, "&O" octal, and in the DOS flavour a bare "&" octal; no digits read as 0.
  ReadNumber<Real> read_prefixed() {
    advance();  // the "&"
    int base = 0;
    if (at_either('H')) {
      base = 16;
      advance();
    } else if (at_either('O')) {
      base = 8;
      advance();
    } else if (dos_) {
      base = 8;
    } else {
      return {};
    }
    ReadNumber<Real> number;
    number.found = true;
    long double value = 0;
    while (digit_value(current()) < base) {
      value = value * base + digit_value(current());
      advance();
    }
    number.too_big = !std::isfinite(value) || value > std::numeric_limits<Real>::max();
    if (!number.too_big) number.value = static_cast<Real>(value);
    return number;
  }

  // The exponent after "E" or "D" (0 without one), its digits capped.
  int read_exponent() {
    int exponent = 0;
    if (at_either('E') || at_either('D')) {
      advance();
      bool negative_exponent = false;
      if (at('+') || at('-')) {
        negative_exponent = at('-');
        advance();
      }
      while (current() >= '0' && current() <= '9') {
        if (exponent < EXPONENT_CAP) exponent = exponent * 10 + (current() - '0');
        advance();
      }
      if (negative_exponent) exponent = -exponent;
    }
    return exponent;
  }

  // The short route of a decimal reading: its digits as a whole number and a power of ten, both exact,
  // multiplied once (exact_product's rule). Nothing when the reading needs the long route; the reader
  // then starts again where this one started.
  std::optional<ReadNumber<Real>> read_decimal_exactly() {
    constexpr bool EXTENDED = std::is_same_v<Real, long double>;
    std::uint64_t whole = 0;
    int significant = 0;
    int power = 0;
    bool point = false;
    bool digit_seen = false;
    // One pass over the digits, the blanks among them passed over: it ends on the first other character.
    // Digits are tested first, as nearly every character is one; leading zeros leave the whole number at
    // 0 and count as no significant digit.
    const std::string_view text = text_;
    std::size_t pos = pos_;
    for (; pos < text.size(); ++pos) {
      const char c = text[pos];
      const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
      if (digit <= 9) {
        digit_seen = true;
        significant += whole != 0 || digit != 0 ? 1 : 0;
        if (significant > EXACT_DIGITS) return std::nullopt;
        whole = whole * 10 + digit;
        power -= point ? 1 : 0;
      } else if (c == '.' && !point) {
        point = true;
      } else if (c != ' ') {
        break;
      }
    }
    pos_ = pos;
    ReadNumber<Real> number;
    number.found = digit_seen;
    if (!number.found) return number;
    const int exponent = read_exponent();
    if (significant == 0) return number;  // zero, whatever the exponent
    power += exponent;
    const int most_power = EXTENDED ? EXACT_POWERS_OF_TEN : EXACT_DOUBLE_POWERS_OF_TEN;
    if (power > most_power || power < -most_power) return std::nullopt;
    if (!EXTENDED && whole > EXACT_DOUBLE_WHOLE) return std::nullopt;
    const Real scale = power_of_ten<Real>(power);
    const auto exact_whole = static_cast<Real>(whole);
    number.value = power < 0 ? exact_whole / scale : exact_whole * scale;
    return number;
  }

  ReadNumber<Real> read_decimal() {
    const std::size_t start = pos_;
    if (const std::optional<ReadNumber<Real>> exact = read_decimal_exactly()) return *exact;
    pos_ = start;
    // The digits are gathered into a plain decimal text for a correctly rounded conversion.
    std::string digits;
    bool point = false;
    int significant_integer_digits = 0;  // integer digits from the first non-zero one
    int zeros_after_point = 0;           // zeros after the point before the first non-zero digit
    bool nonzero_seen = false;
    for (;;) {
      const char c = current();
      if (c >= '0' && c <= '9') {
        digits += c;
        if (c != '0') nonzero_seen = true;
        if (!point && nonzero_seen) ++significant_integer_digits;
        if (point && !nonzero_seen) ++zeros_after_point;
        advance();
      } else if (c == '.' && !point) {
        point = true;
        digits += c;
        advance();
      } else {
        break;
      }
    }
    ReadNumber<Real> number;
    number.found = digits.find_first_of("0123456789") != std::string::npos;
    if (!number.found) return number;

    const int exponent = read_exponent();
    if (!nonzero_seen) return number;  // zero, whatever the exponent

    if (digits.front() == '.') digits.insert(0, "0");
    if (digits.back() == '.') digits += '0';
    if (exact_product(digits, exponent, number.value)) return number;
    const std::string plain = digits + "e" + std::to_string(exponent);
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), number.value);
    if (result.ec == std::errc::result_out_of_range) {
      // Beyond the range, or so small that it rounds to 0: the power of ten of the first digit decides.
      const int magnitude =
          (significant_integer_digits > 0 ? significant_integer_digits : -zeros_after_point);
      number.too_big = magnitude + exponent > 0;
      number.value = 0;
    }
    return number;
  }

  // DOS: a type mark right after the number is read with it and gives the number that type.
  Real apply_type_mark(Real value) {
    const char mark = current();
    if (mark == '#') {
      advance();
    } else if (mark == '!') {
      advance();
      value = to_single(static_cast<double>(value));
    } else if (mark == '%' || mark == '&') {
      advance();
      const double whole = real_round_half_even(static_cast<double>(value));
      const bool fits =
          mark == '%' ? whole >= INT16_MIN && whole <= INT16_MAX : whole >= INT32_MIN && whole <= INT32_MAX;
      if (!fits) RunError::raise(run_error::TYPE_MISMATCH);
      value = whole;
    }
    return value;
  }

  const std::string& text_;
  const bool dos_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string NumberText::to_text(float value) {
  return real_text(value, 7, 'E');
}
std::string NumberText::to_text(double value) {
  return real_text(value, 16, 'D');
}
std::string NumberText::to_text(std::int32_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

std::string NumberText::print_form(float value) {
  return to_text(value) + " ";
}
std::string NumberText::print_form(double value) {
  return to_text(value) + " ";
}
std::string NumberText::print_form(std::int32_t value) {
  return to_text(value) + " ";
}

std::string NumberText::write_form(float value) {
  return without_leading_blank(to_text(value));
}
std::string NumberText::write_form(double value) {
  return without_leading_blank(to_text(value));
}
std::string NumberText::write_form(std::int32_t value) {
  return without_leading_blank(to_text(value));
}

double NumberText::parse(const std::string& text) {
  return NumberReader<double>(text).read();
}
long double NumberText::parse_extended(const std::string& text) {
  return NumberReader<long double>(text).read();
}

}  // namespace console
