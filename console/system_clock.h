// The clock as the programs see it: the date, the time of day and the waits (system_clock.cpp).
#pragma once

#include <string>

#include "console/types.h"

namespace console {

class SystemClock {
 public:
  static std::string date_text();  // "MM-DD-YYYY"
  static std::string time_text();  // "HH:MM:SS"
  static CellValue seconds_since_midnight();
  // Waits at least the given time without reading keys, never past midnight's wrap.
  static void delay(double seconds);
  // Waits the given whole seconds; a key ends the wait early (the key stays in the buffer).
  static void sleep(int seconds);
};

}  // namespace console
