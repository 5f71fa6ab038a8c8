// The four display formats of a number cell. Each builds a picture from the format's base picture,
// the entry's decimals and the column width, and prints the number through it:
//   Dollar   "$" + the last w - 2 characters of "###,###,###,###.##" (always two decimals)
//   General  the last w characters of "#############" + "." + d "#" + " "
//   Percent  the last w characters of "#############" + "." + d "#" + "% " (the number times 100)
//   Comma    the last w characters of "###,###,###,###" + "." + d "#" + " ", a leading "," blanked
// A number that cannot be read back, a width or decimals that give no picture (an empty Width answer
// gives width 0), a picture too long for the number formatter and a format code outside the four draw
// the cell blank instead of failing, so that no content can stop a redraw.
#include "velta/display_formats.h"

#include <string>

#include "console/console.h"
#include "velta/state.h"

namespace velta {

namespace {

std::string last_characters(const std::string& text, int count) {
  if (count >= static_cast<int>(text.size())) return text;
  return text.substr(text.size() - static_cast<std::size_t>(count));
}

int print_line(std::int16_t format_code) {
  switch (format_code) {
    case format::DOLLAR:
      return line::DOLLAR_PRINT;
    case format::GENERAL:
      return line::GENERAL_PRINT;
    case format::PERCENT:
      return line::PERCENT_PRINT;
    default:
      return line::COMMA_PRINT;
  }
}

}  // namespace

std::string format_picture_for(std::int16_t format_code, std::int16_t decimals, int width) {
  if (format_code == format::DOLLAR) {
    if (width < 2) return {};
    return "$" + last_characters(std::string(DOLLAR_PICTURE), width - 2);
  }
  if (width < 0 || decimals < 0) return {};
  const std::string decimal_places(static_cast<std::size_t>(decimals), '#');
  switch (format_code) {
    case format::GENERAL:
      return last_characters(std::string(GENERAL_PICTURE) + "." + decimal_places + " ", width);
    case format::PERCENT:
      return last_characters(std::string(GENERAL_PICTURE) + "." + decimal_places + "% ", width);
    case format::COMMA: {
      std::string picture = last_characters(std::string(COMMA_PICTURE) + "." + decimal_places + " ", width);
      if (!picture.empty() && picture.front() == ',') picture.front() = ' ';
      return picture;
    }
    default:
      return {};
  }
}

void draw_number(int slot, int width) {
  console::set_place(line::DRAW_NUMBER_CHOICE);
  const ValueEntry& entry = value_table[static_cast<std::size_t>(slot)];
  const std::int16_t code = entry.format_code;
  // Any other code draws nothing: the cell keeps what stood there.
  if (code < format::DOLLAR || code > format::COMMA) return;
  const std::string picture = format_picture_for(code, entry.decimals, width);
  const std::string blank = width > 0 ? std::string(static_cast<std::size_t>(width), ' ') : std::string{};
  std::string shown = blank;
  // The number is read and pictured apart from the output, so that a text that cannot be read back
  // as a number (beyond the double range, a type mark it does not fit) or a picture that the formatter
  // refuses (no digit field, too many positions) leaves the cell blank; the output itself (a printer
  // that fails) still fails as it should.
  try {
    double number = console::NumberText::parse(entry.text);
    if (code == format::PERCENT) number = console::real_multiply(number, 100);
    shown = console::NumberText::format_picture(picture, console::PictureValue{number});
  } catch (const console::RunError&) {
    shown = blank;
  }
  console::set_place(print_line(code));
  if (shown.empty()) return;
  if (printing_to_printer) {
    console::Printer::print(shown);
  } else {
    console::TextConsole::print(shown);
  }
}

}  // namespace velta
