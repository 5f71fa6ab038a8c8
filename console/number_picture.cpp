// Number pictures: digit fields, string fields and literal characters, applied to a list of values.
// Numbers are rounded half up on their exact binary value, so the decimal expansion is produced exactly
// and rounded here rather than by the C library (which rounds ties to even).
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "console/number_text.h"
#include "console/types.h"

namespace console {

namespace {

// A digit field: "#" positions, "," among them (each one more position), then "." and decimal "#"s.
struct NumberField {
  int integer_positions = 0;  // the "#" and "," before the point
  bool grouped = false;       // a "," stands among the integer positions
  bool point = false;
  int decimals = 0;
  int width() const { return integer_positions + (point ? 1 : 0) + decimals; }
};

struct PictureItem {
  enum class Kind { literal, number, text };
  Kind kind = Kind::literal;
  std::string literal;  // Kind::literal: the characters copied
  NumberField number;   // Kind::number
  int text_width = 0;   // Kind::text: the backslashes and the blanks between them
};

// The DOS flavour's limit on the digit and point positions of one field.
constexpr int DOS_FIELD_POSITIONS = 24;
// The DOS flavour writes a number too wide for its field in full while it needs at most this many
// characters beyond the field; a wider one goes into exponent form.
constexpr int DOS_FULL_OVERFLOW = 4;

void add_literal(std::vector<PictureItem>& items, char c) {
  if (items.empty() || items.back().kind != PictureItem::Kind::literal) items.push_back({});
  items.back().literal += c;
}

std::vector<PictureItem> scan_picture(const std::string& picture) {
  std::vector<PictureItem> items;
  const std::size_t size = picture.size();
  std::size_t i = 0;
  while (i < size) {
    const char c = picture[i];
    if (c == '\\') {
      std::size_t close = i + 1;
      while (close < size && picture[close] == ' ') ++close;
      if (close < size && picture[close] == '\\') {
        PictureItem item;
        item.kind = PictureItem::Kind::text;
        item.text_width = static_cast<int>(close - i + 1);
        items.push_back(item);
        i = close + 1;
        continue;
      }
    }
    const bool starts_number = c == '#' || (c == '.' && i + 1 < size && picture[i + 1] == '#');
    if (!starts_number) {
      add_literal(items, c);
      ++i;
      continue;
    }
    NumberField field;
    int digit_positions = 0;
    while (i < size) {
      if (picture[i] == '#') {
        ++digit_positions;
        ++field.integer_positions;
        ++i;
      } else if (picture[i] == ',' && digit_positions > 0) {
        // Commas belong to the field only where the field goes on after them.
        std::size_t after = i;
        while (after < size && picture[after] == ',') ++after;
        if (after == size || (picture[after] != '#' && picture[after] != '.')) break;
        field.integer_positions += static_cast<int>(after - i);
        field.grouped = true;
        i = after;
      } else {
        break;
      }
    }
    if (i < size && picture[i] == '.') {
      field.point = true;
      ++i;
      while (i < size && picture[i] == '#') {
        ++field.decimals;
        ++i;
      }
    }
    PictureItem item;
    item.kind = PictureItem::Kind::number;
    item.number = field;
    items.push_back(item);
  }
  return items;
}

// The exact decimal expansion of a finite non-negative value, its digits in one run: the integer digits
// without leading zeros (none below 1), then the fraction digits. One free place stands before them, for
// the carry of a rounding. A field of a usual size keeps its digits on the stack.
class DecimalDigits {
 public:
  static constexpr std::size_t STACK_DIGITS = 64;

  DecimalDigits() = default;
  DecimalDigits(const DecimalDigits&) = delete;
  DecimalDigits& operator=(const DecimalDigits&) = delete;

  // Room for `count` digits after the free place; the earlier digits are lost.
  char* make_room(std::size_t count) {
    if (count + 1 <= stack_.size()) {
      data_ = stack_.data();
    } else {
      heap_.assign(count + 1, '0');
      data_ = heap_.data();
    }
    return data_ + 1;
  }
  void set_counts(std::size_t integer_count, std::size_t fraction_count) {
    integer_count_ = integer_count;
    fraction_count_ = fraction_count;
  }

  // The digits; the place just before the first one is free for a carry.
  char* digits() { return data_ + 1; }
  std::size_t integer_count() const { return integer_count_; }
  std::string_view all() const { return {data_ + 1, integer_count_ + fraction_count_}; }

 private:
  std::array<char, STACK_DIGITS> stack_;  // written before it is read
  std::string heap_;
  char* data_ = stack_.data();
  std::size_t integer_count_ = 0;
  std::size_t fraction_count_ = 0;
};

// The exact expansion through the C library's conversion, for any finite value, with at least
// `fraction_wanted` fraction digits: a value at or above 2^64, or one whose wanted digits lie beyond what
// the whole-number route below can carry.
void exact_decimal_by_conversion(long double magnitude, int fraction_wanted, DecimalDigits& exact) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // With a 64-bit significand the lowest bit is worth 2^(exponent - 64), which takes that many decimals.
  const int exact_fraction = std::max(0, LDBL_MANT_DIG - exponent);
  const int precision = std::max(exact_fraction, fraction_wanted);
  // The integer part of a long double has at most 4933 digits; the fraction takes `precision` more.
  std::string text(static_cast<std::size_t>(precision) + 4960, '\0');
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, precision);
  text.resize(static_cast<std::size_t>(written.ptr - text.data()));

  const std::size_t point = std::min(text.find('.'), text.size());
  const std::size_t first = std::min(text.find_first_not_of('0'), point);
  const std::size_t integer_count = point - first;
  const std::size_t fraction_count = point < text.size() ? text.size() - point - 1 : 0;
  char* const digits = exact.make_room(integer_count + fraction_count);
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(first), integer_count, digits);
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(point + (fraction_count > 0 ? 1 : 0)),
              fraction_count, digits + integer_count);
  exact.set_counts(integer_count, fraction_count);
}

// A finite non-zero value as its 64-bit significand and the power of two that divides it:
// |value| = significand / 2^shift. The value is taken where it is held: read from its bytes, it never
// goes through the floating-point registers on the way.
struct BinaryValue {
  std::uint64_t significand;
  int shift;
};

BinaryValue significand_and_shift(const long double& value) {
  static_assert(LDBL_MANT_DIG == 64, "the significand is taken as a 64-bit whole number");
  if constexpr (std::endian::native == std::endian::little && sizeof(long double) >= 10) {
    // The 80-bit format holds the significand with its leading bit in its first 8 bytes and the biased
    // exponent in the next 15 bits (then the sign): a normal value is read from its bytes.
    constexpr int EXPONENT_BIAS = 16383;
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof value);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes.data(), sizeof significand);
    const int biased_exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (biased_exponent != 0 && (significand >> 63) != 0) {
      return {significand, EXPONENT_BIAS + LDBL_MANT_DIG - 1 - biased_exponent};
    }
  }
  int exponent = 0;
  const long double fraction_part = std::frexp(std::fabs(value), &exponent);  // 0.5 <= fraction_part < 1
  // The significand as a whole number: exact, as it has LDBL_MANT_DIG (64) bits.
  return {static_cast<std::uint64_t>(std::ldexp(fraction_part, LDBL_MANT_DIG)), LDBL_MANT_DIG - exponent};
}

// Fraction bits that the whole-number route carries: ten times the rest of the fraction still fits 128 bits.
constexpr int MOST_FRACTION_BITS = 124;
// Below 2^-60 the first 18 decimals are zeros: when no more than that many are wanted, the value's digits
// all read as zero.
constexpr int ZERO_DECIMALS_BELOW_TINY = 18;

// The exact decimal expansion of a finite value's magnitude with exactly `fraction_wanted` fraction
// digits, the first ones of the exact expansion (at least `fraction_wanted` when the conversion route
// serves: the digits after those read the same either way, as zeros or as the expansion's further
// digits, since rounding looks at one digit only).
// The value is its 64-bit significand times a power of two, so the integer part and the fraction are
// whole numbers of at most 128 bits and each fraction digit is the carry of ten times the rest.
void exact_decimal(const long double& value, int fraction_wanted, DecimalDigits& exact) {
  const auto wanted = static_cast<std::size_t>(fraction_wanted);
  const auto all_zeros = [&] {
    std::fill_n(exact.make_room(wanted), wanted, '0');
    exact.set_counts(0, wanted);
  };
  if (value == 0) return all_zeros();
  const auto [significand, shift] = significand_and_shift(value);
  if (shift < 0) return exact_decimal_by_conversion(std::fabs(value), fraction_wanted, exact);  // 2^64 and up
  if (shift > MOST_FRACTION_BITS) {
    if (fraction_wanted > ZERO_DECIMALS_BELOW_TINY)
      return exact_decimal_by_conversion(std::fabs(value), fraction_wanted, exact);
    return all_zeros();
  }
  using Wide = unsigned __int128;
  const Wide wide_significand = static_cast<Wide>(significand);
  // The integer part, and the fraction as rest / 2^shift.
  std::uint64_t integer = 0;
  Wide rest = 0;
  if (shift == 0) {
    integer = significand;
  } else if (shift < LDBL_MANT_DIG) {
    integer = significand >> shift;
    rest = wide_significand & ((static_cast<Wide>(1) << shift) - 1);
  } else {
    rest = wide_significand;
  }
  constexpr std::size_t MOST_INTEGER_DIGITS = 20;  // of a 64-bit whole number
  char* const digits = exact.make_room(MOST_INTEGER_DIGITS + wanted);
  std::size_t integer_count = 0;
  if (integer > 0) {
    integer_count =
        static_cast<std::size_t>(std::to_chars(digits, digits + MOST_INTEGER_DIGITS, integer).ptr - digits);
  }
  const Wide mask = shift == 0 ? 0 : (static_cast<Wide>(1) << shift) - 1;
  for (char* digit = digits + integer_count; digit != digits + integer_count + wanted; ++digit) {
    rest *= 10;
    *digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
    rest &= mask;
  }
  exact.set_counts(integer_count, wanted);
}

// The digits (first `count` of `digits`, further ones read as zeros) rounded half up at the last one;
// a carry out of the first digit makes one digit more.
std::string round_half_up(std::string_view digits, std::size_t count) {
  std::string kept(digits.substr(0, std::min(count, digits.size())));
  kept.resize(count, '0');
  if (count < digits.size() && digits[count] >= '5') {
    std::size_t at = kept.size();
    while (at > 0 && kept[at - 1] == '9') kept[--at] = '0';
    if (at == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[at - 1];
    }
  }
  return kept;
}

// The digits with a "," before every group of three from the right.
template <typename Output>
Output copy_grouped(std::string_view digits, Output out) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) *out++ = ',';
    *out++ = digits[i];
  }
  return out;
}

void append_grouped(std::string& text, std::string_view digits) {
  copy_grouped(digits, std::back_inserter(text));
}

// The number in exponent form inside the field: its leading digits fill the field's integer positions
// (less one for a "-", with the field's grouping) and its decimals, then "E", a sign and two exponent
// digits (three from 100 on). Only used for numbers too wide for the field, which are at least 1.
std::string exponent_form(const NumberField& field, bool negative, const long double& value) {
  const int sign_width = negative ? 1 : 0;
  int leading = 0;
  while (sign_width + (leading + 1) + (field.grouped ? leading / 3 : 0) <= field.integer_positions) ++leading;
  if (leading + field.decimals == 0) leading = 1;  // at least one digit is shown
  const int significant_digits = leading + field.decimals;
  const auto significant = static_cast<std::size_t>(significant_digits);

  DecimalDigits exact;
  exact_decimal(value, field.decimals + 1, exact);
  int power = static_cast<int>(exact.integer_count());  // the value is 0.ddd... times 10^power
  std::string digits = round_half_up(exact.all(), significant);
  if (digits.size() > significant) {  // 99.9... rounded up to 100.0...
    digits.pop_back();
    ++power;
  }
  const std::string_view leading_digits =
      std::string_view(digits).substr(0, static_cast<std::size_t>(leading));
  std::string text = negative ? "-" : "";
  if (field.grouped) {
    append_grouped(text, leading_digits);
  } else {
    text += leading_digits;
  }
  if (field.point) text += "." + digits.substr(static_cast<std::size_t>(leading));
  const int exponent = power - leading;
  text += exponent < 0 ? "E-" : "E+";
  const std::string exponent_digits = std::to_string(std::abs(exponent));
  if (exponent_digits.size() < 2) text += '0';
  return text + exponent_digits;
}

std::string format_number_field(const NumberField& field, const long double& value) {
  if (std::isnan(value)) return "%NAN";
  if (std::isinf(value)) return value > 0 ? "%INF" : "%-INF";

  const bool negative = value < 0;  // a negative zero shows as zero
  const auto decimals = static_cast<std::size_t>(field.decimals);
  DecimalDigits exact;
  exact_decimal(value, field.decimals + 1, exact);
  // The digits up to the last decimal shown, rounded half up in place on the one after it.
  char* first = exact.digits();
  const std::size_t kept = exact.integer_count() + decimals;
  if (first[kept] >= '5') {
    std::size_t at = kept;
    while (at > 0 && first[at - 1] == '9') first[--at] = '0';
    if (at == 0) {
      *--first = '1';
    } else {
      ++first[at - 1];
    }
  }
  const std::size_t rounded_size = kept + static_cast<std::size_t>(exact.digits() - first);
  const std::string_view all(first, rounded_size);
  std::string_view whole = all.substr(0, all.size() - decimals);
  const std::string_view fraction = all.substr(all.size() - decimals);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));

  const std::size_t sign_size = negative ? 1 : 0;
  const std::size_t whole_size =
      field.grouped && !whole.empty() ? whole.size() + (whole.size() - 1) / 3 : whole.size();
  // A number with no integer digit shows a "0" before the point where a position is free; a field
  // without decimals always needs that "0".
  const bool zero_needed = whole.empty() && field.decimals == 0;
  const int free_positions = field.integer_positions - static_cast<int>(sign_size + whole_size);
  if (free_positions >= (zero_needed ? 1 : 0)) {
    // The number fills its field: blanks, the sign, the integer digits, the point and the decimals.
    const bool zero_shown = whole.empty() && free_positions >= 1;
    const std::size_t body_size = sign_size + (zero_shown ? 1 : whole_size);
    std::string text(static_cast<std::size_t>(field.width()), ' ');
    char* out = text.data() + (static_cast<std::size_t>(field.integer_positions) - body_size);
    if (negative) *out++ = '-';
    if (zero_shown) {
      *out++ = '0';
    } else if (field.grouped) {
      out = copy_grouped(whole, out);
    } else {
      out = std::copy(whole.begin(), whole.end(), out);
    }
    if (field.point) {
      *out++ = '.';
      std::copy(fraction.begin(), fraction.end(), out);
    }
    return text;
  }

  // Too wide for its field: the whole number after a "%".
  std::string text = "%";
  if (negative) text += '-';
  if (zero_needed) {
    text += '0';
  } else if (field.grouped) {
    append_grouped(text, whole);
  } else {
    text += whole;
  }
  if (field.point) {
    text += '.';
    text += fraction;
  }
  if (is_dos() && static_cast<int>(text.size() - 1) - field.width() > DOS_FULL_OVERFLOW) {
    return "%" + exponent_form(field, negative, value);
  }
  return text;
}

std::string cut_or_pad(const std::string& text, int width) {
  std::string field = text.substr(0, static_cast<std::size_t>(width));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

// One field filled with one value; a text in a digit field or a number in a string field is a type
// mismatch.
std::string fill_field(const PictureItem& item, const PictureValue& value) {
  return std::visit(
      [&item](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::string>) {
          if (item.kind != PictureItem::Kind::text) RunError::raise(run_error::TYPE_MISMATCH);
          return cut_or_pad(held, item.text_width);
        } else {
          if (item.kind != PictureItem::Kind::number) RunError::raise(run_error::TYPE_MISMATCH);
          if constexpr (std::is_same_v<Held, long double>) {
            return format_number_field(item.number, held);
          } else {
            const auto widened = static_cast<long double>(held);
            return format_number_field(item.number, widened);
          }
        }
      },
      value);
}

// The items of a picture. A program formats with the same few pictures over and over, so the last
// pictures scanned are kept (per thread) with their items.
const std::vector<PictureItem>& scanned_picture(const std::string& picture) {
  struct Scanned {
    std::string picture;
    std::vector<PictureItem> items;
  };
  constexpr std::size_t KEPT = 4;
  thread_local std::array<Scanned, KEPT> kept;
  thread_local std::size_t filled = 0;
  thread_local std::size_t next_replaced = 0;
  for (std::size_t index = 0; index < filled; ++index) {
    if (kept[index].picture == picture) return kept[index].items;
  }
  const std::size_t slot =
      filled < KEPT ? filled++ : std::exchange(next_replaced, (next_replaced + 1) % KEPT);
  kept[slot].items = scan_picture(picture);
  kept[slot].picture = picture;
  return kept[slot].items;
}

std::string format_with_items(const std::vector<PictureItem>& items, const PictureValue* values,
                              std::size_t value_count) {
  bool has_field = false;
  const bool dos = is_dos();
  for (const PictureItem& item : items) {
    if (item.kind == PictureItem::Kind::literal) continue;
    has_field = true;
    if (dos && item.kind == PictureItem::Kind::number && item.number.width() > DOS_FIELD_POSITIONS) {
      RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
    }
  }
  if (!has_field && value_count != 0)
    RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);  // values with nowhere to go
  // The usual case: a picture that is one field, for one value.
  if (items.size() == 1 && value_count == 1) return fill_field(items.front(), values[0]);

  // The picture is used again while values remain; output stops at the first field without a value.
  std::string result;
  std::size_t next = 0;
  for (;;) {
    for (const PictureItem& item : items) {
      if (item.kind == PictureItem::Kind::literal) {
        result += item.literal;
      } else {
        if (next == value_count) return result;
        std::string field = fill_field(item, values[next++]);
        if (result.empty()) {
          result = std::move(field);
        } else {
          result += field;
        }
      }
    }
    if (next == value_count) return result;
  }
}

}  // namespace

std::string NumberText::format_picture(const std::string& picture, const std::vector<PictureValue>& values) {
  return format_with_items(scanned_picture(picture), values.data(), values.size());
}

std::string NumberText::format_picture(const std::string& picture, const PictureValue& value) {
  return format_with_items(scanned_picture(picture), &value, 1);
}

}  // namespace console
