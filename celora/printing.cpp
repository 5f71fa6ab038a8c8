// Printing a block of cells to the printer device of the settings file: an opening line, one line per
// row of nine-character fields without separators or headers, then the printer's condensed-off code on a
// line of its own. Cells print their stored values and texts; nothing is evaluated again.
#include "celora/printing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "celora/cell_language.h"
#include "celora/commands.h"
#include "celora/data_file.h"
#include "celora/display_formats.h"
#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;
using console::TextConsole;
using console::TextFile;

constexpr int PROMPT_FOREGROUND = console::color::GREEN;
constexpr std::size_t CONDENSED_OFF = 3;  // index in printer_codes
const std::string NUMBER_HEADERS = "+&@=><";

// The field of one cell on paper. Only "*", "%" and "/" are taken as format codes here, whatever
// follows them; a "!" cell has no header that prints and gives blanks.
std::string print_field(int column, int row) {
  std::string working = rewrite_function_form(cell_text[column][row]);
  std::optional<FormatCode> format;
  if (!working.empty() && (working.front() == '*' || working.front() == '%' || working.front() == '/')) {
    format = static_cast<FormatCode>(working.front());
    working.erase(0, 1);
  }
  const std::string blanks(static_cast<std::size_t>(CELL_WIDTH), ' ');
  if (working.empty()) return blanks;
  const char header = working.front();
  if (NUMBER_HEADERS.find(header) != std::string::npos) {
    const std::string number_text = NumberText::to_text(cell_value[column][row]);
    const double number = NumberText::parse(number_text);
    if (format == FormatCode::bar) return bar_field(number);
    if (format == FormatCode::fraction) return fraction_field(console::to_single(number));
    return format_number(number_text, number_picture(format));
  }
  if (header == '$') return text_field(label_text(working.substr(1)), CELL_WIDTH);
  if (header == '\\') return repeat_text(working);
  return blanks;
}

// The lower right corner typed as "column,row"; false when there is no "," or the DOS build refuses a
// coordinate (beyond 16 bits, or a type mark it does not fit: 40000%), which lies outside the grid too.
bool read_corner(const std::string& answer, std::int16_t& last_column, std::int16_t& last_row) {
  const std::size_t comma = answer.find(',');
  if (comma == std::string::npos) return false;
  const bool column_read = read_number_step(
      [&] { last_column = console::to_whole16(NumberText::parse(answer.substr(0, comma))); });
  const bool row_read =
      read_number_step([&] { last_row = console::to_whole16(NumberText::parse(answer.substr(comma + 1))); });
  return column_read && row_read;
}

}  // namespace

void print_cell(std::int16_t column, std::int16_t row) {
  const std::string field = print_field(column, row);
  on_named_file([&] { TextFile(PRINTER_FILE_NUMBER).print(field); });
}

void print_command() {
  // No numbered place: a failure here is never taken for one of the load's.
  console::set_place(0);
  clear_prompt_row();
  TextConsole::set_colors(PROMPT_FOREGROUND, console::color::BLACK);
  const std::string answer = TextConsole::input_line("LOWER RIGHT CELL [C,R]: ");
  std::int16_t last_column = 0;
  std::int16_t last_row = 0;
  if (!read_corner(answer, last_column, last_row)) return;
  if (last_column >= MATRIX_SIZE || last_row >= MATRIX_SIZE) return;
  if (last_column < cursor_column || last_row < cursor_row) return;

  TextFile printer(PRINTER_FILE_NUMBER);
  // The opening line carries no text: it is a line end alone.
  on_named_file([&] {
    printer.open_output(printer_device);
    printer.new_line();
  });
  for (std::int16_t row = cursor_row; row <= last_row; ++row) {
    for (std::int16_t column = cursor_column; column <= last_column; ++column) print_cell(column, row);
    on_named_file([&] { printer.new_line(); });
  }
  on_named_file([&] {
    printer.print(printer_codes[CONDENSED_OFF]);
    printer.new_line();
    printer.close();
  });
}

}  // namespace celora
