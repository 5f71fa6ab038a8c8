// The quick routes of the number texts against the long ones they replaced, on many random values: the
// number text through the C library's printf, the reading with 64 bits through its strtold, and the
// digit field of a picture through the full decimal expansion of a long double. Each old route is kept
// here as it was; every result must be the same, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "console/internal/test_support.h"
#include "console/number_text.h"
#include "console/types.h"

namespace console {
namespace {

using testing::FlavourScope;

// --- The old routes ----------------------------------------------------------------------------------

namespace old_route {

// Compares NumberText with plainly built reference routines on random and extreme values. In
// old_route, real_text gives the expected text of a single or double, and format_number_field that
// of one digit field, working on digits that exact_decimal expands without loss. Both sides get
// the same value, and picture_of turns a NumberField into the picture that format_picture reads,
// so the two describe one field. Since format_number_field asks is_dos for the flavour, both sides
// must run in the same FlavourScope.
std::string real_text(double value, int digits, char exponent_letter) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value > 0 ? " INF" : "-INF";
  // Catches -0.0 as well, which therefore gets no minus sign.
  if (value == 0) return " 0";
  const std::string sign = value < 0 ? "-" : " ";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
  const std::string scientific = buffer;
  const std::size_t exponent_at = scientific.find('e');
  // Joins the digit before the point to those after it. This relies on digits being at least 2,
  // since printf writes no point at precision 0.
  std::string kept = scientific.substr(0, 1) + scientific.substr(2, exponent_at - 2);
  const int power = std::atoi(scientific.c_str() + exponent_at + 1);
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  const int kept_count = static_cast<int>(kept.size());
  const int integer_digits = power + 1;
  // The decimals that the plain form would need. For 0.00125 the kept digits are 125 and the power
  // is -3, so integer_digits is -2 and last_place is 5, which fits a single's 7 digits and gives
  // .00125. For 1E+07 integer_digits is 8, so a single takes the exponent form.
  const int last_place = kept_count - integer_digits;
  if (integer_digits <= digits && last_place <= digits) {
    if (integer_digits <= 0)
      return sign + "." + std::string(static_cast<std::size_t>(-integer_digits), '0') + kept;
    if (kept_count <= integer_digits)
      return sign + kept + std::string(static_cast<std::size_t>(integer_digits - kept_count), '0');
    return sign + kept.substr(0, static_cast<std::size_t>(integer_digits)) + "." +
           kept.substr(static_cast<std::size_t>(integer_digits));
  }
  std::string text = sign + kept.substr(0, 1);
  if (kept_count > 1) text += "." + kept.substr(1);
  text += exponent_letter;
  text += power < 0 ? '-' : '+';
  const std::string exponent_digits = std::to_string(std::abs(power));
  if (exponent_digits.size() < 2) text += '0';
  return text + exponent_digits;
}

// integer_positions includes the commas, so a grouped field holds fewer digits than positions.
struct NumberField {
  int integer_positions = 0;
  bool grouped = false;
  bool point = false;
  int decimals = 0;
  int width() const { return integer_positions + (point ? 1 : 0) + decimals; }
};

// integer_digits has no leading zeros and is empty below 1, so its length can serve exponent_form
// as the power.
struct ExactDecimal {
  std::string integer_digits;
  std::string fraction_digits;
};

ExactDecimal exact_decimal(long double magnitude, int fraction_wanted) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // The lowest mantissa bit weighs 2 to the power exponent - LDBL_MANT_DIG, so this many decimals
  // hold the value exactly. With a 64-bit mantissa 1.5 has exponent 1 and gets 63 decimals. Fewer
  // could make to_chars round first and turn a value just below a half into a tie.
  const int exact_fraction = std::max(0, LDBL_MANT_DIG - exponent);
  const int precision = std::max(exact_fraction, fraction_wanted);
  std::string text(static_cast<std::size_t>(precision) + 4960, '\0');
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, precision);
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));
  ExactDecimal exact;
  const std::size_t point = text.find('.');
  exact.integer_digits = text.substr(0, point);
  if (point != std::string::npos) exact.fraction_digits = text.substr(point + 1);
  const std::size_t first = exact.integer_digits.find_first_not_of('0');
  exact.integer_digits.erase(0, first == std::string::npos ? exact.integer_digits.size() : first);
  return exact;
}

// A carry through all nines makes the result one digit longer, 999 to 1000, and an empty string
// gives 1. Callers must allow for the extra digit.
std::string increment_digits(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

std::string round_half_up(const std::string& digits, std::size_t count) {
  std::string kept = digits.substr(0, std::min(count, digits.size()));
  kept.resize(count, '0');
  // One digit decides because the digits are exact: 5 or more here means at least half. A count of
  // 0 works too: 0.5 without decimals keeps nothing, sees the 5 and yields 1.
  if (count < digits.size() && digits[count] >= '5') kept = increment_digits(kept);
  return kept;
}

std::string group_by_threes(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts from the right: in 1234567 six digits remain at i = 1 and three at i = 4, giving
    // 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string exponent_form(const NumberField& field, bool negative, const ExactDecimal& exact) {
  const int sign_width = negative ? 1 : 0;
  // Grows while the sign, one more digit and the commas still fit. The five positions of #,###
  // take four digits and a comma; a fifth digit would need six.
  int leading = 0;
  while (sign_width + (leading + 1) + (field.grouped ? leading / 3 : 0) <= field.integer_positions) ++leading;
  if (leading + field.decimals == 0) leading = 1;
  const std::size_t significant =
      static_cast<std::size_t>(leading) + static_cast<std::size_t>(field.decimals);
  int power = static_cast<int>(exact.integer_digits.size());
  std::string digits = round_half_up(exact.integer_digits + exact.fraction_digits, significant);
  // A carry made one digit too many, and the last one is then a zero: dropping it and raising the
  // power keeps both the value and the width.
  if (digits.size() > significant) {
    digits.pop_back();
    ++power;
  }
  const std::string leading_digits = digits.substr(0, static_cast<std::size_t>(leading));
  std::string text = negative ? "-" : "";
  text += field.grouped ? group_by_threes(leading_digits) : leading_digits;
  if (field.point) text += "." + digits.substr(static_cast<std::size_t>(leading));
  const int exponent = power - leading;
  text += exponent < 0 ? "E-" : "E+";
  const std::string exponent_digits = std::to_string(std::abs(exponent));
  if (exponent_digits.size() < 2) text += '0';
  return text + exponent_digits;
}

// Rounds the joined integer and fraction digits, splits them again and checks whether sign, digits
// and commas fit the integer positions. If they do not, the full text follows a %, or in DOS the
// exponent form when the excess is above four. That form starts again from the exact digits, so no
// value is rounded twice.
std::string format_number_field(const NumberField& field, long double value) {
  if (std::isnan(value)) return "%NAN";
  if (std::isinf(value)) return value > 0 ? "%INF" : "%-INF";
  const bool negative = value < 0;
  const auto decimals = static_cast<std::size_t>(field.decimals);
  // One decimal more than shown, so that the digit deciding the rounding is there.
  const ExactDecimal exact = exact_decimal(std::fabs(value), field.decimals + 1);
  const std::string rounded =
      round_half_up(exact.integer_digits + exact.fraction_digits, exact.integer_digits.size() + decimals);
  // Split from the end, because a carry lengthens the front: 9.996 with two decimals rounds to
  // 1000, which gives 10 and 00.
  std::string whole = rounded.substr(0, rounded.size() - decimals);
  const std::string fraction = rounded.substr(rounded.size() - decimals);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const std::string sign = negative ? "-" : "";
  const std::string tail = field.point ? "." + fraction : "";
  const std::string whole_text = field.grouped ? group_by_threes(whole) : whole;
  const bool zero_needed = whole.empty() && field.decimals == 0;
  const int free_positions = field.integer_positions - static_cast<int>(sign.size() + whole_text.size());
  if (free_positions >= (zero_needed ? 1 : 0)) {
    const std::string body = sign + (whole.empty() && free_positions >= 1 ? "0" : whole_text);
    return std::string(static_cast<std::size_t>(field.integer_positions) - body.size(), ' ') + body + tail;
  }
  const std::string full = sign + (zero_needed ? "0" : whole_text) + tail;
  if (is_dos() && static_cast<int>(full.size()) - field.width() > 4) {
    return "%" + exponent_form(field, negative, exact);
  }
  return "%" + full;
}

// The picture text of one digit field: "#"s with a "," after the first when grouped, then the point
// and the decimals.
std::string picture_of(const NumberField& field) {
  std::string picture(static_cast<std::size_t>(field.integer_positions), '#');
  // Replaces a # rather than adding a character, so the field keeps its count of positions; one
  // comma groups the whole number.
  if (field.grouped) picture[1] = ',';
  if (field.point) picture += "." + std::string(static_cast<std::size_t>(field.decimals), '#');
  return picture;
}

}  // namespace old_route

// --- Random values -----------------------------------------------------------------------------------

// A decimal text such as the programs read: up to 12 significant digits with a point somewhere, or
// few digits and an exponent; ties at the last places (…5, …45) come often.
std::string random_decimal_text(std::mt19937_64& random) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 12);
  std::string text = random() % 4 == 0 ? "-" : "";
  const int count = length(random);
  // May equal count, which the loop never reaches; the text then has no point.
  const int point_at = std::uniform_int_distribution<int>(0, count)(random);
  for (int i = 0; i < count; ++i) {
    if (i == point_at) text += '.';
    text += static_cast<char>('0' + digit(random));
  }
  if (random() % 3 == 0) text += "5";
  if (random() % 5 == 0) text += "E" + std::to_string(std::uniform_int_distribution<int>(-30, 30)(random));
  return text;
}

float random_float(std::mt19937_64& random) {
  // Any finite single from about 1E-12 to 1E+12, drawn by its bits.
  for (;;) {
    const auto bits = static_cast<std::uint32_t>(random());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value) && std::fabs(value) > 1e-12f && std::fabs(value) < 1e12f) return value;
  }
}

// Drawing bits spreads the magnitudes over the exponents. Zero, NaN, infinities and values outside
// the range are drawn again.
double random_double(std::mt19937_64& random) {
  for (;;) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value) && std::fabs(value) > 1e-30 && std::fabs(value) < 1e30) return value;
  }
}

// The widest field has 12 + 1 + 9 = 22 positions, under the DOS limit of 24, so no drawn field is
// refused in either flavour.
old_route::NumberField random_field(std::mt19937_64& random) {
  old_route::NumberField field;
  field.integer_positions = std::uniform_int_distribution<int>(2, 12)(random);
  field.grouped = field.integer_positions >= 3 && random() % 4 == 0;
  field.point = random() % 3 != 0;
  field.decimals = field.point ? std::uniform_int_distribution<int>(0, 9)(random) : 0;
  return field;
}

constexpr int ROUNDS = 20000;

TEST(NumberRoutesTest, NumberTextsAreThoseOfPrintf) {
  std::mt19937_64 random(12);
  for (int round = 0; round < ROUNDS; ++round) {
    const float single = random_float(random);
    ASSERT_EQ(NumberText::to_text(single), old_route::real_text(single, 7, 'E')) << single;
    ASSERT_EQ(NumberText::print_form(single), old_route::real_text(single, 7, 'E') + " ");
    const double wide = random_double(random);
    ASSERT_EQ(NumberText::to_text(wide), old_route::real_text(wide, 16, 'D')) << wide;
    // Values near short decimals have trailing zeros to drop, which values drawn by their bits
    // seldom have.
    const double from_text = std::strtod(random_decimal_text(random).c_str(), nullptr);
    ASSERT_EQ(NumberText::to_text(from_text), old_route::real_text(from_text, 16, 'D')) << from_text;
    ASSERT_EQ(NumberText::to_text(static_cast<float>(from_text)),
              old_route::real_text(static_cast<float>(from_text), 7, 'E'));
  }
}

TEST(NumberRoutesTest, ReadingWithSixtyFourBitsIsThatOfStrtold) {
  FlavourScope windows(Flavour::windows);
  std::mt19937_64 random(45);
  for (int round = 0; round < ROUNDS; ++round) {
    const std::string text = random_decimal_text(random);
    const long double expected = std::strtold(text.c_str(), nullptr);
    const long double read = NumberText::parse_extended(text);
    // Zeros of either sign compare equal, so the sign read from a text such as -0 is not checked.
    ASSERT_TRUE(read == expected || (expected == 0 && read == 0)) << text;
  }
}

// The engine runs on from one flavour to the next, so each gets its own values. A single and a
// double widen to long double unchanged, which lets one reference routine serve all three kinds of
// value.
TEST(NumberRoutesTest, DigitFieldsAreThoseOfTheFullExpansion) {
  std::mt19937_64 random(64);
  for (const Flavour flavour : {Flavour::windows, Flavour::dos}) {
    FlavourScope scope(flavour);
    for (int round = 0; round < ROUNDS; ++round) {
      const old_route::NumberField field = random_field(random);
      const std::string picture = old_route::picture_of(field);
      const std::string text = random_decimal_text(random);
      const long double extended = std::strtold(text.c_str(), nullptr);
      const float single = random_float(random);
      const double wide = random_double(random);
      ASSERT_EQ(NumberText::format_picture(picture, PictureValue{extended}),
                old_route::format_number_field(field, extended))
          << picture << " " << text;
      ASSERT_EQ(NumberText::format_picture(picture, PictureValue{single}),
                old_route::format_number_field(field, single))
          << picture << " " << single;
      ASSERT_EQ(NumberText::format_picture(picture, PictureValue{wide}),
                old_route::format_number_field(field, wide))
          << picture << " " << wide;
    }
    // The grid's two pictures on the display texts of singles, as a redraw forms them.
    for (int round = 0; round < ROUNDS; ++round) {
      // Goes through the display text on purpose: a single shown as .045 comes back as the long
      // double nearest to .045, not as the single's own binary value, and that can decide a
      // rounding.
      const long double shown = std::strtold(NumberText::to_text(random_float(random)).c_str(), nullptr);
      for (const old_route::NumberField& field :
           {old_route::NumberField{6, false, true, 2}, old_route::NumberField{9, false, false, 0}}) {
        ASSERT_EQ(NumberText::format_picture(old_route::picture_of(field), PictureValue{shown}),
                  old_route::format_number_field(field, shown));
      }
    }
  }
}

TEST(NumberRoutesTest, ExtremeValuesTakeTheLongRouteAlike) {
  const old_route::NumberField wide_decimals{4, false, true, 24};
  const old_route::NumberField plain{6, false, true, 2};
  // More digits than a field of a usual size keeps on the stack.
  const old_route::NumberField long_decimals{7, true, true, 60};
  for (const Flavour flavour : {Flavour::windows, Flavour::dos}) {
    FlavourScope scope(flavour);
    // Sets the ends of the long double range beside 2 to the 64th and the integer just below it,
    // zeros of both signs, and decimals close to a tie at the second place.
    for (const long double value :
         {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 1e-19L, 8.7e-19L, 1e-18L, 0.5e-18L, 18446744073709551615.0L,
          18446744073709551616.0L, 1e30L, -0.0L, 0.0L, 0.005L, 0.015L, 0.045L, 999999.995L, 1e20L}) {
      for (const old_route::NumberField& field : {wide_decimals, plain, long_decimals}) {
        // The widths are 29, 9 and 68, so in DOS only plain is compared.
        if (is_dos() && field.width() > 24) continue;  // refused in the DOS flavour
        EXPECT_EQ(NumberText::format_picture(old_route::picture_of(field), PictureValue{value}),
                  old_route::format_number_field(field, value))
            << static_cast<double>(value);
      }
    }
  }
}

}  // namespace
}  // namespace console
