// The defaults that start-up and SET DEFAULTS restore (function keys, printer, screen width, display kind and
// colours) and the colour string's five colour numbers.
#include "sumwise/defaults.h"

#include "console/console.h"
#include "sumwise/state.h"

namespace sumwise {

namespace {

using console::Keyboard;
using console::TextConsole;

constexpr int LINE_KEY_LINE = 8001;
constexpr int LINE_PRINTER = 8005;
constexpr int LINE_WIDTHS = 8010;
constexpr int LINE_DISPLAY_KIND = 8020;
constexpr int LINE_COLOR_STRING = 8040;
constexpr int LINE_FIRST_COLORS = 8050;
constexpr int LINE_LAST_COLORS = 8055;
constexpr int LINE_SET_COLORS = 8060;

constexpr int FUNCTION_KEYS = 10;
constexpr int PI_KEY = 2;
constexpr int SCREEN_WIDTH = 80;

// The colour number of one character of the colour string, read as a hexadecimal number; a character that
// is no hexadecimal digit, or a missing one, gives 0.
std::int16_t hex_color(const std::string& digit) {
  const double value = console::NumberText::parse("&H" + digit);
  // One hexadecimal digit reads as 0 to 15.
  return value >= 0 && value <= 15 ? static_cast<std::int16_t>(value) : std::int16_t{0};
}

}  // namespace

void load_defaults() {
  statement(LINE_KEY_LINE);
  TextConsole::hide_key_line();
  for (int key = 1; key <= FUNCTION_KEYS; ++key) Keyboard::set_function_key(key, "");
  Keyboard::set_function_key(PI_KEY, std::string(PI_KEY_TEXT));
  statement(LINE_PRINTER);
  printer_width = DEFAULT_PRINTER_WIDTH;
  printer_device = DEFAULT_PRINTER_DEVICE;
  statement(LINE_WIDTHS);
  TextConsole::set_width(SCREEN_WIDTH);
  console::Printer::set_device_width(std::string(DEFAULT_PRINTER_DEVICE), printer_width);
  statement(LINE_DISPLAY_KIND);
  monochrome_display = TextConsole::is_monochrome();
  statement(LINE_COLOR_STRING);
  color_string = DEFAULT_COLOR_STRING;
  apply_color_string();
}

void apply_color_string() {
  statement(LINE_FIRST_COLORS);
  const auto character = [](std::size_t position) {
    return position < color_string.size() ? color_string.substr(position, 1) : std::string{};
  };
  background_color = hex_color(character(0));
  title_color = hex_color(character(1));
  foreground_color = hex_color(character(2));
  statement(LINE_LAST_COLORS);
  border_color = hex_color(character(3));
  highlight_color =
      hex_color(color_string.empty() ? std::string{} : color_string.substr(color_string.size() - 1));
  statement(LINE_SET_COLORS);
  TextConsole::set_colors(foreground_color, background_color, border_color);
}

}  // namespace sumwise
