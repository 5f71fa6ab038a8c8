// The settings file "CELORA45.INI", read once at start: pairs of a device line and a type line, the last
// pair winning, until a line that begins with ";" where a device line is due (a trailer of comments) or
// the end of the file; and the control codes that the printer type selects.
#include "celora/settings.h"

#include <array>
#include <string>

#include "celora/state.h"
#include "console/console.h"

namespace celora {

namespace {

using console::NumberText;
using console::TextFile;

constexpr const char* SETTINGS_FILE_NAME = "CELORA45.INI";
constexpr char COMMENT_MARK = ';';

// The codes of each printer type that has them: bold on, bold off, condensed on, condensed off.
const std::array<std::string, 4> EscpCodes = {"\033E", "\033F", "\017", "\022"};
const std::array<std::string, 4> PclCodes = {"\033(s7B", "\033(s0B", "\033&k2S", "\033&k0S"};

}  // namespace

void read_settings() {
  TextFile settings(READ_FILE_NUMBER);
  // A missing file takes the error handler's "FILE NOT FOUND" route, which abandons start-up's settings.
  settings.open_input(SETTINGS_FILE_NAME);
  while (!settings.at_end()) {
    const std::string device_line = settings.read_line();
    if (!device_line.empty() && device_line.front() == COMMENT_MARK) break;
    printer_device = device_line;
    // A device line that ends the file keeps the type read before it.
    if (settings.at_end()) break;
    const std::string type_line = settings.read_line();
    // The DOS build refuses a type beyond the 16-bit range or with a type mark it does not fit (40000%);
    // the type then keeps its earlier value.
    read_number_step([&] { printer_type = console::to_whole16(NumberText::parse(type_line)); });
  }
  settings.close();
}

void choose_printer_codes() {
  if (printer_type == 0) {
    printer_codes.fill(std::string{});
  } else if (printer_type == 1) {
    printer_codes = EscpCodes;
  } else if (printer_type == 2) {
    printer_codes = PclCodes;
  }
}

}  // namespace celora
