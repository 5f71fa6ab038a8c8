// Number pictures: digit fields, string fields and literal characters, applied to a list of values.
// Numbers are rounded half up on their exact binary value, so the decimal expansion is produced exactly
// and rounded here rather than by the C library (which rounds ties to even).
#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// The exact decimal expansion of a finite non-negative value: its integer digits without leading zeros
// (empty below 1) and at least `fraction_wanted` fraction digits.
struct ExactDecimal {
  std::string integer_digits;
  std::string fraction_digits;
};

// The exact expansion through the C library's conversion, for any finite value: a value at or above 2^64,
// or one whose wanted digits lie beyond what the whole-number route below can carry.
ExactDecimal exact_decimal_by_conversion(long double magnitude, int fraction_wanted) {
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

  ExactDecimal exact;
  const std::size_t point = text.find('.');
  exact.integer_digits = text.substr(0, point);
  if (point != std::string::npos) exact.fraction_digits = text.substr(point + 1);
  const std::size_t first = exact.integer_digits.find_first_not_of('0');
  exact.integer_digits.erase(0, first == std::string::npos ? exact.integer_digits.size() : first);
  return exact;
}

// Fraction bits that the whole-number route carries: ten times the rest of the fraction still fits 128 bits.
constexpr int MOST_FRACTION_BITS = 124;
// Below 2^-60 the first 18 decimals are zeros: when no more than that many are wanted, the value's digits
// all read as zero.
constexpr int ZERO_DECIMALS_BELOW_TINY = 18;

// The exact decimal expansion of a finite non-negative value: its integer digits without leading zeros
// (empty below 1) and exactly `fraction_wanted` fraction digits, the first ones of the exact expansion
// (at least `fraction_wanted` when the conversion route serves: the digits after those read the same
// either way, as zeros or as the expansion's further digits, since rounding looks at one digit only).
// The value is its 64-bit significand times a power of two, so the integer part and the fraction are
// whole numbers of at most 128 bits and each fraction digit is the carry of ten times the rest.
ExactDecimal exact_decimal(long double magnitude, int fraction_wanted) {
  ExactDecimal exact;
  if (magnitude == 0) {
    exact.fraction_digits.assign(static_cast<std::size_t>(fraction_wanted), '0');
    return exact;
  }
  int exponent = 0;
  const long double fraction_part = std::frexp(magnitude, &exponent);  // 0.5 <= fraction_part < 1
  // The significand as a whole number: exact, as it has LDBL_MANT_DIG (64) bits.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction_part, LDBL_MANT_DIG));
  const int shift = LDBL_MANT_DIG - exponent;  // magnitude = significand / 2^shift
  if (shift < 0) return exact_decimal_by_conversion(magnitude, fraction_wanted);  // 2^64 and above
  if (shift > MOST_FRACTION_BITS) {
    if (fraction_wanted > ZERO_DECIMALS_BELOW_TINY)
      return exact_decimal_by_conversion(magnitude, fraction_wanted);
    exact.fraction_digits.assign(static_cast<std::size_t>(fraction_wanted), '0');
    return exact;
  }
  using Wide = unsigned __int128;
  const Wide value = static_cast<Wide>(significand);
  // The integer part, and the fraction as rest / 2^shift.
  std::uint64_t integer = 0;
  Wide rest = 0;
  if (shift == 0) {
    integer = significand;
  } else if (shift < LDBL_MANT_DIG) {
    integer = significand >> shift;
    rest = value & ((static_cast<Wide>(1) << shift) - 1);
  } else {
    rest = value;
  }
  if (integer > 0) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, integer);
    exact.integer_digits.assign(digits, written.ptr);
  }
  exact.fraction_digits.resize(static_cast<std::size_t>(fraction_wanted));
  const Wide mask = shift == 0 ? 0 : (static_cast<Wide>(1) << shift) - 1;
  for (char& digit : exact.fraction_digits) {
    rest *= 10;
    digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
    rest &= mask;
  }
  return exact;
}

// Adds one to the last digit of a decimal digit text; the text grows by one digit on a carry out.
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

// The digits (first `count` of `digits`, further ones read as zeros) rounded half up at the last one.
std::string round_half_up(const std::string& digits, std::size_t count) {
  std::string kept = digits.substr(0, std::min(count, digits.size()));
  kept.resize(count, '0');
  if (count < digits.size() && digits[count] >= '5') kept = increment_digits(kept);
  return kept;
}

std::string group_by_threes(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

// The number in exponent form inside the field: its leading digits fill the field's integer positions
// (less one for a "-", with the field's grouping) and its decimals, then "E", a sign and two exponent
// digits (three from 100 on). Only used for numbers too wide for the field, which are at least 1.
std::string exponent_form(const NumberField& field, bool negative, const ExactDecimal& exact) {
  const int sign_width = negative ? 1 : 0;
  int leading = 0;
  while (sign_width + (leading + 1) + (field.grouped ? leading / 3 : 0) <= field.integer_positions) ++leading;
  if (leading + field.decimals == 0) leading = 1;  // at least one digit is shown
  const int significant_digits = leading + field.decimals;
  const auto significant = static_cast<std::size_t>(significant_digits);

  int power = static_cast<int>(exact.integer_digits.size());  // the value is 0.ddd... times 10^power
  std::string digits = round_half_up(exact.integer_digits + exact.fraction_digits, significant);
  if (digits.size() > significant) {  // 99.9... rounded up to 100.0...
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

std::string format_number_field(const NumberField& field, long double value) {
  if (std::isnan(value)) return "%NAN";
  if (std::isinf(value)) return value > 0 ? "%INF" : "%-INF";

  const bool negative = value < 0;  // a negative zero shows as zero
  const auto decimals = static_cast<std::size_t>(field.decimals);
  const ExactDecimal exact = exact_decimal(std::fabs(value), field.decimals + 1);
  // The digits up to the last decimal shown, rounded half up on the one after it, in one buffer.
  const std::size_t kept = exact.integer_digits.size() + decimals;
  std::string rounded;
  rounded.reserve(kept + 1);
  rounded = exact.integer_digits;
  rounded.append(exact.fraction_digits, 0, decimals);
  if (exact.fraction_digits[decimals] >= '5') {
    std::size_t at = rounded.size();
    while (at > 0 && rounded[at - 1] == '9') rounded[--at] = '0';
    if (at == 0) {
      rounded.insert(rounded.begin(), '1');
    } else {
      ++rounded[at - 1];
    }
  }
  const std::string_view all(rounded);
  std::string_view whole = all.substr(0, all.size() - decimals);
  const std::string_view fraction = all.substr(all.size() - decimals);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));

  const std::size_t sign_size = negative ? 1 : 0;
  const std::size_t whole_size =
      field.grouped && !whole.empty() ? whole.size() + (whole.size() - 1) / 3 : whole.size();
  const auto append_whole = [&](std::string& text) {
    if (!field.grouped) {
      text += whole;
      return;
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) text += ',';
      text += whole[i];
    }
  };
  const auto append_tail = [&](std::string& text) {
    if (!field.point) return;
    text += '.';
    text += fraction;
  };
  // A number with no integer digit shows a "0" before the point where a position is free; a field
  // without decimals always needs that "0".
  const bool zero_needed = whole.empty() && field.decimals == 0;
  const int free_positions = field.integer_positions - static_cast<int>(sign_size + whole_size);
  std::string text;
  text.reserve(static_cast<std::size_t>(field.width()) + 2);
  if (free_positions >= (zero_needed ? 1 : 0)) {
    const bool zero_shown = whole.empty() && free_positions >= 1;
    const std::size_t body_size = sign_size + (zero_shown ? 1 : whole_size);
    text.assign(static_cast<std::size_t>(field.integer_positions) - body_size, ' ');
    if (negative) text += '-';
    if (zero_shown) {
      text += '0';
    } else {
      append_whole(text);
    }
    append_tail(text);
    return text;
  }

  text += '%';
  if (negative) text += '-';
  if (zero_needed) {
    text += '0';
  } else {
    append_whole(text);
  }
  append_tail(text);
  if (is_dos() && static_cast<int>(text.size() - 1) - field.width() > DOS_FULL_OVERFLOW) {
    return "%" + exponent_form(field, negative, exact);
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
          return format_number_field(item.number, static_cast<long double>(held));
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
  for (const PictureItem& item : items) {
    if (item.kind == PictureItem::Kind::literal) continue;
    has_field = true;
    if (is_dos() && item.kind == PictureItem::Kind::number && item.number.width() > DOS_FIELD_POSITIONS) {
      RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);
    }
  }
  if (!has_field && value_count != 0)
    RunError::raise(run_error::ILLEGAL_FUNCTION_CALL);  // values with nowhere to go

  // The picture is used again while values remain; output stops at the first field without a value.
  std::string result;
  std::size_t next = 0;
  for (;;) {
    for (const PictureItem& item : items) {
      if (item.kind == PictureItem::Kind::literal) {
        result += item.literal;
      } else {
        if (next == value_count) return result;
        result += fill_field(item, values[next++]);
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
