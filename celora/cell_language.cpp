// The meaning of a cell's raw entry, evaluated once per visible cell at every redraw. A cell reads the
// other cells' stored values as they stand at that moment, so evaluation follows the screen order.
#include "celora/cell_language.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "celora/display_formats.h"
#include "celora/evaluator.h"
#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;

// What one kind of entry leaves: the display text, whether it shows as a number, the value to store.
struct CellOutcome {
  std::string text;
  bool is_number = false;
  CellValue value = 0;
};

const CellOutcome FAILED_CELL{"ERROR", false, 0};

std::optional<FormatCode> format_code_of(char character) {
  switch (character) {
    case '*':
      return FormatCode::bar;
    case '%':
      return FormatCode::integer;
    case '/':
      return FormatCode::fraction;
    case '!':
      return FormatCode::real;
    default:
      return std::nullopt;
  }
}

// Whether the character is one of the headers that may follow a format code.
bool is_header(char character) {
  switch (character) {
    case '=':
    case '@':
    case '+':
    case '&':
    case '>':
    case '<':
      return true;
    default:
      return false;
  }
}

// A result reaches the cell through its own number text: the stored value is what that text reads back as.
CellOutcome number_outcome(CellValue result) {
  const std::string text = NumberText::to_text(result);
  return {text, true, console::to_single(NumberText::parse(text))};
}

// The whole number of a corner text: blanks passed over, reading up to the first character that is no
// part of a number, rounded half to even into 16 bits.
std::int16_t corner_number(const std::string& text) {
  return console::to_whole16(NumberText::parse(text));
}

// The value narrowed to single precision, or nothing when it lies beyond the single range.
std::optional<CellValue> single_of(double value) {
  CellValue single = 0;
  if (!read_number_step([&] { single = console::to_single(value); })) return std::nullopt;
  return single;
}

struct Corner {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

// Nothing when the corner has no "," or the DOS build refuses one of its numbers (beyond 16 bits, or a
// whole-number type mark it does not fit: 40000%): the range then fails.
std::optional<Corner> read_corner(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  Corner corner;
  const bool read = read_number_step([&] {
    corner = {corner_number(text.substr(0, comma)), corner_number(text.substr(comma + 1))};
  });
  if (!read) return std::nullopt;
  return corner;
}

// Header "=": the typed text is shown as typed; a number beyond the single-precision range, or one that
// the DOS build refuses to read (a whole-number type mark it does not fit: 40000%), makes the cell fail
// rather than end the program.
CellOutcome number_entry(std::string_view rest) {
  CellOutcome outcome{std::string(rest), true, 0};
  if (!read_number_step([&] { outcome.value = console::to_single(NumberText::parse(outcome.text)); })) {
    return FAILED_CELL;
  }
  return outcome;
}

CellOutcome range_entry(const std::string& working_text) {
  const std::optional<CellValue> result = evaluate_range_function(working_text);
  return result ? number_outcome(*result) : FAILED_CELL;
}

CellOutcome formula_entry(const std::string& working_text) {
  const FormulaOutcome outcome = evaluate_formula(working_text);
  return {outcome.display_text, outcome.is_number, outcome.value};
}

// What the entry (its format code taken off) leaves, by its header.
CellOutcome entry_outcome(std::string_view working) {
  if (working.empty()) return {};
  switch (working.front()) {
    case '=':
      return number_entry(working.substr(1));
    case '+':
    case '&':
    case '>':
    case '<':
      return range_entry(std::string(working));
    case '@':
      return formula_entry(std::string(working));
    case '$':
      return {label_text(std::string(working.substr(1))), false, 0};
    case '\\':
      return {repeat_text(std::string(working)), false, 0};
    default:
      // An invalid header: the entry stays as typed, so it beeps at every redraw while visible.
      console::Speaker::beep();
      return {"", false, 0};
  }
}

}  // namespace

std::string rewrite_function_form(std::string text) {
  static constexpr std::pair<std::string_view, char> FORMS[] = {
      {"SUM(", '+'}, {"AVG(", '&'}, {"MAX(", '>'}, {"MIN(", '<'}};
  for (const auto& [form, header] : FORMS) {
    const std::size_t found = text.find(form);
    if (found == 0 || found == 1) {
      text.replace(found, form.size(), 1, header);
      text.pop_back();
    }
  }
  return text;
}

const char* number_picture(std::optional<FormatCode> format) {
  return format == FormatCode::integer ? INTEGER_PICTURE : PLAIN_PICTURE;
}

std::string label_text(const std::string& rest) {
  if (rest == "DATE") {
    const std::string date = console::SystemClock::date_text();  // MM-DD-YYYY
    return date.substr(0, 6) + date.substr(date.size() >= 2 ? date.size() - 2 : 0);
  }
  if (rest == "TIME") return console::SystemClock::time_text();
  return rest;
}

std::string repeat_text(const std::string& working_text) {
  if (working_text.size() < 2) return std::string(static_cast<std::size_t>(CELL_WIDTH), ' ');
  return std::string(static_cast<std::size_t>(CELL_WIDTH), working_text[1]);
}

std::optional<CellValue> evaluate_range_function(const std::string& working_text) {
  const std::size_t colon = working_text.find(':');
  if (colon == std::string::npos || working_text.empty()) return std::nullopt;
  const std::optional<Corner> first = read_corner(working_text.substr(1, colon - 1));
  if (!first) return std::nullopt;
  const std::optional<Corner> second = read_corner(working_text.substr(colon + 1));
  if (!second) return std::nullopt;
  const int c1 = first->column, r1 = first->row, c2 = second->column, r2 = second->row;
  const bool empty_rectangle = c1 > c2 || r1 > r2;
  if (!empty_rectangle && !(inside_grid(c1, r1) && inside_grid(c2, r2))) return std::nullopt;

  CellValue sum = 0;
  bool total_overflowed = false;
  std::int16_t count = 0;
  CellValue minimum = RANGE_MIN_SEED;
  CellValue maximum = RANGE_MAX_SEED;
  for (int row = r1; row <= r2; ++row) {
    for (int column = c1; column <= c2; ++column) {
      const std::string& text = cell_text[column][row];
      if (text.empty() || text.front() == '$') continue;
      const CellValue value = cell_value[column][row];
      // Rounded to single after each addition; a total beyond the single range is lost for good and
      // fails SUM and AVERAGE.
      if (!total_overflowed) {
        const std::optional<CellValue> total =
            single_of(static_cast<double>(sum) + static_cast<double>(value));
        total_overflowed = !total;
        if (total) sum = *total;
      }
      count = console::whole16_add(count, 1);
      if (value > maximum) maximum = value;
      if (value < minimum) minimum = value;
    }
  }
  switch (working_text.front()) {
    case '+':
      if (total_overflowed) return std::nullopt;
      return sum;
    case '&':
      if (count == 0 || total_overflowed) return std::nullopt;
      // A single total divided by a count of at least 1 stays within the single range.
      return console::to_single(static_cast<double>(sum) / static_cast<double>(count));
    case '>':
      return maximum;
    case '<':
      return minimum;
    default:
      return std::nullopt;
  }
}

void evaluate_cell(int column, int row) {
  if (!inside_grid(column, row)) return;
  // The entry is looked at in place; only one that may hold a function form (every form has its "(")
  // is rewritten into a text of its own.
  const std::string& entry = cell_text[column][row];
  std::string rewritten;
  std::string_view working = entry;
  if (std::find(entry.begin(), entry.end(), '(') != entry.end()) {
    rewritten = rewrite_function_form(entry);
    working = rewritten;
  }

  std::optional<FormatCode> format;
  if (!working.empty()) {
    const std::optional<FormatCode> candidate = format_code_of(working[0]);
    const bool header_follows = working.size() == 1 || is_header(working[1]);
    if (candidate && header_follows) {
      format = candidate;
      working.remove_prefix(1);
    }
  }

  CellOutcome outcome = entry_outcome(working);

  cell_value[column][row] = outcome.value;
  display_text = std::move(outcome.text);
  display_is_number = outcome.is_number;
  display_format = format;
  display_picture = number_picture(format);
}

}  // namespace celora
