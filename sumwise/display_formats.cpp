// Display formats: a number cell's format code and value turned into a number template for the picture
// formatter, or into finished text (fractions with the approximation mark, date, time, bar graphs with their
// spill), and the fit test by which the screen and the printout learn whether a number fits its template.
// Nothing here fails for any cell content: a value that cannot be shown gets "ERROR   " or the overflow
// marker, because the error handler's redraw draws every cell too.
#include "sumwise/display_formats.h"

#include <cfloat>
#include <cmath>

#include "console/console.h"

namespace sumwise {

namespace {

using console::NumberText;
using console::SystemClock;

constexpr int LINE_TEMPLATE = 1605;
constexpr int LINE_SPECIAL = 1610;
constexpr int LINE_GLOBAL = 1620;
constexpr int LINE_INTEGER = 1625;
constexpr int LINE_DECIMALS = 1630;
constexpr int LINE_DENOMINATOR = 1640;
constexpr int LINE_FRACTION_START = 1645;
constexpr int LINE_WHOLE_PART = 1650;
constexpr int LINE_NUMERATOR = 1660;
constexpr int LINE_FRACTION_TEXT = 1670;
constexpr int LINE_APPROXIMATION = 1672;
constexpr int LINE_NO_FRACTION = 1675;
constexpr int LINE_TOO_LONG = 1680;
constexpr int LINE_PAD = 1690;
constexpr int LINE_TIME = 1710;
constexpr int LINE_DATE = 1720;
constexpr int LINE_NOT_SPECIAL = 1730;
constexpr int LINE_BAR_LENGTH = 1735;
constexpr int LINE_BAR = 1740;
constexpr int LINE_BAR_CELL = 1750;
constexpr int LINE_SPILL_TEST = 1760;
constexpr int LINE_SPILL_NEXT = 1770;
constexpr int LINE_SPILL_PIECE = 1780;
constexpr int LINE_FIT_TEST = 7940;

constexpr int LONGEST_BAR = 32767;
constexpr double FIRST_WHOLE_TOO_WIDE = 32768;  // fractions show whole parts up to 32767
constexpr int FRACTION_FIELD = 8;
constexpr int RETRY_DENOMINATOR = 8;

DisplayForm finished(std::string text) {
  return DisplayForm{true, std::move(text), false};
}

std::string padded_left(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padded_right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The denominator of a fraction code: halves to sixty-fourths; any other code shows in sixty-fourths.
int denominator_of(const FormatCode& code) {
  if (code == "H") return 2;
  if (code == "F") return 4;
  if (code == "E") return 8;
  if (code == "S") return 16;
  if (code == "T") return 32;
  return 64;
}

// The fraction text of a value, right-aligned in 8 characters; longer when even eighths do not fit.
std::string fraction_text(CellValue value, int denominator) {
  statement(LINE_FRACTION_START);
  if (value == ERROR_VALUE) return std::string(ERROR_TEXT);
  const double magnitude = std::fabs(static_cast<double>(value));
  const std::string sign = value < 0 ? "-" : "";
  // Not below 32768 (a not-a-number value included): the whole part does not fit its 16 bits.
  if (!(magnitude < FIRST_WHOLE_TOO_WIDE)) return std::string(OVERFLOW_MARKER);
  statement(LINE_WHOLE_PART);
  const auto whole = static_cast<std::int32_t>(std::floor(magnitude));
  const std::string whole_text = whole == 0 ? "" : NumberText::write_form(whole);
  // The part after the point is exact in double precision (the value came from single precision).
  const double part = magnitude - whole;
  int d = denominator;
  for (;;) {
    statement(LINE_NUMERATOR);
    auto numerator = static_cast<std::int32_t>(console::real_round_half_even(part * d));
    while (numerator % 2 == 0 && d > 1) {
      d /= 2;
      numerator = static_cast<std::int32_t>(console::real_round_half_even(part * d));
    }
    statement(LINE_FRACTION_TEXT);
    std::string text = sign;
    text.append(whole_text)
        .append(NumberText::to_text(numerator))
        .append("/")
        .append(NumberText::write_form(static_cast<std::int32_t>(d)));
    statement(LINE_APPROXIMATION);
    if (magnitude != whole + static_cast<double>(numerator) / d)
      text.insert(text.begin(), APPROXIMATION_MARK);
    statement(LINE_NO_FRACTION);
    if (numerator == 0) {
      text = sign;
      text.append(whole == 0 ? std::string("0") : whole_text).append("    ");
    }
    statement(LINE_TOO_LONG);
    if (text.size() > FRACTION_FIELD) {
      if (d > RETRY_DENOMINATOR) {
        d = RETRY_DENOMINATOR;
        continue;
      }
      return text;
    }
    statement(LINE_PAD);
    return padded_left(text, FRACTION_FIELD);
  }
}

// A cell that a bar's spill may take: a blank one, or one that holds a piece of an earlier bar. A user's
// value, label or equation stops the spill.
bool spill_may_take(int row, int column) {
  const FormatCode& code = format_code[row][column];
  if (code.empty()) return true;
  if (code != "!") return false;
  const std::string& text = cell_text[row][column];
  if (text.size() != static_cast<std::size_t>(CELL_WIDTH)) return false;
  if (text[0] != BAR_DOUBLE_UNIT && text[0] != BAR_SINGLE_UNIT) return false;
  for (const char character : text) {
    if (character != BAR_DOUBLE_UNIT && character != BAR_SINGLE_UNIT && character != ' ') return false;
  }
  return true;
}

// The bar of a "B" cell: 9 characters in its own cell, the rest spilt into the next visible cells of the row.
std::string bar_graph(int row, int column) {
  statement(LINE_BAR_LENGTH);
  // Column A's left neighbour is column 0, whose value is 0.
  const double left = column >= 1 ? static_cast<double>(cell_value[row][column - 1]) : 0.0;
  const double product = left * static_cast<double>(cell_value[row][column]);
  // The product is formed in single precision; a product beyond its range is no length at all.
  if (!(std::fabs(product) <= FLT_MAX)) return std::string(OVERFLOW_MARKER);
  const double length_real = console::real_round_half_even(static_cast<double>(static_cast<float>(product)));
  if (length_real < 0 || length_real > LONGEST_BAR) return std::string(OVERFLOW_MARKER);
  const auto length = static_cast<std::size_t>(length_real);
  statement(LINE_BAR);
  const std::string bar = std::string(length / 2, BAR_DOUBLE_UNIT) + std::string(length % 2, BAR_SINGLE_UNIT);
  statement(LINE_BAR_CELL);
  const auto width = static_cast<std::size_t>(CELL_WIDTH);
  std::string shown = padded_right(bar.substr(0, width), width);
  std::size_t placed = width;  // characters of the bar placed so far
  int k = column;
  for (;;) {
    statement(LINE_SPILL_TEST);
    if (bar.size() <= placed) break;
    statement(LINE_SPILL_NEXT);
    ++k;
    if (k > window_column_offset + window_columns || k > MAX_COLUMNS) break;
    if (!spill_may_take(row, k)) break;
    statement(LINE_SPILL_PIECE);
    format_code[row][k] = "!";
    cell_text[row][k] = padded_right(bar.substr(placed, width), width);
    placed += width;
  }
  return shown;
}

}  // namespace

DisplayForm build_cell_display(int row, int column) {
  DisplayForm form;
  if (!inside_matrix(row, column)) return form;
  statement(LINE_GLOBAL);
  FormatCode code = format_code[row][column];
  if (code == "G") code = global_format;
  statement(LINE_TEMPLATE);
  form.text = NUMBER_TEMPLATE;
  if (code == "%") {
    form.text = PERCENT_TEMPLATE;
    form.percent = true;
    return form;
  }
  statement(LINE_SPECIAL);
  if (const std::optional<std::string> special = build_special_display(row, column, code)) {
    return finished(*special);
  }
  statement(LINE_INTEGER);
  if (code == "I") return form;
  // A code of other than one character (only a sheet file brings one) shows as a whole number.
  if (code.size() != 1) return form;
  statement(LINE_DECIMALS);
  if (code[0] >= '0' && code[0] <= '7') {
    const int decimals = code[0] - '0';
    form.text[static_cast<std::size_t>(NUMBER_TEMPLATE.size()) - 1 - static_cast<std::size_t>(decimals)] =
        '.';
    return form;
  }
  statement(LINE_DENOMINATOR);
  return finished(fraction_text(cell_value[row][column], denominator_of(code)));
}

std::optional<std::string> build_special_display(int row, int column, const FormatCode& code) {
  statement(LINE_TIME);
  if (code == "@") return SystemClock::time_text();
  statement(LINE_DATE);
  if (code == "D") {
    const std::string date = SystemClock::date_text();
    return date.substr(0, 6) + date.substr(date.size() >= 2 ? date.size() - 2 : 0);
  }
  statement(LINE_NOT_SPECIAL);
  if (code != "B" || !inside_matrix(row, column)) return std::nullopt;
  return bar_graph(row, column);
}

std::string format_number(const std::string& template_text, double value) {
  // The picture's text, as the record of the null device would hold it; only its first character is read.
  statement(LINE_FIT_TEST);
  return NumberText::format_picture(template_text, value);
}

}  // namespace sumwise
