// The printer: text sent straight to LPT1, and the line widths of the printer devices (printer.cpp).
#pragma once

#include <string>

namespace console {

class Printer {
 public:
  static void print(const std::string& text);
  static void new_line();
  // The printer's line width, 1 to 255.
  static void set_width(int columns);
  // The line width of a device such as "LPT1:" for files later opened on it; outside 1 to 255 raises 5.
  static void set_device_width(const std::string& device, int columns);
};

}  // namespace console
