// Display formats of a cell's field. A number through its picture takes the build's route: the windows
// build writes the picture text to the scratch file and reads it back, the DOS build prints it into a
// record of the null device and reads it back; either way the text is that of the picture.
#include "celora/display_formats.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;

std::string right_aligned(const std::string& text) {
  if (text.size() >= static_cast<std::size_t>(CELL_WIDTH)) return text;
  return std::string(static_cast<std::size_t>(CELL_WIDTH) - text.size(), ' ') + text;
}

std::string without_leading_blanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : text.substr(first);
}

// The tolerance of the fraction search for a denominator whose number text has `length` characters. A
// length beyond the table (a denominator of 100,000, which the search never reaches) ends the search.
float tolerance_of_length(std::size_t length) {
  if (length >= fraction_tolerance.size()) return 1;
  return fraction_tolerance[length];
}

void close_quietly(console::TextFile& file) {
  try {
    file.close();
  } catch (const console::RunError&) {
    // The file was not open, or cannot be closed: there is nothing left to undo.
  }
}

// The picture text written to the scratch file and read back. When the file cannot be created, written
// or read (a folder without write access, a full disk), the text itself stands: formatting a number
// never ends the program.
std::string through_scratch_file(const std::string& picture_text) {
  console::TextFile file(SCRATCH_FILE_NUMBER);
  try {
    file.open_output(SCRATCH_FILE_NAME);
    file.print(picture_text);
    file.new_line();
    file.close();
    file.open_input(SCRATCH_FILE_NAME);
    std::string line = file.read_line();
    file.close();
    return line;
  } catch (const console::RunError&) {
    close_quietly(file);
    return picture_text;
  }
}

// The picture text printed into the 24-byte record of the null device opened for this one number, with
// its line end, and one line read back from the record; then the device is closed. The record is the
// open file's own buffer: nothing reaches the device and no file is written. Both pictures' texts and
// the line end fit the record; a longer text would be cut at the record's end rather than overflow it.
std::string through_null_record(const std::string& picture_text) {
  constexpr const char* NULL_DEVICE_NAME = "\\DEV\\NUL";
  constexpr std::size_t RECORD_LENGTH = 24;
  console::TextFile null_device(SCRATCH_FILE_NUMBER);
  null_device.open_output(NULL_DEVICE_NAME);
  std::array<char, RECORD_LENGTH> record{};
  record.fill(' ');
  const std::size_t text_length = std::min(picture_text.size(), RECORD_LENGTH);
  std::copy_n(picture_text.begin(), text_length, record.begin());
  constexpr std::array<char, 2> LINE_END = {'\r', '\n'};
  std::copy_n(LINE_END.begin(), std::min(LINE_END.size(), RECORD_LENGTH - text_length),
              record.begin() + static_cast<std::ptrdiff_t>(text_length));
  const auto line_end = std::find(record.begin(), record.end(), '\r');
  null_device.close();
  return std::string(record.begin(), line_end);
}

}  // namespace

std::string text_field(const std::string& text, int width) {
  const std::size_t size = static_cast<std::size_t>(width);
  if (text.size() >= size) return text.substr(0, size);
  return text + std::string(size - text.size(), ' ');
}

std::string bar_field(double value) {
  int stars = 0;
  if (value >= 10) {
    stars = 9;
  } else if (value >= 0) {
    stars = static_cast<int>(console::real_floor(value));  // 0 to 9
  }
  return std::string(static_cast<std::size_t>(stars), '*') +
         std::string(static_cast<std::size_t>(9 - stars), ' ');
}

std::string fraction_text(console::CellValue x) {
  std::string sign;
  if (x < 0) {
    sign = "-";
    x = -x;
  }
  std::string numerator;
  std::string denominator;
  if (static_cast<double>(x) == console::real_floor(x)) {
    numerator = NumberText::to_text(x);
    denominator = " 1";
  } else {
    // The denominator counts in single precision; each product is exact in double and rounded once.
    for (float d = 2;; d += 1) {
      const float y = static_cast<float>(static_cast<double>(x) * static_cast<double>(d));
      const float r = static_cast<float>(console::real_floor(y + 0.5f));
      const float e = static_cast<float>(y > r ? y - r : r - y);
      const std::string d_text = NumberText::to_text(d);
      if (tolerance_of_length(d_text.size()) >= e) {
        numerator = NumberText::to_text(r);
        denominator = d_text;
        break;
      }
    }
  }
  return sign + numerator.substr(1) + "/" + denominator.substr(1);
}

std::string fraction_field(console::CellValue value) {
  const std::string fraction = fraction_text(value);
  if (fraction.size() >= static_cast<std::size_t>(CELL_WIDTH)) return OVERFLOW_MARKER;
  return right_aligned(fraction);
}

std::string format_number(const std::string& text, const std::string& picture) {
  const long double value = NumberText::parse_extended(text);
  const std::string picture_text = NumberText::format_picture(picture, console::PictureValue{value});
  std::string line = build::NUMBER_ROUTE == build::NumberRoute::scratch_file
                         ? through_scratch_file(picture_text)
                         : through_null_record(picture_text);
  if (!line.empty() && line.front() == '%') return OVERFLOW_MARKER;
  return line;
}

std::string cell_field() {
  if (!display_is_number) return text_field(display_text, CELL_WIDTH);
  if (display_format == FormatCode::bar) return bar_field(NumberText::parse(display_text));
  if (display_format == FormatCode::fraction) {
    return fraction_field(console::to_single(NumberText::parse(display_text)));
  }
  if (display_format == FormatCode::real) {
    std::string real = without_leading_blanks(display_text);
    if (NumberText::parse(real) >= 0) real = " " + real;
    if (real.size() >= 10) return OVERFLOW_MARKER;
    return right_aligned(real);
  }
  return format_number(display_text, display_picture);
}

void draw_cell() {
  console::TextConsole::print(cell_field());
}

}  // namespace celora
