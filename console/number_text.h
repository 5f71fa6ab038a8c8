// Number texts: the printed, written and pictured forms of numbers and the reading of a number from
// text, with the rules of both platform flavours.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace console {

// A value given to a picture: a text for a string field, or a number in the precision it was held in.
// A long double carries a value read with a 64-bit significand; it is rounded on its exact value.
using PictureValue = std::variant<std::string, float, double, long double, std::int16_t, std::int32_t>;

class NumberText {
 public:
  // A blank (or "-"), then at most 7 significant digits (16 for double), fixed or exponent form
  // ("E", or "D" for double). Infinities and not-a-number values give " INF", "-INF" and " NAN".
  static std::string to_text(float value);
  static std::string to_text(double value);
  static std::string to_text(std::int32_t value);

  // The number text followed by one blank.
  static std::string print_form(float value);
  static std::string print_form(double value);
  static std::string print_form(std::int32_t value);

  // The number text without its leading blank.
  static std::string write_form(float value);
  static std::string write_form(double value);
  static std::string write_form(std::int32_t value);

  // The picture applied to the values in turn: each field of the picture takes the next value, the
  // picture starts again when values remain after its last field, literal characters are copied.
  // Output stops at the first field left without a value. A number too wide for its field comes out
  // whole after a "%"; in the DOS flavour one that needs more than four characters beyond its field
  // comes out after the "%" in exponent form laid out like the field. In the DOS flavour a number field
  // of more than 24 digit and point positions raises RunError 5; a text in a number field or a number
  // in a string field raises 13; values for a picture without any field raise 5.
  static std::string format_picture(const std::string& picture, const std::vector<PictureValue>& values);
  static std::string format_picture(const std::string& picture, const PictureValue& value);

  // The number at the start of the text, read as the flavour reads it (type marks, "&H", "&O", "&").
  // A text with no number gives 0. Reading with a 64-bit significand is parse_extended. In the DOS
  // flavour a type mark gives the number its type ("%" and "&" the nearest whole number, a half to the
  // even one, "!" the nearest single); beyond the double range raises 6, where the windows flavour gives
  // an infinity.
  static double parse(const std::string& text);
  static long double parse_extended(const std::string& text);
};

}  // namespace console
